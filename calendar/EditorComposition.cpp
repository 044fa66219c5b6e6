#include "calendar/EditorComposition.h"

#include "calendar/CalendarTexts.h"
#include "calendar/OfficialDays.h"
#include "calendar/uDataCalendar.h"
#include "calendar/uGeneratorCalendar.h"
#include "platform/Arith.h"
#include "platform/view/LayeredCanvas.h"

#include <algorithm>
#include <stdexcept>

namespace calendar {

int calendarYear(const QString &yearText)
{
    bool ok = false;
    const int y = yearText.trimmed().toInt(&ok);
    return ok ? y : 2009;
}

int defaultCalendarYear(const QDate &today)
{
    return today.month() >= kAheadMonth ? today.year() + 1 : today.year();
}

EditorSettings editorDefaults(const QDate &today)
{
    EditorSettings s;
    const int year = defaultCalendarYear(today);
    s.yearText = QString::number(year);
    s.titleText = texts::kCalendarTitleText.arg(year);
    return s;
}

bool needsTurn(bool monthKind, int layoutIndex, QSize page)
{
    if (layoutIndex < 0)
        return false;
    const bool upright = page.width() < page.height();
    const int lastUpright = monthKind ? 2 : 1;
    return upright ? layoutIndex > lastUpright : layoutIndex <= lastUpright;
}

int shrunkHeadK(int headK, TitleMode title, QSize page)
{
    if (title != TitleMode::Custom || (page.width() <= kHeadShrinkSide && page.height() <= kHeadShrinkSide))
        return headK;
    return std::max(kHeadKMin, platform::roundi(headK * 0.8));
}

bool styleHasPhoto(int style)
{
    for (const CalendarStyleInfo &s : CalendarStyles())
        if (s.style == style)
            return s.hasPhoto;
    return false;
}

int styleOf(const EditorSettings &s)
{
    if (s.monthKind)
        return s.monthLayout < 0 ? -1 : 8 + s.monthLayout;
    return s.yearLayout;
}

void fillGeneratorInfo(const EditorSettings &s, QSize page, TInfoOfGen &info)
{
    const int year = calendarYear(s.yearText);
    info.DataForCalendar->Year = year;
    info.DataForCalendar->Month = s.monthIndex + 1;
    InfoMonthCalendar &m = *info.MonthInfo;
    m.WorkDayFontName = s.workDayFont.face;
    m.WorkDayFontStyle = s.workDayFont.style;
    m.WorkDayColor = s.workDayFont.color | 0xFF000000u;
    m.WeekendFontName = s.weekendFont.face;
    m.WeekendFontStyle = s.weekendFont.style;
    m.WeekendColor = s.weekendFont.color | 0xFF000000u;
    m.MonthTitle->FontName = s.monthNameFont.face;
    m.MonthTitle->FontStyle = s.monthNameFont.style;
    m.MonthTitle->Color = s.monthNameFont.color | 0xFF000000u;
    InfoHeadCalendars &h = *info.HeadInfo;
    h.FontName = s.titleFont.face;
    h.FontStyle = s.titleFont.style;
    h.Color = s.titleFont.color | 0xFF000000u;

    info.Kind = s.monthKind ? 2 : 0;
    if (const int style = styleOf(s); style >= 0)
        info.Style = quint8(style);
    info.Width = page.width();
    info.Height = page.height();

    h.Visible = s.title != TitleMode::Hidden;
    if (s.title == TitleMode::Custom)
        h.Text = s.titleText;
    else if (s.title == TitleMode::YearOnly)
        h.Text = QString::number(year);
    switch (s.titlePosition) {
    case TitlePosition::Left:
        h.HorzAlign = 0;
        break;
    case TitlePosition::Centre:
        h.HorzAlign = 1;
        break;
    case TitlePosition::Right:
        h.HorzAlign = 2;
        break;
    }
    h.VertAlign = 1;
    m.MonthTitle->Align = 1;
    m.MonthTitle->Visible = true;
    info.AntiAlias = 4;
    info.Presentation->WeekdayLabels = 1;
    info.Presentation->VerticalWeekdays = s.verticalWeekdays;
    const bool twoRows = !s.monthKind && s.yearLayout == 1; // "Вертикальный 2 ряда" is laid out tight
    info.Presentation->RowSpacing = twoRows ? 0 : s.spacing;
    info.Presentation->ColumnSpacing = twoRows ? 1 : s.spacing;
    h.SetScale(s.headK / 100.0L);
    info.Indent = s.margin;
    info.Holidays = s.holidays;
    info.OfficialDaySet = s.holidays == HolidayRule::Law ? s.officialDays : nullptr;
}

CompositionResult composeCalendarPage(platform::LayeredCanvas &canvas, const TRect &photoRect, const QImage &photo,
                                      const CompositionParams &p, const LoadedBackground &loaded,
                                      const std::function<void()> &advance)
{
    auto step = [&] {
        if (advance)
            advance();
    };
    CompositionResult res;
    {
        QImage page = canvas.Document();
        paintBackground(page, p.background, loaded);
        canvas.SetDocument(page);
    }
    step();
    if (p.underlay) {
        const int alpha = platform::roundi(std::clamp(p.underlayOpacity, 1, 100) / 100.0 * 255);
        for (platform::BitmapLayer *l : canvas.BitmapLayers())
            if (l->tag == CalendarUnderlayTag) {
                l->drawMode = platform::DrawMode::Blend;
                l->picture.fill(0xFFFFFFFFu);
                l->opacity = alpha;
            }
    }
    step();
    res.photo = InsertPhoto(canvas, photoRect, photo, p.photo);
    res.messages = res.photo.messages;
    step();
    canvas.FlattenLayers();
    step();
    return res;
}

const TypeCalendar *lastLayout(const GeneratorCalendar &generator, bool monthKind)
{
    return monthKind ? static_cast<const TypeCalendar *>(generator.MonthCalendar())
                     : static_cast<const TypeCalendar *>(generator.YearCalendar());
}

PreviewOutcome runEditorPreview(EditorSettings &s, QSize &mkSize, platform::LayeredCanvas &canvas,
                                GeneratorCalendar &generator, TInfoOfGen &info, const QImage &photo,
                                const QString &texturePath, const std::function<void()> &advance)
{
    auto step = [&] {
        if (advance)
            advance();
    };
    PreviewOutcome out;
    const QSize current = canvas.Document().isNull() ? mkSize : canvas.Document().size();
    s.headK = shrunkHeadK(s.headK, s.title, current);

    LoadedBackground loaded;
    if (const QString err = loadBackground(s.background, texturePath, loaded); !err.isEmpty()) {
        out.error = err;
        return out;
    }

    canvas.SelectLayer(nullptr);
    canvas.ClearLayers();
    step();
    const int layoutIndex = s.monthKind ? s.monthLayout : s.yearLayout;
    if (needsTurn(s.monthKind, layoutIndex, current))
        mkSize = current.transposed();
    step();
    fillGeneratorInfo(s, mkSize, info);
    step();

    try {
        generator.Generate(info);
    } catch (const DateError &e) {
        out.error = QString::fromStdString(e.what());
        return out;
    } catch (const std::invalid_argument &e) {
        out.error = QString::fromStdString(e.what());
        return out;
    }
    step();
    out.generated = true;
    out.page = mkSize;
    out.holidayNotice = transfersNotice(info.Holidays, info.OfficialDaySet.get(), info.DataForCalendar->Year);

    const TypeCalendar *layout = lastLayout(generator, s.monthKind);
    const bool hasPhoto = styleHasPhoto(info.Style);
    CompositionParams cp;
    cp.background = s.background;
    cp.underlay = s.underlay;
    cp.underlayOpacity = s.underlayOpacity;
    cp.photo = s.photo;
    const TRect rect = layout && hasPhoto ? layout->PhotoRect() : TRect{};
    const CompositionResult composed = composeCalendarPage(canvas, rect, photo, cp, loaded, step);
    out.photo = composed.photo;
    out.messages = composed.messages;

    if (s.fitAfterPreview)
        canvas.ZoomToFit();
    for (const CalendarStyleInfo &st : CalendarStyles())
        if (st.style == info.Style)
            out.layoutName = QString::fromUtf8(st.name);
    out.photoStatus = hasPhoto ? kPhotoPossibleText : kNoPhotoText;
    out.yearStatus = texts::kYearStatus.arg(info.DataForCalendar->Year);
    return out;
}

} // namespace calendar
