// What Draw puts on the canvas, the generator's contract, and the text
// measurement and rendering underneath.
#include "calendar/CalendarPresets.h"
#include "calendar/CalendarText.h"
#include "calendar/uGeneratorCalendar.h"
#include "platform/view/LayeredCanvas.h"

#include <QFontInfo>
#include <gtest/gtest.h>

using namespace calendar;

namespace {

constexpr TColor32 kWeekend = 0xFFFF0000;
constexpr TColor32 kWork = 0xFF000000;

void fillInfo(TInfoOfGen &info, int style, int width, int height, bool title)
{
    EditorSettings s;
    setGenerationStyle(s, style);
    s.monthIndex = 2;
    s.title = TitleMode::Custom;
    s.titleText = QStringLiteral("Календарь");
    s.workDayFont.color = kWork;
    s.weekendFont.color = kWeekend;
    s.monthNameFont.color = 0xFF0000FF;
    fillGeneratorInfo(s, QSize(width, height), info);
    info.AntiAlias = 2;
    info.HeadInfo->Visible = title;
}

// Pixels of `img` in `r` (clipped) whose colour is `c` at high opacity.
int inkOf(const QImage &img, QRect r, TColor32 c)
{
    r = r.intersected(img.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = img.pixel(x, y);
            if (qAlpha(p) > 128 && (p & 0xFFFFFF) == (c & 0xFFFFFF))
                ++n;
        }
    return n;
}

int nonWhite(const QImage &img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                ++n;
    return n;
}

QRect textBox(const TPoint &p, const QString &text, const FontSpec &f)
{
    MeasuringFont m;
    m.Set(f.name, f.style, f.points);
    return QRect(p.X, p.Y, m.TextWidth(text), m.TextHeight(text));
}

} // namespace

// Every style draws a page a person can read: months with ink, weekend days
// in the weekend colour, a photo layer exactly where the style has a photo area.
class EveryStyle : public ::testing::TestWithParam<int> {};

TEST_P(EveryStyle, RendersAPage)
{
    const int style = GetParam();
    const CalendarStyleInfo &si = CalendarStyles()[size_t(style)];
    ASSERT_EQ(si.style, style);
    const bool landscape = (style >= 2 && style <= 7) || style == 11 || style == 12 || style == 14;
    TInfoOfGen info;
    fillInfo(info, style, landscape ? 640 : 480, landscape ? 480 : 640, true);
    platform::LayeredCanvas canvas;
    GeneratorCalendar gen(&canvas);
    gen.Generate(info);
    const TypeCalendar &c = si.kind == 0 ? static_cast<const TypeCalendar &>(*gen.YearCalendar())
                                         : static_cast<const TypeCalendar &>(*gen.MonthCalendar());
    EXPECT_EQ(!c.PhotoRect().IsZero(), si.hasPhoto);
    EXPECT_EQ(canvas.Document().size(), QSize(info.Width, info.Height));

    const int months = si.kind == 0 ? 12 : 1;
    const int extra = 1 /* underlay */ + 1 /* title */ + (si.hasPhoto ? 1 : 0);
    ASSERT_EQ(canvas.LayerCount(), extra + months);
    int underlays = 0;
    for (int i = 0; i < canvas.LayerCount(); ++i)
        underlays += canvas.Layer(i)->tag == calendar::CalendarUnderlayTag;
    EXPECT_EQ(underlays, 1);

    for (int i = 0; i < months; ++i) {
        const platform::BitmapLayer *layer = canvas.BitmapAt(extra + i);
        ASSERT_NE(layer, nullptr);
        const TMonthCalendar &m = c.MonthAt(i);
        EXPECT_EQ(layer->location,
                  platform::RealRect::fromEdges(m.Rect().Left, m.Rect().Top, m.Rect().Right, m.Rect().Bottom));
        EXPECT_GT(inkOf(layer->picture, layer->picture.rect(), kWork), 20) << "month " << i;
        EXPECT_GT(inkOf(layer->picture, layer->picture.rect(), kWeekend), 20) << "month " << i;
        for (int d = 0; d < m.DayCount(); ++d) {
            const TRect cell = m.Day(d).CellRect();
            EXPECT_GE(cell.Left, 0);
            EXPECT_LE(cell.Right, m.Rect().Width());
        }
    }
    canvas.FlattenLayers();
    EXPECT_EQ(canvas.LayerCount(), 0);
    EXPECT_GT(nonWhite(canvas.Document()), info.Width * info.Height / 200);
}

INSTANTIATE_TEST_SUITE_P(Calendar, EveryStyle, ::testing::Range(0, 15));

TEST(CalendarDraw, LayerOrderAndUnderlayPlacement)
{
    struct Case {
        int style;
        std::vector<int> tags; // before the month layers
        double raise;          // underlay raised by this share of its height
    };
    const Case cases[] = {
        {0, {57, 0, 0}, 0.01}, {3, {57, 0}, 0.01}, {2, {0, 57}, 0}, {8, {0, 0, 57}, 0}, {9, {0, 57}, 0}};
    for (const Case &k : cases) {
        TInfoOfGen info;
        fillInfo(info, k.style, 600, 600, true);
        info.AntiAlias = 0;
        platform::LayeredCanvas canvas;
        GeneratorCalendar gen(&canvas);
        gen.Generate(info);
        const TypeCalendar &c = k.style < 8 ? static_cast<const TypeCalendar &>(*gen.YearCalendar())
                                            : static_cast<const TypeCalendar &>(*gen.MonthCalendar());
        for (size_t i = 0; i < k.tags.size(); ++i)
            EXPECT_EQ(canvas.Layer(int(i))->tag, k.tags[i]) << "style " << k.style << " layer " << i;
        for (int i = 0; i < canvas.LayerCount(); ++i) {
            const platform::BitmapLayer *l = canvas.BitmapAt(i);
            EXPECT_EQ(l->drawMode, platform::DrawMode::Blend);
            EXPECT_TRUE(l->scaled);
            if (l->tag != calendar::CalendarUnderlayTag)
                continue;
            const TRect g = c.GridRect();
            EXPECT_EQ(l->picture.size(), QSize(g.Width(), g.Height()));
            EXPECT_DOUBLE_EQ(l->location.top, g.Top - k.raise * g.Height());
            EXPECT_DOUBLE_EQ(l->location.bottom, g.Bottom);
            EXPECT_EQ(inkOf(l->picture, l->picture.rect(), 0xFFFFFFFF), 0); // left for the editor to fill
        }
    }
}

TEST(CalendarDraw, WeekdayLabelsAndDaysInTheirColours)
{
    TInfoOfGen info;
    fillInfo(info, 0, 900, 1200, false);
    info.Holidays = HolidayRule::Table; // 5 January is a working day only in the old table
    platform::LayeredCanvas canvas;
    GeneratorCalendar gen(&canvas);
    gen.Generate(info);
    const TYearCalendar &c = *gen.YearCalendar();
    const FontSpec work{QStringLiteral("Arial Cyr"), 0, double(c.DayFontSize())};
    const ManagerLocationNames names;
    for (int i = 0; i < 12; ++i) {
        const TMonthCalendar &m = c.MonthAt(i);
        const QImage &img = canvas.BitmapAt(2 + i)->picture; // after the underlay and the photo
        for (int n = 0; n < 7; ++n) {
            const QRect box = textBox(m.GetWeekdayPos(n), names.GetShortDayName(n), work);
            const bool weekend = n >= 5;
            EXPECT_GT(inkOf(img, box, weekend ? kWeekend : kWork), 0) << "month " << i << " label " << n;
            EXPECT_EQ(inkOf(img, box, weekend ? kWork : kWeekend), 0) << "month " << i << " label " << n;
        }
    }
    // 1 January 2009 (a holiday on a Thursday) in the weekend colour, 5 January in the work colour.
    const TMonthCalendar &jan = c.MonthAt(0);
    const QImage &janImg = canvas.BitmapAt(2)->picture;
    const QRect d1 = textBox(jan.Day(0).TextPos(), QStringLiteral("1"), work);
    const QRect d5 = textBox(jan.Day(4).TextPos(), QStringLiteral("5"), work);
    EXPECT_GT(inkOf(janImg, d1, kWeekend), 0);
    EXPECT_EQ(inkOf(janImg, d1, kWork), 0);
    EXPECT_GT(inkOf(janImg, d5, kWork), 0);
    EXPECT_EQ(inkOf(janImg, d5, kWeekend), 0);

    // By the law 5 January is a New Year holiday: the same place in the weekend colour.
    info.Holidays = HolidayRule::Law;
    canvas.ClearLayers();
    gen.Generate(info);
    const QImage &lawJan = canvas.BitmapAt(2)->picture;
    EXPECT_GT(inkOf(lawJan, d5, kWeekend), 0);
    EXPECT_EQ(inkOf(lawJan, d5, kWork), 0);
}

TEST(CalendarDraw, Style2DrawsTheYearDigitsOneBelowTheOther)
{
    TInfoOfGen info;
    fillInfo(info, 2, 800, 600, true);
    platform::LayeredCanvas canvas;
    GeneratorCalendar gen(&canvas);
    gen.Generate(info);
    const platform::BitmapLayer *title = canvas.BitmapAt(0);
    ASSERT_EQ(title->tag, 0);
    // Rows with ink form four separate bands: "2", "0", "0", "9".
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < title->picture.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < title->picture.width() && !ink; ++x)
            ink = qAlpha(title->picture.pixel(x, y)) > 128;
        if (ink && !inBand)
            ++bands;
        inBand = ink;
    }
    EXPECT_EQ(bands, 4);
}

TEST(CalendarDraw, PhotoLayerOnlyWithAPhotoArea)
{
    for (int style : {2, 3, 9, 13}) {
        TInfoOfGen info;
        fillInfo(info, style, 600, 600, false);
        info.AntiAlias = 0;
        platform::LayeredCanvas canvas;
        GeneratorCalendar gen(&canvas);
        gen.Generate(info);
        EXPECT_EQ(canvas.LayerCount(), 1 + (style < 8 ? 12 : 1)) << "style " << style;
    }
}

TEST(CalendarGenerator, KindOneDoesNothing)
{
    TInfoOfGen info;
    fillInfo(info, 0, 300, 300, false);
    info.Kind = 1;
    platform::LayeredCanvas canvas;
    canvas.SetDocument(QImage(10, 10, QImage::Format_ARGB32));
    canvas.AddBitmapLayer();
    GeneratorCalendar gen(&canvas);
    gen.Generate(info);
    EXPECT_EQ(gen.YearCalendar(), nullptr);
    EXPECT_EQ(gen.MonthCalendar(), nullptr);
    EXPECT_EQ(canvas.LayerCount(), 1);
    EXPECT_EQ(canvas.Document().size(), QSize(10, 10));
}

TEST(CalendarGenerator, DefaultParametersFailAtTheDateStep)
{
    const TInfoOfGen info;
    EXPECT_EQ(info.DataForCalendar->Year, -1);
    EXPECT_EQ(info.HeadInfo->FontName, QStringLiteral("Arial Cyr"));
    EXPECT_EQ(info.Presentation->RowSpacing, 10);
    platform::LayeredCanvas canvas;
    canvas.SetDocument(QImage(10, 10, QImage::Format_ARGB32));
    GeneratorCalendar gen(&canvas);
    EXPECT_THROW(gen.Generate(info), DateError);
    EXPECT_EQ(canvas.LayerCount(), 0);
    EXPECT_EQ(canvas.Document().size(), QSize(10, 10));

    TInfoOfGen month;
    fillInfo(month, 9, 300, 300, false);
    month.DataForCalendar->Year = 10000;
    EXPECT_THROW(gen.Generate(month), DateError);
}

TEST(CalendarGenerator, OneLayoutPerKindSurvives)
{
    TInfoOfGen info;
    fillInfo(info, 9, 300, 300, false);
    info.AntiAlias = 0;
    platform::LayeredCanvas canvas;
    GeneratorCalendar gen(&canvas);
    gen.Generate(info);
    TMonthsCalendar *first = gen.MonthCalendar();
    ASSERT_NE(first, nullptr);
    info.DataForCalendar->Month = 7;
    canvas.ClearLayers();
    gen.Generate(info);
    ASSERT_NE(gen.MonthCalendar(), nullptr);
    EXPECT_EQ(gen.MonthCalendar()->MonthData()->Month(), 7);
    EXPECT_EQ(gen.YearCalendar(), nullptr);
    fillInfo(info, 0, 300, 300, false);
    gen.Generate(info);
    EXPECT_NE(gen.YearCalendar(), nullptr);
    EXPECT_NE(gen.MonthCalendar(), nullptr); // the other kind's layout stays
}

TEST(CalendarGenerator, StyleTable)
{
    int photos = 0;
    for (const CalendarStyleInfo &s : CalendarStyles()) {
        EXPECT_EQ(s.kind, s.style < 8 ? 0 : 2);
        photos += s.hasPhoto;
    }
    EXPECT_EQ(photos, 11);
    EXPECT_EQ(QString::fromUtf8(CalendarStyles()[12].name), QString::fromUtf8("Горионтальный справа"));
}

TEST(CalendarText, ArialResolvesToAMetricCompatibleCyrillicFace)
{
    for (const char *name : {"Arial", "Arial Cyr"}) {
        const QFont f(ResolveFontFamily(QString::fromLatin1(name)));
        EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("Liberation Sans")) << name;
    }
}

TEST(CalendarText, PointsAreNinetySixDpiAndLinear)
{
    MeasuringFont m;
    m.Set(QStringLiteral("Arial"), 0, 12); // 16 pixels per em
    const int h12 = m.TextHeight(QStringLiteral("16"));
    EXPECT_GE(h12, 17);
    EXPECT_LE(h12, 19);
    const int w12 = m.TextWidth(QStringLiteral("16"));
    EXPECT_NEAR(w12, 18, 1); // two digits of 0.556 em
    m.SetSize(48);
    EXPECT_NEAR(m.TextWidth(QStringLiteral("16")), 4 * w12, 2);
    m.SetHeightPixels(40);
    EXPECT_NEAR(m.TextHeight(QStringLiteral("x")), 40, 1);
    m.Set(QStringLiteral("Arial"), fsBold, 12);
    EXPECT_GT(m.TextWidth(QString::fromUtf8("Пн")), 0);
}

TEST(CalendarText, AntiAliasLevelsAreSupersampling)
{
    const FontSpec font{QStringLiteral("Arial"), 0, 20};
    auto render = [&](int level) {
        QImage img(80, 40, QImage::Format_ARGB32);
        img.fill(0);
        RenderText(img, 2, 2, QStringLiteral("28"), font, 0xFF000000, level);
        return img;
    };
    auto stats = [](const QImage &img, int *partial) {
        long sum = 0;
        *partial = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const int a = qAlpha(img.pixel(x, y));
                sum += a;
                *partial += a > 0 && a < 255;
            }
        return sum;
    };
    int partial0 = 0, partial4 = 0, partial2 = 0;
    const long ink0 = stats(render(0), &partial0);
    const long ink2 = stats(render(2), &partial2);
    const long ink4 = stats(render(4), &partial4);
    EXPECT_EQ(partial0, 0); // one sample per pixel: no grey
    EXPECT_GT(partial2, 20);
    EXPECT_GT(partial4, 20);
    EXPECT_GT(ink0, 0);
    EXPECT_NEAR(double(ink4), double(ink0), 0.15 * ink0); // the same shape's area
    EXPECT_NEAR(double(ink4), double(ink2), 0.05 * ink2);
    // Levels above 4 count as 4.
    EXPECT_EQ(render(9), render(4));
}

TEST(CalendarText, TextIsClippedAndBlendedInItsColour)
{
    QImage img(30, 20, QImage::Format_ARGB32);
    img.fill(0xFF00FF00);
    RenderText(img, -10, -8, QStringLiteral("Календарь"), {QStringLiteral("Arial"), 0, 30}, 0x80FF0000, 3);
    bool reddish = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            EXPECT_EQ(qAlpha(p), 255);
            if (qRed(p) > 100 && qGreen(p) > 100)
                reddish = true; // half-transparent red over green
        }
    EXPECT_TRUE(reddish);
}

TEST(CalendarText, UnderlineRunsUnbrokenThroughDescenders)
{
    for (TFontStyles style : {TFontStyles(fsUnderline), TFontStyles(fsUnderline | fsBold | fsItalic)}) {
        QImage img(200, 60, QImage::Format_ARGB32);
        img.fill(0);
        RenderText(img, 4, 4, QString::fromUtf8("удрд"), {QStringLiteral("Arial"), style, 30}, 0xFF000000, 0);
        int bestRow = 0, bestInk = 0;
        for (int y = 0; y < img.height(); ++y) {
            int ink = 0;
            for (int x = 0; x < img.width(); ++x)
                ink += qAlpha(img.pixel(x, y)) == 255;
            if (ink > bestInk) {
                bestInk = ink;
                bestRow = y;
            }
        }
        int first = -1, last = -1, inked = 0;
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, bestRow)) == 255) {
                if (first < 0)
                    first = x;
                last = x;
                ++inked;
            }
        EXPECT_GT(last - first, 60) << int(style);
        EXPECT_EQ(inked, last - first + 1) << "gap in the underline, style " << int(style);
    }
}

TEST(CalendarGenerator, EmptyPagesGiveEmptyLayersNotFaults)
{
    for (int style : {0, 2, 5, 6, 7, 9, 14})
        for (QSize size : {QSize(0, 0), QSize(-5, 40), QSize(30, 20)}) {
            TInfoOfGen info;
            fillInfo(info, style, size.width(), size.height(), true);
            platform::LayeredCanvas canvas;
            GeneratorCalendar gen(&canvas);
            EXPECT_NO_THROW(gen.Generate(info)) << style;
            EXPECT_EQ(canvas.Document().isNull(), size.width() <= 0 || size.height() <= 0);
            EXPECT_NO_THROW(canvas.FlattenLayers());
        }
}
