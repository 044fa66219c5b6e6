#include "shell/ui/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace shell {

namespace {

void paint(QPainter &p, IconKind kind, bool onDark)
{
    // Drawn on a 24 × 24 grid; the outlines turn light on a dark skin.
    const QColor ink = onDark ? QColor(0xdc, 0xe1, 0xe7) : QColor(0x2f, 0x3a, 0x48);
    const QColor accent(0x2b, 0x7c, 0xd3);
    QPen pen(ink, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case IconKind::Open: {
        QPainterPath back;
        back.moveTo(3, 19);
        back.lineTo(3, 6);
        back.lineTo(9, 6);
        back.lineTo(11, 8);
        back.lineTo(19, 8);
        back.lineTo(19, 11);
        p.drawPath(back);
        QPainterPath front;
        front.moveTo(3, 19);
        front.lineTo(6.5, 11);
        front.lineTo(22, 11);
        front.lineTo(18.5, 19);
        front.closeSubpath();
        p.setBrush(QColor(0xf6, 0xc3, 0x4a));
        p.drawPath(front);
        break;
    }
    case IconKind::Save: {
        QPainterPath disk;
        disk.moveTo(4, 4);
        disk.lineTo(17, 4);
        disk.lineTo(20, 7);
        disk.lineTo(20, 20);
        disk.lineTo(4, 20);
        disk.closeSubpath();
        p.setBrush(QColor(0xdc, 0xe9, 0xf8));
        p.drawPath(disk);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 13, 10, 7));
        p.setBrush(accent);
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(8, 4.8, 7, 4.2));
        break;
    }
    case IconKind::Print:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3, 10, 6));
        p.setBrush(QColor(0xdc, 0xe2, 0xea));
        p.drawRoundedRect(QRectF(3, 9, 18, 8), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 14, 10, 7));
        p.setPen(QPen(accent, 1.7, Qt::SolidLine, Qt::RoundCap));
        p.drawPoint(QPointF(17.5, 12));
        break;
    case IconKind::Send: {
        QPainterPath plane;
        plane.moveTo(3, 11);
        plane.lineTo(21, 3);
        plane.lineTo(15, 21);
        plane.lineTo(11, 13);
        plane.closeSubpath();
        p.setBrush(QColor(0xdc, 0xe9, 0xf8));
        p.drawPath(plane);
        p.drawLine(QPointF(11, 13), QPointF(21, 3));
        break;
    }
    case IconKind::Process:
        p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 20), QPointF(15, 9));
        p.setPen(QPen(accent, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(18, 3), QPointF(18, 7));
        p.drawLine(QPointF(16, 5), QPointF(20, 5));
        p.drawLine(QPointF(9, 4), QPointF(9, 7));
        p.drawLine(QPointF(7.5, 5.5), QPointF(10.5, 5.5));
        p.drawLine(QPointF(19, 13), QPointF(19, 16));
        p.drawLine(QPointF(17.5, 14.5), QPointF(20.5, 14.5));
        break;
    case IconKind::Text: {
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPixelSize(19);
        f.setBold(true);
        p.setFont(f);
        p.setPen(ink);
        p.drawText(QRectF(0, 0, 20, 22), Qt::AlignCenter, QStringLiteral("T"));
        p.setPen(QPen(accent, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(18, 14), QPointF(22, 14));
        p.drawLine(QPointF(20, 12), QPointF(20, 20));
        break;
    }
    case IconKind::Calendar:
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(3, 5, 18, 16), 2, 2);
        p.setBrush(QColor(0xe0, 0x4f, 0x4f));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(3.9, 5.9, 16.2, 4));
        p.setBrush(ink);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c)
                p.drawRect(QRectF(6 + c * 3.5, 12.5 + r * 3.5, 2, 2));
        p.setPen(pen);
        p.drawLine(QPointF(8, 3), QPointF(8, 7));
        p.drawLine(QPointF(16, 3), QPointF(16, 7));
        break;
    case IconKind::Zoom100: {
        QFont f = p.font();
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        p.drawRoundedRect(QRectF(2, 5, 20, 14), 2, 2);
        p.drawText(QRectF(2, 5, 20, 14), Qt::AlignCenter, QStringLiteral("1:1"));
        break;
    }
    case IconKind::Fit:
        p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
        p.setPen(QPen(accent, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(6, 11), QPointF(6, 8), QPointF(9, 8)}));
        p.drawPolyline(QPolygonF({QPointF(15, 8), QPointF(18, 8), QPointF(18, 11)}));
        p.drawPolyline(QPolygonF({QPointF(18, 13), QPointF(18, 16), QPointF(15, 16)}));
        p.drawPolyline(QPolygonF({QPointF(9, 16), QPointF(6, 16), QPointF(6, 13)}));
        break;
    }
}

QPixmap render(IconKind kind, int side, bool disabled, bool onDark)
{
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(side / 24.0, side / 24.0);
    if (disabled)
        p.setOpacity(0.35);
    paint(p, kind, onDark);
    return pm;
}

} // namespace

QIcon drawnIcon(IconKind kind, bool onDark)
{
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64}) {
        icon.addPixmap(render(kind, side, false, onDark), QIcon::Normal);
        icon.addPixmap(render(kind, side, true, onDark), QIcon::Disabled);
    }
    return icon;
}

} // namespace shell
