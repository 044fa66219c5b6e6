#include "editing/ui/ControlRows.h"

#include "editing/ui/RowTabs.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <algorithm>

namespace editing {

QSlider *addSlider(QBoxLayout *layout, const ControlRange &range, const QString &caption, const QString &left,
                   const QString &right)
{
    auto *parent = layout->parentWidget();
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(caption, parent), 1);
    auto *value = new QLabel(QString::number(range.start), parent);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("-000")));
    head->addWidget(value);
    layout->addLayout(head);

    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QString::fromUtf8(range.name));
    slider->setRange(range.min, range.max);
    slider->setValue(range.start);
    slider->setPageStep(std::max(1, (range.max - range.min) / 10));
    QObject::connect(slider, &QSlider::valueChanged, value, [value](int v) { value->setNum(v); });
    if (left.isEmpty() && right.isEmpty()) {
        layout->addWidget(slider);
    } else {
        auto *row = new QHBoxLayout;
        auto *leftLabel = new QLabel(left, parent);
        leftLabel->setObjectName(slider->objectName() + QStringLiteral("Left"));
        auto *rightLabel = new QLabel(right, parent);
        rightLabel->setObjectName(slider->objectName() + QStringLiteral("Right"));
        row->addWidget(leftLabel);
        row->addWidget(slider, 1);
        row->addWidget(rightLabel);
        layout->addLayout(row);
    }
    return slider;
}

void alignSliderEnds(const QList<QSlider *> &sliders)
{
    // One width per side, the widest caption's, so the sliders start and end level.
    for (const QString &side : {QStringLiteral("Left"), QStringLiteral("Right")}) {
        QList<QLabel *> labels;
        int width = 0;
        for (QSlider *s : sliders) {
            if (auto *l = s->parentWidget()->findChild<QLabel *>(s->objectName() + side)) {
                labels << l;
                width = std::max(width, l->sizeHint().width());
            }
        }
        for (QLabel *l : labels)
            l->setFixedWidth(width);
    }
}

QPushButton *addButton(QBoxLayout *layout, const char *objectName, const QString &caption, bool bold)
{
    auto *b = new QPushButton(caption, layout->parentWidget());
    b->setObjectName(QString::fromUtf8(objectName));
    if (bold) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    layout->addWidget(b);
    return b;
}

QCheckBox *addCheck(QBoxLayout *layout, const char *objectName, const QString &caption, bool checked)
{
    auto *c = new QCheckBox(caption, layout->parentWidget());
    c->setObjectName(QString::fromUtf8(objectName));
    c->setChecked(checked);
    layout->addWidget(c);
    return c;
}

QLabel *addPanel(QBoxLayout *layout, const char *objectName, const QString &text)
{
    auto *l = new QLabel(text, layout->parentWidget());
    l->setObjectName(QString::fromUtf8(objectName));
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(l);
    return l;
}

QHBoxLayout *addButtonRow(QBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    row->addStretch();
    return row;
}

QVBoxLayout *addTabPage(RowTabs *tabs, const QString &caption)
{
    auto *w = new QWidget(tabs);
    auto *l = new QVBoxLayout(w);
    tabs->addTab(w, caption);
    return l;
}

} // namespace editing
