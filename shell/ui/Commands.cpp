#include "shell/ui/Commands.h"

#include "calendar/ui/MainUnit.h"
#include "decoration/ui/TImportNew.h"
#include "decoration/ui/TManage.h"
#include "editing/Effects.h"
#include "editing/ui/TENH.h"
#include "editing/ui/TSiza.h"
#include "editing/ui/TVisualJPEG.h"
#include "page/HelpLinks.h"
#include "platform/files/AppPaths.h"
#include "publish/ui/TFormSnimkor.h"
#include "shell/Modes.h"
#include "shell/ShellTexts.h"
#include "shell/ui/Main.h"
#include "text/ui/TMainTexterForm.h"

#include <algorithm>

namespace shell {

namespace {

using P = CommandPlace;
using E = CommandEnabling;

CommandInfo separator(CommandPlace place)
{
    CommandInfo c;
    c.place = place;
    return c;
}

// A window of another area, created on first use as a child of the main window and reused.
template <typename Window>
Window *windowOf(TForm1 &form)
{
    if (auto *w = form.findChild<Window *>(QString(), Qt::FindDirectChildrenOnly))
        return w;
    return new Window(&form);
}

void publishPhoto(TForm1 &f)
{
    windowOf<publish::TFormSnimkor>(f)->openFor(f.displayedPicture());
}

CommandInfo effectCommand(const QString &name, const QString &caption, CommandPlace place, editing::MenuEffect effect)
{
    return {name, caption, place, E::Photo, [effect](TForm1 &f) { f.applyMenuEffect(effect); }};
}

CommandInfo modeCommand(const ModeCommandEntry &m)
{
    return {m.objectName, m.caption, P::Decor, E::Photo, [mode = m.mode](TForm1 &f) { f.selectMode(mode); }};
}

} // namespace

std::vector<CommandInfo> commandTable()
{
    std::vector<CommandInfo> t = {
        // Файл
        {"N2", "Открыть фото", P::File, E::Always, [](TForm1 &f) { f.openPhoto(); },
         QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"N56", "Недавние файлы", P::File, E::Always, [](TForm1 &f) { f.selectMode(ModeOpen); }},
        separator(P::File),
        {"N10", "Сохранить изображение", P::File, E::Always, [](TForm1 &f) { f.savePicture(); },
         QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"JPEG1", "Сохранить как JPEG c настройкой", P::File, E::Always,
         [](TForm1 &f) { editing::showJpegOptimiser(f, f.document().documentName()); }},
        // the quick-export sub-menu follows JPEG1 (built from the format table)
        separator(P::File),
        {"N14", "Печать изображения", P::File, E::Always, [](TForm1 &f) { f.printPicture(); },
         QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"N53", "Разместить в Интернет", P::File, E::Always, publishPhoto},
        separator(P::File),
        {"PSD1", "Импорт внешних шаблонов", P::File, E::Always, [](TForm1 &f) { decoration::showImportWindow(f); }},
        {"N47", "Менеджер шаблонов", P::File, E::Always, [](TForm1 &f) { decoration::showTemplateManager(f); }},
        separator(P::File),
        {"N16", "Выход", P::File, E::Always, [](TForm1 &f) { f.close(); }, QKeySequence(Qt::ALT | Qt::Key_F4)},

        // Изображение
        {"UndoM", texts::kUndo, P::Image, E::History, [](TForm1 &f) { f.undo(); }, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"RedoM", texts::kRedo, P::Image, E::History, [](TForm1 &f) { f.redo(); }, QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {"HistoryM", texts::kHistoryCommand, P::Image, E::Photo, [](TForm1 &f) { f.showHistory(); }},
        separator(P::Image),
        {"N21", "Копировать", P::Image, E::Always, [](TForm1 &f) { f.copyPicture(); },
         QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"N6", "Вернуться к исходному", P::Image, E::Always, [](TForm1 &f) { f.revertToOpened(); }},
        separator(P::Image),
        {"N37", "Изменить размер", P::Image, E::Photo, [](TForm1 &f) { editing::showResizeWindow(f); }},
        {"N36", "Автоматическое улучшение", P::Image, E::Photo, [](TForm1 &f) { editing::showEnhanceWindow(f); }},
        separator(P::Image),
        effectCommand("N29", "Сделать монохромным", P::Image, editing::MenuEffect::Monochrome),
        effectCommand("N40", "Добавить тень", P::Image, editing::MenuEffect::Shadow),
        effectCommand("N34", "Повысить резкость", P::Image, editing::MenuEffect::Sharpen),
        effectCommand("N35", "Эффект размытия", P::Image, editing::MenuEffect::Blur),
        effectCommand("N39", "Зеркально", P::Flip, editing::MenuEffect::Mirror),
        effectCommand("N41", "Вертикально", P::Flip, editing::MenuEffect::Flip),
        separator(P::Image),
        {"N52", "Добавить надпись", P::Image, E::Photo, [](TForm1 &f) { text::showTextEditor(f); }},
        {"N50", "Редактор календарей", P::Image, E::Photo, [](TForm1 &f) { calendar::showCalendarWizard(f); }},

        // Оформление
        {"N8", "Выбрать оформление", P::Decor, E::Photo, [](TForm1 &f) { f.showChooser(); },
         QKeySequence(Qt::CTRL | Qt::Key_G)},
        separator(P::Decor),
    };
    // the mode commands follow, from the mode rows
    for (const ModeCommandEntry &m : modeCommandEntries())
        t.push_back(modeCommand(m));
    t.insert(t.end(),
             {
                 // Вид
                 {"N17", "Фон редактора", P::View, E::Always, [](TForm1 &f) { f.chooseEditorBackground(); }},
                 {"N26", "Справа", P::Panel, E::Always, [](TForm1 &f) { f.putPanelRight(); }, {}, {}, {}, "panel"},
                 {"N27", "Слева", P::Panel, E::Always, [](TForm1 &f) { f.putPanelLeft(); }, {}, {}, {}, "panel"},
                 {"N32", "Включить", P::Skin, E::Always, [](TForm1 &f) { f.enableSkins(); }, {}, {}, {}, "skins"},
                 {"N33", "Отключить", P::Skin, E::Always, [](TForm1 &f) { f.disableSkins(); }, {}, {}, {}, "skins"},
                 // the skin list sub-menu follows (built from the Skins folder)
                 separator(P::View),
                 {"Zoom100", texts::kZoom100Hint, P::View, E::Always, [](TForm1 &f) { f.zoom100(); },
                  QKeySequence(Qt::CTRL | Qt::Key_A)},
                 {"Fit", texts::kFitHint, P::View, E::Always, [](TForm1 &f) { f.fitToWindow(); },
                  QKeySequence(Qt::CTRL | Qt::Key_F)},

                 // Справка
                 {"N9", "Справка", P::Help, E::Always, [](TForm1 &f) { f.showHelp(); }, QKeySequence(Qt::Key_F1)},
                 separator(P::Help),
                 {"N45", texts::kAboutTitle, P::Help, E::Always, [](TForm1 &f) { f.showAbout(); }},

                 // Toolbar
                 {"BT1",
                  "Открыть",
                  P::Toolbar,
                  E::Always,
                  [](TForm1 &f) { f.openPhoto(); },
                  {},
                  IconKind::Open,
                  "Открыть фото (Ctrl+O)"},
                 {"BT4",
                  "Сохранить",
                  P::Toolbar,
                  E::AfterOpen,
                  [](TForm1 &f) { f.savePicture(); },
                  {},
                  IconKind::Save,
                  "Сохранить изображение (Ctrl+S)"},
                 {"BT5",
                  "Печать",
                  P::Toolbar,
                  E::AfterOpen,
                  [](TForm1 &f) { f.printPicture(); },
                  {},
                  IconKind::Print,
                  "Печать изображения (Ctrl+P)"},
                 {"BT3", "Отправить", P::Toolbar, E::AfterOpen, publishPhoto, {}, IconKind::Send},
                 separator(P::Toolbar),
                 {"BT2",
                  "Обработка",
                  P::Toolbar,
                  E::AfterOpen,
                  [](TForm1 &f) { f.showChooser(); },
                  {},
                  IconKind::Process,
                  "Основные функции обработки (Ctrl+G)"},
                 {"sSpeedButton8",
                  "Надписи",
                  P::Toolbar,
                  E::AfterOpen,
                  [](TForm1 &f) { text::showTextEditor(f); },
                  {},
                  IconKind::Text},
                 {"sSpeedButton9",
                  "Календари",
                  P::Toolbar,
                  E::AfterOpen,
                  [](TForm1 &f) { calendar::showCalendarTemplates(f); },
                  {},
                  IconKind::Calendar},
             });
    // the web links follow "Справка", those with an address in the data folder's links file only
    auto at =
        std::find_if(t.begin(), t.end(), [](const CommandInfo &c) { return c.objectName == QLatin1String("N9"); });
    for (const page::HelpLinkEntry &link : page::readHelpLinks(platform::dataPath(page::kHelpLinksFile)))
        at = t.insert(at + 1, CommandInfo{QString::fromLatin1(link.row->objectName), link.row->caption, P::Help,
                                          E::Always, [url = link.url](TForm1 &) { page::openHelpLink(url); }});
    return t;
}

} // namespace shell
