#include "StyledText.h"

#include "GaussianBlur.h"
#include "platform/Arith.h"
#include "platform/raster/Parallel.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace text {

namespace {

constexpr int kDotsPerMeter96 = 3780; // 96 pixels per inch
constexpr QRgb kRgbMask = 0x00FFFFFFu;

// A picture whose logical resolution is 96 dpi, so that point sizes map to pixels
// as on the screen the program is made for (QImage defaults to 72 dpi).
QImage image96(int w, int h, QImage::Format format)
{
    QImage img(w, h, format);
    img.setDotsPerMeterX(kDotsPerMeter96);
    img.setDotsPerMeterY(kDotsPerMeter96);
    return img;
}

// The font's size in whole points (a pixel size is turned into points at 96 dpi).
int fontPoints(const QFont &font)
{
    if (font.pointSizeF() > 0)
        return platform::roundi(font.pointSizeF());
    if (font.pixelSize() > 0)
        return platform::roundi(font.pixelSize() * 72.0 / 96.0);
    return 0;
}

// Source alpha times a global opacity, rounded: table[a] = round(a * opacity / 255).
std::array<std::uint8_t, 256> opacityTable(int opacity)
{
    std::array<std::uint8_t, 256> t{};
    const unsigned m = unsigned(std::clamp(opacity, 0, 255));
    for (unsigned a = 0; a < 256; ++a)
        t[a] = std::uint8_t((a * m + 127) / 255);
    return t;
}

inline QRgb mergePixel(QRgb f, unsigned fa, QRgb b)
{
    if (fa == 255)
        return (f & kRgbMask) | 0xFF000000u;
    const unsigned ba = qAlpha(b);
    if (ba == 0)
        return (f & kRgbMask) | (fa << 24);
    // Weights in 255ths of 255ths: the source fa, the target what shows through.
    const unsigned wf = fa * 255, wb = ba * (255 - fa), sum = wf + wb;
    const unsigned ra = (sum + 127) / 255;
    const auto mix = [&](unsigned cf, unsigned cb) { return (cf * wf + cb * wb + sum / 2) / sum; };
    return (ra << 24) | (mix(qRed(f), qRed(b)) << 16) | (mix(qGreen(f), qGreen(b)) << 8) | mix(qBlue(f), qBlue(b));
}

inline QRgb blendPixel(QRgb f, unsigned fa, QRgb b)
{
    if (fa == 255)
        return (f & kRgbMask) | 0xFF000000u;
    const unsigned ba = qAlpha(b), rest = 255 - fa;
    const auto mix = [&](unsigned cf, unsigned cb) { return (cf * fa + cb * rest + 127) / 255; };
    const unsigned ra = (fa * 255 + ba * rest + 127) / 255;
    return (ra << 24) | (mix(qRed(f), qRed(b)) << 16) | (mix(qGreen(f), qGreen(b)) << 8) | mix(qBlue(f), qBlue(b));
}

// Raw view of a target's pixels, so that worker threads never call into QImage.
struct PixelRows {
    uchar *bits;
    qsizetype stride;
    int width, height;
    explicit PixelRows(QImage &img)
        : bits(img.bits()), stride(img.bytesPerLine()), width(img.width()), height(img.height())
    {
    }
};

// Composes src at (x, y) onto the target rows [r0, r1) only.
void composeRows(const PixelRows &dst, const QImage &src, int x, int y, const std::array<std::uint8_t, 256> &alpha,
                 CombineMode mode, int r0, int r1)
{
    const int xa = std::max(0, x), xb = std::min(dst.width, x + src.width());
    const int ya = std::max({0, y, r0}), yb = std::min({dst.height, y + src.height(), r1});
    if (xa >= xb || ya >= yb)
        return;
    for (int ty = ya; ty < yb; ++ty) {
        const QRgb *s = reinterpret_cast<const QRgb *>(src.constScanLine(ty - y)) + (xa - x);
        QRgb *d = reinterpret_cast<QRgb *>(dst.bits + ty * dst.stride) + xa;
        for (int i = 0, n = xb - xa; i < n; ++i) {
            const unsigned fa = alpha[qAlpha(s[i])];
            if (fa == 0)
                continue;
            d[i] = mode == CombineMode::Merge ? mergePixel(s[i], fa, d[i]) : blendPixel(s[i], fa, d[i]);
        }
    }
}

// Composes src at (x + i, y + j) for i = -a … a (outer) and j = -a … a (inner).
// Target rows are spread over the cores; each pixel still sees the copies in that order.
void composeAround(QImage &dst, const QImage &src, int x, int y, int a, int opacity, CombineMode mode)
{
    const auto alpha = opacityTable(opacity);
    const PixelRows rows(dst);
    // Only the rows the copies reach are split over the cores, and only when
    // there are enough copies or pixels for threads to pay off.
    const int top = std::max(0, y - a), bottom = std::min(rows.height, y + src.height() + a);
    if (top >= bottom)
        return;
    const qint64 perRow = qint64(2 * a + 1) * (2 * a + 1) * std::max(1, src.width());
    const int minRows = int(std::clamp<qint64>((1 << 18) / perRow, 8, bottom - top + 8));
    platform::parallelRows(
        bottom - top,
        [&](int r0, int r1) {
            for (int i = -a; i <= a; ++i)
                for (int j = -a; j <= a; ++j)
                    composeRows(rows, src, x + i, y + j, alpha, mode, top + r0, top + r1);
        },
        minRows);
}

// The coverage of the drawn string: bw × bh large pixels averaged K × K into
// Bw × Bh bytes. The large buffer is drawn in horizontal bands so that big
// sizes do not need the whole buffer at once; every band is drawn with the
// same baseline. Where an outline reaches well past a band, Qt flattens its
// curves before clipping, so a few edge pixels may differ by one unit from a
// drawing in one piece; buffers under 4 Mpixels are one band.
std::vector<std::uint8_t> renderCoverage(const QFont &bigFont, const QString &drawn, int bw, int bh, int g, int K)
{
    const int Bw = bw / K, Bh = bh / K;
    std::vector<std::uint8_t> coverage(std::size_t(Bw) * Bh, 0);
    const int boxRowsPerBand = std::max(1, (1 << 22) / std::max(1, bw * K));
    const int bandHeight = std::min(bh, boxRowsPerBand * K);
    QImage band = image96(bw, bandHeight, QImage::Format_ARGB32_Premultiplied);
    const int ascent = QFontMetrics(bigFont, &band).ascent();
    std::vector<unsigned> sums(Bw);
    for (int y0 = 0; y0 < bh; y0 += bandHeight) {
        band.fill(0);
        {
            QPainter p(&band);
            p.setFont(bigFont);
            p.setPen(Qt::white);
            p.drawText(QPoint(g, g + ascent - y0), drawn);
        }
        const int rows = std::min(bandHeight, bh - y0);
        for (int by = 0; by < rows / K; ++by) {
            std::fill(sums.begin(), sums.end(), 0u);
            for (int ky = 0; ky < K; ++ky) {
                const QRgb *line = reinterpret_cast<const QRgb *>(band.constScanLine(by * K + ky));
                for (int x = 0; x < Bw; ++x)
                    for (int kx = 0; kx < K; ++kx)
                        sums[x] += qBlue(line[x * K + kx]);
            }
            std::uint8_t *out = coverage.data() + std::size_t(y0 / K + by) * Bw;
            for (int x = 0; x < Bw; ++x)
                out[x] = std::uint8_t(sums[x] / unsigned(K) / unsigned(K));
        }
    }
    return coverage;
}

// A Bw × Bh picture of one colour with the coverage as alpha.
QImage coveragePicture(const std::vector<std::uint8_t> &coverage, int Bw, int Bh, QRgb color)
{
    QImage img(Bw, Bh, QImage::Format_ARGB32);
    const QRgb rgb = color & kRgbMask;
    for (int y = 0; y < Bh; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        const std::uint8_t *c = coverage.data() + std::size_t(y) * Bw;
        for (int x = 0; x < Bw; ++x)
            line[x] = (QRgb(c[x]) << 24) | rgb;
    }
    return img;
}

// Blurs the silhouette and draws it as the shadow: colour Cs, alpha the
// silhouette's intensity (61 R + 174 G + 21 B) div 256.
void drawShadow(QImage &target, QImage silhouette, int radius, QRgb color, int x, int y, int opacity)
{
    GaussianBlur(silhouette, radius);
    const QRgb rgb = color & kRgbMask;
    for (int sy = 0; sy < silhouette.height(); ++sy) {
        QRgb *line = reinterpret_cast<QRgb *>(silhouette.scanLine(sy));
        for (int sx = 0; sx < silhouette.width(); ++sx) {
            const QRgb p = line[sx];
            const unsigned intensity = (61 * qRed(p) + 174 * qGreen(p) + 21 * qBlue(p)) / 256;
            line[sx] = (intensity << 24) | rgb;
        }
    }
    composeAround(target, silhouette, x, y, 0, opacity, CombineMode::Merge);
}

} // namespace

QSize textExtent(const QFont &font, const QString &s)
{
    const QImage device = image96(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFontMetrics fm(font, &device);
    return {fm.horizontalAdvance(s), fm.height()};
}

void composePicture(QImage &dst, const QImage &src, int x, int y, int opacity, CombineMode mode)
{
    if (dst.isNull() || src.isNull())
        return;
    if (dst.format() != QImage::Format_ARGB32)
        dst.convertTo(QImage::Format_ARGB32);
    const QImage s = src.format() == QImage::Format_ARGB32 ? src : src.convertToFormat(QImage::Format_ARGB32);
    composeRows(PixelRows(dst), s, x, y, opacityTable(opacity), mode, 0, dst.height());
}

StyledTextPlacement DrawStyledText(TextBitmap &Target, int X, int Y, QRgb OutlineColor, int OutlineWidthPercent,
                                   int ShadowOffsetYPercent, int ShadowOffsetXPercent, QRgb ShadowColor, int ShadowBlur,
                                   double Bend, QRgb TextColor, int Supersampling, const QString &Text)
{
    Q_UNUSED(Bend); // the baseline is always straight

    const int A = int(TextColor >> 24);
    const QRgb C = TextColor & kRgbMask, Co = OutlineColor & kRgbMask, Cs = ShadowColor & kRgbMask;

    const int size = fontPoints(Target.font);
    const auto percent = [size](int p) { return platform::roundi(size * p / 100.0); };
    const int a = percent(OutlineWidthPercent);
    const int o = ShadowBlur;
    int dx = percent(ShadowOffsetXPercent), dy = percent(ShadowOffsetYPercent);
    const int K = 1 << std::clamp(Supersampling, 0, 4);

    const QString measured = Text + QLatin1Char(' ');
    const QString drawn = Text + QStringLiteral("  ");

    QFont bigFont = Target.font;
    bigFont.setPointSize(std::max(1, size * K));
    const QSize extent = textExtent(bigFont, measured);

    // The margins are added to the large extent as they are (not times K). A
    // negative outline or blur adds no margin instead of shrinking the box.
    const int e = std::max(0, o) + std::max(0, a);
    const int bw = ((extent.width() + 2 * e) / K + 1) * K;
    const int bh = ((extent.height() + 2 * e) / K + 1) * K;
    const int Bw = bw / K, Bh = bh / K;
    const int g = (e / K + 1) * K;

    int ox = 0, oy = 0;
    if (dx < 0) {
        X += dx;
        ox = -dx;
        dx = 1;
    }
    if (dy < 0) {
        Y += dy;
        oy = -dy;
        dy = 1;
    }
    const StyledTextPlacement placement{QSize(Bw, Bh), QPoint(X + ox, Y + oy), QPoint(X + dx, Y + dy)};

    QImage &target = Target.image;
    if (target.width() <= 0 || target.height() <= 0 || size <= 0)
        return placement;
    if (target.format() != QImage::Format_ARGB32)
        target.convertTo(QImage::Format_ARGB32);

    const std::vector<std::uint8_t> coverage = renderCoverage(bigFont, drawn, bw, bh, g, K);
    const bool shadow = o >= 1;

    if (shadow) {
        // The silhouette gets a margin wide enough for the outline copies and the
        // blur's reach, so the shadow fades out instead of being cut off at the
        // edges of the text box; inside, it is the same silhouette.
        GaussianKernel kernel;
        MakeGaussianKernel(kernel, o, 255, 1);
        const int m = std::max(0, a) + kernel.Size;
        const QImage white = coveragePicture(coverage, Bw, Bh, 0xFFFFFFFFu);
        QImage silhouette(Bw + 2 * m, Bh + 2 * m, QImage::Format_ARGB32);
        silhouette.fill(0);
        if (a > 0) {
            composeAround(silhouette, white, m, m, a, A, CombineMode::Merge);
        } else {
            composePicture(silhouette, white, m, m, 255, CombineMode::Blend);
        }
        drawShadow(target, std::move(silhouette), o, Cs, X + dx - m, Y + dy - m, A);
    }
    if (a > 0) {
        const QImage outline = coveragePicture(coverage, Bw, Bh, Co);
        composeAround(target, outline, X + ox, Y + oy, a, A, CombineMode::Merge);
    }

    const QImage fill = coveragePicture(coverage, Bw, Bh, C);
    composeAround(target, fill, X + ox, Y + oy, 0, A, Target.combineMode);
    return placement;
}

} // namespace text
