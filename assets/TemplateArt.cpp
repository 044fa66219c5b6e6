#include "TemplateArt.h"

#include "Catalogue.h"

#include "platform/raster/Parallel.h"
#include "platform/raster/filters/Blur.h"
#include "text/StyledText.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace assets::art {

namespace {

QPointF polar(QPointF c, double r, double deg)
{
    return {c.x() + r * std::cos(deg * kPi / 180), c.y() + r * std::sin(deg * kPi / 180)};
}

QColor withAlpha(QColor c, int a)
{
    c.setAlpha(a);
    return c;
}

} // namespace

QPainterPath heartPath(QPointF c, double s)
{
    QPainterPath p;
    p.moveTo(c.x(), c.y() + s);
    p.cubicTo(c.x() - s * 1.5, c.y() + s * 0.15, c.x() - s * 1.15, c.y() - s * 1.15, c.x(), c.y() - s * 0.5);
    p.cubicTo(c.x() + s * 1.15, c.y() - s * 1.15, c.x() + s * 1.5, c.y() + s * 0.15, c.x(), c.y() + s);
    p.closeSubpath();
    return p;
}

QPainterPath starPath(QPointF c, double outer, double inner, int points, double turnDeg)
{
    QPainterPath p;
    for (int i = 0; i < 2 * points; ++i) {
        const QPointF q = polar(c, i % 2 ? inner : outer, turnDeg + 180.0 * i / points);
        i == 0 ? p.moveTo(q) : p.lineTo(q);
    }
    p.closeSubpath();
    return p;
}

QPainterPath ellipsePath(const QRectF &r)
{
    QPainterPath p;
    p.addEllipse(r);
    return p;
}

QPainterPath roundedPath(const QRectF &r, double radius)
{
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

QPainterPath archPath(const QRectF &r)
{
    QPainterPath p;
    const double rad = r.width() / 2;
    p.moveTo(r.left(), r.bottom());
    p.lineTo(r.left(), r.top() + rad);
    p.arcTo(QRectF(r.left(), r.top(), r.width(), 2 * rad), 180, -180);
    p.lineTo(r.right(), r.bottom());
    p.closeSubpath();
    return p;
}

QPainterPath scallopPath(const QRectF &r, int bumps, double depth)
{
    QPainterPath p;
    const QPointF c = r.center();
    const int steps = bumps * 24;
    for (int i = 0; i <= steps; ++i) {
        const double t = 2 * kPi * i / steps;
        const double k = 1 - depth * (1 - std::abs(std::sin(t * bumps / 2)));
        const QPointF q(c.x() + r.width() / 2 * k * std::cos(t), c.y() + r.height() / 2 * k * std::sin(t));
        i == 0 ? p.moveTo(q) : p.lineTo(q);
    }
    p.closeSubpath();
    return p;
}

QPainterPath cloudPath(const QRectF &r)
{
    // Overlapping circles along an ellipse, united with its core.
    QPainterPath p;
    p.addEllipse(r.adjusted(r.width() * 0.08, r.height() * 0.1, -r.width() * 0.08, -r.height() * 0.1));
    const QPointF c = r.center();
    const int n = 11;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * kPi * (i + 0.5) / n;
        const double rr = std::min(r.width(), r.height()) * 0.17;
        const QPointF q(c.x() + (r.width() / 2 - rr) * std::cos(t), c.y() + (r.height() / 2 - rr) * std::sin(t));
        QPainterPath b;
        b.addEllipse(q, rr, rr);
        p = p.united(b);
    }
    return p.simplified();
}

void linearFill(QPainter &p, const QRectF &r, QColor a, QColor b, bool vertical)
{
    QLinearGradient g(r.topLeft(), vertical ? r.bottomLeft() : r.topRight());
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.fillRect(r, g);
}

void radialFill(QPainter &p, const QRectF &r, QPointF c, double radius, QColor inner, QColor outer)
{
    QRadialGradient g(c, radius);
    g.setColorAt(0, inner);
    g.setColorAt(1, outer);
    p.fillRect(r, g);
}

void textureWash(QPainter &p, const QRectF &r, int textureIndex, double opacity, double scale)
{
    // Made once for every template; the templates are drawn on several threads at once.
    static const std::vector<QImage> cache = [] {
        std::vector<QImage> all(11);
        for (int i = 1; i <= 10; ++i)
            all[std::size_t(i)] = texture(i, 256);
        return all;
    }();
    const QImage &t = cache[std::size_t(std::clamp(textureIndex, 1, 10))];
    p.save();
    p.setOpacity(opacity);
    QBrush b(t);
    b.setTransform(QTransform::fromScale(scale, scale));
    p.setCompositionMode(QPainter::CompositionMode_Overlay);
    p.fillRect(r, b);
    p.restore();
}

void bokeh(QPainter &p, const QRectF &r, Rng &rng, QColor c, int count, double minR, double maxR)
{
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF q(rng.range(r.left(), r.right()), rng.range(r.top(), r.bottom()));
        const double rad = rng.range(minR, maxR);
        QRadialGradient g(q, rad);
        g.setColorAt(0, withAlpha(c, int(rng.range(40, 110))));
        g.setColorAt(0.75, withAlpha(c, 40));
        g.setColorAt(1, withAlpha(c, 0));
        p.setBrush(g);
        p.drawEllipse(q, rad, rad);
    }
    p.restore();
}

void polka(QPainter &p, const QRectF &r, QColor c, double step, double radius)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    int row = 0;
    for (double y = r.top(); y < r.bottom() + step; y += step * 0.866, ++row)
        for (double x = r.left() + (row % 2) * step / 2; x < r.right() + step; x += step)
            p.drawEllipse(QPointF(x, y), radius, radius);
    p.restore();
}

void rays(QPainter &p, QPointF c, double radius, int count, QColor c1)
{
    p.save();
    p.setPen(Qt::NoPen);
    QRadialGradient g(c, radius);
    g.setColorAt(0, c1);
    g.setColorAt(1, withAlpha(c1, 0));
    p.setBrush(g);
    for (int i = 0; i < count; ++i) {
        const double a = 360.0 * i / count;
        QPainterPath w;
        w.moveTo(c);
        w.lineTo(polar(c, radius, a - 180.0 / count / 2));
        w.lineTo(polar(c, radius, a + 180.0 / count / 2));
        w.closeSubpath();
        p.drawPath(w);
    }
    p.restore();
}

void stripes(QPainter &p, const QRectF &r, QColor c, double step, double width, double angleDeg)
{
    p.save();
    p.setClipRect(r);
    p.translate(r.center());
    p.rotate(angleDeg);
    const double d = std::hypot(r.width(), r.height());
    for (double x = -d; x < d; x += step)
        p.fillRect(QRectF(x, -d, width, 2 * d), c);
    p.restore();
}

void leaf(QPainter &p, QPointF base, double len, double angleDeg, QColor c)
{
    p.save();
    p.translate(base);
    p.rotate(angleDeg);
    QPainterPath l;
    l.moveTo(0, 0);
    l.cubicTo(len * 0.3, -len * 0.32, len * 0.75, -len * 0.28, len, 0);
    l.cubicTo(len * 0.75, len * 0.28, len * 0.3, len * 0.32, 0, 0);
    QLinearGradient g(0, -len * 0.3, 0, len * 0.3);
    g.setColorAt(0, c.lighter(130));
    g.setColorAt(1, c.darker(125));
    p.setPen(QPen(c.darker(150), std::max(1.0, len / 40)));
    p.setBrush(g);
    p.drawPath(l);
    p.setPen(QPen(c.darker(160), std::max(1.0, len / 50)));
    p.drawLine(QPointF(0, 0), QPointF(len * 0.85, 0));
    p.restore();
}

void flower(QPainter &p, QPointF c, double r, int petals, QColor petal, QColor middle, double turnDeg)
{
    p.save();
    p.translate(c);
    p.rotate(turnDeg);
    p.setPen(QPen(petal.darker(135), std::max(1.0, r / 50)));
    for (int i = 0; i < petals; ++i) {
        p.save();
        p.rotate(360.0 * i / petals);
        QRadialGradient g(QPointF(0, -r * 0.2), r);
        g.setColorAt(0, petal.darker(112));
        g.setColorAt(0.5, petal);
        g.setColorAt(1, petal.lighter(135));
        p.setBrush(g);
        const double pw = r * std::min(0.55, 2.2 / petals);
        p.drawEllipse(QRectF(-pw, -r, 2 * pw, r * 1.05));
        p.restore();
    }
    QRadialGradient mg(QPointF(-r * 0.08, -r * 0.08), r * 0.3);
    mg.setColorAt(0, middle.lighter(150));
    mg.setColorAt(1, middle.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(mg);
    p.drawEllipse(QPointF(0, 0), r * 0.26, r * 0.26);
    p.restore();
}

void rose(QPainter &p, QPointF c, double r, QColor c1)
{
    p.save();
    p.translate(c);
    // Outer petals, then tighter rings of darker petals towards the middle.
    const int rings = 4;
    for (int k = 0; k < rings; ++k) {
        const double rr = r * (1 - 0.22 * k);
        const int n = 5 - (k > 1 ? 1 : 0);
        const QColor col = k == 0 ? c1.lighter(115) : c1.darker(100 + 12 * k);
        for (int i = 0; i < n; ++i) {
            p.save();
            p.rotate(360.0 * i / n + 37 * k);
            QRadialGradient g(QPointF(0, -rr * 0.1), rr);
            g.setColorAt(0, col.darker(130));
            g.setColorAt(0.7, col);
            g.setColorAt(1, col.lighter(125));
            p.setPen(QPen(c1.darker(170), std::max(1.0, r / 60)));
            p.setBrush(g);
            QPainterPath pe;
            pe.moveTo(0, 0);
            pe.cubicTo(-rr * 0.9, -rr * 0.2, -rr * 0.7, -rr * 1.05, 0, -rr * 0.95);
            pe.cubicTo(rr * 0.7, -rr * 1.05, rr * 0.9, -rr * 0.2, 0, 0);
            p.drawPath(pe);
            p.restore();
        }
    }
    p.setPen(QPen(c1.darker(190), std::max(1.5, r / 30), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath spiral;
    for (int i = 0; i <= 60; ++i) {
        const double t = i / 60.0;
        const QPointF q = polar(QPointF(0, 0), r * 0.28 * t, 720 * t);
        i == 0 ? spiral.moveTo(q) : spiral.lineTo(q);
    }
    p.drawPath(spiral);
    p.restore();
}

void tulip(QPainter &p, QPointF base, double h, double angleDeg, QColor c)
{
    p.save();
    p.translate(base);
    p.rotate(angleDeg);
    p.setPen(QPen(QColor(60, 130, 50), h / 28, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 0), QPointF(0, -h * 0.7));
    leaf(p, QPointF(0, -h * 0.1), h * 0.45, -60, QColor(80, 160, 60));
    const QPointF top(0, -h * 0.7);
    QLinearGradient g(top.x() - h * 0.15, 0, top.x() + h * 0.15, 0);
    g.setColorAt(0, c.darker(120));
    g.setColorAt(0.5, c.lighter(130));
    g.setColorAt(1, c.darker(115));
    p.setPen(QPen(c.darker(160), h / 90));
    p.setBrush(g);
    QPainterPath cup;
    const double w = h * 0.16;
    cup.moveTo(top);
    cup.cubicTo(top.x() - w * 1.3, top.y(), top.x() - w * 1.2, top.y() - h * 0.22, top.x() - w, top.y() - h * 0.3);
    cup.lineTo(top.x() - w * 0.35, top.y() - h * 0.2);
    cup.lineTo(top.x(), top.y() - h * 0.31);
    cup.lineTo(top.x() + w * 0.35, top.y() - h * 0.2);
    cup.lineTo(top.x() + w, top.y() - h * 0.3);
    cup.cubicTo(top.x() + w * 1.2, top.y() - h * 0.22, top.x() + w * 1.3, top.y(), top.x(), top.y());
    p.drawPath(cup);
    p.restore();
}

void mimosa(QPainter &p, QPointF c, double r, Rng &rng)
{
    for (int i = 0; i < 5; ++i)
        leaf(p, c, r * 1.3, -150 + 60 * i + rng.range(-10, 10), QColor(110, 150, 90));
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        const double a = rng.range(0, 360), d = r * std::sqrt(rng.uniform());
        const QPointF q = polar(c, d, a);
        const double b = r * rng.range(0.07, 0.12);
        QRadialGradient g(q - QPointF(b * 0.3, b * 0.3), b * 1.2);
        g.setColorAt(0, QColor(255, 250, 150));
        g.setColorAt(1, QColor(230, 180, 10));
        p.setBrush(g);
        p.drawEllipse(q, b, b);
    }
    p.restore();
}

void heart(QPainter &p, QPointF c, double s, QColor c1, double tiltDeg)
{
    p.save();
    p.translate(c);
    p.rotate(tiltDeg);
    QRadialGradient g(QPointF(-s * 0.4, -s * 0.4), s * 1.8);
    g.setColorAt(0, c1.lighter(150));
    g.setColorAt(1, c1.darker(125));
    p.setPen(QPen(c1.darker(160), std::max(1.0, s / 25)));
    p.setBrush(g);
    p.drawPath(heartPath(QPointF(0, 0), s));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawEllipse(QPointF(-s * 0.5, -s * 0.35), s * 0.2, s * 0.12);
    p.restore();
}

void star(QPainter &p, QPointF c, double r, QColor c1, int points, double turnDeg)
{
    p.save();
    QRadialGradient g(c - QPointF(r * 0.15, r * 0.2), r * 1.1);
    g.setColorAt(0, c1.lighter(160));
    g.setColorAt(1, c1.darker(115));
    p.setPen(QPen(c1.darker(150), std::max(1.0, r / 30)));
    p.setBrush(g);
    p.drawPath(starPath(c, r, r * (points > 5 ? 0.55 : 0.45), points, turnDeg));
    p.restore();
}

void sparkle(QPainter &p, QPointF c, double r, QColor c1)
{
    p.save();
    p.setPen(Qt::NoPen);
    QRadialGradient glow(c, r);
    glow.setColorAt(0, withAlpha(c1, 170));
    glow.setColorAt(1, withAlpha(c1, 0));
    p.setBrush(glow);
    p.drawEllipse(c, r, r);
    p.setBrush(c1.lighter(140));
    p.drawPath(starPath(c, r, r * 0.12, 4, 0));
    p.restore();
}

void snowflake(QPainter &p, QPointF c, double r, QColor c1, double turnDeg)
{
    p.save();
    p.translate(c);
    p.rotate(turnDeg);
    p.setPen(QPen(c1, std::max(1.2, r / 9), Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 6; ++i) {
        p.save();
        p.rotate(60.0 * i);
        p.drawLine(QPointF(0, 0), QPointF(0, -r));
        for (double t : {0.45, 0.7}) {
            const double b = r * (t < 0.5 ? 0.3 : 0.22);
            p.drawLine(QPointF(0, -r * t), QPointF(-b, -r * t - b));
            p.drawLine(QPointF(0, -r * t), QPointF(b, -r * t - b));
        }
        p.restore();
    }
    p.restore();
}

void balloon(QPainter &p, QPointF c, double r, QColor c1, QPointF stringEnd)
{
    p.save();
    p.setPen(QPen(QColor(110, 110, 110), std::max(1.0, r / 40)));
    QPainterPath s;
    const QPointF knot(c.x(), c.y() + r * 1.22);
    s.moveTo(knot);
    s.cubicTo(knot + QPointF(-r * 0.3, (stringEnd.y() - knot.y()) * 0.3),
              stringEnd + QPointF(r * 0.3, -(stringEnd.y() - knot.y()) * 0.3), stringEnd);
    p.setBrush(Qt::NoBrush);
    p.drawPath(s);
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.45), r * 1.5);
    g.setColorAt(0, c1.lighter(175));
    g.setColorAt(0.5, c1);
    g.setColorAt(1, c1.darker(140));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r * 1.2);
    QPainterPath k;
    k.moveTo(knot + QPointF(-r * 0.1, r * 0.08));
    k.lineTo(knot + QPointF(r * 0.1, r * 0.08));
    k.lineTo(knot + QPointF(0, -r * 0.04));
    p.setBrush(c1.darker(130));
    p.drawPath(k);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(c + QPointF(-r * 0.45, -r * 0.55), r * 0.14, r * 0.24);
    p.restore();
}

void bow(QPainter &p, QPointF c, double s, QColor c1)
{
    p.save();
    p.translate(c);
    p.setPen(QPen(c1.darker(150), std::max(1.0, s / 40)));
    for (int side : {-1, 1}) {
        QPainterPath tail;
        tail.moveTo(0, 0);
        tail.lineTo(side * s * 0.3, s * 1.1);
        tail.lineTo(side * s * 0.5, s * 0.95);
        tail.lineTo(side * s * 0.68, s * 1.12);
        tail.lineTo(side * s * 0.18, 0);
        p.setBrush(c1.darker(110));
        p.drawPath(tail);
    }
    for (int side : {-1, 1}) {
        QPainterPath loop;
        loop.moveTo(0, 0);
        loop.cubicTo(side * s * 0.4, -s * 0.75, side * s * 1.15, -s * 0.6, side * s * 0.95, 0);
        loop.cubicTo(side * s * 0.85, s * 0.4, side * s * 0.4, s * 0.35, 0, 0);
        QLinearGradient g(0, -s * 0.6, side * s, s * 0.3);
        g.setColorAt(0, c1.lighter(145));
        g.setColorAt(1, c1.darker(120));
        p.setBrush(g);
        p.drawPath(loop);
    }
    p.setBrush(c1.darker(115));
    p.drawEllipse(QPointF(0, 0), s * 0.17, s * 0.15);
    p.restore();
}

void bauble(QPainter &p, QPointF hook, double r, QColor c1, double stringLen)
{
    p.save();
    p.setPen(QPen(QColor(200, 170, 90), std::max(1.0, r / 25)));
    p.drawLine(hook, hook + QPointF(0, stringLen));
    const QPointF c = hook + QPointF(0, stringLen + r * 1.15);
    QLinearGradient cap(c.x() - r * 0.25, 0, c.x() + r * 0.25, 0);
    cap.setColorAt(0, QColor(150, 120, 50));
    cap.setColorAt(0.5, QColor(250, 230, 160));
    cap.setColorAt(1, QColor(150, 120, 50));
    p.setPen(Qt::NoPen);
    p.setBrush(cap);
    p.drawRect(QRectF(c.x() - r * 0.22, c.y() - r * 1.17, r * 0.44, r * 0.25));
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.4), r * 1.4);
    g.setColorAt(0, c1.lighter(190));
    g.setColorAt(0.35, c1);
    g.setColorAt(1, c1.darker(170));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(255, 235, 170, 190), std::max(1.0, r / 14)));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - r, c.y() - r * 0.3, 2 * r, r * 0.6), 180 * 16, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(c + QPointF(-r * 0.4, -r * 0.42), r * 0.16, r * 0.1);
    p.restore();
}

void firBranch(QPainter &p, QPointF a, QPointF b, double needle, QColor c1)
{
    p.save();
    p.setPen(QPen(QColor(100, 70, 40), needle / 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    const double ang = std::atan2(d.y(), d.x()) * 180 / kPi;
    const int n = int(len / (needle * 0.22));
    for (int i = 1; i < n; ++i) {
        const double t = double(i) / n;
        const QPointF q = a + d * t;
        const double l = needle * (0.6 + 0.4 * std::sin(t * kPi));
        for (int side : {-1, 1}) {
            QColor cc = (i + side) % 3 ? c1 : c1.lighter(125);
            p.setPen(QPen(cc, needle / 9, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(q, polar(q, l, ang + side * 55));
        }
    }
    p.restore();
}

void confetti(QPainter &p, const QRectF &r, Rng &rng, int count, const std::vector<QColor> &colours)
{
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF q(rng.range(r.left(), r.right()), rng.range(r.top(), r.bottom()));
        p.save();
        p.translate(q);
        p.rotate(rng.range(0, 180));
        p.setBrush(colours[std::size_t(rng.below(int(colours.size())))]);
        const double s = rng.range(5, 11);
        if (i % 3 == 0)
            p.drawEllipse(QPointF(0, 0), s * 0.6, s * 0.6);
        else
            p.drawRect(QRectF(-s, -s * 0.35, 2 * s, s * 0.7));
        p.restore();
    }
    p.restore();
}

void rings(QPainter &p, QPointF c, double r)
{
    p.save();
    for (int k = 0; k < 2; ++k) {
        const QPointF q = c + QPointF((k ? 0.55 : -0.55) * r, (k ? 0.15 : -0.1) * r);
        QLinearGradient g(q - QPointF(r, r), q + QPointF(r, r));
        g.setColorAt(0, QColor(255, 240, 170));
        g.setColorAt(0.3, QColor(200, 150, 40));
        g.setColorAt(0.6, QColor(255, 225, 130));
        g.setColorAt(1, QColor(150, 100, 20));
        p.setPen(QPen(QBrush(g), r * 0.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(q, r * 0.85, r * 0.78);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 250, 255));
    p.drawPath(starPath(c + QPointF(-0.55 * r, -0.92 * r), r * 0.22, r * 0.1, 4, 0));
    p.restore();
}

void giftBox(QPainter &p, const QRectF &r, QColor box, QColor ribbon)
{
    p.save();
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, box.lighter(125));
    g.setColorAt(1, box.darker(125));
    p.setPen(QPen(box.darker(160), 2));
    p.setBrush(g);
    const QRectF lid(r.left() - r.width() * 0.06, r.top(), r.width() * 1.12, r.height() * 0.25);
    p.drawRect(QRectF(r.left(), r.top() + r.height() * 0.25, r.width(), r.height() * 0.75));
    p.drawRect(lid);
    p.setPen(Qt::NoPen);
    p.setBrush(ribbon);
    p.drawRect(QRectF(r.center().x() - r.width() * 0.08, r.top(), r.width() * 0.16, r.height()));
    p.restore();
    bow(p, QPointF(r.center().x(), r.top()), r.width() * 0.38, ribbon);
}

void cake(QPainter &p, QPointF bc, double w, QColor cream, QColor berry)
{
    p.save();
    const double h = w * 0.32;
    for (int tier = 0; tier < 2; ++tier) {
        const double tw = w * (tier ? 0.68 : 1.0);
        const QRectF t(bc.x() - tw / 2, bc.y() - h * (tier + 1), tw, h);
        QLinearGradient g(t.topLeft(), t.topRight());
        g.setColorAt(0, QColor(250, 215, 180));
        g.setColorAt(0.5, QColor(255, 235, 210));
        g.setColorAt(1, QColor(225, 180, 140));
        p.setPen(QPen(QColor(170, 120, 80), 2));
        p.setBrush(g);
        p.drawRoundedRect(t, 6, 6);
        QPainterPath drip;
        drip.moveTo(t.topLeft());
        const int n = 7;
        for (int i = 0; i < n; ++i) {
            const double x0 = t.left() + tw * i / n, x1 = t.left() + tw * (i + 1) / n;
            drip.cubicTo(x0, t.top() + h * 0.45, x1, t.top() + h * 0.45, x1, t.top());
        }
        drip.closeSubpath();
        p.setBrush(cream);
        p.setPen(QPen(cream.darker(120), 1.5));
        p.drawPath(drip);
        for (int i = 0; i < 4; ++i) {
            const QPointF q(t.left() + tw * (i + 0.5) / 4, t.top() - w * 0.015);
            p.setPen(Qt::NoPen);
            p.setBrush(berry);
            p.drawEllipse(q, w * 0.03, w * 0.03);
        }
    }
    // Candles with flames.
    for (int i = 0; i < 3; ++i) {
        const double x = bc.x() + (i - 1) * w * 0.18;
        const double top = bc.y() - 2 * h - w * 0.2;
        p.setPen(Qt::NoPen);
        p.setBrush(i == 1 ? QColor(120, 170, 230) : QColor(240, 120, 150));
        p.drawRect(QRectF(x - w * 0.018, top, w * 0.036, w * 0.2));
        QRadialGradient f(QPointF(x, top - w * 0.04), w * 0.06);
        f.setColorAt(0, QColor(255, 255, 210));
        f.setColorAt(0.5, QColor(255, 190, 40));
        f.setColorAt(1, QColor(255, 120, 0, 0));
        p.setBrush(f);
        p.drawEllipse(QPointF(x, top - w * 0.04), w * 0.03, w * 0.06);
    }
    p.restore();
}

void garland(QPainter &p, QPointF a, QPointF b, double sag, const std::vector<QColor> &flags)
{
    p.save();
    auto at = [&](double t) {
        return QPointF(a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t + sag * 4 * t * (1 - t));
    };
    QPainterPath cord;
    for (int i = 0; i <= 40; ++i)
        i == 0 ? cord.moveTo(at(0)) : cord.lineTo(at(i / 40.0));
    p.setPen(QPen(QColor(120, 100, 80), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cord);
    const int n = int(flags.size()) * 2;
    const double fw = std::hypot(b.x() - a.x(), b.y() - a.y()) / n * 0.8;
    for (int i = 0; i < n; ++i) {
        const QPointF q = at((i + 0.5) / n);
        QPainterPath f;
        f.moveTo(q + QPointF(-fw / 2, 0));
        f.lineTo(q + QPointF(fw / 2, 0));
        f.lineTo(q + QPointF(0, fw * 1.2));
        f.closeSubpath();
        const QColor c = flags[std::size_t(i) % flags.size()];
        p.setPen(QPen(c.darker(140), 1));
        p.setBrush(c);
        p.drawPath(f);
    }
    p.restore();
}

void goldRim(QPainter &p, const QPainterPath &window, double width)
{
    p.save();
    const QRectF b = window.boundingRect();
    QLinearGradient g(b.topLeft(), b.bottomRight());
    const QColor light(255, 238, 170), mid(214, 168, 60), dark(140, 96, 24);
    for (int i = 0; i <= 8; ++i)
        g.setColorAt(i / 8.0, i % 4 == 0 ? light : (i % 2 ? mid : dark));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(90, 60, 10), width + 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(window);
    p.setPen(QPen(QBrush(g), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(window);
    p.setPen(QPen(QColor(255, 250, 220, 160), std::max(1.0, width * 0.18)));
    p.drawPath(window);
    p.restore();
}

void lineRim(QPainter &p, const QPainterPath &window, QColor c, double width, double gap)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(window);
    if (gap > 0) {
        // A second, thinner line outside the first.
        QPainterPathStroker s;
        s.setWidth(2 * (gap + width));
        s.setJoinStyle(Qt::RoundJoin);
        const QPainterPath outer = (s.createStroke(window).united(window)).simplified();
        p.setPen(QPen(c, std::max(1.0, width * 0.45)));
        p.drawPath(outer);
    }
    p.restore();
}

void pearlRim(QPainter &p, const QPainterPath &window, double r, QColor c)
{
    p.save();
    p.setPen(Qt::NoPen);
    const double len = window.length();
    const int n = int(len / (r * 2.3));
    for (int i = 0; i < n; ++i) {
        const QPointF q = window.pointAtPercent(window.percentAtLength(len * i / n));
        QRadialGradient g(q - QPointF(r * 0.35, r * 0.35), r * 1.3);
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(0.5, c);
        g.setColorAt(1, c.darker(150));
        p.setBrush(g);
        p.drawEllipse(q, r, r);
    }
    p.restore();
}

// A moulding of width `m` around the picture, built from a frame tile whose top row
// is the outer edge; the four sides meet in mitres.
void moulding(QPainter &p, int tileNumber, double m, int w, int h)
{
    const QImage tile = frameTile(tileNumber);
    const double s = m / tile.height();
    const QImage sides[4] = {tile, tile.transformed(QTransform().rotate(90)),
                             tile.transformed(QTransform().rotate(180)), tile.transformed(QTransform().rotate(-90))};
    const QPolygonF trap[4] = {
        QPolygonF({QPointF(0, 0), QPointF(w, 0), QPointF(w - m, m), QPointF(m, m)}),
        QPolygonF({QPointF(w, 0), QPointF(w, h), QPointF(w - m, h - m), QPointF(w - m, m)}),
        QPolygonF({QPointF(0, h), QPointF(w, h), QPointF(w - m, h - m), QPointF(m, h - m)}),
        QPolygonF({QPointF(0, 0), QPointF(0, h), QPointF(m, h - m), QPointF(m, m)}),
    };
    const QPointF origin[4] = {QPointF(0, 0), QPointF(w - m, 0), QPointF(0, h - m), QPointF(0, 0)};
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        QBrush b(sides[i]);
        b.setTransform(QTransform().translate(origin[i].x(), origin[i].y()).scale(s, s));
        p.setBrush(b);
        p.drawPolygon(trap[i]);
    }
    // Mitre joints: a fine dark line where two sides meet.
    p.setPen(QPen(QColor(0, 0, 0, 70), 1.2));
    p.drawLine(QPointF(0, 0), QPointF(m, m));
    p.drawLine(QPointF(w, 0), QPointF(w - m, m));
    p.drawLine(QPointF(0, h), QPointF(m, h - m));
    p.drawLine(QPointF(w, h), QPointF(w - m, h - m));
    p.restore();
}

QFont fontFor(const TextLook &look, int pixels)
{
    QFont f;
    // The script and book faces are not everywhere; DejaVu is always installed with us.
    f.setFamilies({look.family, QStringLiteral("DejaVu Serif")});
    f.setBold(look.bold);
    f.setItalic(look.italic);
    f.setPointSize(std::max(6, pixels * 3 / 4));
    return f;
}

Page::Page(int w, int h)
    : m_w(w), m_h(h), m_base(w * kPrintScale, h * kPrintScale, QImage::Format_ARGB32_Premultiplied),
      m_over(m_base.size(), QImage::Format_ARGB32_Premultiplied), m_hole(m_base.size(), QImage::Format_RGB32)
{
    m_base.fill(Qt::white);
    m_over.fill(Qt::transparent);
    m_hole.fill(Qt::white);
    m_base.setDevicePixelRatio(kPrintScale);
    m_over.setDevicePixelRatio(kPrintScale);
}

void Page::addWindow(const QPainterPath &path, double soft)
{
    m_window = m_window.isEmpty() ? path : m_window.united(path);
    const QPainterPath px = QTransform::fromScale(kPrintScale, kPrintScale).map(path);
    soft *= kPrintScale;
    const QRect box = px.boundingRect().toAlignedRect().adjusted(-8, -8, 8, 8).intersected(m_hole.rect());
    QImage part(box.size(), QImage::Format_RGB32);
    part.fill(Qt::white);
    {
        QPainter p(&part);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-box.topLeft());
        p.setPen(soft > 0 ? QPen(Qt::white, soft) : Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPath(px);
    }
    if (soft > 0)
        platform::raster::blur(part, {soft / 3});
    for (int y = 0; y < box.height(); ++y) {
        const QRgb *src = reinterpret_cast<const QRgb *>(part.constScanLine(y));
        QRgb *dst = reinterpret_cast<QRgb *>(m_hole.scanLine(box.top() + y)) + box.left();
        for (int x = 0; x < box.width(); ++x)
            if (qRed(src[x]) < qRed(dst[x]))
                dst[x] = src[x];
    }
}

void Page::text(const QRectF &box, const QString &s, const TextLook &look, int pixels)
{
    // The size is fitted in design units, so the text keeps the steps it shrinks by,
    // and then set in pixels.
    QFont f = fontFor(look, pixels);
    while (text::textExtent(f, s).width() > box.width() && f.pointSize() > 8)
        f.setPointSize(f.pointSize() * 92 / 100);
    f.setPointSize(f.pointSize() * kPrintScale);
    const QSize ext = text::textExtent(f, s);
    const QRectF px(box.topLeft() * kPrintScale, box.size() * kPrintScale);
    QImage target = m_over.convertToFormat(QImage::Format_ARGB32);
    target.setDevicePixelRatio(1);
    text::TextBitmap t{target, f, text::CombineMode::Merge};
    const int x = int(px.center().x() - ext.width() / 2.0);
    const int y = int(px.center().y() - ext.height() / 2.0);
    text::DrawStyledText(t, x, y, look.outline, look.outlinePercent, look.shadowPercent, look.shadowPercent / 2,
                         look.shadow, look.shadowBlur * kPrintScale, 0, look.fill, 2, s);
    m_over = t.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_over.setDevicePixelRatio(kPrintScale);
}

QImage Page::picture() const
{
    QImage out = m_base;
    {
        QPainter p(&out);
        p.drawImage(0, 0, m_over);
    }
    out.setDevicePixelRatio(1);
    return out.convertToFormat(QImage::Format_RGB888);
}

QImage Page::mask() const
{
    QImage out(m_base.size(), QImage::Format_RGB888);
    for (int y = 0; y < out.height(); ++y) {
        const QRgb *h = reinterpret_cast<const QRgb *>(m_hole.constScanLine(y));
        const QRgb *o = reinterpret_cast<const QRgb *>(m_over.constScanLine(y));
        uchar *d = out.scanLine(y);
        for (int x = 0; x < out.width(); ++x) {
            const uchar v = uchar(std::max(qRed(h[x]), qAlpha(o[x])));
            d[3 * x] = d[3 * x + 1] = d[3 * x + 2] = v;
        }
    }
    return out;
}

QString savePair(const Page &page, const QString &path)
{
    QString err = save(page.picture(), path, 92);
    if (err.isEmpty())
        err = save(page.mask(), path + QStringLiteral(".jpeg"), 95);
    return err;
}

QString forEachTemplate(int count, const std::function<QString(int)> &drawOne)
{
    std::vector<QString> errors(std::size_t(std::max(0, count)));
    platform::parallelRows(
        count,
        [&](int first, int end) {
            for (int i = first; i < end; ++i)
                errors[std::size_t(i)] = drawOne(i);
        },
        1);
    for (const QString &e : errors)
        if (!e.isEmpty())
            return e;
    return {};
}

} // namespace assets::art
