#include "calendar/uGeneratorCalendar.h"

namespace calendar {

GeneratorCalendar::GeneratorCalendar(platform::LayeredCanvas *view) : m_view(view) {}

GeneratorCalendar::~GeneratorCalendar() = default;

static void copyParameters(const TInfoOfGen &info, TypeCalendar &c)
{
    c.SetPageRect({0, 0, info.Width, info.Height});
    c.SetYear(info.DataForCalendar->Year);
    c.SetWorkDayColor(info.MonthInfo->WorkDayColor);
    c.SetWeekendColor(info.MonthInfo->WeekendColor);
    c.SetVerticalWeekdays(info.Presentation->VerticalWeekdays);
    const InfoHeadMonthCalendar &mt = *info.MonthInfo->MonthTitle;
    c.SetShowMonthNames(mt.Visible);
    c.SetMonthTitleColor(mt.Color);
    c.SetMonthTitleFontStyle(mt.FontStyle);
    c.SetMonthTitleFontName(mt.FontName);
    c.SetMonthTitleAlign(mt.Align);
    c.SetWorkDayFontStyle(info.MonthInfo->WorkDayFontStyle);
    c.SetWeekendFontStyle(info.MonthInfo->WeekendFontStyle);
    c.SetWorkDayFontName(info.MonthInfo->WorkDayFontName);
    c.SetWeekendFontName(info.MonthInfo->WeekendFontName);
    c.SetWeekdayLabels(info.Presentation->WeekdayLabels);
    c.SetRowSpacing(info.Presentation->RowSpacing);
    c.SetColumnSpacing(info.Presentation->ColumnSpacing);
    c.SetAntiAlias(info.AntiAlias);
    c.SetIndent(info.Indent);
    c.SetShowHead(info.HeadInfo->Visible);
    TCalendarHead &h = c.Head();
    h.SetHorzAlign(info.HeadInfo->HorzAlign);
    h.SetVertAlign(info.HeadInfo->VertAlign);
    h.SetColor(info.HeadInfo->Color);
    h.SetFontStyle(info.HeadInfo->FontStyle);
    h.SetText(info.HeadInfo->Text);
    h.SetFontName(info.HeadInfo->FontName);
    h.SetScale(info.HeadInfo->Scale);
    c.SetWeekNumbers(info.Presentation->WeekNumbers);
    c.SetPersonalDates(info.PersonalDateSet);
    c.SetPersonalColor(info.PersonalColor);
    c.SetOfficialDays(info.OfficialDaySet);
    c.SetHolidayRule(info.Holidays);
}

TInfoOfGen CloneInfo(const TInfoOfGen &info)
{
    TInfoOfGen c;
    *c.DataForCalendar = *info.DataForCalendar;
    *c.Presentation = *info.Presentation;
    *c.HeadInfo = *info.HeadInfo;
    InfoMonthCalendar &m = *c.MonthInfo;
    const InfoMonthCalendar &s = *info.MonthInfo;
    m.WorkDayColor = s.WorkDayColor;
    m.WeekendColor = s.WeekendColor;
    *m.MonthTitle = *s.MonthTitle;
    m.WorkDayFontStyle = s.WorkDayFontStyle;
    m.WeekendFontStyle = s.WeekendFontStyle;
    m.WorkDayFontName = s.WorkDayFontName;
    m.WeekendFontName = s.WeekendFontName;
    c.Height = info.Height;
    c.AntiAlias = info.AntiAlias;
    c.Kind = info.Kind;
    c.Style = info.Style;
    c.Indent = info.Indent;
    c.Width = info.Width;
    c.PersonalDateSet = info.PersonalDateSet;
    c.PersonalColor = info.PersonalColor;
    c.OfficialDaySet = info.OfficialDaySet;
    c.Holidays = info.Holidays;
    return c;
}

void GeneratorCalendar::Generate(const TInfoOfGen &info)
{
    TypeCalendar *layout = nullptr;
    if (info.Kind == 0) {
        m_yearCalendar = std::make_unique<TYearCalendar>();
        layout = m_yearCalendar.get();
    } else if (info.Kind == 2) {
        m_monthCalendar = std::make_unique<TMonthsCalendar>();
        m_monthCalendar->SetMonth(info.DataForCalendar->Month);
        layout = m_monthCalendar.get();
    } else {
        return;
    }
    copyParameters(info, *layout);
    layout->Arrange(info.Style, m_view);
    layout->Draw(m_view);
}

const std::array<CalendarStyleInfo, 15> &CalendarStyles()
{
    static const std::array<CalendarStyleInfo, 15> table{{
        {0, 0, "Вертикальный 3 ряда", true},
        {1, 0, "Вертикальный 2 ряда", true},
        {2, 0, "Простой горизонтальный", false},
        {3, 0, "Горизонтальный по центру", false},
        {4, 0, "Горизонтальный нижний", true},
        {5, 0, "Горизонтальный боковой", true},
        {6, 0, "Горизонтальный сверху", true},
        {7, 0, "Горизонтальный круговой", true},
        {8, 2, "Простой вертикальный", true},
        {9, 2, "Крупный вертикальный", false},
        {10, 2, "Вертикальный нижний", true},
        {11, 2, "Горизонтальный слева", true},
        {12, 2, "Горионтальный справа", true},
        {13, 2, "Горизонтальный по центру", false},
        {14, 2, "Горизнтальный центр - слева", true},
    }};
    return table;
}

} // namespace calendar
