#include "editing/ui/ControlRows.h"

#include "editing/ui/RowTabs.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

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
        row->addWidget(new QLabel(left, parent));
        row->addWidget(slider, 1);
        row->addWidget(new QLabel(right, parent));
        layout->addLayout(row);
    }
    return slider;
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
