// Seamless textures (borders, relief) and calendar backgrounds.
#include "Catalogue.h"
#include "Noise.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace assets {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Every texture is a function of (u, v) in [0, 1)² that wraps at both edges.
QRgb texel(int index, const PeriodicNoise &n, double u, double v)
{
    switch (index) {
    case 1: { // canvas: woven threads with a soft grain (also the relief texture)
        const double warp = std::pow(0.5 + 0.5 * std::sin(u * 2 * kPi * 40), 0.7);
        const double weft = std::pow(0.5 + 0.5 * std::sin(v * 2 * kPi * 40), 0.7);
        const double over = (int(u * 40) + int(v * 40)) % 2 ? warp : weft; // threads cross over and under
        const double g = n.fbm(u, v, 8, 8, 4);
        const double t = 0.25 + 0.55 * over + 0.3 * (g - 0.5);
        return mix(qRgb(150, 132, 104), qRgb(240, 228, 200), t);
    }
    case 2: { // paper
        const double g = n.fbm(u, v, 16, 16, 5, 0.6);
        return mix(qRgb(226, 218, 198), qRgb(250, 246, 234), g);
    }
    case 3: { // marble: thin grey veins through a milky white stone
        const double g = n.fbm(u, v, 2, 2, 6, 0.6);
        const double s = std::sin((u + v + g * 2.2) * 2 * kPi);
        const double vein = std::pow(1 - std::abs(s), 14);
        const double cloud = n.fbm(u, v, 8, 8, 4);
        const QRgb stone = mix(qRgb(226, 224, 218), qRgb(250, 249, 246), cloud);
        return mix(stone, qRgb(110, 112, 120), vein * 0.85);
    }
    case 4: { // wood planks
        const double g = n.fbm(u, v, 2, 8, 4);
        const double rings = 0.5 + 0.5 * std::sin((v * 10 + g * 4) * 2 * kPi);
        const double plank = std::fmod(u * 4, 1.0) < 0.02 ? 0.55 : 1.0;
        return shade(mix(qRgb(120, 74, 38), qRgb(200, 146, 90), rings * 0.7 + 0.3 * g), plank);
    }
    case 5: { // linen
        const double a = n.fbm(u, v, 64, 4, 2), b = n.fbm(u, v, 4, 64, 2);
        return mix(qRgb(196, 184, 160), qRgb(236, 228, 208), 0.5 * a + 0.5 * b);
    }
    case 6: { // leather
        const double cells = n.fbm(u, v, 24, 24, 2);
        const double g = n.fbm(u, v, 6, 6, 3);
        return mix(qRgb(70, 36, 20), qRgb(146, 86, 52), 0.6 * g + 0.4 * std::pow(cells, 2));
    }
    case 7: { // stone
        const double g = n.fbm(u, v, 6, 6, 6, 0.55);
        return mix(qRgb(96, 92, 86), qRgb(196, 190, 178), g);
    }
    case 8: { // denim
        const double twill = 0.5 + 0.5 * std::sin((u + v) * 2 * kPi * 64);
        const double g = n.fbm(u, v, 16, 16, 3);
        return mix(qRgb(30, 50, 92), qRgb(96, 128, 176), 0.6 * twill * g + 0.3 * g);
    }
    case 9: { // cork
        const double g = n.fbm(u, v, 32, 32, 3, 0.7);
        return mix(qRgb(140, 96, 52), qRgb(214, 170, 112), std::pow(g, 1.4));
    }
    default: { // sky with clouds
        const double g = n.fbm(u, v, 4, 4, 6, 0.55);
        return mix(qRgb(90, 150, 220), qRgb(250, 252, 255), clamp01((g - 0.35) * 2.2));
    }
    }
}

} // namespace

QImage texture(int index, int size)
{
    QImage img(size, size, QImage::Format_RGB888);
    const PeriodicNoise n(std::uint64_t(index) * 4409 + 11);
    for (int y = 0; y < size; ++y) {
        uchar *row = img.scanLine(y);
        for (int x = 0; x < size; ++x) {
            const QRgb c = texel(index, n, double(x) / size, double(y) / size);
            row[3 * x] = uchar(qRed(c));
            row[3 * x + 1] = uchar(qGreen(c));
            row[3 * x + 2] = uchar(qBlue(c));
        }
    }
    return img;
}

QString makeTextures(const QString &root)
{
    for (int i = 1; i <= 10; ++i) {
        const QString err =
            save(texture(i, 256), root + QStringLiteral("/Textures/%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
        if (!err.isEmpty())
            return err;
    }
    return {};
}

namespace {

// Soft light spots ("bokeh") over a vertical gradient.
QImage bokeh(int w, int h, QRgb top, QRgb bottom, QRgb spot, std::uint64_t seed)
{
    QImage img(w, h, QImage::Format_RGB888);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(top));
    g.setColorAt(1, QColor(bottom));
    p.fillRect(img.rect(), g);
    Rng rng(seed);
    for (int i = 0; i < 70; ++i) {
        const double r = rng.range(0.02, 0.09) * w;
        const QPointF c(rng.uniform() * w, rng.uniform() * h);
        QRadialGradient rg(c, r);
        QColor s(spot);
        s.setAlphaF(rng.range(0.10, 0.35));
        rg.setColorAt(0, s);
        rg.setColorAt(0.8, s);
        s.setAlphaF(0);
        rg.setColorAt(1, s);
        p.setPen(Qt::NoPen);
        p.setBrush(rg);
        p.drawEllipse(c, r, r);
    }
    return img;
}

// A flower of `petals` ellipses around a centre.
void flower(QPainter &p, QPointF c, double r, int petals, QColor petal, QColor middle, double turn)
{
    p.save();
    p.translate(c);
    p.rotate(turn);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < petals; ++i) {
        p.save();
        p.rotate(360.0 * i / petals);
        QRadialGradient g(QPointF(0, -r * 0.55), r * 0.6);
        g.setColorAt(0, petal.lighter(130));
        g.setColorAt(1, petal);
        p.setBrush(g);
        p.drawEllipse(QPointF(0, -r * 0.55), r * 0.28, r * 0.55);
        p.restore();
    }
    p.setBrush(middle);
    p.drawEllipse(QPointF(0, 0), r * 0.22, r * 0.22);
    p.restore();
}

QImage floralCorners(int w, int h, QRgb paper, QColor petal, std::uint64_t seed)
{
    QImage img = texture(2, 256).scaled(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), QColor(qRed(paper), qGreen(paper), qBlue(paper), 150));
    Rng rng(seed);
    const QPointF corners[] = {{0, 0}, {double(w), 0}, {0, double(h)}, {double(w), double(h)}};
    for (const QPointF &c : corners)
        for (int i = 0; i < 9; ++i) {
            const double r = rng.range(0.05, 0.11) * w;
            const QPointF at(c.x() + (c.x() > 0 ? -1 : 1) * rng.range(0, 0.22) * w,
                             c.y() + (c.y() > 0 ? -1 : 1) * rng.range(0, 0.16) * h);
            p.setPen(QPen(QColor(70, 120, 60, 200), w * 0.006));
            p.drawLine(at, QPointF(at.x() + rng.range(-1, 1) * r * 2, at.y() + rng.range(-1, 1) * r * 2));
            flower(p, at, r, 5 + rng.below(3), petal, QColor(250, 210, 80), rng.range(0, 360));
        }
    return img;
}

QImage snow(int w, int h)
{
    QImage img = bokeh(w, h, qRgb(20, 50, 110), qRgb(120, 170, 220), qRgb(255, 255, 255), 36);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Rng rng(3636);
    for (int i = 0; i < 60; ++i) {
        const QPointF c(rng.uniform() * w, rng.uniform() * h);
        const double r = rng.range(0.01, 0.035) * w;
        p.setPen(QPen(QColor(255, 255, 255, 200), std::max(1.5, r * 0.12), Qt::SolidLine, Qt::RoundCap));
        for (int k = 0; k < 6; ++k) {
            const double a = k * kPi / 3;
            const QPointF e(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
            p.drawLine(c, e);
            const QPointF m(c.x() + r * 0.6 * std::cos(a), c.y() + r * 0.6 * std::sin(a));
            p.drawLine(m, QPointF(m.x() + r * 0.3 * std::cos(a + 0.8), m.y() + r * 0.3 * std::sin(a + 0.8)));
            p.drawLine(m, QPointF(m.x() + r * 0.3 * std::cos(a - 0.8), m.y() + r * 0.3 * std::sin(a - 0.8)));
        }
    }
    return img;
}

QImage leaves(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(252, 236, 200));
    g.setColorAt(1, QColor(240, 200, 150));
    p.fillRect(img.rect(), g);
    Rng rng(2525);
    const QColor tones[] = {QColor(200, 80, 30), QColor(220, 150, 40), QColor(170, 50, 30), QColor(150, 120, 40)};
    for (int i = 0; i < 80; ++i) {
        const QPointF c(rng.uniform() * w, rng.uniform() * h);
        const double r = rng.range(0.025, 0.06) * w;
        p.save();
        p.translate(c);
        p.rotate(rng.range(0, 360));
        QPainterPath leaf;
        leaf.moveTo(0, -r);
        leaf.cubicTo(r * 0.8, -r * 0.4, r * 0.6, r * 0.6, 0, r);
        leaf.cubicTo(-r * 0.6, r * 0.6, -r * 0.8, -r * 0.4, 0, -r);
        QColor col = tones[rng.below(4)];
        col.setAlpha(int(rng.range(120, 220)));
        p.setPen(Qt::NoPen);
        p.setBrush(col);
        p.drawPath(leaf);
        p.setPen(QPen(col.darker(140), r * 0.05));
        p.drawLine(QPointF(0, -r * 0.9), QPointF(0, r * 1.2));
        p.restore();
    }
    return img;
}

QImage waterColour(int w, int h, QRgb a, QRgb b, std::uint64_t seed)
{
    QImage img(w, h, QImage::Format_RGB888);
    const PeriodicNoise n(seed);
    for (int y = 0; y < h; ++y) {
        uchar *row = img.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const double g = n.fbm(double(x) / w, double(y) / h, 3, 4, 5, 0.55);
            const double t = clamp01(0.5 + 1.6 * (g - 0.5) + 0.25 * (double(y) / h - 0.5));
            const QRgb c = mix(mix(a, 0xFFFFFFFF, 0.35), b, t);
            row[3 * x] = uchar(qRed(c));
            row[3 * x + 1] = uchar(qGreen(c));
            row[3 * x + 2] = uchar(qBlue(c));
        }
    }
    return img;
}

} // namespace

QString makeBacks(const QString &root)
{
    const int w = 1240, h = 1754; // A4 proportions
    const struct {
        const char *name;
        std::function<QImage()> make;
    } backs[] = {
        {"024.jpg", [&] { return floralCorners(w, h, qRgb(255, 250, 240), QColor(230, 110, 140), 24); }},
        {"25.jpg", [&] { return leaves(w, h); }},
        {"36.jpg", [&] { return snow(w, h); }},
        {"01.jpg", [&] { return bokeh(w, h, qRgb(255, 236, 210), qRgb(250, 190, 160), qRgb(255, 255, 230), 1); }},
        {"02.jpg", [&] { return bokeh(w, h, qRgb(10, 30, 60), qRgb(40, 20, 80), qRgb(255, 220, 140), 2); }},
        {"03.jpg", [&] { return waterColour(w, h, qRgb(150, 200, 240), qRgb(190, 160, 230), 3); }},
        {"04.jpg", [&] { return waterColour(w, h, qRgb(250, 220, 150), qRgb(240, 150, 120), 4); }},
        {"05.jpg", [&] { return floralCorners(w, h, qRgb(240, 248, 255), QColor(120, 150, 230), 5); }},
        {"06.jpg", [&] { return texture(1, 256).scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation); }},
        {"07.jpg", [&] { return waterColour(w, h, qRgb(170, 230, 180), qRgb(90, 170, 140), 7); }},
    };
    for (const auto &b : backs) {
        const QString err = save(b.make(), root + QStringLiteral("/Backs/") + QLatin1String(b.name), 90);
        if (!err.isEmpty())
            return err;
    }
    return {};
}

} // namespace assets
