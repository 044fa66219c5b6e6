#pragma once
// Calendar page layouts.
//
// TypeCalendar is the base of the two layouts: TYearCalendar puts twelve month
// blocks, an optional sheet title and an optional photo area on one page
// (styles 0..7); TMonthsCalendar puts one large month there (styles 8..14).
// `Arrange` computes every rectangle and text position in integer pixels of
// the page (a div b truncates toward zero, half(a) = a div 2); `Draw` then
// resizes the canvas's document to the page, fills it white and appends the
// layers: the month-grid underlay (tag CalendarUnderlayTag), the title, an
// empty photo layer and the month layers. Neither paints the underlay, the
// background or the photo: the calendar editor does that afterwards.
//
// Fonts are named as in the settings ("Arial Cyr" means Arial); sizes are
// points at 96 pixels per inch, measured as described in CalendarText.h.
#include "calendar/CalendarText.h"
#include "calendar/CalendarTypes.h"
#include "calendar/OfficialDays.h"
#include "calendar/PersonalDates.h"
#include "calendar/uDataCalendar.h"
#include "calendar/uOtherViewAndContent.h"

#include <functional>
#include <memory>

namespace platform {
class LayeredCanvas;
class BitmapLayer;
} // namespace platform

namespace calendar {

class TypeCalendar {
public:
    TypeCalendar();
    virtual ~TypeCalendar();
    TypeCalendar(const TypeCalendar &) = delete;
    TypeCalendar &operator=(const TypeCalendar &) = delete;

    // Computes every rectangle and position; throws DateError for a year
    // (or month) that cannot be encoded, std::invalid_argument for a style
    // that is not this layout's. Overwrites Indent, RowSpacing and
    // ColumnSpacing with their pixel values, so it runs once per object.
    virtual void Arrange(quint8 style, platform::LayeredCanvas *view) = 0;
    // Builds the page in `view` (after Arrange).
    virtual void Draw(platform::LayeredCanvas *view) = 0;

    TColor32 WorkDayColor() const { return m_workDayColor; }
    void SetWorkDayColor(TColor32 c) { m_workDayColor = c; }
    TColor32 WeekendColor() const { return m_weekendColor; }
    void SetWeekendColor(TColor32 c) { m_weekendColor = c; }
    TRect PhotoRect() const { return m_photoRect; } // all zero: no photo area
    void SetPhotoRect(TRect r) { m_photoRect = r; }
    TCalendarHead &Head() { return *m_head; }
    const TCalendarHead &Head() const { return *m_head; }
    bool VerticalWeekdays() const { return m_verticalWeekdays; }
    void SetVerticalWeekdays(bool v) { m_verticalWeekdays = v; }
    TRect PageRect() const { return m_pageRect; }
    void SetPageRect(TRect r) { m_pageRect = r; }
    TFontStyles WorkDayFontStyle() const { return m_workDayFontStyle; }
    void SetWorkDayFontStyle(TFontStyles s) { m_workDayFontStyle = s; }
    TFontStyles WeekendFontStyle() const { return m_weekendFontStyle; }
    void SetWeekendFontStyle(TFontStyles s) { m_weekendFontStyle = s; }
    QString WorkDayFontName() const { return m_workDayFontName; }
    void SetWorkDayFontName(const QString &n) { m_workDayFontName = n; }
    QString WeekendFontName() const { return m_weekendFontName; }
    void SetWeekendFontName(const QString &n) { m_weekendFontName = n; }
    quint8 WeekdayLabels() const { return m_weekdayLabels; }
    void SetWeekdayLabels(quint8 v) { m_weekdayLabels = v; }
    int Indent() const { return m_indent; } // margin count before Arrange, pixels after
    void SetIndent(int v) { m_indent = v; }
    bool ShowHead() const { return m_showHead; }
    void SetShowHead(bool v) { m_showHead = v; }
    bool ShowMonthNames() const { return m_showMonthNames; }
    void SetShowMonthNames(bool v) { m_showMonthNames = v; }
    int Year() const { return m_year; }
    void SetYear(int y) { m_year = y; }

    // Shared by both layouts.
    platform::LayeredCanvas *View() const { return m_view; }
    quint8 MonthTitleAlign() const { return m_monthTitleAlign; }
    void SetMonthTitleAlign(quint8 a) { m_monthTitleAlign = a; }
    TColor32 MonthTitleColor() const { return m_monthTitleColor; }
    void SetMonthTitleColor(TColor32 c) { m_monthTitleColor = c; }
    int RowSpacing() const { return m_rowSpacing; } // multiplier before Arrange, pixels after
    void SetRowSpacing(int v) { m_rowSpacing = v; }
    int ColumnSpacing() const { return m_columnSpacing; } // multiplier before Arrange, pixels after
    void SetColumnSpacing(int v) { m_columnSpacing = v; }
    int DayFontSize() const { return m_dayFontSize; }
    TFontStyles MonthTitleFontStyle() const { return m_monthTitleFontStyle; }
    void SetMonthTitleFontStyle(TFontStyles s) { m_monthTitleFontStyle = s; }
    int AntiAlias() const { return m_antiAlias; }
    void SetAntiAlias(int v) { m_antiAlias = v; }
    QString MonthTitleFontName() const { return m_monthTitleFontName; }
    void SetMonthTitleFontName(const QString &n) { m_monthTitleFontName = n; }
    TRect InnerRect() const { return m_innerRect; }
    TRect GridRect() const { return m_gridRect; }

    // Beyond the classic page: ISO week numbers (month layouts only; year
    // layouts ignore it), the user's personal dates in their own colour, and
    // the production calendar's days off. All off (null) by default.
    bool WeekNumbers() const { return m_weekNumbers; }
    void SetWeekNumbers(bool v) { m_weekNumbers = v; }
    int WeekNumberFontSize() const { return m_weekNumberFontSize; } // points, after Arrange
    std::shared_ptr<const PersonalDates> PersonalDateSet() const { return m_personalDates; }
    void SetPersonalDates(std::shared_ptr<const PersonalDates> d) { m_personalDates = std::move(d); }
    TColor32 PersonalColor() const { return m_personalColor; }
    void SetPersonalColor(TColor32 c) { m_personalColor = c; }
    std::shared_ptr<const OfficialDays> OfficialDaySet() const { return m_officialDays; }
    void SetOfficialDays(std::shared_ptr<const OfficialDays> d) { m_officialDays = std::move(d); }
    // Which days off the page starts from before the official days; the law by default.
    HolidayRule HolidayRuleUsed() const { return m_holidayRule; }
    void SetHolidayRule(HolidayRule r) { m_holidayRule = r; }

    // The months this layout holds after Arrange (twelve or one).
    virtual int MonthCount() const = 0;
    virtual const TMonthCalendar &MonthAt(int index) const = 0;

protected:
    // Margin, inner rectangle and the two spacings in pixels.
    void SetUpPage();
    // The official days off and the personal dates of one month, when set.
    void MarkDays(TMonthCalendar &month) const;
    // ScaleHeadFont: Head.FontSize := ceil(Head.FontSize × Head.Scale).
    void ScaleHeadFont();
    // The title guard: Head.FontSize stays where `fits` holds for it, else
    // becomes the largest smaller size where it does (at least 1 point).
    // Leaves the measuring font at Head's font and the result.
    void KeepHeadInBand(const std::function<bool(const MeasuringFont &)> &fits);
    // The weekday label with the widest (or tallest) extent in the work-day font at 8 points.
    QString WidestLabel(const ManagerLocationNames &names);
    // The day font size search; leaves the measuring font at the result.
    int FitDayFontSize(int AW, int AH, int P, int G, const QString &label);
    // The month title font search: Head.FontSize of the month.
    void FitMonthTitleFont(TMonthCalendar &month);
    void SetMonthTitleRect(TMonthCalendar &month);

    // Layers of Draw.
    void StartPage(platform::LayeredCanvas *view);
    platform::BitmapLayer &AddLayer(platform::LayeredCanvas *view, TRect rect, double raise = 0, int tag = 0);
    void DrawTitleLayer(platform::LayeredCanvas *view, bool verticalYear);
    void DrawPhotoLayer(platform::LayeredCanvas *view);
    void DrawMonthLayer(platform::LayeredCanvas *view, const TMonthCalendar &month, const ManagerLocationNames &names);

    TColor32 m_workDayColor = 0xFF000000;
    TColor32 m_weekendColor = 0xFFFF0000;
    TRect m_photoRect;
    std::unique_ptr<TCalendarHead> m_head;
    bool m_verticalWeekdays = true;
    TRect m_pageRect;
    TFontStyles m_workDayFontStyle = 0;
    TFontStyles m_weekendFontStyle = 0;
    QString m_workDayFontName = QStringLiteral("Arial");
    QString m_weekendFontName = QStringLiteral("Arial");
    quint8 m_weekdayLabels = 0;
    int m_indent = 0;
    bool m_showHead = true;
    bool m_showMonthNames = true;
    int m_year = 0;

    platform::LayeredCanvas *m_view = nullptr;
    quint8 m_monthTitleAlign = 1;
    TColor32 m_monthTitleColor = 0xFF000000;
    int m_rowSpacing = 0;
    int m_dayFontSize = 0;
    TFontStyles m_monthTitleFontStyle = 0;
    int m_antiAlias = 0;
    QString m_monthTitleFontName = QStringLiteral("Arial");
    int m_columnSpacing = 0;
    TRect m_innerRect;
    TRect m_gridRect;

    MeasuringFont m_measure; // the page's measuring font

    bool m_weekNumbers = false;
    int m_weekNumberFontSize = 0;
    std::shared_ptr<const PersonalDates> m_personalDates;
    TColor32 m_personalColor = 0xFF1E7B34;
    std::shared_ptr<const OfficialDays> m_officialDays;
    HolidayRule m_holidayRule = HolidayRule::Law;
};

// Year calendar, styles 0..7.
class TYearCalendar : public TypeCalendar {
public:
    TYearCalendar(); // Year 1

    void Arrange(quint8 style, platform::LayeredCanvas *view) override;
    void Draw(platform::LayeredCanvas *view) override;

    TYearDataCalendar *YearData() const { return m_yearData.get(); }
    int MonthCount() const override { return m_yearData ? m_yearData->MonthCount() : 0; }
    const TMonthCalendar &MonthAt(int index) const override { return m_yearData->Month(index); }

    void ChooseWeekdayLabels(quint8 style);
    void PlaceHead();
    // Shrinks the month to a square (VAlign 0 top, 1 centre, 2 bottom; HAlign
    // centre) and lays out its title and days.
    void FitMonth(TMonthCalendar &month, int vAlign, int hAlign);
    void PlaceDays(TMonthCalendar &month);
    void PlaceMonthTitle(TMonthCalendar &month);

private:
    void PlaceVerticalYear();

    std::unique_ptr<TYearDataCalendar> m_yearData;
};

// Month calendar, styles 8..14.
class TMonthsCalendar : public TypeCalendar {
public:
    TMonthsCalendar();

    void Arrange(quint8 style, platform::LayeredCanvas *view) override;
    void Draw(platform::LayeredCanvas *view) override;

    TMonthDataCalendar *MonthData() const { return m_monthData.get(); }
    int Month() const { return m_month; }
    void SetMonth(int m) { m_month = m; }
    int MonthCount() const override { return m_monthData ? 1 : 0; }
    const TMonthCalendar &MonthAt(int) const override { return m_monthData->MonthCalendar(); }

    void PlaceHead();
    // Shrinks the month to a square of a multiple of 35 (vertical weekdays) or
    // to 7k × 6k with k a multiple of 5, centred, and lays out its inside.
    void FitMonth(TMonthCalendar &month);
    void PlaceMonthTitle(TMonthCalendar &month);
    void PlaceDays(TMonthCalendar &month);

private:
    std::unique_ptr<TMonthDataCalendar> m_monthData;
    int m_month = 1;
};

} // namespace calendar
