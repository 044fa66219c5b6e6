#include "page/ui/SliderRow.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace page {

SliderRow::SliderRow(const ControlRange &range, const QString &caption, Caption place, QWidget *parent)
    : QWidget(parent)
{
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QString::fromUtf8(range.name));
    m_slider->setRange(range.min, range.max);
    m_slider->setValue(range.start);
    m_slider->setPageStep(std::max(1, (range.max - range.min) / 10));
    m_value = new QLabel(QString::number(range.start), this);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(m_slider, &QSlider::valueChanged, m_value, qOverload<int>(&QLabel::setNum));
    if (place == Caption::Above) {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        auto *head = new QHBoxLayout;
        head->addWidget(new QLabel(caption, this), 1);
        m_value->setMinimumWidth(m_value->fontMetrics().horizontalAdvance(QStringLiteral("-000")));
        head->addWidget(m_value);
        column->addLayout(head);
        m_bar = new QHBoxLayout;
        column->addLayout(m_bar);
        m_bar->addWidget(m_slider, 1);
    } else {
        m_bar = new QHBoxLayout(this);
        m_bar->setContentsMargins(0, 0, 0, 0);
        if (!caption.isEmpty()) {
            auto *label = new QLabel(caption, this);
            label->setMinimumWidth(70);
            label->setBuddy(m_slider);
            m_bar->addWidget(label);
        }
        m_value->setMinimumWidth(28);
        m_bar->addWidget(m_slider, 1);
        m_bar->addWidget(m_value);
    }
}

SliderRow *SliderRow::add(QBoxLayout *layout, const ControlRange &range, const QString &caption, Caption place)
{
    auto *row = new SliderRow(range, caption, place, layout->parentWidget());
    layout->addWidget(row);
    return row;
}

void SliderRow::setEnds(const QString &left, const QString &right)
{
    if (!m_left) {
        m_left = new QLabel(this);
        m_left->setObjectName(m_slider->objectName() + QStringLiteral("Left"));
        m_right = new QLabel(this);
        m_right->setObjectName(m_slider->objectName() + QStringLiteral("Right"));
        const int at = m_bar->indexOf(m_slider);
        m_bar->insertWidget(at + 1, m_right);
        m_bar->insertWidget(at, m_left);
    }
    m_left->setText(left);
    m_right->setText(right);
}

void SliderRow::alignEnds(const QList<SliderRow *> &rows)
{
    // One width per side, the widest caption's, so the sliders start and end level.
    int left = 0;
    int right = 0;
    for (const SliderRow *r : rows) {
        if (r->m_left) {
            left = std::max(left, r->m_left->sizeHint().width());
            right = std::max(right, r->m_right->sizeHint().width());
        }
    }
    for (SliderRow *r : rows) {
        if (r->m_left) {
            r->m_left->setFixedWidth(left);
            r->m_right->setFixedWidth(right);
        }
    }
}

} // namespace page
