#include "page/ui/RowTabs.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace page {

RowTabs::RowTabs(int perRow, QWidget *parent) : QWidget(parent), m_perRow(std::max(1, perRow))
{
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    m_headers = new QVBoxLayout;
    m_headers->setSpacing(2);
    col->addLayout(m_headers);
    m_pages = new QStackedWidget(this);
    m_pages->setFrameShape(QFrame::StyledPanel);
    col->addWidget(m_pages);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, &RowTabs::setCurrentIndex);
}

int RowTabs::addTab(QWidget *page, const QString &caption)
{
    const int i = m_pages->addWidget(page);
    auto *header = new QToolButton(this);
    header->setText(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
    header->setCheckable(true);
    header->setAutoRaise(false);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header->setChecked(i == m_pages->currentIndex());
    // The shown page's header in bold, so it reads as the open tab.
    auto markOpen = [header](bool on) {
        QFont f = header->font();
        f.setBold(on);
        header->setFont(f);
    };
    markOpen(header->isChecked());
    connect(header, &QToolButton::toggled, header, markOpen);
    m_group->addButton(header, i);
    // Each row its own line, so a long caption takes room only from its neighbours.
    if (i % m_perRow == 0) {
        auto *row = new QHBoxLayout;
        row->setSpacing(2);
        m_headers->addLayout(row);
    }
    static_cast<QHBoxLayout *>(m_headers->itemAt(m_headers->count() - 1)->layout())->addWidget(header);
    return i;
}

void RowTabs::clear()
{
    for (QAbstractButton *b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    while (QLayoutItem *row = m_headers->takeAt(0))
        delete row;
    while (QWidget *page = m_pages->widget(0)) {
        m_pages->removeWidget(page);
        delete page;
    }
}

int RowTabs::count() const
{
    return m_pages->count();
}

int RowTabs::currentIndex() const
{
    return m_pages->currentIndex();
}

void RowTabs::setCurrentIndex(int i)
{
    if (i < 0 || i >= count())
        return;
    if (QAbstractButton *b = m_group->button(i))
        b->setChecked(true);
    if (i == m_pages->currentIndex())
        return;
    m_pages->setCurrentIndex(i);
    emit currentChanged(i);
}

QWidget *RowTabs::widget(int i) const
{
    return m_pages->widget(i);
}

QString RowTabs::tabText(int i) const
{
    const QAbstractButton *b = m_group->button(i);
    return b ? b->text().replace(QStringLiteral("&&"), QStringLiteral("&")) : QString();
}

} // namespace page
