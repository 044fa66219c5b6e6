// Mask pictures (white keeps the photo, black removes it, soft edges), the
// scratches overlay of the old-photo effect, and clip-art with transparency.
#include "Catalogue.h"
#include "Noise.h"
#include "TemplateArt.h"

#include "platform/raster/filters/Blur.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace assets {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kW = 800, kH = 600;

// Draws a white shape on black and softens its edge by `soft` pixels.
QImage shapeMask(const QPainterPath &path, int soft)
{
    QImage img(kW, kH, QImage::Format_RGB888);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(path);
    p.end();
    if (soft > 0)
        platform::raster::blur(img, {double(soft)});
    return img;
}

QImage vignette()
{
    QImage img(kW, kH, QImage::Format_RGB888);
    for (int y = 0; y < kH; ++y) {
        uchar *row = img.scanLine(y);
        for (int x = 0; x < kW; ++x) {
            const double dx = (x - kW / 2.0) / (kW / 2.0), dy = (y - kH / 2.0) / (kH / 2.0);
            const double d = std::sqrt(dx * dx + dy * dy);
            const int v = clamp255(255 * clamp01((1.05 - d) / 0.45));
            row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = uchar(v);
        }
    }
    return img;
}

QPainterPath wavyRect(double amp, int waves)
{
    QPainterPath p;
    const double m = 50;
    const int steps = 400;
    auto edge = [&](double t) { return amp * std::sin(t * waves * 2 * kPi); };
    p.moveTo(m, m);
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        p.lineTo(m + t * (kW - 2 * m), m + edge(t));
    }
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        p.lineTo(kW - m + edge(t), m + t * (kH - 2 * m));
    }
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        p.lineTo(kW - m - t * (kW - 2 * m), kH - m + edge(t));
    }
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        p.lineTo(m + edge(t), kH - m - t * (kH - 2 * m));
    }
    p.closeSubpath();
    return p;
}

QPainterPath tornPaper(std::uint64_t seed)
{
    Rng rng(seed);
    QPainterPath p;
    const double m = 40;
    QVector<QPointF> pts;
    auto run = [&](QPointF a, QPointF b, int n) {
        for (int i = 0; i < n; ++i) {
            const double t = double(i) / n;
            const QPointF q = a + (b - a) * t;
            const QPointF nrm(-(b - a).y(), (b - a).x());
            const double len = std::sqrt(nrm.x() * nrm.x() + nrm.y() * nrm.y());
            pts << q + nrm / len * rng.range(-14, 14);
        }
    };
    run({m, m}, {kW - m, m}, 90);
    run({kW - m, m}, {kW - m, kH - m}, 70);
    run({kW - m, kH - m}, {m, kH - m}, 90);
    run({m, kH - m}, {m, m}, 70);
    p.addPolygon(QPolygonF(pts));
    p.closeSubpath();
    return p;
}

QPainterPath cloudPath()
{
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    const QPointF c(kW / 2.0, kH / 2.0);
    for (int i = 0; i < 12; ++i) {
        const double a = i * 2 * kPi / 12;
        p.addEllipse(QPointF(c.x() + 250 * std::cos(a), c.y() + 170 * std::sin(a)), 95, 85);
    }
    p.addEllipse(c, 260, 180);
    return p.simplified();
}

QPainterPath filmFrame()
{
    QPainterPath p;
    p.addRoundedRect(QRectF(90, 70, kW - 180, kH - 140), 18, 18);
    return p;
}

QImage brush(std::uint64_t seed)
{
    QImage img(kW, kH, QImage::Format_RGB888);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Rng rng(seed);
    for (int i = 0; i < 26; ++i) {
        const double y = 90 + i * 16 + rng.range(-6, 6);
        const double x0 = 70 + rng.range(0, 60), x1 = kW - 70 - rng.range(0, 60);
        p.setPen(QPen(QColor(255, 255, 255, int(rng.range(160, 255))), rng.range(22, 40), Qt::SolidLine, Qt::RoundCap));
        QPainterPath s;
        s.moveTo(x0, y);
        s.cubicTo(x0 + 200, y + rng.range(-20, 20), x1 - 200, y + rng.range(-20, 20), x1, y + rng.range(-8, 8));
        p.drawPath(s);
    }
    p.end();
    platform::raster::blur(img, {3.0});
    return img;
}

} // namespace

QString makeMasks(const QString &root)
{
    const QPointF c(kW / 2.0, kH / 2.0);
    QPainterPath ellipse;
    ellipse.addEllipse(c, kW * 0.42, kH * 0.42);
    QPainterPath round;
    round.addRoundedRect(QRectF(60, 60, kW - 120, kH - 120), 70, 70);
    QPainterPath circle;
    circle.addEllipse(c, kH * 0.44, kH * 0.44);
    QPainterPath diamond;
    diamond.moveTo(c.x(), 30);
    diamond.lineTo(kW - 60, c.y());
    diamond.lineTo(c.x(), kH - 30);
    diamond.lineTo(60, c.y());
    diamond.closeSubpath();
    QPainterPath arch;
    arch.moveTo(120, kH - 50);
    arch.lineTo(120, 260);
    arch.arcTo(QRectF(120, 50, kW - 240, 420), 180, -180);
    arch.lineTo(kW - 120, kH - 50);
    arch.closeSubpath();
    const struct {
        const char *name;
        std::function<QImage()> make;
    } masks[] = {
        {"007.jpg", [&] { return shapeMask(art::starPath(c, 290, 125, 5), 6); }},
        {"19.jpg", [&] { return shapeMask(ellipse, 24); }},
        {"45.jpg", [&] { return shapeMask(art::heartPath(QPointF(c.x(), c.y() + 10), 250), 8); }},
        {"Mass.jpg", [&] { return vignette(); }},
        {"Waves.jpg", [&] { return shapeMask(wavyRect(16, 9), 4); }},
        {"Арка.jpg", [&] { return shapeMask(arch, 10); }},
        {"Облако.jpg", [&] { return shapeMask(cloudPath(), 12); }},
        {"Ромб.jpg", [&] { return shapeMask(diamond, 10); }},
        {"Круг.jpg", [&] { return shapeMask(circle, 3); }},
        {"Мазки.jpg", [&] { return brush(77); }},
        {"Рваный край.jpg", [&] { return shapeMask(tornPaper(9), 2); }},
        {"Скруглённый.jpg", [&] { return shapeMask(round, 10); }},
        {"Звезда восьмилучевая.jpg", [&] { return shapeMask(art::starPath(c, 285, 170, 8), 5); }},
        {"Плёнка.jpg", [&] { return shapeMask(filmFrame(), 30); }},
    };
    for (const auto &m : masks) {
        const QString err = save(m.make(), root + QStringLiteral("/Masks/") + QString::fromUtf8(m.name), 95);
        if (!err.isEmpty())
            return err;
    }
    return {};
}

QString makeScratches(const QString &root)
{
    // White lets the photo through; the dark lines and specks become scratches.
    const int w = 1024, h = 768;
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Rng rng(1212);
    for (int i = 0; i < 28; ++i) {
        const double x = rng.uniform() * w;
        QPainterPath s;
        s.moveTo(x, rng.range(-50, h * 0.3));
        s.cubicTo(x + rng.range(-30, 30), h * 0.4, x + rng.range(-40, 40), h * 0.7, x + rng.range(-50, 50),
                  rng.range(h * 0.6, h + 50.0));
        p.setPen(QPen(QColor(0, 0, 0, int(rng.range(90, 220))), rng.range(0.6, 2.2)));
        p.drawPath(s);
    }
    for (int i = 0; i < 40; ++i) {
        QPainterPath s;
        const QPointF a(rng.uniform() * w, rng.uniform() * h);
        s.moveTo(a);
        s.quadTo(a + QPointF(rng.range(-60, 60), rng.range(-60, 60)),
                 a + QPointF(rng.range(-120, 120), rng.range(-40, 40)));
        p.setPen(QPen(QColor(0, 0, 0, int(rng.range(60, 160))), rng.range(0.5, 1.5)));
        p.drawPath(s);
    }
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 600; ++i) {
        p.setBrush(QColor(0, 0, 0, int(rng.range(40, 200))));
        const double r = rng.range(0.5, 2.8);
        p.drawEllipse(QPointF(rng.uniform() * w, rng.uniform() * h), r, r * rng.range(0.5, 1.5));
    }
    p.end();
    return save(img, root + QStringLiteral("/M12.png"));
}

namespace {

QImage clipCanvas()
{
    QImage img(400, 400, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

QImage flowerArt(int petals, QColor petal, QColor middle, double turn)
{
    QImage img = clipCanvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 130, 60), 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(200, 220), QPointF(200, 390));
    QPainterPath leaf;
    leaf.moveTo(200, 330);
    leaf.cubicTo(250, 290, 300, 300, 320, 320);
    leaf.cubicTo(290, 345, 240, 350, 200, 330);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 160, 70));
    p.drawPath(leaf);
    p.save();
    p.translate(200, 180);
    p.rotate(turn);
    for (int i = 0; i < petals; ++i) {
        p.save();
        p.rotate(360.0 * i / petals);
        QRadialGradient g(QPointF(0, -80), 90);
        g.setColorAt(0, petal.lighter(135));
        g.setColorAt(1, petal.darker(110));
        p.setBrush(g);
        p.drawEllipse(QPointF(0, -80), 42, 82);
        p.restore();
    }
    QRadialGradient mg(QPointF(-8, -8), 40);
    mg.setColorAt(0, middle.lighter(140));
    mg.setColorAt(1, middle);
    p.setBrush(mg);
    p.drawEllipse(QPointF(0, 0), 36, 36);
    p.restore();
    return img;
}

QImage stemAndLeaves()
{
    QImage img = clipCanvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 130, 60), 9, Qt::SolidLine, Qt::RoundCap));
    QPainterPath stem;
    stem.moveTo(200, 230);
    stem.cubicTo(195, 300, 210, 340, 200, 395);
    p.drawPath(stem);
    p.setPen(Qt::NoPen);
    for (int side : {-1, 1}) {
        QPainterPath leaf;
        leaf.moveTo(202, 320 - side * 10);
        leaf.cubicTo(202 + side * 50, 280, 202 + side * 100, 290, 202 + side * 115, 300 - side * 5);
        leaf.cubicTo(202 + side * 85, 330, 202 + side * 40, 340, 202, 320 - side * 10);
        QLinearGradient g(202, 300, 202 + side * 115, 300);
        g.setColorAt(0, QColor(50, 120, 50));
        g.setColorAt(1, QColor(110, 180, 80));
        p.setBrush(g);
        p.drawPath(leaf);
    }
    return img;
}

// A rose: rings of cupped petals turning inward to a tight bud.
QImage roseArt(QColor c)
{
    QImage img = stemAndLeaves();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(200, 165);
    p.setPen(QPen(c.darker(170), 1.5));
    for (int ring = 0; ring < 5; ++ring) {
        const double r = 95 - ring * 17;
        const int petals = 5 - ring / 2;
        for (int i = 0; i < petals; ++i) {
            p.save();
            p.rotate(ring * 37 + 360.0 * i / petals);
            QPainterPath petal;
            petal.moveTo(0, 0);
            petal.cubicTo(r * 0.9, -r * 0.2, r * 0.8, -r * 1.0, 0, -r);
            petal.cubicTo(-r * 0.8, -r * 1.0, -r * 0.9, -r * 0.2, 0, 0);
            QRadialGradient g(QPointF(0, -r * 0.9), r);
            g.setColorAt(0, c.lighter(125 + ring * 6));
            g.setColorAt(1, c.darker(125 - ring * 4));
            p.setBrush(g);
            p.drawPath(petal);
            p.restore();
        }
    }
    p.setBrush(c.darker(150));
    p.drawEllipse(QPointF(0, 0), 9, 7);
    return img;
}

// A tulip: three tall petals closing into a cup.
QImage tulipArt(QColor c)
{
    QImage img = stemAndLeaves();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c.darker(160), 2));
    const struct {
        double dx, lean, shade;
    } petals[] = {{-38, -14, 115}, {38, 14, 115}, {0, 0, 100}};
    for (const auto &pt : petals) {
        QPainterPath petal;
        petal.moveTo(200 + pt.dx * 0.2, 240);
        petal.cubicTo(200 + pt.dx - 60, 220, 200 + pt.dx + pt.lean - 45, 110, 200 + pt.dx + pt.lean, 80);
        petal.cubicTo(200 + pt.dx + pt.lean + 45, 110, 200 + pt.dx + 60, 220, 200 + pt.dx * 0.2, 240);
        QLinearGradient g(200, 80, 200, 240);
        g.setColorAt(0, c.lighter(140));
        g.setColorAt(1, c.darker(int(pt.shade + 10)));
        p.setBrush(g);
        p.drawPath(petal);
    }
    return img;
}

QImage heartArt(QColor c, double tilt)
{
    QImage img = clipCanvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(200, 200);
    p.rotate(tilt);
    QRadialGradient g(QPointF(-50, -60), 260);
    g.setColorAt(0, c.lighter(150));
    g.setColorAt(1, c.darker(120));
    p.setPen(QPen(c.darker(160), 4));
    p.setBrush(g);
    p.drawPath(art::heartPath(QPointF(0, 0), 150));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawEllipse(QPointF(-70, -70), 28, 16);
    return img;
}

QImage starArt(QColor c, int points)
{
    QImage img = clipCanvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(200, 200), 200);
    QColor g0 = c.lighter(160);
    g0.setAlpha(120);
    glow.setColorAt(0, g0);
    g0.setAlpha(0);
    glow.setColorAt(1, g0);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(200, 200), 200, 200);
    QRadialGradient g(QPointF(180, 170), 190);
    g.setColorAt(0, c.lighter(170));
    g.setColorAt(1, c);
    p.setPen(QPen(c.darker(150), 3));
    p.setBrush(g);
    p.drawPath(art::starPath(QPointF(200, 205), 170, points > 5 ? 95 : 72, points));
    return img;
}

QImage ribbonArt(QColor c)
{
    QImage img = clipCanvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c.darker(150), 3));
    for (int side : {-1, 1}) {
        QPainterPath loop;
        loop.moveTo(200, 190);
        loop.cubicTo(200 + side * 60, 80, 200 + side * 190, 90, 200 + side * 160, 190);
        loop.cubicTo(200 + side * 140, 250, 200 + side * 60, 230, 200, 190);
        QLinearGradient g(200, 100, 200 + side * 160, 230);
        g.setColorAt(0, c.lighter(140));
        g.setColorAt(1, c.darker(115));
        p.setBrush(g);
        p.drawPath(loop);
        QPainterPath tail;
        tail.moveTo(200, 200);
        tail.lineTo(200 + side * 40, 380);
        tail.lineTo(200 + side * 75, 350);
        tail.lineTo(200 + side * 95, 385);
        tail.lineTo(200 + side * 20, 200);
        p.setBrush(c);
        p.drawPath(tail);
    }
    p.setBrush(c.darker(120));
    p.drawEllipse(QPointF(200, 195), 30, 28);
    return img;
}

QImage balloonArt(QColor c, double shift)
{
    QImage img = clipCanvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 2));
    QPainterPath string;
    string.moveTo(200 + shift, 300);
    string.cubicTo(180, 330, 230, 360, 200, 398);
    p.drawPath(string);
    QRadialGradient g(QPointF(170 + shift, 120), 200);
    g.setColorAt(0, c.lighter(170));
    g.setColorAt(1, c.darker(110));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(200 + shift, 170), 105, 130);
    QPainterPath knot;
    knot.moveTo(190 + shift, 302);
    knot.lineTo(210 + shift, 302);
    knot.lineTo(200 + shift, 290);
    p.setBrush(c.darker(130));
    p.drawPath(knot);
    return img;
}

} // namespace

QString makeDecor(const QString &root)
{
    const struct {
        const char *group;
        const char *name;
        std::function<QImage()> make;
    } items[] = {
        {"Цветы", "Ромашка.png", [] { return flowerArt(14, QColor(250, 250, 250), QColor(240, 190, 30), 0); }},
        {"Цветы", "Роза.png", [] { return roseArt(QColor(200, 24, 52)); }},
        {"Цветы", "Незабудка.png", [] { return flowerArt(5, QColor(110, 160, 240), QColor(250, 220, 80), 10); }},
        {"Цветы", "Тюльпан.png", [] { return tulipArt(QColor(236, 96, 40)); }},
        {"Цветы", "Фиалка.png", [] { return flowerArt(5, QColor(150, 80, 200), QColor(250, 250, 200), 36); }},
        {"Сердечки", "Красное.png", [] { return heartArt(QColor(220, 30, 50), -8); }},
        {"Сердечки", "Розовое.png", [] { return heartArt(QColor(240, 120, 170), 10); }},
        {"Сердечки", "Золотое.png", [] { return heartArt(QColor(220, 170, 40), 0); }},
        {"Сердечки", "Лиловое.png", [] { return heartArt(QColor(150, 70, 190), -15); }},
        {"Звёзды", "Золотая.png", [] { return starArt(QColor(240, 190, 30), 5); }},
        {"Звёзды", "Серебряная.png", [] { return starArt(QColor(180, 190, 210), 5); }},
        {"Звёзды", "Восьмилучевая.png", [] { return starArt(QColor(250, 230, 120), 8); }},
        {"Звёзды", "Алая.png", [] { return starArt(QColor(220, 40, 40), 6); }},
        {"Праздник", "Бант красный.png", [] { return ribbonArt(QColor(210, 30, 40)); }},
        {"Праздник", "Бант голубой.png", [] { return ribbonArt(QColor(60, 130, 220)); }},
        {"Праздник", "Шар жёлтый.png", [] { return balloonArt(QColor(250, 210, 40), 0); }},
        {"Праздник", "Шар зелёный.png", [] { return balloonArt(QColor(60, 180, 90), -20); }},
    };
    for (const auto &it : items) {
        const QString err = save(it.make(), root + QStringLiteral("/Decor/") + QString::fromUtf8(it.group)
                                                + QLatin1Char('/') + QString::fromUtf8(it.name));
        if (!err.isEmpty())
            return err;
    }
    return {};
}

} // namespace assets
