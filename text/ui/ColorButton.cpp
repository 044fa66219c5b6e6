#include "text/ui/ColorButton.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace text {

ColorButton::ColorButton(QRgb color, QWidget *parent) : QToolButton(parent), m_color(color | 0xFF000000u)
{
    setIconSize(QSize(22, 14));
    setAutoRaise(false);
    connect(this, &QToolButton::clicked, this, &ColorButton::choose);
    updateSwatch();
}

void ColorButton::setColor(QRgb color)
{
    m_color = color | 0xFF000000u;
    updateSwatch();
}

void ColorButton::choose()
{
    const QColor c = QColorDialog::getColor(QColor::fromRgb(m_color), this, toolTip());
    if (!c.isValid())
        return;
    setColor(c.rgb());
    emit colorChanged(m_color);
}

void ColorButton::updateSwatch()
{
    QPixmap pm(iconSize());
    pm.fill(QColor::fromRgb(m_color));
    QPainter p(&pm);
    p.setPen(QColor(90, 90, 90));
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    p.end();
    setIcon(QIcon(pm));
}

} // namespace text
