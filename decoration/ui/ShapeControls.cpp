#include "decoration/ui/ShapeControls.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>

namespace decoration {

ColorButton::ColorButton(const QColor &color, QWidget *parent) : QPushButton(parent), m_color(color)
{
    setMinimumHeight(26);
    setIconSize(QSize(72, 16));
    updateSwatch();
    connect(this, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(m_color, window(), text());
        if (chosen.isValid())
            setColor(chosen);
    });
}

void ColorButton::setColor(const QColor &color)
{
    if (!color.isValid() || color == m_color)
        return;
    m_color = color;
    updateSwatch();
    emit colorChanged(m_color);
}

void ColorButton::updateSwatch()
{
    QPixmap swatch(iconSize());
    swatch.fill(m_color);
    QPainter painter(&swatch);
    painter.setPen(QColor(90, 90, 90));
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    setIcon(QIcon(swatch));
    setToolTip(m_color.name());
}

QSlider *addSliderRow(QVBoxLayout *column, QWidget *owner, const QString &objectName, const QString &caption,
                      int minimum, int maximum, int value)
{
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(caption, owner);
    label->setMinimumWidth(70);
    auto *slider = new QSlider(Qt::Horizontal, owner);
    slider->setObjectName(objectName);
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    slider->setPageStep(std::max(1, (maximum - minimum) / 10));
    auto *shown = new QLabel(QString::number(value), owner);
    shown->setMinimumWidth(28);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QObject::connect(slider, &QSlider::valueChanged, shown, [shown](int v) { shown->setText(QString::number(v)); });
    label->setBuddy(slider);
    row->addWidget(label);
    row->addWidget(slider, 1);
    row->addWidget(shown);
    column->addLayout(row);
    return slider;
}

std::vector<QPushButton *> addButtonRow(QVBoxLayout *column, QWidget *owner, const std::vector<ButtonSpec> &buttons)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    std::vector<QPushButton *> made;
    for (const ButtonSpec &b : buttons) {
        auto *button = new QPushButton(b.caption, owner);
        button->setObjectName(b.objectName);
        button->setMinimumHeight(28);
        row->addWidget(button, 1);
        made.push_back(button);
    }
    column->addLayout(row);
    return made;
}

} // namespace decoration
