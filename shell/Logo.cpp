#include "shell/Logo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace shell {

QImage drawLogo(int pixels)
{
    if (pixels < 1)
        return {};
    QImage img(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    const qreal side = pixels;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, side, side);
    const qreal corner = side * 0.03;

    // Rounded tile with a warm sunset gradient.
    QLinearGradient bg(r.topLeft(), r.bottomRight());
    bg.setColorAt(0, QColor(0xff, 0x9a, 0x3c));
    bg.setColorAt(1, QColor(0xc2, 0x2f, 0x6b));
    QPainterPath tile;
    const qreal margin = side >= 32 ? 1 : 0.5;
    tile.addRoundedRect(r.adjusted(margin, margin, -margin, -margin), side * 0.2, side * 0.2);
    p.fillPath(tile, bg);

    // A photo in a white frame, slightly turned.
    p.save();
    p.translate(r.center());
    p.rotate(-8);
    const qreal w = side * 0.62, h = side * 0.5;
    const QRectF frame(-w / 2, -h / 2, w, h);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(frame.translated(side * 0.02, side * 0.03), corner, corner);
    p.setBrush(Qt::white);
    p.drawRoundedRect(frame, corner, corner);
    const QRectF photo = frame.adjusted(side * 0.045, side * 0.045, -side * 0.045, -side * 0.045);
    QLinearGradient sky(photo.topLeft(), photo.bottomLeft());
    sky.setColorAt(0, QColor(0x6c, 0xb8, 0xf0));
    sky.setColorAt(1, QColor(0xd8, 0xee, 0xfb));
    p.fillRect(photo, sky);
    p.setClipRect(photo);
    QPainterPath hills;
    hills.moveTo(photo.left(), photo.bottom());
    hills.lineTo(photo.left(), photo.top() + photo.height() * 0.7);
    hills.lineTo(photo.left() + photo.width() * 0.35, photo.top() + photo.height() * 0.35);
    hills.lineTo(photo.left() + photo.width() * 0.6, photo.top() + photo.height() * 0.65);
    hills.lineTo(photo.left() + photo.width() * 0.78, photo.top() + photo.height() * 0.48);
    hills.lineTo(photo.right(), photo.top() + photo.height() * 0.7);
    hills.lineTo(photo.right(), photo.bottom());
    hills.closeSubpath();
    p.fillPath(hills, QColor(0x3f, 0x8f, 0x4f));
    p.setBrush(QColor(0xff, 0xd8, 0x4d));
    p.drawEllipse(QPointF(photo.left() + photo.width() * 0.75, photo.top() + photo.height() * 0.27),
                  photo.height() * 0.13, photo.height() * 0.13);
    p.restore();
    p.end();
    return img;
}

} // namespace shell
