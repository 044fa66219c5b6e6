#include "PreviewSupport.h"

#include "Catalogue.h"
#include "Noise.h"

#include "platform/codec/PictureIO.h"
#include "platform/raster/Resample.h"

#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <memory>

namespace assets {

namespace {

// A ridge line across the picture: y in pixels for x, from a few fixed sines so
// that the hills keep their shape at any width.
QPainterPath ridge(int w, int h, double base, double amp, double f1, double p1, double f2, double p2)
{
    QPainterPath path;
    path.moveTo(0, h);
    const int steps = 96;
    for (int i = 0; i <= steps; ++i) {
        const double u = double(i) / steps;
        const double y = h * (base - amp * (0.65 * std::sin(u * f1 + p1) + 0.35 * std::sin(u * f2 + p2)));
        path.lineTo(u * w, y);
    }
    path.lineTo(w, h);
    path.closeSubpath();
    return path;
}

void cloud(QPainter &p, QPointF c, double s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 215));
    QPainterPath path;
    path.addEllipse(c + QPointF(-s * 0.9, s * 0.1), s * 0.75, s * 0.42);
    path.addEllipse(c + QPointF(-s * 0.2, -s * 0.2), s * 0.7, s * 0.6);
    path.addEllipse(c + QPointF(s * 0.6, s * 0.05), s * 0.75, s * 0.45);
    path.addEllipse(c + QPointF(s * 0.1, s * 0.2), s * 1.1, s * 0.35);
    path.setFillRule(Qt::WindingFill);
    p.drawPath(path);
}

void house(QPainter &p, QPointF base, double s)
{
    // `base` is the middle of the front wall's bottom edge; s its width.
    const double wallH = s * 0.62;
    const QRectF wall(base.x() - s / 2, base.y() - wallH, s, wallH);
    p.setPen(Qt::NoPen);
    // shadow on the grass
    p.setBrush(QColor(30, 60, 20, 70));
    p.drawEllipse(QPointF(base.x() + s * 0.1, base.y()), s * 0.72, s * 0.09);
    // chimney
    p.setBrush(QColor(128, 70, 52));
    p.drawRect(QRectF(base.x() + s * 0.22, base.y() - wallH - s * 0.55, s * 0.12, s * 0.36));
    // wall with a shaded right part
    QLinearGradient wg(wall.topLeft(), wall.topRight());
    wg.setColorAt(0, QColor(246, 232, 200));
    wg.setColorAt(1, QColor(222, 200, 160));
    p.setBrush(wg);
    p.drawRect(wall);
    // roof
    QPainterPath roof;
    roof.moveTo(base.x() - s * 0.62, base.y() - wallH + s * 0.02);
    roof.lineTo(base.x(), base.y() - wallH - s * 0.48);
    roof.lineTo(base.x() + s * 0.62, base.y() - wallH + s * 0.02);
    roof.closeSubpath();
    QLinearGradient rg(QPointF(base.x(), base.y() - wallH - s * 0.48), QPointF(base.x(), base.y() - wallH));
    rg.setColorAt(0, QColor(196, 66, 46));
    rg.setColorAt(1, QColor(150, 40, 30));
    p.setBrush(rg);
    p.drawPath(roof);
    // door
    p.setBrush(QColor(110, 62, 36));
    p.drawRect(QRectF(base.x() - s * 0.08, base.y() - s * 0.34, s * 0.16, s * 0.34));
    // two windows with white frames
    for (double dx : {-0.3, 0.3}) {
        const QRectF win(base.x() + s * dx - s * 0.09, base.y() - wallH + s * 0.16, s * 0.18, s * 0.17);
        p.setBrush(QColor(250, 250, 246));
        p.drawRect(win.adjusted(-s * 0.02, -s * 0.02, s * 0.02, s * 0.02));
        QLinearGradient gg(win.topLeft(), win.bottomRight());
        gg.setColorAt(0, QColor(150, 200, 236));
        gg.setColorAt(1, QColor(70, 120, 170));
        p.setBrush(gg);
        p.drawRect(win);
        p.setBrush(QColor(250, 250, 246));
        p.drawRect(QRectF(win.center().x() - s * 0.008, win.top(), s * 0.016, win.height()));
        p.drawRect(QRectF(win.left(), win.center().y() - s * 0.008, win.width(), s * 0.016));
    }
}

void tree(QPainter &p, QPointF base, double s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 60, 20, 70));
    p.drawEllipse(QPointF(base.x() + s * 0.15, base.y()), s * 0.45, s * 0.07);
    p.setBrush(QColor(104, 70, 40));
    p.drawRect(QRectF(base.x() - s * 0.06, base.y() - s * 0.75, s * 0.12, s * 0.75));
    const struct {
        double dx, dy, r;
        QColor c;
    } blobs[] = {
        {0.0, -1.05, 0.42, QColor(46, 110, 40)}, {-0.28, -0.85, 0.32, QColor(52, 120, 44)},
        {0.3, -0.88, 0.33, QColor(40, 100, 36)}, {-0.1, -1.3, 0.3, QColor(70, 140, 56)},
        {0.14, -1.2, 0.26, QColor(84, 156, 64)}, {-0.22, -1.1, 0.2, QColor(92, 164, 70)},
    };
    for (const auto &b : blobs) {
        QRadialGradient g(base + QPointF((b.dx - b.r * 0.3) * s, (b.dy - b.r * 0.3) * s), b.r * s * 1.3);
        g.setColorAt(0, b.c.lighter(125));
        g.setColorAt(1, b.c.darker(115));
        p.setBrush(g);
        p.drawEllipse(base + QPointF(b.dx * s, b.dy * s), b.r * s, b.r * s);
    }
}

} // namespace

QImage sampleLandscape(int width, int height)
{
    const int w = std::max(width, 1), h = std::max(height, 1);
    const double s = std::min(double(w), h * 1.3);
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    const double horizon = 0.6;
    QLinearGradient sky(0, 0, 0, h * horizon);
    sky.setColorAt(0, QColor(46, 112, 200));
    sky.setColorAt(0.6, QColor(120, 180, 232));
    sky.setColorAt(1, QColor(214, 234, 246));
    p.fillRect(img.rect(), sky);

    // sun with a glow
    const QPointF sun(w * 0.8, h * 0.19);
    QRadialGradient glow(sun, s * 0.3);
    glow.setColorAt(0, QColor(255, 250, 210, 200));
    glow.setColorAt(0.35, QColor(255, 240, 180, 70));
    glow.setColorAt(1, QColor(255, 240, 180, 0));
    p.setBrush(glow);
    p.drawEllipse(sun, s * 0.3, s * 0.3);
    p.setBrush(QColor(255, 236, 140));
    p.drawEllipse(sun, s * 0.07, s * 0.07);

    cloud(p, QPointF(w * 0.28, h * 0.17), s * 0.09);
    cloud(p, QPointF(w * 0.58, h * 0.3), s * 0.06);

    // far hills in haze, then the nearer ones, then the meadow
    QLinearGradient far(0, h * 0.4, 0, h * 0.65);
    far.setColorAt(0, QColor(120, 160, 170));
    far.setColorAt(1, QColor(150, 186, 170));
    p.setBrush(far);
    p.drawPath(ridge(w, h, 0.56, 0.07, 7.0, 0.8, 17.0, 2.1));
    QLinearGradient mid(0, h * 0.5, 0, h * 0.75);
    mid.setColorAt(0, QColor(104, 160, 70));
    mid.setColorAt(1, QColor(76, 130, 52));
    p.setBrush(mid);
    p.drawPath(ridge(w, h, 0.64, 0.05, 5.0, 2.6, 13.0, 0.4));
    QLinearGradient meadow(0, h * 0.68, 0, h);
    meadow.setColorAt(0, QColor(128, 186, 74));
    meadow.setColorAt(1, QColor(70, 132, 44));
    p.setBrush(meadow);
    p.drawPath(ridge(w, h, 0.73, 0.025, 4.0, 4.0, 9.0, 1.0));

    // a path winding from the front edge to the door
    const QPointF door(w * 0.42, h * 0.76);
    QPainterPath lane;
    lane.moveTo(w * 0.5, h);
    lane.cubicTo(w * 0.62, h * 0.9, w * 0.38, h * 0.84, door.x() + s * 0.02, door.y());
    lane.lineTo(door.x() - s * 0.02, door.y());
    lane.cubicTo(w * 0.3, h * 0.84, w * 0.46, h * 0.9, w * 0.3, h);
    lane.closeSubpath();
    p.setBrush(QColor(214, 196, 150));
    p.drawPath(lane);

    tree(p, QPointF(w * 0.16, h * 0.8), s * 0.26);
    house(p, door, s * 0.26);
    tree(p, QPointF(w * 0.86, h * 0.74), s * 0.17);

    // meadow flowers
    Rng rng(77);
    const QColor petals[] = {QColor(250, 250, 250), QColor(250, 220, 60), QColor(230, 60, 60), QColor(200, 120, 220)};
    for (int i = 0; i < 60; ++i) {
        const double x = rng.uniform() * w;
        const double y = h * (0.82 + 0.18 * rng.uniform());
        const double r = s * (0.006 + 0.006 * (y / h - 0.8) * 5);
        p.setBrush(petals[rng.below(4)]);
        p.drawEllipse(QPointF(x, y), r, r);
    }
    p.end();

    // a little grain, as a photo has
    QImage out = img.convertToFormat(QImage::Format_RGB888);
    Rng grain(5);
    for (int y = 0; y < h; ++y) {
        uchar *row = out.scanLine(y);
        for (int x = 0; x < 3 * w; x += 3) {
            const int d = int(grain.below(9)) - 4;
            for (int c = 0; c < 3; ++c)
                row[x + c] = uchar(clamp255(row[x + c] + d));
        }
    }
    return out;
}

QString cataloguePath(const QString &root, const QString &relative, QString *error)
{
    const QString inRoot = root + QLatin1Char('/') + relative;
    if (QFileInfo::exists(inRoot))
        return inRoot;
    // The folder's generator, by the first part of the path ("Masks", "M12").
    static std::unique_ptr<QTemporaryDir> scratch;
    static std::map<QString, QString> made; // generator name -> its error
    QString name = relative.section(QLatin1Char('/'), 0, 0);
    name = name.section(QLatin1Char('.'), 0, 0);
    if (!scratch)
        scratch = std::make_unique<QTemporaryDir>();
    if (!made.count(name)) {
        QString err = QStringLiteral("no generator makes %1").arg(relative);
        for (const Generator &g : generators())
            if (name == QLatin1String(g.name))
                err = g.run(scratch->path());
        made[name] = err;
    }
    const QString inScratch = scratch->path() + QLatin1Char('/') + relative;
    if (!made[name].isEmpty() || !QFileInfo::exists(inScratch)) {
        if (error)
            *error = made[name].isEmpty() ? QStringLiteral("%1 is not in the catalogue").arg(relative) : made[name];
        return {};
    }
    return inScratch;
}

QImage cataloguePicture(const QString &root, const QString &relative, QString *error)
{
    const QString path = cataloguePath(root, relative, error);
    if (path.isEmpty())
        return {};
    platform::ReadResult r = platform::readPicture(path);
    if (error)
        *error = r.error;
    return r.image;
}

QImage coverCrop(const QImage &picture, int width, int height)
{
    if (picture.isNull() || width < 1 || height < 1)
        return {};
    const double k = std::max(double(width) / picture.width(), double(height) / picture.height());
    const int sw = std::max(width, int(std::lround(picture.width() * k)));
    const int sh = std::max(height, int(std::lround(picture.height() * k)));
    const QImage scaled = smoothScale(picture, sw, sh);
    return scaled.copy((sw - width) / 2, (sh - height) / 2, width, height);
}

QImage smoothScale(const QImage &picture, int width, int height)
{
    if (picture.size() == QSize(width, height))
        return picture;
    return platform::raster::resample(picture, width, height, platform::raster::ResampleFilter::Bilinear);
}

} // namespace assets
