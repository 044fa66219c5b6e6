#include "page/ui/ColorButton.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace page {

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

void ColorButton::setSwatch(const QSize &size, const QColor &frame)
{
    m_frame = frame;
    setIconSize(size);
    updateSwatch();
}

void ColorButton::setCaption(const QString &caption)
{
    setText(caption);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

void ColorButton::setNameTip(bool on)
{
    m_nameTip = on;
    updateSwatch();
}

void ColorButton::choose()
{
    const QColor c = QColorDialog::getColor(QColor::fromRgb(m_color), window(), m_dialogTitle);
    if (!c.isValid())
        return;
    setColor(c.rgb());
    emit colorChanged(m_color);
}

void ColorButton::updateSwatch()
{
    QPixmap pm(iconSize());
    pm.fill(QColor::fromRgb(m_color));
    if (m_frame.isValid()) {
        QPainter p(&pm);
        p.setPen(m_frame);
        p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    }
    setIcon(QIcon(pm));
    if (m_nameTip)
        setToolTip(QColor::fromRgb(m_color).name());
}

} // namespace page
