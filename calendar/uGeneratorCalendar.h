#pragma once
// The calendar generator: the single entry through which the calendar editor
// turns its parameters (TInfoOfGen) into a page on its LayeredCanvas. It makes
// a TYearCalendar (Kind 0) or a TMonthsCalendar (Kind 2), copies every
// parameter into it, and has it arrange and draw itself. It does not clear the
// canvas's layers first (the editor does), nor paint the background or photo.
#include "calendar/uTypeCalendar.h"

#include <QString>
#include <array>
#include <memory>

namespace platform {
class LayeredCanvas;
}

namespace calendar {

struct TDataForCalendar {
    int Month = -1; // 1..12
    int Year = -1;  // 1..9999
};

struct TPresentationCalendar {
    int RowSpacing = 10; // multiplier of Height div 195
    bool VerticalWeekdays = false;
    quint8 WeekdayLabels = 0; // the editor passes 1: every month, labels before the days
    int ColumnSpacing = 10;   // multiplier of Width div 195
    bool WeekNumbers = false; // ISO week numbers beside the weeks (month calendars)
};

// The sheet title.
struct InfoHeadCalendars {
    long double Scale = 0; // size factor 0.5..3.0
    TColor32 Color = 0;
    quint8 HorzAlign = 1; // 0 left, 1 centre, 2 right
    quint8 VertAlign = 1; // always 1 (centre)
    QString Text;
    TFontStyles FontStyle = 0;
    QString FontName = QStringLiteral("Arial Cyr");
    bool Visible = true;

    void SetScale(long double value) { Scale = value; }
};

// The month titles.
struct InfoHeadMonthCalendar {
    TColor32 Color = 0;
    quint8 Align = 1; // always 1 (centre)
    TFontStyles FontStyle = 0;
    QString FontName = QStringLiteral("Arial Cyr");
    bool Visible = true;
};

// The days.
struct InfoMonthCalendar {
    TColor32 WorkDayColor = 0;
    TColor32 WeekendColor = 0;
    std::unique_ptr<InfoHeadMonthCalendar> MonthTitle = std::make_unique<InfoHeadMonthCalendar>();
    TFontStyles WorkDayFontStyle = 0;
    TFontStyles WeekendFontStyle = 0;
    QString WorkDayFontName = QStringLiteral("Arial Cyr");
    QString WeekendFontName = QStringLiteral("Arial Cyr");
};

struct TInfoOfGen {
    std::unique_ptr<TDataForCalendar> DataForCalendar = std::make_unique<TDataForCalendar>();
    std::unique_ptr<TPresentationCalendar> Presentation = std::make_unique<TPresentationCalendar>();
    int Height = 0; // page height, pixels
    std::unique_ptr<InfoHeadCalendars> HeadInfo = std::make_unique<InfoHeadCalendars>();
    std::unique_ptr<InfoMonthCalendar> MonthInfo = std::make_unique<InfoMonthCalendar>();
    int AntiAlias = 0; // text anti-aliasing level 0..4; the editor passes 4
    quint8 Kind = 0;   // 0 year calendar, 2 month calendar; other values do nothing
    quint8 Style = 0;  // 0..7 year styles, 8..14 month styles
    int Indent = 0;    // margin count: Indent × (Width div 55) pixels
    int Width = 0;     // page width, pixels

    // Optional day data shared read-only between pages (and threads); null: none.
    std::shared_ptr<const PersonalDates> PersonalDateSet;
    TColor32 PersonalColor = 0xFF1E7B34;                // day numbers of personal dates
    std::shared_ptr<const OfficialDays> OfficialDaySet; // null: the holiday rule alone
    HolidayRule Holidays = HolidayRule::Law;
};

// A deep copy (each page of a set gets its own).
TInfoOfGen CloneInfo(const TInfoOfGen &info);

class GeneratorCalendar {
public:
    explicit GeneratorCalendar(platform::LayeredCanvas *view);
    ~GeneratorCalendar();

    // Makes the layout of `info.Kind` (replacing the previous one of that
    // kind), arranges and draws it. Throws DateError for a year outside
    // 1..9999 before anything is drawn, std::invalid_argument for a style the
    // kind does not have.
    void Generate(const TInfoOfGen &info);

    platform::LayeredCanvas *View() const { return m_view; }
    TYearCalendar *YearCalendar() const { return m_yearCalendar.get(); }
    TMonthsCalendar *MonthCalendar() const { return m_monthCalendar.get(); }

private:
    platform::LayeredCanvas *m_view;
    std::unique_ptr<TYearCalendar> m_yearCalendar;
    std::unique_ptr<TMonthsCalendar> m_monthCalendar;
};

// The fifteen styles in the order the user sees them.
struct CalendarStyleInfo {
    quint8 style;
    quint8 kind;      // 0 year, 2 month
    const char *name; // UTF-8, as shown to the user
    bool hasPhoto;
};
const std::array<CalendarStyleInfo, 15> &CalendarStyles();

// The editor's hint after choosing a style.
inline const QString kNoPhotoText = QStringLiteral("Данный тип календаря не поддерживает вставку фотографии");
inline const QString kPhotoPossibleText = QStringLiteral("Возможна вставка фотографии");

} // namespace calendar
