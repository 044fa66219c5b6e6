#include "shell/ui/Commands.h"

#include "calendar/ui/MainUnit.h"
#include "decoration/ui/TImportNew.h"
#include "decoration/ui/TManage.h"
#include "editing/MenuCommands.h"
#include "editing/ui/TENH.h"
#include "editing/ui/TSiza.h"
#include "editing/ui/TVisualJPEG.h"
#include "publish/ui/TFormSnimkor.h"
#include "shell/Modes.h"
#include "shell/ShellTexts.h"
#include "shell/ui/Main.h"
#include "text/ui/TMainTexterForm.h"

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

CommandInfo modeCommand(const QString &name, const QString &caption, int mode)
{
    return {name, caption, P::Decor, E::Photo, [mode](TForm1 &f) { f.selectMode(mode); }};
}

} // namespace

std::vector<CommandInfo> commandTable()
{
    std::vector<CommandInfo> t = {
        // Файл
        {"N2", "Открыть фото", P::File, E::Always, [](TForm1 &f) { f.BT1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"N56", "Недавние файлы", P::File, E::Always, [](TForm1 &f) { f.selectMode(ModeOpen); }},
        separator(P::File),
        {"N10", "Сохранить изображение", P::File, E::Always, [](TForm1 &f) { f.N10Click(); },
         QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"JPEG1", "Сохранить как JPEG c настройкой", P::File, E::Always,
         [](TForm1 &f) { editing::showJpegOptimiser(f); }},
        // the quick-export sub-menu follows JPEG1 (built from the format table)
        separator(P::File),
        {"N14", "Печать изображения", P::File, E::Always, [](TForm1 &f) { f.N14Click(); },
         QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"N53", "Разместить в Интернет", P::File, E::Always, publishPhoto},
        separator(P::File),
        {"PSD1", "Импорт внешних шаблонов", P::File, E::Always, [](TForm1 &f) { decoration::showImportWindow(f); }},
        {"N47", "Менеджер шаблонов", P::File, E::Always, [](TForm1 &f) { decoration::showTemplateManager(f); }},
        separator(P::File),
        {"N16", "Выход", P::File, E::Always, [](TForm1 &f) { f.close(); }, QKeySequence(Qt::ALT | Qt::Key_F4)},

        // Изображение
        {"UndoM", texts::kUndo, P::Image, E::History, [](TForm1 &f) { f.UndoMClick(); },
         QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"RedoM", texts::kRedo, P::Image, E::History, [](TForm1 &f) { f.RedoMClick(); },
         QKeySequence(Qt::CTRL | Qt::Key_Y)},
        separator(P::Image),
        {"N21", "Копировать", P::Image, E::Always, [](TForm1 &f) { f.N21Click(); }, QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"N6", "Вернуться к исходному", P::Image, E::Always, [](TForm1 &f) { f.N6Click(); }},
        separator(P::Image),
        {"N37", "Изменить размер", P::Image, E::Photo, [](TForm1 &f) { editing::showResizeWindow(f); }},
        {"N36", "Автоматическое улучшение", P::Image, E::Photo, [](TForm1 &f) { editing::showEnhanceWindow(f); }},
        separator(P::Image),
        {"N29", "Сделать монохромным", P::Image, E::Photo,
         [](TForm1 &f) { editing::runMenuEffect(f, editing::MenuEffect::Monochrome); }},
        {"N40", "Добавить тень", P::Image, E::Photo,
         [](TForm1 &f) { editing::runMenuEffect(f, editing::MenuEffect::Shadow); }},
        {"N34", "Повысить резкость", P::Image, E::Photo,
         [](TForm1 &f) { editing::runMenuEffect(f, editing::MenuEffect::Sharpen); }},
        {"N35", "Эффект размытия", P::Image, E::Photo,
         [](TForm1 &f) { editing::runMenuEffect(f, editing::MenuEffect::Blur); }},
        {"N39", "Зеркально", P::Flip, E::Photo, [](TForm1 &f) { f.N39Click(); }},
        {"N41", "Вертикально", P::Flip, E::Photo, [](TForm1 &f) { f.N41Click(); }},
        separator(P::Image),
        {"N52", "Добавить надпись", P::Image, E::Photo, [](TForm1 &f) { text::showTextEditor(f); }},
        {"N50", "Редактор календарей", P::Image, E::Photo, [](TForm1 &f) { calendar::showCalendarWizard(f); }},

        // Оформление
        {"N8", "Выбрать оформление", P::Decor, E::Photo, [](TForm1 &f) { f.BT2Click(); },
         QKeySequence(Qt::CTRL | Qt::Key_G)},
        separator(P::Decor),
        modeCommand("N57", "Шаблоны открыток", ModeCards),
        modeCommand("N61", "Шаблоны коллажей", ModeCollages),
        modeCommand("N58", "Рамки для фотографий", ModeFrames),
        modeCommand("N59", "Генератор рамок", ModeFrameGenerator),
        modeCommand("N60", "Акцентирование", ModeAccent),
        modeCommand("N62", "Маски", ModeMasks),
        modeCommand("N63", "Границы", ModeBorders),
        modeCommand("N64", "Украшения", ModeClips),

        // Вид
        {"N17", "Фон редактора", P::View, E::Always, [](TForm1 &f) { f.N17Click(); }},
        {"N26", "Справа", P::Panel, E::Always, [](TForm1 &f) { f.N26Click(); }, {}, {}, {}, "panel"},
        {"N27", "Слева", P::Panel, E::Always, [](TForm1 &f) { f.N27Click(); }, {}, {}, {}, "panel"},
        {"N32", "Включить", P::Skin, E::Always, [](TForm1 &f) { f.N32Click(); }, {}, {}, {}, "skins"},
        {"N33", "Отключить", P::Skin, E::Always, [](TForm1 &f) { f.N33Click(); }, {}, {}, {}, "skins"},
        // the skin list sub-menu follows (built from the Skins folder)
        separator(P::View),
        {"Zoom100", texts::kZoom100Hint, P::View, E::Always, [](TForm1 &f) { f.zoom100(); },
         QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"Fit", texts::kFitHint, P::View, E::Always, [](TForm1 &f) { f.FitToWindow(); },
         QKeySequence(Qt::CTRL | Qt::Key_F)},

        // Справка
        {"N9", "Справка", P::Help, E::Always, [](TForm1 &f) { f.N9Click(); }, QKeySequence(Qt::Key_F1)},
        separator(P::Help),
        {"N45", texts::kAboutTitle, P::Help, E::Always, [](TForm1 &f) { f.N45Click(); }},

        // Toolbar
        {"BT1", "Открыть", P::Toolbar, E::Always, [](TForm1 &f) { f.BT1Click(); }, {}, IconKind::Open,
         "Открыть фото (Ctrl+O)"},
        {"BT4", "Сохранить", P::Toolbar, E::AfterOpen, [](TForm1 &f) { f.N10Click(); }, {}, IconKind::Save,
         "Сохранить изображение (Ctrl+S)"},
        {"BT5", "Печать", P::Toolbar, E::AfterOpen, [](TForm1 &f) { f.N14Click(); }, {}, IconKind::Print,
         "Печать изображения (Ctrl+P)"},
        {"BT3", "Отправить", P::Toolbar, E::AfterOpen, publishPhoto, {}, IconKind::Send},
        separator(P::Toolbar),
        {"BT2", "Обработка", P::Toolbar, E::AfterOpen, [](TForm1 &f) { f.BT2Click(); }, {}, IconKind::Process,
         "Основные функции обработки (Ctrl+G)"},
        {"sSpeedButton8", "Надписи", P::Toolbar, E::AfterOpen, [](TForm1 &f) { text::showTextEditor(f); }, {},
         IconKind::Text},
        {"sSpeedButton9", "Календари", P::Toolbar, E::AfterOpen, [](TForm1 &f) { calendar::showCalendarTemplates(f); },
         {}, IconKind::Calendar},
    };
    return t;
}

} // namespace shell
