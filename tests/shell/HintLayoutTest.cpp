// The hint panel's width and the wrapping of a hint into at most two lines.
#include "shell/HintLayout.h"

#include <QFont>
#include <gtest/gtest.h>

using namespace shell;

TEST(HintLayout, PanelKeepsItsWidthAndTakesTheRest)
{
    struct Case {
        int bar, others, expected;
    };
    const Case cases[] = {
        {994, 280, 714}, // the designed window: the rest beside size and zoom
        {1600, 280, 1320},
        {900, 280, 620}, // narrower: never below its 620 pixels
        {0, 0, 620},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hintPanelWidth(c.bar, c.others), c.expected) << c.bar;
}

TEST(HintLayout, WrapsAtSpacesIntoTwoLinesAtMost)
{
    const QFontMetrics fm{QFont()};
    const QString words = QStringLiteral("Выберите рамку и нажмите \"Просмотр\". Для применения нажмите \"Применить\"");
    const int whole = fm.horizontalAdvance(words);
    struct Case {
        const char *name;
        QString text;
        int width;
        int lines;
        bool whole; // the lines together give the text back
    };
    const Case cases[] = {
        {"fits", words, whole, 1, true},
        {"two lines", words, whole * 2 / 3, 2, true},
        {"longer than two lines", words, whole / 3, 2, false},
        {"one word wider than the panel", QStringLiteral("Просмотр"), fm.horizontalAdvance(QStringLiteral("Про")), 1,
         false},
        {"empty", QString(), 100, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = hintLines(c.text, fm, c.width);
        ASSERT_EQ(lines.size(), c.lines);
        for (const QString &line : lines)
            EXPECT_LE(fm.horizontalAdvance(line), c.width) << line.toStdString();
        EXPECT_EQ(lines.join(QLatin1Char(' ')) == c.text, c.whole);
        if (!c.whole)
            EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))) << lines.last().toStdString();
    }
}
