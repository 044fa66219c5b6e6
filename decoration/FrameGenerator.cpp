#include "FrameGenerator.h"

#include "platform/Arith.h"
#include "platform/codec/PictureIO.h"
#include "platform/raster/Parallel.h"
#include "platform/raster/filters/InnerShadow.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace decoration {

namespace {

using platform::roundi;

// Nearest-neighbour source index for every destination index. The mapping is symmetric
// (the first and last destination pixels take the first and last source pixels), so the
// outer row of a tile survives on all four sides even when the border is shrunk.
std::vector<int> nearestMap(int dst, int src)
{
    std::vector<int> map(std::size_t(std::max(dst, 0)));
    for (int d = 0; d < dst; ++d) {
        std::int64_t s;
        if (2 * std::int64_t(d) < dst)
            s = std::int64_t(d) * src / dst;
        else
            s = src - 1 - std::int64_t(dst - 1 - d) * src / dst;
        map[std::size_t(d)] = int(std::clamp<std::int64_t>(s, 0, src - 1));
    }
    return map;
}

const QRgb *rowOf(const QImage &img, int y)
{
    return reinterpret_cast<const QRgb *>(img.constScanLine(y));
}

// Source over destination, both ARGB32 (not premultiplied).
QRgb blendOver(QRgb dst, QRgb src)
{
    const int sa = qAlpha(src);
    if (sa == 255)
        return src;
    if (sa == 0)
        return dst;
    const int da = qAlpha(dst);
    const int keep = da * (255 - sa); // destination weight ×255
    const int outA255 = sa * 255 + keep;
    if (outA255 == 0)
        return 0;
    auto mix = [&](int s, int d) { return (s * sa * 255 + d * keep + outA255 / 2) / outA255; };
    return qRgba(mix(qRed(src), qRed(dst)), mix(qGreen(src), qGreen(dst)), mix(qBlue(src), qBlue(dst)),
                 (outA255 + 127) / 255);
}

// A fully transparent black picture, cleared on all cores (it can be as big as the result).
QImage newTransparent(QSize size)
{
    QImage img(size, QImage::Format_ARGB32);
    if (img.isNull())
        return img;
    uchar *bits = img.bits();
    const qsizetype bpl = img.bytesPerLine();
    platform::parallelRows(img.height(), [&](int y0, int y1) {
        std::memset(bits + y0 * bpl, 0, std::size_t(y1 - y0) * std::size_t(bpl));
    });
    return img;
}

// The border picture F without its transparent middle, which nothing draws into: the
// rows within S of the top or bottom are kept whole, the rows between only their S
// pixels at each side. F is S / t times the result in each direction, so a thin frame
// from a large tile would otherwise need many times the result's memory (a 150-pixel
// photo with a 1 % frame and a 128-pixel tile: 1.5 GB); the bands grow with F's perimeter.
class BorderBands {
public:
    BorderBands(int fw, int fh, int S) : m_w(std::max(fw, 0)), m_h(std::max(fh, 0)), m_S(S)
    {
        if (m_w == 0 || m_h == 0)
            return;
        m_bandRows = std::min(m_h, 2 * m_S);
        m_sideCols = std::min(m_w, 2 * m_S);
        m_bands = newTransparent(QSize(m_w, m_bandRows));
        if (m_h > m_bandRows)
            m_sides = newTransparent(QSize(m_sideCols, m_h - m_bandRows));
    }

    bool isNull() const { return m_bands.isNull() || (m_h > m_bandRows && m_sides.isNull()); }
    int width() const { return m_w; }
    int height() const { return m_h; }

    // Ignored outside F (and in its middle, where the border never reaches).
    void set(int x, int y, QRgb c)
    {
        if (x < 0 || y < 0 || x >= m_w || y >= m_h)
            return;
        if (const int b = bandRow(y); b >= 0) {
            reinterpret_cast<QRgb *>(m_bands.scanLine(b))[x] = c;
        } else if (const int k = sideColumn(x); k >= 0) {
            reinterpret_cast<QRgb *>(m_sides.scanLine(y - m_S))[k] = c;
        }
    }

    // Pixel (x, y) inside F, followed by the rest of its band or side piece.
    QRgb *span(int x, int y)
    {
        if (const int b = bandRow(y); b >= 0)
            return reinterpret_cast<QRgb *>(m_bands.scanLine(b)) + x;
        return reinterpret_cast<QRgb *>(m_sides.scanLine(y - m_S)) + sideColumn(x);
    }

    // Row y as Fw pixels. A middle row is assembled in `scratch`, Fw pixels whose middle
    // the caller keeps transparent (see newScratch).
    const QRgb *row(int y, QRgb *scratch) const
    {
        if (const int b = bandRow(y); b >= 0)
            return reinterpret_cast<const QRgb *>(m_bands.constScanLine(b));
        const QRgb *side = reinterpret_cast<const QRgb *>(m_sides.constScanLine(y - m_S));
        if (m_w <= m_sideCols) {
            std::copy(side, side + m_w, scratch);
        } else {
            std::copy(side, side + m_S, scratch);
            std::copy(side + m_S, side + 2 * m_S, scratch + (m_w - m_S));
        }
        return scratch;
    }
    std::vector<QRgb> newScratch() const { return std::vector<QRgb>(std::size_t(m_w), 0); }

private:
    int bandRow(int y) const
    {
        if (y < m_S || m_h <= m_bandRows)
            return y;
        return y >= m_h - m_S ? y - (m_h - m_bandRows) : -1;
    }
    int sideColumn(int x) const
    {
        if (x < m_S || m_w <= m_sideCols)
            return x;
        return x >= m_w - m_S ? x - (m_w - m_sideCols) : -1;
    }

    int m_w;
    int m_h;
    int m_S;
    int m_bandRows = 0;
    int m_sideCols = 0;
    QImage m_bands; // m_w × m_bandRows
    QImage m_sides; // m_sideCols × (m_h − m_bandRows)
};

// The tile seen as its four edge versions; (x, y) are block coordinates 0..S−1.
struct TileViews {
    explicit TileViews(const QImage &tile) : S(tile.width()), rows(std::size_t(tile.height()))
    {
        for (int y = 0; y < tile.height(); ++y)
            rows[std::size_t(y)] = rowOf(tile, y);
    }
    int S;
    std::vector<const QRgb *> rows;
    QRgb top(int x, int y) const { return rows[std::size_t(y)][x]; }
    QRgb bottom(int x, int y) const { return rows[std::size_t(S - 1 - y)][x]; } // B(x, y) = T(x, S−1−y)
    QRgb right(int x, int y) const { return rows[std::size_t(S - 1 - x)][y]; }  // Q(S−1−y, x) = T(x, y)
    QRgb left(int x, int y) const { return rows[std::size_t(x)][S - 1 - y]; }   // L(y, S−1−x) = T(x, y)
};

// The border picture F kept whole, every pixel stored: the plain form of BorderBands.
class WholeBorder {
public:
    WholeBorder(int fw, int fh) : m_img(newTransparent(QSize(std::max(fw, 0), std::max(fh, 0)))) {}
    bool isNull() const { return m_img.isNull(); }
    int width() const { return m_img.width(); }
    int height() const { return m_img.height(); }
    void set(int x, int y, QRgb c)
    {
        if (x >= 0 && y >= 0 && x < width() && y < height())
            span(x, y)[0] = c;
    }
    QRgb *span(int x, int y) { return reinterpret_cast<QRgb *>(m_img.scanLine(y)) + x; }
    QImage toImage() const { return m_img; }

private:
    QImage m_img;
};

template <typename Border>
class BorderPainter {
public:
    BorderPainter(Border &f, int S) : m_f(f), m_S(S) {}

    void set(int x, int y, QRgb c) { m_f.set(x, y, c); }

    // A corner block at (ox, oy): every (x, y) passing `where` takes `pick(x, y)`.
    template <typename Where, typename Pick>
    void corner(int ox, int oy, Where where, Pick pick)
    {
        for (int y = 0; y < m_S; ++y)
            for (int x = 0; x < m_S; ++x)
                if (where(x, y))
                    set(ox + x, oy + y, pick(x, y));
    }

    // A strip of `count` tiles side by side (horizontal) or stacked (vertical), scaled
    // nearest-neighbour into [x0, x1) × [y0, y1) of F.
    template <typename Pick>
    void strip(int x0, int y0, int x1, int y1, int count, bool horizontal, Pick pick)
    {
        count = std::max(count, 1);
        const int dw = x1 - x0, dh = y1 - y0;
        if (dw <= 0 || dh <= 0)
            return;
        const int sw = horizontal ? count * m_S : m_S;
        const int sh = horizontal ? m_S : count * m_S;
        const std::vector<int> xs = nearestMap(dw, sw), ys = nearestMap(dh, sh);
        // A strip lies within one band or side piece of F; only its part inside F is drawn.
        const int a = std::max(0, -x0), b = std::min(dw, m_f.width() - x0);
        if (a >= b)
            return;
        for (int dy = std::max(0, -y0); dy < std::min(dh, m_f.height() - y0); ++dy) {
            const int sy = ys[std::size_t(dy)] % m_S;
            QRgb *out = m_f.span(x0 + a, y0 + dy) - a;
            for (int dx = a; dx < b; ++dx)
                out[dx] = pick(xs[std::size_t(dx)] % m_S, sy);
        }
    }

private:
    Border &m_f;
    int m_S;
};

// Pixel rows of a picture written from several threads: detached once, up front.
struct Rows {
    explicit Rows(QImage &img) : bits(img.bits()), bpl(img.bytesPerLine()) {}
    QRgb *argb(int y) const { return reinterpret_cast<QRgb *>(bits + y * bpl); }
    uchar *bytes(int y) const { return bits + y * bpl; }
    uchar *bits;
    qsizetype bpl;
};

// Copies the border picture F, scaled, into the rectangle (0, 0, dw, dh) of a transparent
// R. F's middle is transparent and never written, so rows and columns that land there
// are skipped: the work follows the border's area, not the photo's.
void scaleBorderInto(QImage &r, const BorderBands &f, int S, int dw, int dh)
{
    dw = std::min(dw, r.width());
    dh = std::min(dh, r.height());
    if (dw <= 0 || dh <= 0 || f.isNull())
        return;
    const int fw = f.width(), fh = f.height();
    const std::vector<int> xs = nearestMap(dw, fw), ys = nearestMap(dh, fh);
    // Destination columns [leftEnd, rightBegin) land in F's middle columns.
    int leftEnd = 0;
    while (leftEnd < dw && xs[std::size_t(leftEnd)] < S)
        ++leftEnd;
    int rightBegin = dw;
    while (rightBegin > leftEnd && xs[std::size_t(rightBegin - 1)] >= fw - S)
        --rightBegin;
    const Rows rows(r);
    platform::parallelRows(dh, [&](int y0, int y1) {
        std::vector<QRgb> scratch = f.newScratch();
        for (int dy = y0; dy < y1; ++dy) {
            const int sy = ys[std::size_t(dy)];
            const QRgb *src = f.row(sy, scratch.data());
            QRgb *dst = rows.argb(dy);
            const bool middleRow = sy >= S && sy < fh - S;
            auto span = [&](int a, int b) {
                for (int dx = a; dx < b; ++dx)
                    dst[dx] = src[xs[std::size_t(dx)]];
            };
            if (middleRow) {
                span(0, leftEnd);
                span(rightBegin, dw);
            } else {
                span(0, dw);
            }
        }
    });
}

// Draws `picture` (ARGB32) into R at `pos`, copying or blending; clipped to R.
void drawInto(QImage &r, const QImage &picture, QPoint pos, bool blend)
{
    const int x0 = std::max(0, pos.x()), x1 = std::min(r.width(), pos.x() + picture.width());
    const int y0 = std::max(0, pos.y()), y1 = std::min(r.height(), pos.y() + picture.height());
    if (x0 >= x1 || y0 >= y1)
        return;
    const Rows rows(r);
    platform::parallelRows(y1 - y0, [&](int a, int b) {
        for (int y = y0 + a; y < y0 + b; ++y) {
            const QRgb *src = rowOf(picture, y - pos.y()) + (x0 - pos.x());
            QRgb *dst = rows.argb(y) + x0;
            if (!blend) {
                std::copy(src, src + (x1 - x0), dst);
                continue;
            }
            for (int x = 0; x < x1 - x0; ++x)
                dst[x] = blendOver(dst[x], src[x]);
        }
    });
}

// The 24-bit result straight from the photo (RGB888) and F, every pixel over black.
// Without kept proportions F is copied outside the photo and the photo fills its place;
// with them the photo (on black) comes first and F is blended over both by its alpha.
QImage composeRgb888(const QImage &photo, const BorderBands &f, const FrameGeometry &g, bool keepProportions)
{
    QImage out(g.result, QImage::Format_RGB888);
    if (out.isNull())
        return out;
    const int rw = out.width(), rh = out.height();
    const int fw = f.width(), fh = f.height(), S = g.S;
    const std::vector<int> xs = nearestMap(rw, fw), ys = nearestMap(rh, fh);
    int leftEnd = 0; // destination columns [leftEnd, rightBegin) land in F's transparent middle
    while (leftEnd < rw && xs[std::size_t(leftEnd)] < S)
        ++leftEnd;
    int rightBegin = rw;
    while (rightBegin > leftEnd && xs[std::size_t(rightBegin - 1)] >= fw - S)
        --rightBegin;
    const int px = g.photo.x(), py = g.photo.y(), pw = photo.width(), ph = photo.height();
    const Rows rows(out);

    platform::parallelRows(rh, [&](int y0, int y1) {
        std::vector<QRgb> scratch = f.newScratch();
        for (int y = y0; y < y1; ++y) {
            uchar *o = rows.bytes(y);
            const int sy = ys[std::size_t(y)];
            const QRgb *frow = f.row(sy, scratch.data());
            const bool photoRow = y >= py && y < py + ph;
            const int p0 = photoRow ? std::clamp(px, 0, rw) : rw;
            const int p1 = photoRow ? std::clamp(px + pw, p0, rw) : rw;
            if (p0 < p1)
                std::memcpy(o + 3 * p0, photo.constScanLine(y - py) + 3 * (p0 - px), 3 * std::size_t(p1 - p0));
            if (!keepProportions) {
                auto border = [&](int a, int b) {
                    for (int x = a; x < b; ++x) {
                        const QRgb c = frow[xs[std::size_t(x)]];
                        const int al = qAlpha(c);
                        uchar *d = o + 3 * x;
                        d[0] = uchar((qRed(c) * al + 127) / 255);
                        d[1] = uchar((qGreen(c) * al + 127) / 255);
                        d[2] = uchar((qBlue(c) * al + 127) / 255);
                    }
                };
                border(0, p0);
                border(p1, rw);
                continue;
            }
            std::memset(o, 0, 3 * std::size_t(p0));
            std::memset(o + 3 * p1, 0, 3 * std::size_t(rw - p1));
            auto blend = [&](int a, int b) {
                for (int x = a; x < b; ++x) {
                    const QRgb c = frow[xs[std::size_t(x)]];
                    const int al = qAlpha(c);
                    if (al == 0)
                        continue;
                    uchar *d = o + 3 * x;
                    d[0] = uchar((qRed(c) * al + d[0] * (255 - al) + 127) / 255);
                    d[1] = uchar((qGreen(c) * al + d[1] * (255 - al) + 127) / 255);
                    d[2] = uchar((qBlue(c) * al + d[2] * (255 - al) + 127) / 255);
                }
            };
            if (sy >= S && sy < fh - S) {
                blend(0, leftEnd);
                blend(rightBegin, rw);
            } else {
                blend(0, rw);
            }
        }
    });
    return out;
}

QImage squareArgbTile(const QImage &tile)
{
    return tile.format() == QImage::Format_ARGB32 && tile.width() == tile.height() ? tile : squareFrameTile(tile);
}

// Draws the border of a square ARGB32 tile at tile resolution into F (Fw × Fh): the
// steps below, in their order.
template <typename Border>
void paintBorder(Border &f, const QImage &tile, int Fw, int Fh)
{
    const int S = tile.width();
    const TileViews v(tile);
    BorderPainter<Border> p(f, S);
    const int n = roundi(double(Fw) / S), m = roundi(double(Fh) / S);
    const int R0 = Fw - S, B0 = Fh - S; // left column of the right edge, top row of the bottom edge

    auto top = [&](int x, int y) { return v.top(x, y); };
    auto bottom = [&](int x, int y) { return v.bottom(x, y); };
    auto right = [&](int x, int y) { return v.right(x, y); };
    auto left = [&](int x, int y) { return v.left(x, y); };

    // The order matters: where two halves share the diagonal, the later one wins.
    p.strip(S, 0, Fw - S, S, n, true, top); // 1. top
    p.corner(
        R0, B0, [](int x, int y) { return x <= y; }, bottom); // 3. bottom-right, first half
    p.corner(
        0, B0, [S](int x, int y) { return x + y >= S - 1; }, bottom); // 4. bottom-left, first half
    p.strip(S, Fh - S, Fw - S, Fh, n, true, bottom);                  // 5. bottom
    p.strip(Fw - S, S, Fw, Fh - S, m, false, right);                  // 7. right
    p.corner(
        R0, 0, [S](int x, int y) { return x + y >= S - 1; }, right); // 8. top-right
    p.corner(
        R0, 0, [S](int x, int y) { return x + y <= S - 1; }, top);
    p.corner(
        R0, B0, [](int x, int y) { return x >= y; }, right); // 9. bottom-right, second half
    p.strip(0, S, S, Fh - S, m, false, left);                // 11. left
    p.corner(
        0, 0, [](int x, int y) { return x <= y; }, left); // 12. top-left, first half
    p.corner(
        0, B0, [S](int x, int y) { return x + y <= S - 1; }, left); // 13. bottom-left, second half
    p.corner(
        0, 0, [](int x, int y) { return x >= y; }, top); // 14. top-left, second half
}

BorderBands buildBands(const QImage &squareTile, int Fw, int Fh)
{
    const QImage tile = squareArgbTile(squareTile);
    BorderBands f(Fw, Fh, tile.width());
    if (!f.isNull())
        paintBorder(f, tile, Fw, Fh);
    return f;
}

} // namespace

FrameGeometry frameGeometry(QSize photo, int tileSide, int thicknessPercent, bool keepProportions)
{
    FrameGeometry g;
    const int W = photo.width(), H = photo.height();
    const int S = tileSide;
    g.S = S;
    if (W <= 0 || H <= 0 || S <= 0)
        return g;
    // Products are formed in integers and divided once, so that exact halves round to even.
    auto ratio = [](std::int64_t num, std::int64_t den) { return roundi(double(num) / double(den)); };
    int t = std::max(1, ratio(std::int64_t(thicknessPercent) * W, 100));
    if (!keepProportions) {
        g.t = g.u = t;
        g.Fw = ratio(std::int64_t(S) * (W + 2 * t), t);
        g.Fh = ratio(std::int64_t(S) * (H + 2 * t), t);
        g.result = QSize(W + 2 * t, H + 2 * t);
        g.photo = QPoint(t, t);
    } else if (W < H) {
        t = std::max(1, roundi(t / 1.3));
        const int u = ratio(std::int64_t(t) * H, W); // t / r with r = W / H
        g.t = t;
        g.u = u;
        g.Fw = ratio(std::int64_t(S) * (W + 2 * t), u);
        g.Fh = ratio(std::int64_t(S) * (H + 2 * u), u);
        g.result = QSize(W + 2 * t, H + 2 * u);
        g.photo = QPoint(t - 1, u);
    } else {
        const int u = ratio(std::int64_t(t) * H, W);
        g.t = t;
        g.u = u;
        g.Fw = ratio(std::int64_t(S) * (W + 2 * t), t);
        g.Fh = ratio(std::int64_t(S) * (H + 2 * u), t);
        g.result = QSize(W + 2 * t - 2, H + 2 * u); // two pixels narrower than W + 2t
        g.photo = QPoint(t - 1, u);
    }
    g.n = ratio(g.Fw, S);
    g.m = ratio(g.Fh, S);
    return g;
}

QImage squareFrameTile(const QImage &tile)
{
    if (tile.isNull())
        return {};
    QImage t = tile.convertToFormat(QImage::Format_ARGB32);
    if (t.width() != t.height())
        t = t.scaled(t.height(), t.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32);
    return t;
}

QImage loadFrameTile(const QString &path, QString *error)
{
    const platform::ReadResult read = platform::readPicture(path);
    if (!read.ok()) {
        if (error)
            *error = read.error.isEmpty() ? frametexts::kNoTile : read.error;
        return {};
    }
    return read.image.convertToFormat(QImage::Format_ARGB32);
}

QImage buildFrameBorder(const QImage &squareTile, int Fw, int Fh)
{
    WholeBorder f(Fw, Fh);
    if (!f.isNull() && !squareTile.isNull())
        paintBorder(f, squareArgbTile(squareTile), Fw, Fh);
    return f.toImage();
}

QImage scaleNearest(const QImage &picture, QSize size)
{
    if (picture.isNull() || size.isEmpty())
        return {};
    const QImage src = picture.convertToFormat(QImage::Format_ARGB32);
    QImage out(size, QImage::Format_ARGB32);
    if (out.isNull())
        return out;
    const std::vector<int> xs = nearestMap(size.width(), src.width()), ys = nearestMap(size.height(), src.height());
    for (int y = 0; y < size.height(); ++y) {
        const QRgb *in = rowOf(src, ys[std::size_t(y)]);
        QRgb *o = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            o[x] = in[xs[std::size_t(x)]];
    }
    return out;
}

FrameResult GenerateFrame(const QImage &photo, const QImage &tile, const FrameSettings &settings)
{
    FrameResult res;
    if (photo.isNull()) {
        res.error = frametexts::kNoPhoto;
        return res;
    }
    const QImage T = squareFrameTile(tile);
    if (T.isNull()) {
        res.error = frametexts::kNoTile;
        return res;
    }
    QImage p = photo.convertToFormat(QImage::Format_RGB888);
    if (settings.innerShadow && !settings.keepProportions) {
        platform::raster::InnerShadowParams shadow;
        shadow.radius = roundi(double(p.width()) / 90.0);
        shadow.color = qRgb(0, 0, 0);
        platform::raster::innerShadow(p, shadow);
    }
    const FrameGeometry g = frameGeometry(p.size(), T.width(), settings.thicknessPercent, settings.keepProportions);
    res.geometry = g;
    const BorderBands f = buildBands(T, g.Fw, g.Fh);
    if (!f.isNull())
        res.picture = composeRgb888(p, f, g, settings.keepProportions);
    if (res.picture.isNull())
        res.error = frametexts::kNoPhoto; // no memory for a picture that size
    return res;
}

FrameResult frameTarget(const QImage &target, const QImage &tile, int thicknessPercent, FrameTargetDraw draw)
{
    FrameResult res;
    if (target.isNull()) {
        res.error = frametexts::kNoPhoto;
        return res;
    }
    const QImage T = squareFrameTile(tile);
    if (T.isNull()) {
        res.error = frametexts::kNoTile;
        return res;
    }
    const FrameGeometry g = frameGeometry(target.size(), T.width(), thicknessPercent, false);
    res.geometry = g;
    const BorderBands f = buildBands(T, g.Fw, g.Fh);
    QImage r = newTransparent(g.result);
    if (f.isNull() || r.isNull()) {
        res.error = frametexts::kNoPhoto;
        return res;
    }
    scaleBorderInto(r, f, g.S, r.width() - 1, r.height() - 1);
    drawInto(r, target.convertToFormat(QImage::Format_ARGB32), g.photo, draw == FrameTargetDraw::Blend);
    res.picture = r;
    return res;
}

} // namespace decoration
