#pragma once
// The calendar editor's page, headless: the values of the editor's controls
// (EditorSettings), and the preview that turns them into one flat page on the
// canvas — generation through GeneratorCalendar, the background, the grid
// underlay, the photo, the flatten. The editor window only reads its controls
// into EditorSettings and calls runEditorPreview; kadrion-cli calls the same
// page composition (composeCalendarPage) after its own generation.
//
// Nothing here shows a message: stops and notices come back as texts.
// All rounding is to the nearest integer with halves to even.
#include "calendar/CalendarBackground.h"
#include "calendar/CalendarTypes.h"
#include "calendar/PhotoInsertion.h"
#include "calendar/uHolidayManager.h"

#include <QDate>

#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform {
class LayeredCanvas;
}

namespace calendar {

class GeneratorCalendar;
class OfficialDays;
struct TInfoOfGen;
class TypeCalendar;

// A role font of the page: face, style set (bit 0 bold, 1 italic, 2 underline,
// 3 strike-out) and opaque ARGB colour.
struct RoleFont {
    QString face = QStringLiteral("Arial");
    TFontStyles style = 0;
    QRgb color = 0xFF000000;
};

enum class TitleMode { Hidden, YearOnly, Custom }; // "Не показывать", "Выводить только год", "Произвольная надпись"
// `HeadPosa` in its list order.
enum class TitlePosition { Right, Left, Centre };

inline constexpr int kHeadKMin = 50, kHeadKMax = 300;
inline constexpr int kAheadMonth = 9;        // from September on a new calendar is for the next year
inline constexpr int kHeadShrinkSide = 3200; // pages larger than this shrink a free title at every preview

// Every value of the editor's settings panel that a preview reads, with its default.
struct EditorSettings {
    // "Основное"
    bool monthKind = false;                    // "Календарь на месяц"; else a year
    QString yearText = QStringLiteral("2009"); // `YearBase`, editable: 2009 when it is not a number
    int monthIndex = 0;                        // `MonthBase` 0..11
    int yearLayout = 0;                        // `ComboBox1` 0..7, -1 = no selection
    int monthLayout = 0;                       // `ComboBox3` 0..6, -1 = no selection
    bool underlay = false;                     // "Подложка календаря"
    int underlayOpacity = 50;                  // `PodOpa` 1..100
    RoleFont workDayFont;                      // black
    RoleFont weekendFont{QStringLiteral("Arial"), 0, 0xFFFF0000};
    RoleFont monthNameFont; // black
    RoleFont titleFont;     // black
    // "Фон"
    BackgroundParams background;
    // "Настройки"
    bool verticalWeekdays = false; // `OrientWeek` "Вертикальная"
    int spacing = 3;               // `BetweenMonthHor` 0..100
    int margin = 1;                // `OtstupCalendar` 0..100
    TitleMode title = TitleMode::Hidden;
    QString titleText = QStringLiteral("Календарь 2009"); // `NameCalendar`
    int headK = 100;                                      // `HeadK` 50..300, percent
    TitlePosition titlePosition = TitlePosition::Centre;
    HolidayRule holidays = HolidayRule::Law; // `HolidayRule` "Праздники"
    // The official-days file the window read (null: none); counts under the law only.
    std::shared_ptr<const OfficialDays> officialDays;
    // "Фото"
    PhotoParams photo;
    // below the pages
    bool fitAfterPreview = true; // "Подстройка масштаба"
};

// The year the page is for: `yearText` as an integer, 2009 when it is not one.
int calendarYear(const QString &yearText);

// The year a new calendar is for on `today`: this year, or the next from September on.
int defaultCalendarYear(const QDate &today);
// The settings of a new calendar on `today`: the defaults above with its year and the title "Календарь <year>".
EditorSettings editorDefaults(const QDate &today);

// Whether the layout needs the other orientation than the page has: year
// layouts 0, 1 are upright, 2..7 landscape; month layouts 0..2 upright, 3..6
// landscape. Width ≥ height counts as landscape.
bool needsTurn(bool monthKind, int layoutIndex, QSize page);

// `HeadK` after the shrink of a preview: round(headK × 0.8), not below 50,
// for a free title on a page wider or higher than 3200; else unchanged.
int shrunkHeadK(int headK, TitleMode title, QSize page);

// Whether the style (0..14) reserves a photo area.
bool styleHasPhoto(int style);
// The generation style of the settings: the year layout, or 8 + the month layout;
// -1 when the visible list has no selection.
int styleOf(const EditorSettings &s);

// Fills the generator's parameters from the settings for a `page` sized page
// (turned first when the layout wants it); `info` keeps what the settings do
// not say (the title text with "Не показывать", the style with no selection).
void fillGeneratorInfo(const EditorSettings &s, QSize page, TInfoOfGen &info);

// Steps 6 to 9 of a preview, shared with kadrion-cli: the background (already
// read into `loaded`), the underlay (every layer tagged CalendarUnderlayTag
// white at round(opacity / 100 × 255)), the photo on `photoRect`, the flatten.
struct CompositionParams {
    BackgroundParams background;
    bool underlay = false;
    int underlayOpacity = 50; // 1..100
    PhotoParams photo;
};
struct CompositionResult {
    InsertResult photo;
    QStringList messages; // the photo's notices (mask, frame)
};
CompositionResult composeCalendarPage(platform::LayeredCanvas &canvas, const TRect &photoRect, const QImage &photo,
                                      const CompositionParams &p, const LoadedBackground &loaded,
                                      const std::function<void()> &advance = {});

// What a preview did.
struct PreviewOutcome {
    bool generated = false; // false: stopped, `error` says why
    QString error;          // a stop: no background file, a year the calendar cannot show
    QStringList messages;   // notices of a finished preview
    QSize page;             // the page generated (`MKWidth` × `MKHeight`)
    QString layoutName;     // status panel 1
    QString photoStatus;    // status panel 3
    QString yearStatus;     // status panel 4: the year the page shows
    QString holidayNotice;  // the law alone for a year the official days do not list (kNoTransfersText)
    InsertResult photo;
};

// The preview, in its order: HeadK shrink, background check, layers cleared and
// parameters filled (with the page turn, which updates `mkSize`), generation,
// background, underlay, photo, flatten. `settings.headK` and `mkSize` are the
// editor's own and change as the preview changes them. `advance` is called
// after each step (eight times on a full preview; the bar of 0..7 stays full
// for the last). `photo` is the picture to
// insert (null for none); `texturePath` the relief texture.
PreviewOutcome runEditorPreview(EditorSettings &settings, QSize &mkSize, platform::LayeredCanvas &canvas,
                                GeneratorCalendar &generator, TInfoOfGen &info, const QImage &photo,
                                const QString &texturePath, const std::function<void()> &advance = {});

// The layout the generator made last for the settings' kind.
const TypeCalendar *lastLayout(const GeneratorCalendar &generator, bool monthKind);

} // namespace calendar
