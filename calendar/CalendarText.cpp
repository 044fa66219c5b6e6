#include "calendar/CalendarText.h"

#include "platform/Arith.h"

#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <vector>

namespace calendar {

namespace {

// Every font is used at one reference pixel size and scaled; unhinted
// outlines and advances are linear in the size.
constexpr double kRefPixels = 1000.0;
constexpr double kPixelsPerPoint = 96.0 / 72.0;

QFont referenceFont(const QString &name, TFontStyles style)
{
    QFont f(ResolveFontFamily(name));
    f.setPixelSize(int(kRefPixels));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    f.setBold(style & fsBold);
    f.setItalic(style & fsItalic);
    f.setUnderline(style & fsUnderline);
    f.setStrikeOut(style & fsStrikeOut);
    return f;
}

struct RefMetrics {
    double lineHeight = 0; // ascent + descent at the reference size
    double ascent = 0;
    QHash<QString, double> advance;
    QHash<QString, QRectF> ink; // outline bounds, origin at the baseline's start
};

QMutex g_metricsMutex;
QHash<QString, RefMetrics> g_metrics; // by family + style

QString fontKey(const QString &name, TFontStyles style)
{
    return name + QLatin1Char('\x1f') + QString::number(style);
}

// Reference line height and ascent, and (when `text` is given) its advance.
void refMeasure(const QString &name, TFontStyles style, const QString *text, double *lineHeight, double *ascent,
                double *advance)
{
    QMutexLocker lock(&g_metricsMutex);
    const QString key = fontKey(name, style);
    auto it = g_metrics.find(key);
    if (it == g_metrics.end()) {
        const QFontMetricsF fm(referenceFont(name, style));
        RefMetrics m;
        m.ascent = fm.ascent();
        m.lineHeight = fm.ascent() + fm.descent();
        it = g_metrics.insert(key, m);
    }
    if (lineHeight)
        *lineHeight = it->lineHeight;
    if (ascent)
        *ascent = it->ascent;
    if (text && advance) {
        auto a = it->advance.find(*text);
        if (a == it->advance.end())
            a = it->advance.insert(*text, QFontMetricsF(referenceFont(name, style)).horizontalAdvance(*text));
        *advance = *a;
    }
}

inline QRgb blendOver(QRgb dst, TColor32 src, int alpha)
{
    if (alpha <= 0)
        return dst;
    const int da = qAlpha(dst);
    if (alpha >= 255 || da == 0)
        return qRgba(qRed(src), qGreen(src), qBlue(src), std::min(alpha, 255));
    const int dw = da * (255 - alpha);
    const int outA255 = alpha * 255 + dw;
    auto ch = [&](int s, int d) { return (s * alpha * 255 + d * dw + outA255 / 2) / outA255; };
    return qRgba(ch(qRed(src), qRed(dst)), ch(qGreen(src), qGreen(dst)), ch(qBlue(src), qBlue(dst)),
                 (outA255 + 127) / 255);
}

struct Edge {
    double x0, y0, x1, y1; // y0 < y1, in sample units
    int dir;               // +1 downwards in the outline's own direction, -1 upwards
};

} // namespace

QString ResolveFontFamily(const QString &name)
{
    QString n = name.trimmed();
    if (n.endsWith(QLatin1String(" Cyr"), Qt::CaseInsensitive))
        n.chop(4);
    if (n.isEmpty())
        n = QStringLiteral("Arial");
    return n;
}

double PointsForLineHeight(const QString &name, TFontStyles style, int pixels)
{
    double lh = 0;
    refMeasure(name, style, nullptr, &lh, nullptr, nullptr);
    if (lh <= 0)
        return 0;
    return pixels * kRefPixels / lh / kPixelsPerPoint;
}

void MeasuringFont::Set(const QString &name, TFontStyles style, double points)
{
    m_spec = {name, style, points};
}

void MeasuringFont::SetHeightPixels(int pixels)
{
    m_spec.points = PointsForLineHeight(m_spec.name, m_spec.style, pixels);
}

int MeasuringFont::TextWidth(const QString &text) const
{
    double adv = 0;
    refMeasure(m_spec.name, m_spec.style, &text, nullptr, nullptr, &adv);
    return platform::roundi(adv * m_spec.points * kPixelsPerPoint / kRefPixels);
}

QRectF MeasuringFont::InkBox(const QString &text) const
{
    double ascent = 0;
    refMeasure(m_spec.name, m_spec.style, nullptr, nullptr, &ascent, nullptr);
    QRectF box;
    {
        QMutexLocker lock(&g_metricsMutex);
        RefMetrics &m = g_metrics[fontKey(m_spec.name, m_spec.style)];
        auto it = m.ink.find(text);
        if (it == m.ink.end()) {
            QPainterPath path;
            path.addText(QPointF(0, 0), referenceFont(m_spec.name, m_spec.style), text);
            it = m.ink.insert(text, path.boundingRect());
        }
        box = *it;
    }
    if (box.isEmpty())
        return {};
    const double k = m_spec.points * kPixelsPerPoint / kRefPixels;
    return QRectF(box.left() * k, (box.top() + ascent) * k, box.width() * k, box.height() * k);
}

int MeasuringFont::TextHeight(const QString &) const
{
    double lh = 0;
    refMeasure(m_spec.name, m_spec.style, nullptr, &lh, nullptr, nullptr);
    return platform::roundi(lh * m_spec.points * kPixelsPerPoint / kRefPixels);
}

void RenderText(QImage &layer, int x, int y, const QString &text, const FontSpec &font, TColor32 color, int antiAlias)
{
    if (layer.isNull() || text.isEmpty() || font.points <= 0 || qAlpha(color) == 0)
        return;
    if (layer.format() != QImage::Format_ARGB32)
        layer = layer.convertToFormat(QImage::Format_ARGB32);
    const int level = std::clamp(antiAlias, 0, 4);
    const int f = 1 << level; // samples per pixel in each direction
    const double px = font.points * kPixelsPerPoint;
    double ascent = 0;
    refMeasure(font.name, font.style, nullptr, nullptr, &ascent, nullptr);

    QPainterPath path;
    path.addText(QPointF(0, 0), referenceFont(font.name, font.style), text);
    const double k = px / kRefPixels;
    // Outline in sample units of the layer: baseline at y + ascent.
    QTransform tr;
    tr.scale(f, f);
    tr.translate(x, y + ascent * k);
    tr.scale(k, k);
    const QList<QPolygonF> polys = path.toSubpathPolygons(tr);

    std::vector<Edge> edges;
    double minY = 1e300, maxY = -1e300;
    for (const QPolygonF &poly : polys) {
        const int n = int(poly.size());
        for (int i = 0; i < n; ++i) {
            const QPointF a = poly[i], b = poly[(i + 1) % n];
            if (a.y() == b.y())
                continue;
            Edge e = a.y() < b.y() ? Edge{a.x(), a.y(), b.x(), b.y(), 1} : Edge{b.x(), b.y(), a.x(), a.y(), -1};
            minY = std::min(minY, e.y0);
            maxY = std::max(maxY, e.y1);
            edges.push_back(e);
        }
    }
    if (edges.empty())
        return;
    std::sort(edges.begin(), edges.end(), [](const Edge &a, const Edge &b) { return a.y0 < b.y0; });

    const int W = layer.width(), H = layer.height();
    const int sampleW = W * f;
    const int rowFirst = std::max(0, int(std::floor(minY)) / f);
    const int rowLast = std::min(H - 1, int(std::ceil(maxY)) / f);
    const int full = f * f;
    const int colorA = qAlpha(color);

    std::vector<int> count(size_t(W) + 1, 0), diff(size_t(W) + 2, 0);
    std::vector<std::pair<double, int>> xs;
    std::vector<const Edge *> active;
    size_t nextEdge = 0;

    for (int py = rowFirst; py <= rowLast; ++py) {
        int touchedLo = W, touchedHi = -1;
        for (int sub = 0; sub < f; ++sub) {
            const double cy = py * f + sub + 0.5; // sample row centre
            while (nextEdge < edges.size() && edges[nextEdge].y0 <= cy)
                active.push_back(&edges[nextEdge++]);
            xs.clear();
            size_t keep = 0;
            for (size_t i = 0; i < active.size(); ++i) {
                const Edge *e = active[i];
                if (e->y1 <= cy)
                    continue; // finished
                active[keep++] = e;
                if (e->y0 <= cy)
                    xs.push_back({e->x0 + (cy - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0), e->dir});
            }
            active.resize(keep);
            if (xs.size() < 2)
                continue;
            std::sort(xs.begin(), xs.end());
            int winding = 0;
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
                winding += xs[i].second;
                if (winding == 0)
                    continue;
                // Samples whose centres lie in [xa, xb).
                int s0 = int(std::ceil(xs[i].first - 0.5));
                int s1 = int(std::ceil(xs[i + 1].first - 0.5));
                s0 = std::max(s0, 0);
                s1 = std::min(s1, sampleW);
                if (s0 >= s1)
                    continue;
                const int p0 = s0 / f, p1 = (s1 - 1) / f;
                touchedLo = std::min(touchedLo, p0);
                touchedHi = std::max(touchedHi, p1);
                if (p0 == p1) {
                    count[size_t(p0)] += s1 - s0;
                } else {
                    count[size_t(p0)] += (p0 + 1) * f - s0;
                    count[size_t(p1)] += s1 - p1 * f;
                    if (p1 > p0 + 1) {
                        diff[size_t(p0 + 1)] += f;
                        diff[size_t(p1)] -= f;
                    }
                }
            }
        }
        if (touchedHi < touchedLo)
            continue;
        QRgb *line = reinterpret_cast<QRgb *>(layer.scanLine(py));
        int run = 0;
        for (int p = touchedLo; p <= touchedHi; ++p) {
            run += diff[size_t(p)];
            const int c = std::min(full, count[size_t(p)] + run);
            if (c > 0)
                line[p] = blendOver(line[p], color, (c * colorA + full / 2) / full);
            count[size_t(p)] = 0;
            diff[size_t(p)] = 0;
        }
        diff[size_t(touchedHi) + 1] = 0;
    }
}

} // namespace calendar
