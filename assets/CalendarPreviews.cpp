// The thumbnails of the calendar templates ("Templates/{Year,Month}/{Hor,Vert}"):
// each one is a page of the calendar engine built from that template's preset
// (layout, underlay, background, title, photo frame or mask, fonts), with the
// sample landscape as its photo, reduced to a thumbnail. The files are numbered
// in preset order, so the folder lists them in the order the editor maps them.
#include "Catalogue.h"
#include "PreviewSupport.h"

#include "calendar/uGeneratorCalendar.h"
#include "decoration/FrameGenerator.h"
#include "platform/raster/Composite.h"
#include "platform/raster/Resample.h"
#include "text/LayeredCanvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assets {

namespace {

using namespace calendar;

enum class Back { Solid, Gradient, File };

// One template preset. Colours are RGB; 0 title size means no title.
struct CalendarPreset {
    int layout;            // index in the year (0..7) or month (0..6) layout list
    bool underlay;         // "Подложка календаря"
    int underlayOpacity;   // 1..100
    Back back;
    QRgb colour1, colour2; // solid colour, or the gradient's first and second colour
    int gradient;          // gradient type, for Back::Gradient
    const char *backFile;  // for Back::File
    bool verticalWeekdays;
    int spacing, margin;
    int titleSize;         // `HeadK`, 50..300; 0 = "Не показывать"
    QRgb titleColour;
    TFontStyles titleStyle;
    int frame;             // SFrames tile number, 0 = none
    int frameThickness;    // percent of the photo's width
    const char *mask;      // Masks file, nullptr = none
};

constexpr QRgb kWhite = 0xFFFFFF, kBlack = 0x000000;

// Year templates; the portrait group differs from the landscape one in the
// layout and in a few rows, given by yearPreset().
constexpr CalendarPreset kYearHor[10] = {
    {5, false, 50, Back::Solid, 0xC0C0C0, 0, 0, nullptr, false, 3, 1, 0, kBlack, 0, 23, 7, nullptr},
    {6, false, 50, Back::Gradient, 0x008000, 0xFFFF00, 12, nullptr, false, 3, 1, 0, kBlack, 0, 0, 0, "Masks/Waves.jpg"},
    {7, true, 50, Back::Solid, 0xA6CAF0, 0, 0, nullptr, false, 3, 1, 0, kBlack, 0, 110, 5, nullptr},
    {4, true, 50, Back::Gradient, 0xFFFF00, 0xA6CAF0, 21, nullptr, false, 3, 1, 0, kBlack, 0, 0, 0, "Masks/007.jpg"},
    {2, true, 80, Back::Gradient, 0xFF0000, 0x0000FF, 12, nullptr, false, 3, 1, 100, kWhite, fsBold | fsItalic, 0, 0, nullptr},
    {5, true, 80, Back::File, 0, 0, 0, "Backs/36.jpg", false, 3, 1, 150, 0x008000, fsBold, 0, 0, "Masks/Mass.jpg"},
    {6, false, 50, Back::File, 0, 0, 0, "Backs/25.jpg", false, 3, 3, 0, kBlack, 0, 11, 2, nullptr},
    {5, false, 50, Back::Solid, kWhite, 0, 0, nullptr, false, 3, 1, 0, kBlack, 0, 0, 0, "Masks/19.jpg"},
    {4, false, 50, Back::Gradient, 0x000080, 0xA6CAF0, 11, nullptr, false, 3, 1, 0, kBlack, 0, 16, 3, nullptr},
    {6, false, 50, Back::Gradient, 0xFF0000, 0xFFFF00, 12, nullptr, false, 3, 1, 0, kBlack, 0, 2, 3, nullptr},
};

CalendarPreset yearVertPreset(int t)
{
    CalendarPreset p = kYearHor[t];
    p.layout = t % 2; // "Вертикальный 3 ряда" and "Вертикальный 2 ряда" in turn
    switch (t) {
    case 0: p.colour1 = 0xC0DCC0; break;
    case 4: p.titleSize = 140; p.frame = 26; p.frameThickness = 3; break;
    case 5: p.mask = "Masks/45.jpg"; break;
    case 6: p.backFile = "Backs/024.jpg"; break;
    default: break;
    }
    return p;
}

constexpr CalendarPreset kMonthHor[10] = {
    {6, false, 50, Back::Solid, 0xC0C0C0, 0, 0, nullptr, false, 3, 1, 0, kBlack, 0, 23, 7, nullptr},
    {4, false, 50, Back::Gradient, 0x008000, 0xFFFF00, 12, nullptr, false, 3, 1, 0, kBlack, 0, 0, 0, "Masks/Waves.jpg"},
    {3, true, 50, Back::Solid, 0xA6CAF0, 0, 0, nullptr, false, 3, 1, 0, kBlack, 0, 110, 5, nullptr},
    {5, true, 50, Back::Gradient, 0xFFFF00, 0xA6CAF0, 21, nullptr, false, 3, 1, 0, kBlack, 0, 0, 0, nullptr},
    {5, true, 80, Back::Gradient, 0xFF0000, 0x0000FF, 12, nullptr, false, 3, 1, 100, kWhite, fsBold | fsItalic, 0, 0, nullptr},
    {6, true, 80, Back::File, 0, 0, 0, "Backs/36.jpg", false, 3, 1, 150, kWhite, fsBold, 8, 5, nullptr},
    {6, false, 50, Back::File, 0, 0, 0, "Backs/25.jpg", true, 3, 3, 0, kBlack, 0, 11, 2, nullptr},
    {4, false, 50, Back::Solid, kWhite, 0, 0, nullptr, true, 6, 1, 0, kBlack, 0, 0, 0, "Masks/19.jpg"},
    {3, true, 50, Back::Gradient, 0x000080, 0xA6CAF0, 11, nullptr, false, 3, 1, 210, kWhite, fsBold, 16, 3, nullptr},
    {6, true, 50, Back::Gradient, 0xFF0000, 0xFFFF00, 12, nullptr, false, 3, 1, 0, kBlack, 0, 2, 3, nullptr},
};

// Share of the second colour at (u, v) in [0, 1]² for the gradient types the
// presets use; any other type falls back to the plain vertical ramp.
double gradientShare(int type, double u, double v)
{
    switch (type) {
    case 10: return u;                                 // horizontal
    case 12: return 1 - std::abs(2 * u - 1);           // reflected horizontal: the second colour in the middle
    case 13: return 1 - std::abs(2 * v - 1);           // reflected vertical
    case 16: return 1 - std::abs(u + v - 1);           // diagonal reflected forward
    case 21: return (v - 0.5 * std::abs(2 * u - 1) + 0.5) / 1.5; // arrow pointing down
    case 22: return 1 - 0.5 * (std::abs(2 * u - 1) + std::abs(2 * v - 1)); // diamond
    default: return v;                                 // vertical
    }
}

QImage gradientPage(int w, int h, int type, QRgb c1, QRgb c2)
{
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        const double v = h > 1 ? double(y) / (h - 1) : 0;
        for (int x = 0; x < w; ++x) {
            const double t = std::clamp(gradientShare(type, w > 1 ? double(x) / (w - 1) : 0, v), 0.0, 1.0);
            auto ch = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
            row[x] = qRgb(ch(qRed(c1), qRed(c2)), ch(qGreen(c1), qGreen(c2)), ch(qBlue(c1), qBlue(c2)));
        }
    }
    return img;
}

// A background file over the page: stretched when the proportions are close,
// otherwise scaled to cover and cut to the middle.
QImage filePage(const QImage &back, int w, int h)
{
    const double a = double(w) / h, b = double(back.width()) / back.height();
    if (std::abs(a - b) <= 0.2)
        return smoothScale(back, w, h).convertToFormat(QImage::Format_ARGB32);
    return coverCrop(back, w, h).convertToFormat(QImage::Format_ARGB32);
}

QString renderTemplate(const QString &root, const CalendarPreset &p, bool year, bool landscape, const QString &path)
{
    // The editor's default "1600 x 1200 точек" page, at half size: the layout
    // scales with the page, and the thumbnail is a quarter of this.
    const int pageW = landscape ? 800 : 600, pageH = landscape ? 600 : 800;
    constexpr int kYear = 2027;

    TInfoOfGen info;
    info.Kind = year ? 0 : 2;
    info.Style = quint8(year ? p.layout : 8 + p.layout);
    info.Width = pageW;
    info.Height = pageH;
    info.Indent = p.margin;
    info.AntiAlias = 4;
    info.DataForCalendar->Year = kYear;
    info.DataForCalendar->Month = 1;
    const bool twoRows = year && p.layout == 1;
    info.Presentation->RowSpacing = twoRows ? 0 : p.spacing;
    info.Presentation->ColumnSpacing = twoRows ? 1 : p.spacing;
    info.Presentation->VerticalWeekdays = p.verticalWeekdays;
    info.Presentation->WeekdayLabels = 1;
    info.HeadInfo->Visible = p.titleSize > 0;
    info.HeadInfo->Text = QString::number(kYear);
    info.HeadInfo->HorzAlign = 1;
    info.HeadInfo->VertAlign = 1;
    info.HeadInfo->SetScale(p.titleSize > 0 ? p.titleSize / 100.0L : 1.0L);
    info.HeadInfo->Color = 0xFF000000 | p.titleColour;
    info.HeadInfo->FontStyle = p.titleStyle;
    info.HeadInfo->FontName = QStringLiteral("Arial");
    info.MonthInfo->WorkDayColor = 0xFF000000;
    info.MonthInfo->WeekendColor = 0xFFFF0000;
    info.MonthInfo->WorkDayFontName = QStringLiteral("Arial");
    info.MonthInfo->WeekendFontName = QStringLiteral("Arial");
    InfoHeadMonthCalendar &mt = *info.MonthInfo->MonthTitle;
    mt.Color = 0xFF000000;
    mt.FontName = QStringLiteral("Arial");
    mt.Visible = true;
    mt.Align = 1;

    text::LayeredCanvas canvas;
    GeneratorCalendar generator(&canvas);
    try {
        generator.Generate(info);
    } catch (const std::exception &e) {
        return QStringLiteral("%1: %2").arg(path, QString::fromStdString(e.what()));
    }
    const TypeCalendar *layout = year ? static_cast<const TypeCalendar *>(generator.YearCalendar())
                                      : static_cast<const TypeCalendar *>(generator.MonthCalendar());

    // background
    switch (p.back) {
    case Back::Solid: canvas.FillDocument(0xFF000000 | p.colour1); break;
    case Back::Gradient: canvas.SetDocument(gradientPage(pageW, pageH, p.gradient, p.colour1, p.colour2)); break;
    case Back::File: {
        QString err;
        const QImage back = cataloguePicture(root, QString::fromUtf8(p.backFile), &err);
        if (back.isNull())
            return err;
        canvas.SetDocument(filePage(back, pageW, pageH));
        break;
    }
    }

    // underlay under the month grid
    if (p.underlay)
        for (text::BitmapLayer *l : canvas.BitmapLayers())
            if (l->tag == text::CalendarUnderlayTag) {
                l->drawMode = text::DrawMode::Blend;
                l->bitmap.fill(0xFFFFFFFF);
                l->masterAlpha = int(std::lround(p.underlayOpacity / 100.0 * 255));
            }

    // the photo, cut to its area, then masked or framed
    const TRect r = layout->PhotoRect();
    if (!r.IsZero() && r.Width() > 0 && r.Height() > 0) {
        QImage photo = sampleLandscape(r.Width(), r.Height()).convertToFormat(QImage::Format_ARGB32);
        if (p.mask) {
            QString err;
            const QImage mask = cataloguePicture(root, QString::fromUtf8(p.mask), &err);
            if (mask.isNull())
                return err;
            platform::raster::intensityToAlpha(
                photo, platform::raster::stretch(mask, photo.width(), photo.height(), platform::raster::Resampler::Draft));
        } else if (p.frame) {
            const decoration::FrameResult framed =
                decoration::GenerateFrame(photo, frameTile(p.frame), {p.frameThickness, true, false});
            if (!framed.ok())
                return QStringLiteral("%1: %2").arg(path, framed.error);
            photo = framed.picture.convertToFormat(QImage::Format_ARGB32);
        }
        text::BitmapLayer &layer = canvas.AddBitmapLayer();
        layer.bitmap = photo;
        layer.location = text::RealRect::fromEdges(r.Left, r.Top, r.Right, r.Bottom);
        layer.drawMode = text::DrawMode::Blend;
        layer.resampler = text::Resampler::Draft;
    }
    canvas.FlattenLayers();
    const QImage thumb = smoothScale(canvas.Document().convertToFormat(QImage::Format_RGB888), pageW * 3 / 8, pageH * 3 / 8);
    return save(thumb, path);
}

} // namespace

QString makeCalendarTemplates(const QString &root)
{
    const struct {
        const char *folder;
        bool year, landscape;
    } groups[] = {
        {"Templates/Year/Hor", true, true},
        {"Templates/Year/Vert", true, false},
        {"Templates/Month/Hor", false, true},
        {"Templates/Month/Vert", false, false},
    };
    for (const auto &g : groups)
        for (int t = 0; t < 10; ++t) {
            CalendarPreset p = g.year ? (g.landscape ? kYearHor[t] : yearVertPreset(t)) : kMonthHor[t];
            if (!g.year && !g.landscape)
                p.layout = 0; // every portrait month template uses "Простой вертикальный"
            const QString path =
                root + QLatin1Char('/') + QString::fromUtf8(g.folder) + QStringLiteral("/%1.jpg").arg(t + 1, 2, 10, QLatin1Char('0'));
            const QString err = renderTemplate(root, p, g.year, g.landscape, path);
            if (!err.isEmpty())
                return err;
        }
    return {};
}

} // namespace assets
