// Sheet titles stay inside their band on every format the wizard offers, and
// the title guard moves no rectangle of the layout.
#include "calendar/uGeneratorCalendar.h"
#include "platform/raster/Parallel.h"
#include "platform/view/LayeredCanvas.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <sstream>
#include <vector>

using namespace calendar;

namespace {

// The wizard's formats (portrait pixels at 300 dpi, and "1600 x 1200 точек"),
// the same papers at 96 dpi, and a small screen page.
const QSize kFormats[] = {
    {2480, 3508}, {2079, 2953}, {1063, 1535}, {1181, 1772}, {1772, 2480}, {2362, 3543}, {1200, 1600},
    {794, 1123},  {665, 945},   {340, 491},   {378, 567},   {567, 794},   {756, 1134},  {768, 1024},
};

struct Case {
    int style;
    QSize size;
    double scale;
    QString text;
};

std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (int style = 0; style < 15; ++style)
        for (const QSize &f : kFormats)
            for (const QSize &s : {f, f.transposed()})
                cases.push_back({style, s, 1.0, QStringLiteral("Календарь 2027")});
    // The user's size factor at its top, where the guard matters most.
    for (int style = 0; style < 15; ++style)
        for (const QSize &s : {QSize(3508, 2480), QSize(2480, 3508), QSize(1600, 1200), QSize(1123, 794)})
            cases.push_back({style, s, 3.0, QStringLiteral("2027")});
    return cases;
}

void fillInfo(TInfoOfGen &info, const Case &k)
{
    info.Kind = k.style < 8 ? 0 : 2;
    info.Style = quint8(k.style);
    info.Width = k.size.width();
    info.Height = k.size.height();
    info.Indent = 1;
    info.AntiAlias = 4;
    info.DataForCalendar->Year = 2027;
    info.DataForCalendar->Month = 5;
    info.Presentation->RowSpacing = 3;
    info.Presentation->ColumnSpacing = 3;
    info.Presentation->WeekdayLabels = 1;
    info.HeadInfo->Visible = true;
    info.HeadInfo->Text = k.text;
    info.HeadInfo->SetScale(k.scale);
    info.HeadInfo->Color = 0xFF1A2A4A;
    info.HeadInfo->FontStyle = fsBold;
    info.HeadInfo->FontName = QStringLiteral("Arial");
    info.MonthInfo->WorkDayColor = 0xFF000000;
    info.MonthInfo->WeekendColor = 0xFFFF0000;
    info.MonthInfo->MonthTitle->Color = 0xFF000080;
}

// FNV-1a over every rectangle the layout JSON reports.
struct Fingerprint {
    quint64 h = 1469598103934665603ull;
    void add(int v)
    {
        for (int i = 0; i < 4; ++i) {
            h ^= quint64((quint32(v) >> (8 * i)) & 0xFF);
            h *= 1099511628211ull;
        }
    }
    void add(const TRect &r)
    {
        add(r.Left);
        add(r.Top);
        add(r.Right);
        add(r.Bottom);
    }
};

void addLayout(Fingerprint &f, const TypeCalendar &c)
{
    f.add(c.PageRect());
    f.add(c.InnerRect());
    f.add(c.GridRect());
    f.add(c.PhotoRect());
    f.add(c.Head().Rect());
    for (int i = 0; i < c.MonthCount(); ++i) {
        const TMonthCalendar &m = c.MonthAt(i);
        f.add(m.Rect());
        for (int d = 0; d < m.DayCount(); ++d)
            f.add(m.Day(d).CellRect());
    }
}

qint64 alphaSum(const QImage &img)
{
    qint64 sum = 0;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            sum += qAlpha(line[x]);
    }
    return sum;
}

// The ink of the whole title drawn on a picture with room to spare: the title
// layer holds exactly as much when nothing of it was cut off.
qint64 unclippedTitleInk(const TypeCalendar &c, bool verticalYear)
{
    const TCalendarHead &h = c.Head();
    const FontSpec font{h.FontName(), h.FontStyle(), double(h.FontSize())};
    MeasuringFont m;
    m.Set(font.name, font.style, font.points);
    const QStringList lines =
        verticalYear ? QString::number(c.Year()).left(4).split(QString(), Qt::SkipEmptyParts) : QStringList{h.Text()};
    const int th = m.TextHeight(QStringLiteral("9"));
    int w = 0;
    for (const QString &t : lines)
        w = std::max(w, m.TextWidth(t));
    const int pad = th;
    QImage img(w + 2 * pad, int(lines.size()) * th + 2 * pad, QImage::Format_ARGB32);
    img.fill(0);
    for (int i = 0; i < lines.size(); ++i)
        RenderText(img, pad, pad + i * th, lines[i], font, h.Color(), 4);
    return alphaSum(img);
}

// Rows of the title layer that carry ink: first and last, -1 when none.
std::pair<int, int> inkRows(const QImage &img)
{
    int first = -1, last = -1;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(line[x]) != 0) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    }
    return {first, last};
}

struct Outcome {
    quint64 rects = 0;
    int firstInk = -1, lastInk = -1, bandHeight = 0;
    qint64 ink = 0, wholeInk = 0;
    int fontSize = 0, plainSize = 0; // the size used and hw div 15 scaled
    bool plainFits = false, nextFits = false;
};

// The title's vertical extent at `size` points, as the layouts measure it.
bool titleFits(const TypeCalendar &c, bool yearLayout, bool verticalYear, int size)
{
    MeasuringFont m;
    m.Set(c.Head().FontName(), c.Head().FontStyle(), size);
    const TRect r = c.Head().Rect();
    if (!verticalYear) {
        // Ink kept off the band's first and last rows where the layout puts the line box.
        const QString t = c.Head().Text();
        const int th = m.TextHeight(t);
        const int y = yearLayout ? r.Height() / 2 - (th / 2 + th / 10) : r.Height() / 2 - th / 2;
        const QRectF ink = m.InkBox(t);
        return y + ink.top() >= 1 && y + ink.bottom() <= r.Height() - 1;
    }
    const int th = m.TextHeight(QStringLiteral("9"));
    const int y = r.Bottom / 2 - (4 * th) / 2; // the digits' placement
    return y >= 0 && y + 4 * th <= r.Height() && m.TextWidth(QStringLiteral("9")) <= r.Width();
}

Outcome run(const Case &k)
{
    TInfoOfGen info;
    fillInfo(info, k);
    platform::LayeredCanvas canvas;
    GeneratorCalendar gen(&canvas);
    gen.Generate(info);
    const TypeCalendar &c = k.style < 8 ? static_cast<const TypeCalendar &>(*gen.YearCalendar())
                                        : static_cast<const TypeCalendar &>(*gen.MonthCalendar());
    Outcome o;
    Fingerprint f;
    addLayout(f, c);
    o.rects = f.h;
    const TRect head = c.Head().Rect();
    o.bandHeight = head.Height();
    o.fontSize = c.Head().FontSize();
    const bool verticalYear = k.style == 2;
    if (!verticalYear) {
        o.plainSize = int(std::ceil(double(head.Width() / 15) * k.scale - 1e-9));
        o.plainFits = titleFits(c, k.style < 8, false, o.plainSize);
        o.nextFits = titleFits(c, k.style < 8, false, o.fontSize + 1);
    }
    o.wholeInk = unclippedTitleInk(c, verticalYear);
    for (int i = 0; i < canvas.LayerCount(); ++i) {
        const platform::BitmapLayer *l = canvas.BitmapAt(i);
        if (l && l->tag == 0
            && l->location == platform::RealRect::fromEdges(head.Left, head.Top, head.Right, head.Bottom)) {
            std::tie(o.firstInk, o.lastInk) = inkRows(l->picture);
            o.ink = alphaSum(l->picture);
            break;
        }
    }
    return o;
}

QString describe(const Case &k)
{
    return QStringLiteral("style %1, %2 x %3, scale %4")
        .arg(k.style)
        .arg(k.size.width())
        .arg(k.size.height())
        .arg(k.scale);
}

// Rectangles of every style over all the formats above at scale 1, taken
// before the title guard existed.
const std::map<int, quint64> kRectangles = {
    {0, 0x38e71617f0cdb26full},  {1, 0x5686776a8b2f31fcull},  {2, 0x3ba5152073bfbb59ull},  {3, 0x951e787d53198a33ull},
    {4, 0xa12675c49d7bfc28ull},  {5, 0x423ecdf4db7c9406ull},  {6, 0x85e408d5212963d0ull},  {7, 0xa6f3d84023c4d0e7ull},
    {8, 0x13f27c62af587ecaull},  {9, 0x583c75f30d35ed65ull},  {10, 0xa73db77ab654658bull}, {11, 0x7f947da2af6eb0aull},
    {12, 0xb1c6bd362e44ecdcull}, {13, 0xdf0e33f22745d1fcull}, {14, 0x983aa6ea8d1c3a39ull},
};

} // namespace

TEST(CalendarTitleFit, TitlesKeepClearOfTheirBandEdgesAndRectanglesStay)
{
    const std::vector<Case> cases = allCases();
    std::vector<Outcome> out(cases.size());
    // Each page is independent; spread them over the cores.
    platform::parallelRows(
        int(cases.size()),
        [&](int a, int b) {
            for (int i = a; i < b; ++i)
                out[size_t(i)] = run(cases[size_t(i)]);
        },
        1);

    std::map<int, Fingerprint> perStyle;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case &k = cases[i];
        const Outcome &o = out[i];
        const std::string where = describe(k).toStdString();
        EXPECT_GT(o.bandHeight, 2) << where;
        EXPECT_GE(o.firstInk, 0) << where << ": no title drawn";
        EXPECT_GT(o.firstInk, 0) << where << ": the title touches its band's top row";
        EXPECT_LT(o.lastInk, o.bandHeight - 1) << where << ": the title touches its band's bottom row";
        // The two drawings differ by rounding at sample edges only (well below 0.1 %).
        EXPECT_LE(std::abs(o.ink - o.wholeInk), o.wholeInk / 1000) << where << ": part of the title is cut off";
        if (k.style != 2) {
            // hw div 15 (scaled) wherever it fits, else the largest size that fits.
            if (o.plainFits) {
                EXPECT_EQ(o.fontSize, o.plainSize) << where;
            } else {
                EXPECT_FALSE(o.nextFits) << where << ": size " << o.fontSize << " is not the largest that fits";
            }
            EXPECT_LE(o.fontSize, o.plainSize) << where;
        }
        if (k.scale == 1.0) {
            perStyle[k.style].add(int(o.rects & 0xFFFFFFFF));
            perStyle[k.style].add(int(o.rects >> 32));
        }
    }
    std::ostringstream table;
    for (const auto &[style, f] : perStyle) {
        table << "    {" << style << ", 0x" << std::hex << f.h << std::dec << "ull},\n";
        const auto it = kRectangles.find(style);
        if (it != kRectangles.end()) {
            EXPECT_EQ(f.h, it->second) << "style " << style << ": a layout rectangle moved";
        }
    }
    EXPECT_EQ(kRectangles.size(), perStyle.size()) << "fingerprints now:\n" << table.str();
}
