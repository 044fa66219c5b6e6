#include "editing/ui/ControlRows.h"

#include "page/ui/RowTabs.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace editing {

QPushButton *addButton(QBoxLayout *layout, const char *objectName, const QString &caption)
{
    auto *b = new QPushButton(caption, layout->parentWidget());
    b->setObjectName(QString::fromUtf8(objectName));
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

QVBoxLayout *addTabPage(page::RowTabs *tabs, const QString &caption)
{
    auto *w = new QWidget(tabs);
    auto *l = new QVBoxLayout(w);
    tabs->addTab(w, caption);
    return l;
}

} // namespace editing
