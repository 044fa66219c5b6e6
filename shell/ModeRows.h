#pragma once
// The one list of the side panel's modes, in Moda order, and the chooser's
// functions that are not modes. A mode's row holds everything the program knows
// of it: its texts, its places in the chooser and in the "Оформление" menu, and
// the type of its page. Nothing else lists modes:
//  - Modes.h builds the headless tables (modes, chooser, menu entries) from it;
//  - shell/ui/PageTable.cpp, which includes the pages, makes each page's factory;
//  - the assets generator draws each chooser picture for the row's type.
// The page types are only named here, so this header includes nothing of the
// areas. Adding a mode is one row here and the mode's own files (its page and
// its chooser picture).
namespace decoration {
class AccentPage;
class BorderPage;
class CardsPage;
class ClipsPage;
class CollagePage;
class FrameGeneratorPage;
class FramesPage;
class MaskPage;
} // namespace decoration
namespace editing {
class EditPage;
class EffectsPage;
class TENH;
} // namespace editing
namespace text {
class TMainTexterForm;
}

namespace shell {

class OpenPage;

inline constexpr int kNowhere = -1; // a mode not offered in the chooser or the menu

struct ModeRow {
    const char *caption;            // Moda item; also the chooser's caption and the name of its picture
    const char *pageName;           // object name of the page
    const char *pageCaption;        // never shown
    const char *hint;               // status text set on entry
    int chooserSlot = kNowhere;     // position among the chooser's pictures
    int menuSlot = kNowhere;        // position among the mode commands of "Оформление"
    const char *menuName = nullptr; // that command's object name
    const char *menuCaption = nullptr;
};

// Names a page (or window) type without needing its definition.
template <typename T>
struct TypeTag {
    using Type = T;
};

// Calls visit(TypeTag<Page>, ModeRow) for every mode, mode 0 first. The Open
// page is the main window's own.
template <typename Visit>
constexpr void forEachModeRow(Visit &&visit)
{
    visit(TypeTag<OpenPage>(), ModeRow{.caption = "Открыть фотографию",
                                       .pageName = "OpenTab",
                                       .pageCaption = "Open",
                                       .hint = "Вы можете открыть новый файл или выбрать один из недавних"});
    visit(TypeTag<editing::EditPage>(), ModeRow{.caption = "Редактирование",
                                                .pageName = "EditTab",
                                                .pageCaption = "Edit",
                                                .hint = "Редактирование фотографии",
                                                .chooserSlot = 0});
    visit(TypeTag<editing::EffectsPage>(),
          ModeRow{.caption = "Эффекты",
                  .pageName = "EffectsTab",
                  .pageCaption = "Effects",
                  .hint = "Для просмотра одного эффекта нажмите \"Просмотр\", для дальнейшей комбинации с другими "
                          "эффектами - \"Применить\"",
                  .chooserSlot = 2});
    visit(TypeTag<decoration::CardsPage>(), ModeRow{.caption = "Шаблоны открыток",
                                                    .pageName = "Cards",
                                                    .pageCaption = "Cards",
                                                    .hint = "Выберите открытку и нажмите \"Просмотр\"",
                                                    .chooserSlot = 5,
                                                    .menuSlot = 0,
                                                    .menuName = "N57",
                                                    .menuCaption = "Шаблоны открыток"});
    visit(TypeTag<decoration::FramesPage>(),
          ModeRow{.caption = "Шаблоны рамок",
                  .pageName = "FramesTab",
                  .pageCaption = "FTemp",
                  .hint = "Выберите рамку и нажмите \"Просмотр\". Для снятия рамки нажмите \"Отмена\"",
                  .chooserSlot = 3,
                  .menuSlot = 2,
                  .menuName = "N58",
                  .menuCaption = "Рамки для фотографий"});
    visit(TypeTag<decoration::FrameGeneratorPage>(),
          ModeRow{.caption = "Генератор рамок",
                  .pageName = "sTabSheet4",
                  .pageCaption = "FGen",
                  .hint = "Выберите рамку и нажмите \"Просмотр\". Для применения рамки нажмите \"Применить\"",
                  .chooserSlot = 4,
                  .menuSlot = 3,
                  .menuName = "N59",
                  .menuCaption = "Генератор рамок"});
    visit(TypeTag<decoration::AccentPage>(),
          ModeRow{.caption = "Акцентирование",
                  .pageName = "sTabSheet5",
                  .pageCaption = "Acc",
                  .hint = "Настройте параметры и нажмите \"Просмотр\". Для применения эффекта нажмите "
                          "\"Применить\"",
                  .chooserSlot = 9,
                  .menuSlot = 4,
                  .menuName = "N60",
                  .menuCaption = "Акцентирование"});
    visit(TypeTag<decoration::CollagePage>(),
          ModeRow{.caption = "Шаблоны коллажей",
                  .pageName = "sTabSheet2",
                  .pageCaption = "Collage",
                  .hint = "Выберите шаблон и нажмите \"Просмотр\". Для отмены шаблона нажмите \"Отмена\"",
                  .chooserSlot = 7,
                  .menuSlot = 1,
                  .menuName = "N61",
                  .menuCaption = "Шаблоны коллажей"});
    visit(TypeTag<decoration::MaskPage>(),
          ModeRow{.caption = "Маски",
                  .pageName = "Masks",
                  .pageCaption = "Masks",
                  .hint = "Выберите маску и нажмите \"Просмотр\". Для применения маски нажмите \"Применить\"",
                  .chooserSlot = 8,
                  .menuSlot = 5,
                  .menuName = "N62",
                  .menuCaption = "Маски"});
    visit(TypeTag<decoration::BorderPage>(), ModeRow{.caption = "Границы",
                                                     .pageName = "Bord",
                                                     .pageCaption = "Bord",
                                                     .hint = "Настройте границы и нажмите \"Просмотр\"",
                                                     .chooserSlot = 6,
                                                     .menuSlot = 6,
                                                     .menuName = "N63",
                                                     .menuCaption = "Границы"});
    visit(TypeTag<decoration::ClipsPage>(), ModeRow{.caption = "Украшения",
                                                    .pageName = "Clips",
                                                    .pageCaption = "Clips",
                                                    .hint = "Выберите украшение и нажмите \"Добавить\"",
                                                    .chooserSlot = 10,
                                                    .menuSlot = 7,
                                                    .menuName = "N64",
                                                    .menuCaption = "Украшения"});
}

// What a chooser entry does once chosen.
enum class ChooserAction { Mode, Enhance, Text };

// A chooser function that is a window of its own rather than a mode.
struct ChooserExtraRow {
    const char *caption;
    ChooserAction action;
    int chooserSlot;
};

// Calls visit(TypeTag<Window>, ChooserExtraRow) for each such function.
template <typename Visit>
constexpr void forEachChooserExtra(Visit &&visit)
{
    visit(TypeTag<editing::TENH>(), ChooserExtraRow{"Автом. улучшение", ChooserAction::Enhance, 1});
    visit(TypeTag<text::TMainTexterForm>(), ChooserExtraRow{"Надписи", ChooserAction::Text, 11});
}

// Calls visit(TypeTag<PageOrWindow>, chooserSlot, caption) for every chooser
// function: the modes offered there and the extras.
template <typename Visit>
constexpr void forEachChooserFunction(Visit &&visit)
{
    forEachModeRow([&visit](auto type, const ModeRow &row) {
        if (row.chooserSlot != kNowhere)
            visit(type, row.chooserSlot, row.caption);
    });
    forEachChooserExtra([&visit](auto type, const ChooserExtraRow &row) { visit(type, row.chooserSlot, row.caption); });
}

namespace modeRowChecks {

constexpr int countModes()
{
    int n = 0;
    forEachModeRow([&n](auto, const ModeRow &) { ++n; });
    return n;
}

constexpr int countChooserFunctions()
{
    int n = 0;
    forEachChooserFunction([&n](auto, int, const char *) { ++n; });
    return n;
}

// Every slot 0..count-1 taken exactly once, so the tables derived from the rows have no holes.
constexpr bool chooserSlotsComplete()
{
    const int count = countChooserFunctions();
    bool ok = true;
    for (int slot = 0; slot < count; ++slot) {
        int seen = 0;
        forEachChooserFunction([&seen, slot](auto, int s, const char *) { seen += s == slot ? 1 : 0; });
        ok = ok && seen == 1;
    }
    return ok;
}

constexpr bool menuSlotsComplete()
{
    int count = 0;
    forEachModeRow([&count](auto, const ModeRow &row) { count += row.menuSlot != kNowhere ? 1 : 0; });
    bool ok = true;
    for (int slot = 0; slot < count; ++slot) {
        int seen = 0;
        forEachModeRow([&seen, slot](auto, const ModeRow &row) {
            seen += row.menuSlot == slot && row.menuName && row.menuCaption ? 1 : 0;
        });
        ok = ok && seen == 1;
    }
    return ok;
}

} // namespace modeRowChecks

inline constexpr int kModeCount = modeRowChecks::countModes();
inline constexpr int kChooserCount = modeRowChecks::countChooserFunctions();
static_assert(modeRowChecks::chooserSlotsComplete(), "each chooser slot needs exactly one row");
static_assert(modeRowChecks::menuSlotsComplete(), "each menu slot needs exactly one row with a name and caption");

} // namespace shell
