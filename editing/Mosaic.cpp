#include "Mosaic.h"

#include "platform/Arith.h"
#include "platform/raster/Parallel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace editing {

namespace {

struct Pt {
    int x;
    int y;
};

Pt operator+(Pt a, Pt b)
{
    return {a.x + b.x, a.y + b.y};
}
Pt operator-(Pt a, Pt b)
{
    return {a.x - b.x, a.y - b.y};
}
Pt operator*(int k, Pt a)
{
    return {k * a.x, k * a.y};
}

class Turner {
public:
    Turner(double degrees, Pt centre)
        : m_cos(std::cos(degrees * std::numbers::pi / 180.0)), m_sin(std::sin(degrees * std::numbers::pi / 180.0)),
          m_centre(centre)
    {
    }
    Pt operator()(Pt p) const
    {
        const double dx = p.x - m_centre.x, dy = p.y - m_centre.y;
        return {m_centre.x + platform::roundi(m_cos * dx - m_sin * dy),
                m_centre.y + platform::roundi(m_sin * dx + m_cos * dy)};
    }

private:
    double m_cos;
    double m_sin;
    Pt m_centre;
};

// Draws an outline edge unless every pixel it could set lies outside the mask.
void drawEdge(TBinaryMask &mask, Pt a, Pt b, int width)
{
    const int w = std::max(width, 0);
    const int f = platform::divTrunc(w, 2), c = platform::divTrunc(w - 1, 2);
    if (std::max(a.x, b.x) + f < 0 || std::min(a.x, b.x) - c >= mask.width() || std::max(a.y, b.y) + f < 0
        || std::min(a.y, b.y) - c >= mask.height())
        return;
    mask.drawThickLine(a.x, a.y, b.x, b.y, width);
}

void drawHexagons(TBinaryMask &mask, int t, double angle, int width)
{
    const int u = platform::divTrunc(t, 2);
    const int v = platform::roundi(t * 1.7320508075688772936 / 2);
    const Turner turn(angle, {platform::divTrunc(u, 2) + t, v});
    const Pt p0 = turn({u, 0}), p1 = turn({u + t, 0}), p2 = turn({2 * t, v}), p3 = turn({u + t, 2 * v}),
             p4 = turn({u, 2 * v}), p5 = turn({0, v});
    const Pt e1 = p1 - p5, e2 = p4 - p0, base{-u, -v};
    const int n = platform::roundi(std::max(mask.width(), mask.height()) * 1.4142135623730950488 / t);
    for (int j = -n - 1; j <= n - 1; ++j) {
        for (int i = -n - 1; i <= n - 1; ++i) {
            const Pt o = i * e1 + j * e2 + base;
            drawEdge(mask, p0 + o, p1 + o, width);
            drawEdge(mask, p1 + o, p2 + o, width);
            drawEdge(mask, p2 + o, p3 + o, width);
        }
    }
}

void drawSquares(TBinaryMask &mask, int q, double angle, int width)
{
    const int h = platform::divTrunc(q, 2);
    const Turner turn(angle, {h, h});
    const Pt v0 = turn({0, 0}), v1 = turn({q, 0}), v2 = turn({q, q}), v3 = turn({0, q});
    const Pt e1 = v1 - v0, e2 = v3 - v0;
    const int n = platform::roundi(2.0 * std::max(mask.width(), mask.height()) / q);
    for (int j = -n; j <= n; ++j) {
        for (int i = -n; i <= n; ++i) {
            const Pt o = i * e1 + j * e2;
            drawEdge(mask, v0 + o, v1 + o, width);
            drawEdge(mask, v1 + o, v2 + o, width);
        }
    }
}

} // namespace

const MosaicForm *findMosaicForm(const QString &name)
{
    for (const MosaicForm &form : kMosaicForms)
        if (name == QLatin1String(form.name))
            return &form;
    return nullptr;
}

int mosaicCellCount(int width, int height, int elements)
{
    // (elements / 500)² × W × H, evaluated exactly so that halves round to even
    const double n = double(elements) * double(elements) * double(width) * double(height) / 250000.0;
    return int(platform::roundHalfEven(n));
}

MosaicGeometry mosaicGeometry(int width, int height, int cellCount, MosaicShape shape)
{
    MosaicGeometry g;
    g.cells = std::max(cellCount, 1);
    g.area = double(width) * double(height) / g.cells;
    const double side =
        shape == MosaicShape::Hexagon ? std::sqrt(2.0 * g.area / 5.1961524227066318805) : std::sqrt(g.area);
    g.side = std::max(1, platform::roundi(side));
    return g;
}

void drawMosaicOutlines(TBinaryMask &mask, const MosaicGeometry &geometry, double angle, int outlineWidth,
                        MosaicShape shape)
{
    if (mask.width() <= 0 || mask.height() <= 0)
        return;
    const int side = std::max(geometry.side, 1);
    if (shape == MosaicShape::Hexagon)
        drawHexagons(mask, side, angle, outlineWidth);
    else
        drawSquares(mask, side, angle, outlineWidth);
}

int labelRegions(TBinaryMask &mask, TIndexMask &labels, int listCapacity)
{
    const int w = mask.width(), h = mask.height();
    const std::size_t stride = std::size_t(w);
    const std::size_t total = stride * std::size_t(h);
    std::uint8_t *m = mask.data();
    std::int32_t *l = labels.data();

    struct Point {
        int x;
        std::size_t i; // y × width + x
    };
    std::vector<Point> a, b;
    a.reserve(std::size_t(std::max(listCapacity, 1)));
    b.reserve(std::size_t(std::max(listCapacity, 1)));

    std::int32_t label = 0;
    // The caller has checked that the pixel lies in the mask.
    auto visit = [&](int x, std::size_t i, std::vector<Point> &list) {
        if (m[i] == TBinaryMask::kOutline)
            return;
        l[i] = label;
        m[i] = TBinaryMask::kOutline;
        list.push_back({x, i}); // grows past the capacity rather than losing the cell's rest
    };

    // The scan includes the pixel at the scan position: for the first region that is
    // (0, 0), which the fill reaches only from (1, 0) and would miss when that pixel is an
    // outline; afterwards it is the already used seed.
    std::size_t pos = 0;
    for (;;) {
        ++label;
        while (pos < total && m[pos] == TBinaryMask::kOutline)
            ++pos;
        if (pos >= total)
            return label;
        a.clear();
        visit(int(pos % stride), pos, a);
        for (;;) {
            b.clear();
            for (std::size_t k = 0; k < a.size(); ++k) {
                const Point p = a[k];
                if (k == 0 && p.x > 0)
                    visit(p.x - 1, p.i - 1, b); // left: only from the list's first point
                if (p.i + stride < total)
                    visit(p.x, p.i + stride, b); // below
                if (p.x + 1 < w)
                    visit(p.x + 1, p.i + 1, b); // right
            }
            if (b.empty())
                break;
            std::swap(a, b);
        }
    }
}

void hideOutlines(TIndexMask &labels)
{
    std::int32_t *l = labels.data();
    const std::size_t total = std::size_t(labels.width()) * std::size_t(labels.height());
    // Outline pixels ahead of the first region would have no pixel before them to copy
    // and would show as a black strip along the top; they take the first region instead.
    std::int32_t previous = 0;
    for (std::size_t i = 0; i < total; ++i) {
        if (l[i] > 0) {
            previous = l[i];
            break;
        }
    }
    for (std::size_t i = 0; i < total; ++i) {
        if (l[i] <= 0)
            l[i] = previous;
        previous = l[i];
    }
}

MosaicGeometry MakeMosaic(QImage &picture, int cellCount, double angle, bool smoothing, int outlineWidth,
                          MosaicShape shape)
{
    if (picture.isNull())
        return {};
    const int w = picture.width(), h = picture.height();

    TPixels photo;
    photo.load(picture, 1);
    TIndexMask labels;
    labels.setSize(w, h, 0);
    TBinaryMask mask;
    mask.setSize(w, h, TBinaryMask::kInside);

    const MosaicGeometry geometry = mosaicGeometry(w, h, cellCount, shape);
    drawMosaicOutlines(mask, geometry, angle, outlineWidth, shape);
    const int regionsEnd = labelRegions(mask, labels);
    mask = TBinaryMask(); // consumed; give its memory back before painting
    if (outlineWidth < 1)
        hideOutlines(labels);

    // Average colour of every region (label 0, the outlines, stays black).
    std::vector<std::int64_t> sums(3 * std::size_t(regionsEnd), 0);
    std::vector<std::int64_t> counts(std::size_t(regionsEnd), 0);
    for (int y = 0; y < h; ++y) {
        const std::int32_t *lab = labels.row(y);
        const std::uint8_t *src = photo.storedRow(y);
        for (int x = 0; x < w; ++x, src += 3) {
            const std::size_t k = std::size_t(lab[x]);
            std::int64_t *sum = &sums[3 * k];
            sum[0] += src[0];
            sum[1] += src[1];
            sum[2] += src[2];
            ++counts[k];
        }
    }
    std::vector<std::uint8_t> colours(3 * std::size_t(regionsEnd), 0); // blue, green, red
    for (std::size_t k = 1; k < std::size_t(regionsEnd); ++k) {
        if (counts[k] == 0)
            continue;
        for (int ch = 0; ch < 3; ++ch)
            colours[3 * k + ch] = std::uint8_t(sums[3 * k + ch] / counts[k]);
    }
    photo = TPixels();

    // Smoothing would paint every label's colour into a 2 × 2 block and reduce; the
    // reduction reads one pixel of each block, so a raster at scale 1 holds all it needs
    // and the result is the same, at a quarter of the memory (about 290 MB less on a
    // 24-megapixel photo). It is made only now, once the photo copy and the mask are gone.
    TPixels result;
    result.setSize(w, h, 1, 255);
    platform::parallelRows(h, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const std::int32_t *lab = labels.row(y);
            std::uint8_t *dst = result.storedRow(y);
            for (int x = 0; x < w; ++x, dst += 3) {
                const std::uint8_t *c = &colours[3 * std::size_t(lab[x])];
                dst[0] = c[0];
                dst[1] = c[1];
                dst[2] = c[2];
            }
        }
    });
    labels = TIndexMask();

    picture = smoothing ? result.reducedPicture() : result.toPicture();
    return geometry;
}

} // namespace editing
