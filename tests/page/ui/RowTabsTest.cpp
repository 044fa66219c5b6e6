// The row tabs: headers wrap after their count per row, a header click opens its
// page, captions show as they are, and clearing leaves room for a new set.
#include "page/ui/RowTabs.h"

#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

TEST(RowTabs, HeadersWrapIntoRowsAndOpenTheirPage)
{
    // With two headers to a row, three tabs are the fewest that reach a second row.
    page::RowTabs tabs(2);
    for (const QString &caption : {QStringLiteral("А"), QStringLiteral("Б & В"), QStringLiteral("Г")})
        tabs.addTab(new QLabel(caption), caption);
    tabs.resize(300, 200);
    tabs.show();
    ASSERT_EQ(tabs.count(), 3);
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(tabs.tabText(1), QStringLiteral("Б & В"));
    // The indexes below count on the headers being found in the order their tabs were added.
    const QList<QToolButton *> headers = tabs.findChildren<QToolButton *>();
    ASSERT_EQ(headers.size(), 3);
    EXPECT_EQ(headers[1]->text(), QStringLiteral("Б && В")) << "an '&' is no shortcut";
    EXPECT_EQ(headers[0]->y(), headers[1]->y());
    EXPECT_GT(headers[2]->y(), headers[0]->y()) << "the third header opens a second row";

    int changed = 0;
    QObject::connect(&tabs, &page::RowTabs::currentChanged, [&changed] { ++changed; });
    headers[2]->click();
    EXPECT_EQ(tabs.currentIndex(), 2);
    EXPECT_TRUE(headers[2]->isChecked());
    EXPECT_FALSE(headers[0]->isChecked());
    EXPECT_TRUE(tabs.widget(2)->isVisible());
    // Choosing the open page again, or an index past the three pages, must emit nothing, so the
    // click stays the only change counted.
    tabs.setCurrentIndex(2);
    tabs.setCurrentIndex(7);
    EXPECT_EQ(changed, 1);

    // QPointer turns null when the widget is destroyed. No event loop runs before the check, so
    // clear() has to delete the pages itself and not through deleteLater().
    QPointer<QWidget> page = tabs.widget(0);
    tabs.clear();
    EXPECT_EQ(tabs.count(), 0);
    EXPECT_EQ(tabs.currentIndex(), -1);
    EXPECT_TRUE(page.isNull()) << "the pages are deleted";
    EXPECT_TRUE(tabs.findChildren<QToolButton *>().isEmpty());
    // The current index is -1 here, so this tab has to become current as the very first one did.
    tabs.addTab(new QLabel, QStringLiteral("Д"));
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(tabs.tabText(0), QStringLiteral("Д"));
    EXPECT_TRUE(tabs.findChildren<QToolButton *>()[0]->isChecked());
}

} // namespace
