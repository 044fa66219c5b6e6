#include "calendar/uTypeCalendar.h"

#include "platform/view/LayeredCanvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace calendar {

namespace {

const QString kSixteen = QStringLiteral("16");
const QString kOne = QStringLiteral("1");
const QString kNine = QStringLiteral("9");

// A cell of the month grid gives the month rectangle inset by half the spacings.
TRect cellToMonth(TRect cell, int rs, int cs)
{
    return {cell.Left + half(cs), cell.Top + half(rs), cell.Right - half(cs), cell.Bottom - half(rs)};
}

// Cell (col, row) of a regular grid of `cols` × `rows` in `g`.
TRect gridCell(TRect g, int cols, int rows, int col, int row)
{
    const int cw = g.Width() / cols, rh = g.Height() / rows;
    return {g.Left + col * cw, g.Top + row * rh, g.Left + (col + 1) * cw, g.Top + (row + 1) * rh};
}

const TDayCalendar *firstWithWeekday(const TMonthCalendar &m, int weekday)
{
    for (int i = 0; i < m.DayCount(); ++i)
        if (m.Day(i).WeekDay() == weekday)
            return &m.Day(i);
    return nullptr;
}

// True when the outlines of `text` with its line box at row `y` keep off the
// first and the last row of a band `bandHeight` high (a title at that size is not cut).
bool glyphsClearOfEdges(const MeasuringFont &m, const QString &text, int y, int bandHeight)
{
    const QRectF ink = m.InkBox(text);
    return ink.isEmpty() || (y + ink.top() >= 1 && y + ink.bottom() <= bandHeight - 1);
}

} // namespace

// ---------------------------------------------------------------------------
// TypeCalendar

TypeCalendar::TypeCalendar() : m_head(std::make_unique<TCalendarHead>()) {}

TypeCalendar::~TypeCalendar() = default;

void TypeCalendar::SetUpPage()
{
    const TRect p = m_pageRect;
    const int g = ((p.Right - p.Left) / 55) * m_indent;
    m_indent = g;
    m_innerRect = {p.Left + g, p.Top + g, p.Right - g, p.Bottom - g};
    m_rowSpacing = ((p.Bottom - p.Top) / 195) * m_rowSpacing;
    m_columnSpacing = ((p.Right - p.Left) / 195) * m_columnSpacing;
}

void TypeCalendar::MarkDays(TMonthCalendar &month) const
{
    if (m_officialDays)
        month.ApplyOfficialDays(*m_officialDays);
    if (m_personalDates)
        month.MarkPersonalDates(*m_personalDates);
}

void TypeCalendar::ScaleHeadFont()
{
    // The scale is a user factor like 1.5; a tiny epsilon keeps 20 × 1.1 at 22, not 23.
    const long double scaled = (long double)(m_head->FontSize()) * m_head->Scale();
    m_head->SetFontSize(int(std::ceil(double(scaled - 1e-9L))));
}

void TypeCalendar::KeepHeadInBand(const std::function<bool(const MeasuringFont &)> &fits)
{
    int size = m_head->FontSize();
    m_measure.Set(m_head->FontName(), m_head->FontStyle(), size);
    while (size > 1 && !fits(m_measure))
        m_measure.SetSize(--size);
    m_head->SetFontSize(size);
}

QString TypeCalendar::WidestLabel(const ManagerLocationNames &names)
{
    m_measure.Set(m_workDayFontName, m_workDayFontStyle, 8);
    int k = 0;
    TPoint best{0, 0};
    for (int i = 0; i < 7; ++i) {
        const TPoint e = m_measure.TextExtent(names.GetShortDayName(i));
        if (e.X > best.X || e.Y > best.Y) {
            k = i;
            best = e;
        }
    }
    return names.GetShortDayName(k);
}

int TypeCalendar::FitDayFontSize(int AW, int AH, int P, int G, const QString &L)
{
    int size;
    enum { VerticalNarrow, VerticalWide, Horizontal } rule;
    if (m_verticalWeekdays && AW < AH) {
        rule = VerticalNarrow;
        size = AW / 2;
    } else if (m_verticalWeekdays) {
        rule = VerticalWide;
        size = AH / 2;
    } else {
        rule = Horizontal;
        size = AW / 2;
    }
    for (;;) {
        m_measure.SetSize(size);
        bool fits = false;
        switch (rule) {
        case VerticalNarrow:
            fits = 6 * m_measure.TextWidth(kSixteen) + 6 * P + m_measure.TextWidth(L) + G <= AW;
            break;
        case VerticalWide:
            fits = m_measure.TextWidth(L) + 6 * m_measure.TextHeight(kSixteen) + 6 * P <= AH;
            break;
        case Horizontal:
            fits = 7 * m_measure.TextHeight(L) + 4 * P <= AH && 7 * (m_measure.TextWidth(L) + P) <= AW;
            break;
        }
        if (fits)
            break;
        --size;
        if (size < 7)
            break;
    }
    size = std::abs(size);
    m_measure.SetSize(size);
    return size;
}

void TypeCalendar::SetMonthTitleRect(TMonthCalendar &month)
{
    const TRect r = month.Rect();
    month.Head().SetRect({r.Left, r.Top, r.Right, r.Top + month.Height() / 9});
}

void TypeCalendar::FitMonthTitleFont(TMonthCalendar &month)
{
    const TRect tr = month.Head().Rect();
    const int tw = tr.Width(), th = tr.Height();
    const QString title = month.Head().Text();
    int s = tw / 4;
    for (;;) {
        m_measure.Set(m_monthTitleFontName, m_monthTitleFontStyle, s);
        if (m_measure.TextWidth(title) < tw && th * 1.5 > m_measure.TextHeight(title))
            break;
        --s;
        if (s < 7)
            break;
    }
    month.Head().SetFontSize(s);
}

void TypeCalendar::StartPage(platform::LayeredCanvas *view)
{
    view->ResizeDocument(std::max(0, m_pageRect.Width()), std::max(0, m_pageRect.Height()));
    view->FillDocument(0xFFFFFFFF);
}

platform::BitmapLayer &TypeCalendar::AddLayer(platform::LayeredCanvas *view, TRect rect, double raise, int tag)
{
    platform::BitmapLayer &layer = view->AddBitmapLayer();
    const int w = std::max(0, rect.Width()), h = std::max(0, rect.Height());
    if (w > 0 && h > 0) {
        layer.picture = QImage(w, h, QImage::Format_ARGB32);
        layer.picture.fill(0);
    }
    layer.drawMode = platform::DrawMode::Blend;
    layer.scaled = true;
    layer.tag = tag;
    layer.location = {double(rect.Left), rect.Top - raise * rect.Height(), double(rect.Right), double(rect.Bottom)};
    return layer;
}

void TypeCalendar::DrawTitleLayer(platform::LayeredCanvas *view, bool verticalYear)
{
    platform::BitmapLayer &layer = AddLayer(view, m_head->Rect());
    const FontSpec font{m_head->FontName(), m_head->FontStyle(), double(m_head->FontSize())};
    const TPoint pos = m_head->TextPos();
    if (!verticalYear) {
        RenderText(layer.picture, pos.X, pos.Y, m_head->Text(), font, m_head->Color(), m_antiAlias);
        return;
    }
    MeasuringFont m;
    m.Set(font.name, font.style, font.points);
    const int th = m.TextHeight(kNine);
    const QString digits = QString::number(m_year).left(4);
    for (int i = 0; i < digits.size(); ++i)
        RenderText(layer.picture, pos.X, pos.Y + i * th, digits.mid(i, 1), font, m_head->Color(), m_antiAlias);
}

void TypeCalendar::DrawPhotoLayer(platform::LayeredCanvas *view)
{
    if (m_photoRect.Right != 0 && m_photoRect.Bottom != 0)
        AddLayer(view, m_photoRect);
}

void TypeCalendar::DrawMonthLayer(platform::LayeredCanvas *view, const TMonthCalendar &month,
                                  const ManagerLocationNames &names)
{
    platform::BitmapLayer &layer = AddLayer(view, month.Rect());
    QImage &img = layer.picture;
    if (img.isNull())
        return;
    const TMonthHead &head = month.Head();
    if (m_showMonthNames) {
        const FontSpec titleFont{m_monthTitleFontName, m_monthTitleFontStyle,
                                 PointsForLineHeight(m_monthTitleFontName, m_monthTitleFontStyle, head.FontSize())};
        RenderText(img, head.TextPos().X, head.TextPos().Y, head.Text(), titleFont, m_monthTitleColor, m_antiAlias);
    }
    const FontSpec workFont{m_workDayFontName, m_workDayFontStyle, double(m_dayFontSize)};
    const FontSpec offFont{m_weekendFontName, m_weekendFontStyle, double(m_dayFontSize)};
    for (int i = 0; i < month.DayCount(); ++i) {
        const TDayCalendar &d = month.Day(i);
        const bool work = d.IsWorkDay();
        const TColor32 color = d.IsPersonal() ? m_personalColor : work ? m_workDayColor : m_weekendColor;
        RenderText(img, d.TextPos().X, d.TextPos().Y, QString::number(d.Day()), work ? workFont : offFont, color,
                   m_antiAlias);
    }
    // Week numbers: the weekday font, smaller, in the work-day colour at half strength.
    const std::vector<TPoint> &weekPos = month.WeekNumberPos();
    const FontSpec weekFont{m_workDayFontName, m_workDayFontStyle, double(m_weekNumberFontSize)};
    const TColor32 weekColor = (m_workDayColor & 0x00FFFFFF) | (quint32(qAlpha(m_workDayColor) / 2) << 24);
    for (size_t w = 0; w < weekPos.size(); ++w)
        RenderText(img, weekPos[w].X, weekPos[w].Y, QString::number(month.WeekNumber(int(w))), weekFont, weekColor,
                   m_antiAlias);
    for (int n = 0; n < 7; ++n) {
        const bool weekend = n == 5 || n == 6;
        const TPoint p = month.GetWeekdayPos(n);
        RenderText(img, p.X, p.Y, names.GetShortDayName(n), weekend ? offFont : workFont,
                   weekend ? m_weekendColor : m_workDayColor, m_antiAlias);
    }
}

// ---------------------------------------------------------------------------
// TYearCalendar

TYearCalendar::TYearCalendar()
{
    m_year = 1;
}

void TYearCalendar::ChooseWeekdayLabels(quint8)
{
    // Every month shows its labels before its days, whatever the style.
    for (int i = 0; i < m_yearData->MonthCount(); ++i) {
        m_yearData->Month(i).SetShowWeekdays(true);
        m_yearData->Month(i).SetWeekdaysAfter(false);
    }
}

void TYearCalendar::PlaceHead()
{
    const TRect r = m_head->Rect();
    const int hw = r.Width(), hh = r.Height();
    m_head->SetFontSize(hw / 15);
    ScaleHeadFont();
    const QString t = m_head->Text();
    // hw div 15 follows the band's width only; on wide, low bands the text would be cut.
    KeepHeadInBand([&](const MeasuringFont &m) {
        const int th = m.TextHeight(t);
        return glyphsClearOfEdges(m, t, hh / 2 - (th / 2 + th / 10), hh);
    });
    int x = 10;
    if (m_head->HorzAlign() == 1)
        x = hw / 2 - m_measure.TextWidth(t) / 2;
    else if (m_head->HorzAlign() == 2)
        x = hw - m_measure.TextWidth(t);
    const int th = m_measure.TextHeight(t);
    const int y = hh / 2 - (th / 2 + th / 10);
    m_head->SetTextPos({x, y});
}

void TYearCalendar::PlaceVerticalYear()
{
    const TRect r = m_head->Rect();
    const int hw = r.Width(), hh = r.Height();
    // The search keeps the measuring font's name and style; it stops at 1 point on tiny sheets.
    int size = hh / 4;
    m_measure.SetSize(size);
    while (!(m_measure.TextWidth(kNine) < hw && 5 * m_measure.TextHeight(kNine) < hh) && size > 1)
        m_measure.SetSize(--size);
    m_head->SetFontSize(size);
    ScaleHeadFont();
    // The scale factor can push the four digits out of the band: keep them inside
    // where they are placed below (centred on Rect.Bottom div 2).
    KeepHeadInBand([&](const MeasuringFont &m) {
        const int th = m.TextHeight(kNine);
        const int y = r.Bottom / 2 - (4 * th) / 2;
        return y >= 0 && y + 4 * th <= hh && m.TextWidth(kNine) <= hw;
    });
    int x = 10;
    if (m_head->HorzAlign() == 1)
        x = hw / 2 - m_measure.TextWidth(kNine) / 2;
    else if (m_head->HorzAlign() == 2)
        x = hw - m_measure.TextWidth(kNine);
    const int y = r.Bottom / 2 - (4 * m_measure.TextHeight(kNine)) / 2;
    m_head->SetTextPos({x, y});
}

void TYearCalendar::FitMonth(TMonthCalendar &month, int vAlign, int)
{
    const TRect m = month.Rect();
    const int w = m.Width(), h = m.Height();
    int side = (std::min(w, h) / 5) * 5;
    if (side < 5)
        side = 0;
    int top, bottom;
    if (vAlign == 0) {
        top = m.Top;
        bottom = m.Top + side;
    } else if (vAlign == 2) {
        top = m.Bottom - side;
        bottom = m.Bottom;
    } else {
        const int c = (m.Top + m.Bottom) / 2;
        top = c - half(side);
        bottom = c + half(side);
    }
    const int c = (m.Left + m.Right) / 2;
    month.SetRect({c - half(side), top, c + half(side), bottom});
    SetMonthTitleRect(month);
    FitMonthTitleFont(month);
    PlaceDays(month);
    PlaceMonthTitle(month);
}

void TYearCalendar::PlaceDays(TMonthCalendar &month)
{
    const TRect mr = month.Rect();
    const TRect tr = month.Head().Rect();
    const int AW = mr.Width();
    const int AH = mr.Bottom - tr.Bottom;
    const int Y0 = tr.Height();
    const int P = AW / 30, Q = AH / 27, G = AW / 20;
    const QString L = WidestLabel(m_yearData->Names());
    m_dayFontSize = FitDayFontSize(AW, AH, P, G, L);

    int xs[8], ys[8];
    const int firstWeek = 1; // the first week uses column 1 (vertical) or row 1 (row 0 holds the labels)
    int cw = 0;
    if (m_verticalWeekdays) {
        const int rh = (AH - Y0) / 7;
        for (int j = 0; j <= 7; ++j)
            ys[j] = Y0 + j * rh;
        xs[0] = 0;
        xs[1] = m_measure.TextWidth(L) + G;
        const int WW = 6 * (m_measure.TextWidth(kSixteen) + 2 * P);
        const int step = (WW - xs[1]) / 6;
        for (int j = 1; j <= 7; ++j)
            xs[j] = xs[1] + (j - 1) * step;
    } else {
        cw = AW / 7;
        for (int j = 0; j <= 6; ++j)
            xs[j] = j * cw;
        xs[7] = AW;
        const int HT = m_measure.TextHeight(L) + 2 * G + Y0 + 6 * m_measure.TextHeight(kSixteen) + 2 * Q;
        const int rh = (HT - Y0) / 7;
        for (int j = 0; j <= 6; ++j)
            ys[j] = Y0 + j * rh;
        ys[7] = HT;
    }
    const int oneWidth = m_measure.TextWidth(kOne);
    for (int i = 0; i < month.DayCount(); ++i) {
        TDayCalendar &d = month.Day(i);
        const int week = std::min(firstWeek + month.WeekIndex(i), 6);
        const int c = m_verticalWeekdays ? week : d.WeekDay() - 1;
        const int r = m_verticalWeekdays ? d.WeekDay() - 1 : week;
        const TRect cell{xs[c] + P, ys[r] + Q, xs[c + 1] - P, ys[r + 1] - Q};
        d.SetCellRect(cell);
        d.SetTextPos({d.Day() < 10 ? cell.Left + oneWidth : cell.Left, cell.Top});
    }
    for (int n = 0; n < 7; ++n) {
        if (m_verticalWeekdays) {
            const TDayCalendar *d = firstWithWeekday(month, n + 1);
            month.SetWeekdayPos(n, {G, d ? d->TextPos().Y : 0});
        } else {
            month.SetWeekdayPos(n, {xs[n] + cw / 5, Y0 + half(G)});
        }
    }
}

void TYearCalendar::PlaceMonthTitle(TMonthCalendar &month)
{
    TMonthHead &head = month.Head();
    m_measure.Set(m_monthTitleFontName, m_monthTitleFontStyle, 0);
    m_measure.SetHeightPixels(head.FontSize());
    const int TW = m_measure.TextWidth(head.Text());
    int x = 0;
    if (m_verticalWeekdays) {
        const TRect last = month.Day(month.DayCount() - 1).CellRect();
        x = (month.GetWeekdayPos(0).X + last.Right) / 2 - TW / 2;
    } else {
        const TDayCalendar *mon = firstWithWeekday(month, 1);
        const TDayCalendar *sun = firstWithWeekday(month, 7);
        x = ((mon ? mon->CellRect().Left : 0) + (sun ? sun->CellRect().Right : 0)) / 2 - TW / 2;
    }
    head.SetTextPos({x, 0});
}

void TYearCalendar::Arrange(quint8 style, platform::LayeredCanvas *view)
{
    if (style > 7)
        throw std::invalid_argument("year calendar style must be 0..7");
    m_yearData = std::make_unique<TYearDataCalendar>(m_year, m_holidayRule);
    m_yearData->SetStyle(style);
    for (int i = 0; i < m_yearData->MonthCount(); ++i)
        MarkDays(m_yearData->Month(i));
    m_view = view;
    SetUpPage();
    const auto [L, T, R, B] = m_innerRect;
    const int rs = m_rowSpacing, cs = m_columnSpacing;
    auto month = [this](int i) -> TMonthCalendar & { return m_yearData->Month(i); };
    auto title = [this](TRect r) {
        if (!m_showHead)
            return;
        m_head->SetRect(r);
        PlaceHead();
    };
    auto regular = [&](TRect g, int cols, int rows) {
        for (int i = 0; i < 12; ++i)
            month(i).SetRect(cellToMonth(gridCell(g, cols, rows, i % cols, i / cols), rs, cs));
    };
    int vAlign[12];
    std::fill(std::begin(vAlign), std::end(vAlign), 1);

    switch (style) {
    case 0:
        if (m_showHead) {
            title({L, T, R, B / 8 - half(rs)});
            m_photoRect = {L, B / 8 + half(rs), R, B / 2 - half(rs)};
        } else {
            m_photoRect = {L, T, R, B / 2 - half(rs)};
        }
        m_gridRect = {L, B / 2 + half(rs), R, B};
        regular(m_gridRect, 4, 3);
        break;
    case 1:
        if (m_showHead) {
            title({L, T, R, B / 8 - half(rs)});
            m_photoRect = {L, B / 8 + half(rs), R, (B / 5) * 4 - L};
        } else {
            m_photoRect = {L, T, R, (B / 5) * 4 - L};
        }
        m_gridRect = {L, (B / 5) * 4 + half(rs), R, B};
        regular(m_gridRect, 6, 2);
        break;
    case 2:
        if (m_showHead) {
            m_head->SetRect({(R / 5) * 4, T, R, B});
            PlaceVerticalYear();
        }
        m_photoRect = {};
        m_gridRect = {L, T, (R / 5) * 4 - 10, B};
        regular(m_gridRect, 4, 3);
        break;
    case 3: {
        m_photoRect = {};
        const int s = T + B;
        const int top = s / 2 - s / 4, bottom = s / 2 + s / 4;
        const int gw = ((bottom - top) / 10) * 14;
        const int c = (L + R) / 2;
        m_gridRect = {c - half(gw), top, c + half(gw), bottom};
        if (m_showHead)
            title({L, T, R, (B - T) / 6});
        else
            m_head->SetRect({});
        regular(m_gridRect, 4, 3);
        break;
    }
    case 4:
        if (m_showHead) {
            title({L, T, R, B / 5 - half(rs)});
            m_photoRect = {L, B / 5 + half(rs), R, (B / 3) * 2 - half(rs)};
        } else {
            m_photoRect = {L, T, R, (B / 3) * 2 - half(rs)};
        }
        m_gridRect = {L, (B / 3) * 2 + half(rs), R, B};
        regular(m_gridRect, 6, 2);
        break;
    case 5: {
        m_gridRect = m_innerRect;
        const int cw = (R - L) / 8;
        const int rh = (B - T) / 6;
        for (int i = 0; i < 12; ++i) {
            const int row = i % 6;
            const int left = i < 6 ? L : R - cw;
            month(i).SetRect(cellToMonth({left, T + row * rh, left + cw, T + (row + 1) * rh}, rs, cs));
        }
        break;
    }
    case 6: {
        m_gridRect = m_innerRect;
        const int cw = (R - L) / 6;
        const int h3 = (B - T) / 3;
        for (int i = 0; i < 12; ++i) {
            const int col = i % 6;
            const int top = i < 6 ? T : B - h3;
            month(i).SetRect(cellToMonth({L + col * cw, top, L + (col + 1) * cw, top + h3}, rs, cs));
            vAlign[i] = i < 6 ? 0 : 2;
        }
        break;
    }
    case 7: {
        m_gridRect = m_innerRect;
        static const int cells[12][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2},
                                         {3, 3}, {2, 3}, {1, 3}, {0, 3}, {0, 2}, {0, 1}};
        for (int i = 0; i < 12; ++i)
            month(i).SetRect(cellToMonth(gridCell(m_gridRect, 4, 4, cells[i][0], cells[i][1]), rs, cs));
        break;
    }
    }

    ChooseWeekdayLabels(style);
    for (int i = 0; i < 12; ++i)
        FitMonth(month(i), vAlign[i], 1);

    // Styles whose title and photo depend on the fitted months.
    if (style == 5) {
        const int cw = (R - L) / 8;
        if (m_showHead) {
            title({L + 2 * cw, T, R - 2 * cw, B / 5 - half(rs)});
            m_photoRect = {2 * L + cw, B / 5 + half(rs), R - cw - L, B};
        } else {
            m_photoRect = {2 * L + cw, T, R - cw - L, B};
        }
    } else if (style == 6) {
        const TRect m2 = month(2).Rect(), m9 = month(9).Rect();
        if (m_showHead) {
            const int c = (R + L) / 2, w = (R + L) / 5;
            title({c - w, m2.Bottom + rs + (B - T) / 16, c + w, m9.Top - 4 * rs - (B - T) / 16});
            m_photoRect = {m_head->Rect().Right + cs, m2.Bottom + rs, R, m9.Top - rs};
        } else {
            m_photoRect = {L, m2.Bottom + rs, R, m9.Top - rs};
        }
    } else if (style == 7) {
        const TRect m0 = month(0).Rect(), m4 = month(4).Rect(), m8 = month(8).Rect(), m11 = month(11).Rect();
        const int left = m11.Right + cs, right = m4.Left - cs;
        if (m_showHead) {
            // The title takes the top fifth of the band between the top and bottom rows.
            const int top = m0.Bottom + rs;
            const int bottom = top + std::max(0, m8.Top - rs - top) / 5;
            title({left, top, right, bottom});
            m_photoRect = {left, m_head->Rect().Bottom + rs, right, m8.Top - rs};
        } else {
            m_photoRect = {left, m0.Bottom + rs, right, m8.Top - rs};
        }
    }
}

void TYearCalendar::Draw(platform::LayeredCanvas *view)
{
    if (!view || !m_yearData)
        return;
    StartPage(view);
    const quint8 style = m_yearData->Style();
    if (style != 2) {
        AddLayer(view, m_gridRect, 0.01, CalendarUnderlayTag);
        if (m_showHead)
            DrawTitleLayer(view, false);
        DrawPhotoLayer(view);
    } else {
        if (m_showHead)
            DrawTitleLayer(view, true);
        AddLayer(view, m_gridRect, 0, CalendarUnderlayTag);
    }
    for (int i = 0; i < m_yearData->MonthCount(); ++i)
        DrawMonthLayer(view, m_yearData->Month(i), m_yearData->Names());
}

// ---------------------------------------------------------------------------
// TMonthsCalendar

TMonthsCalendar::TMonthsCalendar() = default;

void TMonthsCalendar::PlaceHead()
{
    const TRect r = m_head->Rect();
    const int hw = r.Width(), hh = r.Height();
    m_head->SetFontSize(hw / 15);
    ScaleHeadFont();
    const QString t = m_head->Text();
    KeepHeadInBand([&](const MeasuringFont &m) { return glyphsClearOfEdges(m, t, hh / 2 - m.TextHeight(t) / 2, hh); });
    const int tw = m_measure.TextWidth(t);
    int x = 10;
    if (m_head->HorzAlign() == 1)
        x = hw / 2 - tw / 2;
    else if (m_head->HorzAlign() == 2)
        x = hw - (tw + tw / 55);
    const int y = hh / 2 - m_measure.TextHeight(t) / 2;
    m_head->SetTextPos({x, y});
}

void TMonthsCalendar::FitMonth(TMonthCalendar &month)
{
    const TRect m = month.Rect();
    const int w = m.Width(), h = m.Height();
    int bw, bh;
    if (m_verticalWeekdays) {
        const int s = std::max(0, std::min(w, h)) / 35 * 35;
        bw = bh = s;
    } else {
        const int k = std::max(0, std::min(w / 7, h / 6)) / 5 * 5;
        bw = 7 * k;
        bh = 6 * k;
    }
    const int cy = (m.Top + m.Bottom) / 2, cx = (m.Left + m.Right) / 2;
    month.SetRect({cx - half(bw), cy - half(bh), cx + half(bw), cy + half(bh)});
    SetMonthTitleRect(month);
    FitMonthTitleFont(month);
    PlaceMonthTitle(month);
    PlaceDays(month);
}

void TMonthsCalendar::PlaceMonthTitle(TMonthCalendar &month)
{
    TMonthHead &head = month.Head();
    m_measure.Set(m_monthTitleFontName, m_monthTitleFontStyle, 0);
    m_measure.SetHeightPixels(head.FontSize());
    const int TW = m_measure.TextWidth(head.Text());
    head.SetTextPos({head.Rect().Width() / 2 - TW / 2, 0});
}

void TMonthsCalendar::PlaceDays(TMonthCalendar &month)
{
    const TRect mr = month.Rect();
    const TRect tr = month.Head().Rect();
    const int AW = mr.Width();
    const int AH = mr.Bottom - tr.Bottom;
    const int Y0 = tr.Height();
    const int P = AW / 30, Q = AH / 580, G = AW / 20, G2 = AH / 30;
    const QString L = WidestLabel(m_monthData->Names());
    // Week numbers take a column of their own left of Monday (an eighth of
    // the width) or, with vertical weekdays, a row above Monday.
    const bool weeks = m_weekNumbers;
    const int WK = weeks && !m_verticalWeekdays ? AW / 8 : 0;
    const int DW = AW - WK; // the days' width
    m_dayFontSize = FitDayFontSize(DW, AH, P, G, L);
    const int n = 6; // the month title is always shown
    const int rowStep = weeks && m_verticalWeekdays ? (AH - Y0) / 7 : (AH - Y0) / n;
    const int Y1 = weeks && m_verticalWeekdays ? Y0 + rowStep : Y0; // the first weekday row

    int xs[8], ys[8];
    if (m_verticalWeekdays) {
        xs[0] = 0;
        xs[1] = m_measure.TextWidth(L);
        const int step = (AW - xs[1]) / 6;
        for (int j = 1; j <= 7; ++j)
            xs[j] = xs[1] + (j - 1) * step;
        for (int j = 0; j <= 7; ++j)
            ys[j] = Y1 + j * rowStep;
    } else {
        for (int j = 0; j <= 6; ++j)
            xs[j] = WK + j * (DW / 7);
        xs[7] = AW;
        for (int j = 0; j <= 6; ++j)
            ys[j] = Y0 + j * rowStep;
        ys[7] = AH;
    }
    const int oneWidth = m_measure.TextWidth(kOne);
    const int dayHeight = m_measure.TextHeight(kSixteen);
    for (int i = 0; i < month.DayCount(); ++i) {
        TDayCalendar &d = month.Day(i);
        const int week = std::min(1 + month.WeekIndex(i), 6); // the first week uses column or row 1
        const int c = m_verticalWeekdays ? week : d.WeekDay() - 1;
        const int r = m_verticalWeekdays ? d.WeekDay() - 1 : week;
        const TRect cell{xs[c] + P, ys[r] + Q, xs[c + 1] - P, ys[r + 1] - Q};
        d.SetCellRect(cell);
        const int x = d.Day() < 10 ? cell.Left + oneWidth : cell.Left;
        if (m_verticalWeekdays)
            d.SetTextPos({x, (cell.Top + cell.Bottom) / 2 - m_measure.TextHeight(QString::number(d.Day())) / 2});
        else
            d.SetTextPos({x, cell.Top});
    }
    for (int k = 0; k < 7; ++k) {
        if (m_verticalWeekdays) {
            const TDayCalendar *d = firstWithWeekday(month, k + 1);
            month.SetWeekdayPos(k, {0, d ? d->TextPos().Y : 0});
        } else {
            month.SetWeekdayPos(k, {xs[k] + (DW / 7) / 5, Y0 + half(G2)});
        }
    }
    if (!weeks) {
        month.SetWeekNumberPos({});
        return;
    }
    // Aligned like the day numbers: one-digit numbers shifted by one digit,
    // level with their week's days (vertically centred in the vertical grid,
    // sharing the days' bottom line in the horizontal one).
    m_weekNumberFontSize = std::max(1, (m_dayFontSize * 2 + 1) / 3);
    MeasuringFont wm;
    wm.Set(m_workDayFontName, m_workDayFontStyle, m_weekNumberFontSize);
    const int wOne = wm.TextWidth(kOne), wHeight = wm.TextHeight(kSixteen);
    std::vector<TPoint> pos;
    for (int w = 0; w < month.WeekCount(); ++w) {
        const int slot = std::min(1 + w, 6);
        const int shift = month.WeekNumber(w) < 10 ? wOne : 0;
        if (m_verticalWeekdays)
            pos.push_back({xs[slot] + P + shift, Y0 + rowStep / 2 - wHeight / 2});
        else
            pos.push_back({P + shift, ys[slot] + Q + dayHeight - wHeight});
    }
    month.SetWeekNumberPos(std::move(pos));
}

void TMonthsCalendar::Arrange(quint8 style, platform::LayeredCanvas *view)
{
    if (style < 8 || style > 14)
        throw std::invalid_argument("month calendar style must be 8..14");
    m_monthData = std::make_unique<TMonthDataCalendar>(m_year, m_month, m_holidayRule);
    m_monthData->SetStyle(style);
    MarkDays(m_monthData->MonthCalendar());
    m_view = view;
    SetUpPage();
    const auto [L, T, R, B] = m_innerRect;
    const int PB = m_pageRect.Bottom;
    const int rs = m_rowSpacing, cs = m_columnSpacing;
    const int mid = (L + R) / 2;
    auto title = [this](TRect r) {
        if (!m_showHead)
            return;
        m_head->SetRect(r);
        PlaceHead();
    };
    auto belowTitle = [&] { return m_showHead ? m_head->Rect().Bottom + rs : T; };

    switch (style) {
    case 8:
        title({L, T, R, PB / 8});
        m_photoRect = {L, belowTitle(), R, B / 2};
        m_gridRect = {L, m_photoRect.Bottom + rs, R, B};
        break;
    case 9:
        title({L, T, R, PB / 4});
        m_photoRect = {};
        m_gridRect = m_showHead ? TRect{L, m_head->Rect().Bottom + rs, R, B} : TRect{L, PB / 4, R, B};
        break;
    case 10:
        title({L, PB / 2 - (PB / 8) / 2, R, PB / 2 + (PB / 8) / 2});
        if (m_showHead) {
            m_photoRect = {L, T, R, m_head->Rect().Top - rs};
            m_gridRect = {L, m_head->Rect().Bottom + rs, R, B};
        } else {
            m_photoRect = {L, T, R, B / 2 - half(rs)};
            m_gridRect = {L, B / 2 + half(rs), R, B};
        }
        break;
    case 11:
        title({L, T, mid - half(cs), B / 5});
        m_photoRect = {mid + half(cs), T, R, B};
        m_gridRect = {L, belowTitle(), mid - half(cs), B};
        break;
    case 12:
        title({mid + half(cs), T, R, B / 5});
        m_photoRect = {L, T, mid - half(cs), B};
        m_gridRect = {mid + half(cs), belowTitle(), R, B};
        break;
    case 13:
        title({L, T, R, B / 5});
        m_photoRect = {};
        m_gridRect = {L, belowTitle(), R, B};
        break;
    case 14:
        title({L, T, R, B / 5});
        m_photoRect = {mid + half(cs), belowTitle(), R, B};
        m_gridRect = {L, belowTitle(), mid - half(cs), B};
        break;
    }
    TMonthCalendar &month = m_monthData->MonthCalendar();
    month.SetShowWeekdays(true);
    month.SetWeekdaysAfter(false);
    month.SetRect(m_gridRect);
    FitMonth(month);
}

void TMonthsCalendar::Draw(platform::LayeredCanvas *view)
{
    if (!view || !m_monthData)
        return;
    StartPage(view);
    if (m_showHead)
        DrawTitleLayer(view, false);
    DrawPhotoLayer(view);
    AddLayer(view, m_gridRect, 0, CalendarUnderlayTag);
    DrawMonthLayer(view, m_monthData->MonthCalendar(), m_monthData->Names());
}

} // namespace calendar
