// kadrion-cli calendar: the page, the layout file and the date error.
#include "tests/support/TestImages.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct CliResult {
    int code = -1;
    QString err;
};

CliResult runCli(const QStringList &args)
{
    QProcess p;
    p.start(testsupport::binDir() + QStringLiteral("/kadrion-cli"), QStringList{QStringLiteral("calendar")} + args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

bool haveCli()
{
    return QFile::exists(testsupport::binDir() + QStringLiteral("/kadrion-cli"));
}

QJsonArray rect(int l, int t, int r, int b)
{
    return {l, t, r, b};
}

} // namespace

TEST(CalendarCli, YearPageAndLayoutFile)
{
    if (!haveCli())
        GTEST_SKIP() << "kadrion-cli is not built";
    const QString dir = testsupport::scratchDir(QStringLiteral("calendar-cli"));
    const QString png = dir + QStringLiteral("/page.png"), json = dir + QStringLiteral("/page.json");
    const CliResult r = runCli({"--kind", "year", "--year", "2009", "--style", "0", "--width", "900", "--height", "1200",
                          "--title", "Календарь", "--out", png, "--layout", json});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QImage page(png);
    EXPECT_EQ(page.size(), QSize(900, 1200));
    QFile f(json);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    EXPECT_EQ(o["PageRect"].toArray(), rect(0, 0, 900, 1200));
    EXPECT_EQ(o["InnerRect"].toArray(), rect(16, 16, 884, 1184));
    EXPECT_EQ(o["GridRect"].toArray(), rect(16, 601, 884, 1184));
    EXPECT_EQ(o["PhotoRect"].toArray(), rect(16, 157, 884, 583));
    EXPECT_EQ(o["Head"].toObject()["Rect"].toArray(), rect(16, 16, 884, 139));
    EXPECT_EQ(o["Head"].toObject()["FontSize"].toInt(), 57);
    EXPECT_GT(o["DayFontSize"].toInt(), 6);
    const QJsonArray months = o["Months"].toArray();
    ASSERT_EQ(months.size(), 12);
    const QJsonObject jan = months[0].toObject();
    EXPECT_EQ(jan["WeekdayPos"].toArray().size(), 7);
    const QJsonArray days = jan["Days"].toArray();
    ASSERT_EQ(days.size(), 31);
    EXPECT_EQ(days[0].toObject()["WeekDay"].toInt(), 4);
    EXPECT_TRUE(days[0].toObject()["IsDayOff"].toBool());
    EXPECT_FALSE(days[4].toObject()["IsDayOff"].toBool());
    EXPECT_EQ(days[0].toObject()["CellRect"].toArray().size(), 4);
    const QJsonArray layers = o["Layers"].toArray();
    ASSERT_EQ(layers.size(), 15);
    EXPECT_EQ(layers[0].toObject()["Tag"].toInt(), 57);
    EXPECT_EQ(layers[0].toObject()["Location"].toArray()[1].toDouble(), 601 - 0.01 * 583);
}

TEST(CalendarCli, MonthPageWithTheStyleOption)
{
    if (!haveCli())
        GTEST_SKIP() << "kadrion-cli is not built";
    const QString dir = testsupport::scratchDir(QStringLiteral("calendar-cli-month"));
    const QString json = dir + QStringLiteral("/m.json");
    const CliResult r = runCli({"--kind", "month", "--year", "2027", "--month", "3", "--style", "9", "--width", "900",
                          "--height", "1200", "--vertical-weekdays", "--out", dir + "/m.png", "--layout", json});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QFile f(json);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    EXPECT_EQ(o["GridRect"].toArray(), rect(16, 300, 884, 1184));
    ASSERT_EQ(o["Months"].toArray().size(), 1);
    const QJsonArray m = o["Months"].toArray()[0].toObject()["Rect"].toArray();
    EXPECT_EQ(m[2].toInt() - m[0].toInt(), 840);
}

TEST(CalendarCli, BadInputFailsWithAMessageAndNoFile)
{
    if (!haveCli())
        GTEST_SKIP() << "kadrion-cli is not built";
    const QString dir = testsupport::scratchDir(QStringLiteral("calendar-cli-bad"));
    const QString png = dir + QStringLiteral("/x.png");
    const QStringList base{"--width", "300", "--height", "300", "--out", png};
    const QList<QStringList> cases{
        QStringList{"--kind", "year", "--year", "-1", "--style", "0"},
        QStringList{"--kind", "year", "--year", "10000", "--style", "0"},
        QStringList{"--kind", "year", "--year", "2027", "--style", "9"},
        QStringList{"--kind", "month", "--year", "2027", "--style", "9"}, // no --month
        QStringList{"--kind", "day", "--year", "2027", "--style", "0"},
        QStringList{"--kind", "year", "--year", "x", "--style", "0"},
    };
    for (const QStringList &c : cases) {
        const CliResult r = runCli(c + base);
        EXPECT_NE(r.code, 0) << c.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty()) << c.join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(png)) << c.join(' ').toStdString();
    }
    const CliResult dateError = runCli(cases[0] + base);
    EXPECT_EQ(dateError.code, 1);
    EXPECT_TRUE(dateError.err.contains(QStringLiteral("-1"))) << dateError.err.toStdString();
}
