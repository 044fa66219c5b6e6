#pragma once
// A page control whose tab headers are laid out in rows, so that every tab of
// a narrow side panel stays visible without scrolling: a grid of exclusive
// header buttons over a stack of pages. It only switches pages; what a page
// does on a switch is the owner's, through currentChanged.
#include <QWidget>

class QButtonGroup;
class QVBoxLayout;
class QStackedWidget;

namespace page {

class RowTabs : public QWidget {
    Q_OBJECT
public:
    // `perRow` headers in each row.
    explicit RowTabs(int perRow, QWidget *parent = nullptr);

    // Adds a page with its header, the caption shown as it is (an '&' is no
    // shortcut); returns its index.
    int addTab(QWidget *page, const QString &caption);
    // Removes and deletes every page and header.
    void clear();
    int count() const;
    int currentIndex() const;
    // Shows page i (ignored out of range) and emits currentChanged when it changes.
    void setCurrentIndex(int i);
    QWidget *widget(int i) const;
    QString tabText(int i) const;

signals:
    void currentChanged(int index);

private:
    int m_perRow;
    QVBoxLayout *m_headers = nullptr;
    QButtonGroup *m_group = nullptr;
    QStackedWidget *m_pages = nullptr;
};

} // namespace page
