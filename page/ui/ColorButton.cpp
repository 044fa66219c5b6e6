/*
 * Wraps a tool or push button in a widget and shows the current colour as its icon. Changes of
 * colour, swatch or name tip end in updateSwatch, which redraws the icon from the stored state. A
 * click runs choose, the one place that emits colorChanged.
 */
#include "page/ui/ColorButton.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

namespace page {

ColorButton::ColorButton(QRgb color, QWidget *parent) : ColorButton(color, Look::Tool, parent) {}

ColorButton::ColorButton(QRgb color, Look look, QWidget *parent) : QWidget(parent), m_color(color | 0xFF000000u)
{
    if (look == Look::Tool) {
        auto *tool = new QToolButton(this);
        tool->setAutoRaise(false);
        m_button = tool;
    } else {
        m_button = new QPushButton(this);
    }
    // This widget only carries the button: it takes the button's rules in layouts and hands it the focus.
    setSizePolicy(m_button->sizePolicy());
    setFocusPolicy(m_button->focusPolicy());
    setFocusProxy(m_button);
    // The icon size must be set before updateSwatch, which takes the pixmap's size from it.
    m_button->setIconSize(QSize(22, 14));
    connect(m_button, &QAbstractButton::clicked, this, &ColorButton::choose);
    updateSwatch();
}

void ColorButton::setColor(QRgb color)
{
    // Alpha is forced to opaque: 0x00336699 is stored as 0xFF336699.
    m_color = color | 0xFF000000u;
    updateSwatch();
}

void ColorButton::setSwatch(const QSize &size, const QColor &frame)
{
    m_frame = frame;
    m_button->setIconSize(size);
    updateSwatch();
}

void ColorButton::setCaption(const QString &caption)
{
    m_button->setText(caption);
    if (auto *tool = qobject_cast<QToolButton *>(m_button))
        tool->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    updateGeometry();
}

void ColorButton::setNameTip(bool on)
{
    m_nameTip = on;
    updateSwatch();
}

QSize ColorButton::sizeHint() const
{
    return m_button->sizeHint();
}

QSize ColorButton::minimumSizeHint() const
{
    return m_button->minimumSizeHint();
}

void ColorButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout holds the button, so it is fitted to the widget here on each resize.
    m_button->setGeometry(rect());
}

void ColorButton::choose()
{
    const QColor c = QColorDialog::getColor(QColor::fromRgb(m_color), window(), m_dialogTitle);
    // A cancelled dialog returns an invalid colour; the old one stays and nothing is emitted.
    if (!c.isValid())
        return;
    setColor(c.rgb());
    emit colorChanged(m_color);
}

void ColorButton::updateSwatch()
{
    QPixmap pm(m_button->iconSize());
    pm.fill(QColor::fromRgb(m_color));
    if (m_frame.isValid()) {
        QPainter p(&pm);
        p.setPen(m_frame);
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so 22 × 14
        // is drawn as 21 × 13 to keep the right and bottom edges inside the pixmap.
        p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    }
    m_button->setIcon(QIcon(pm));
    if (m_nameTip)
        setToolTip(QColor::fromRgb(m_color).name());
    updateGeometry();
}

} // namespace page
