// kadrion-cli calendar: the page, the layout file and the date error.
#include "platform/codec/PictureIO.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestImages.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using CliResult = testsupport::ProgramRun;

CliResult runCli(const QStringList &args)
{
    return testsupport::runProgram(QStringLiteral("kadrion-cli"), QStringList{QStringLiteral("calendar")} + args,
                                   60000);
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
    const CliResult r = runCli({"--kind", "year", "--year", "2009", "--style", "0", "--width", "900", "--height",
                                "1200", "--title", "Календарь", "--holidays", "table", "--out", png, "--layout", json});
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

namespace {

CliResult runCommand(const QString &command, const QStringList &args)
{
    return testsupport::runProgram(QStringLiteral("kadrion-cli"), QStringList{command} + args);
}

QJsonObject readJson(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
}

void writeText(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

TEST(CalendarCli, WeekNumbersPersonalDatesAndOfficialDays)
{
    if (!haveCli())
        GTEST_SKIP() << "kadrion-cli is not built";
    const QString dir = testsupport::scratchDir(QStringLiteral("calendar-cli-extras"));
    const QString ics = dir + QStringLiteral("/family.ics");
    writeText(ics, "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:19900503\r\nRRULE:FREQ=YEARLY\r\n"
                   "SUMMARY:Аня\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    const QStringList base{"--kind",  "month", "--year",  "2025", "--month",  "11",
                           "--style", "9",     "--width", "600",  "--height", "800"};
    const QString json = dir + QStringLiteral("/m.json");
    const CliResult plain =
        runCli(base + QStringList{"--holidays", "table", "--out", dir + "/plain.png", "--layout", json});
    ASSERT_EQ(plain.code, 0) << plain.err.toStdString();
    const QJsonObject p = readJson(json);
    const QJsonObject pm = p["Months"].toArray()[0].toObject();
    EXPECT_FALSE(pm.contains("WeekNumbers"));
    EXPECT_TRUE(pm["Days"].toArray()[0].toObject()["IsDayOff"].toBool()); // Saturday 1 November

    const CliResult extras = runCli(base
                                    + QStringList{"--week-numbers", "--events", ics, "--events-color", "#00A000",
                                                  "--official-days", testsupport::binDir() + "/OfficialDays.txt",
                                                  "--out", dir + "/extras.png", "--layout", json});
    ASSERT_EQ(extras.code, 0) << extras.err.toStdString();
    const QJsonObject e = readJson(json);
    const QJsonObject em = e["Months"].toArray()[0].toObject();
    EXPECT_EQ(em["WeekNumbers"].toArray(), (QJsonArray{44, 45, 46, 47, 48}));
    const QJsonArray days = em["Days"].toArray();
    EXPECT_FALSE(days[0].toObject()["IsDayOff"].toBool()); // worked Saturday in 2025
    EXPECT_TRUE(days[2].toObject()["IsDayOff"].toBool());  // Monday 3 November
    for (int i = 0; i < days.size(); ++i)
        EXPECT_EQ(days[i].toObject().contains("Events"), false) << i; // the birthday is in May

    const QStringList may{"--kind", "month",          "--year",   "2031",     "--month", "5",        "--style",
                          "9",      "--width",        "600",      "--height", "800",     "--events", ics,
                          "--out",  dir + "/may.png", "--layout", json};
    ASSERT_EQ(runCli(may).code, 0);
    const QJsonArray mayDays = readJson(json)["Months"].toArray()[0].toObject()["Days"].toArray();
    EXPECT_EQ(mayDays[2].toObject()["Events"].toArray(), QJsonArray{QStringLiteral("Аня")});

    // Bad input: a message naming the file and the line, and no page.
    const QString bad = dir + QStringLiteral("/bad.txt");
    writeText(bad, "15.03 Мама\n31.04 Нет такого дня\n");
    const QString png = dir + QStringLiteral("/none.png");
    const CliResult b = runCli(base + QStringList{"--events", bad, "--out", png});
    EXPECT_EQ(b.code, 1);
    EXPECT_TRUE(b.err.contains(bad) && b.err.contains(QStringLiteral("строка 2"))) << b.err.toStdString();
    EXPECT_FALSE(QFile::exists(png));
    const CliResult yearWeeks = runCli({"--kind", "year", "--year", "2027", "--style", "0", "--width", "600",
                                        "--height", "800", "--week-numbers", "--out", png});
    EXPECT_EQ(yearWeeks.code, 2);
    EXPECT_FALSE(QFile::exists(png));
}

TEST(CalendarCli, DaysOffByLawAndTheShippedOfficialDays)
{
    if (!haveCli())
        GTEST_SKIP() << "kadrion-cli is not built";
    const QString dir = testsupport::scratchDir(QStringLiteral("calendar-cli-law"));
    const QString json = dir + QStringLiteral("/y.json");
    const auto yearPage = [&](int year, const QStringList &extra) {
        return runCli(QStringList{"--kind", "year", "--year", QString::number(year), "--style", "0", "--width", "600",
                                  "--height", "800", "--out", dir + "/y.png", "--layout", json}
                      + extra);
    };
    // Day off of each day of the layout file, by date.
    const auto daysOff = [&json](int year) {
        QFile f(json);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QJsonArray months = QJsonDocument::fromJson(f.readAll()).object()["Months"].toArray();
        QHash<QDate, bool> off;
        for (int m = 0; m < months.size(); ++m)
            for (const QJsonValue &d : months[m].toObject()["Days"].toArray())
                off.insert(QDate(year, m + 1, d.toObject()["Day"].toInt()), d.toObject()["IsDayOff"].toBool());
        return off;
    };

    const CliResult law = yearPage(2027, {});
    ASSERT_EQ(law.code, 0) << law.err.toStdString();
    const QString notice =
        QStringLiteral("Переносы выходных на 2027 год не заданы: показаны праздники по Трудовому кодексу");
    EXPECT_EQ(law.err.count(notice), 1) << law.err.toStdString();
    QHash<QDate, bool> off = daysOff(2027);
    for (int d = 1; d <= 8; ++d)
        EXPECT_TRUE(off.value(QDate(2027, 1, d))) << d;
    EXPECT_TRUE(off.value(QDate(2027, 5, 3)));
    EXPECT_TRUE(off.value(QDate(2027, 5, 10)));
    EXPECT_TRUE(off.value(QDate(2027, 6, 14)));
    EXPECT_FALSE(off.value(QDate(2027, 5, 11), true));

    // The old table: no notice, and the January and moved days are working days again.
    const CliResult table = yearPage(2027, {"--holidays", "table"});
    ASSERT_EQ(table.code, 0) << table.err.toStdString();
    EXPECT_FALSE(table.err.contains(notice));
    off = daysOff(2027);
    EXPECT_FALSE(off.value(QDate(2027, 1, 4), true));
    EXPECT_FALSE(off.value(QDate(2027, 5, 3), true));
    EXPECT_TRUE(off.value(QDate(2027, 1, 7)));

    // The years the shipped file lists: its working days with no option, and no notice.
    for (const auto &[year, expected] : {std::pair{2024, 248}, std::pair{2025, 247}, std::pair{2026, 247}}) {
        const CliResult r = yearPage(year, {});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("Переносы"))) << r.err.toStdString();
        const QHash<QDate, bool> days = daysOff(year);
        EXPECT_EQ(days.size(), QDate(year, 1, 1).daysInYear());
        EXPECT_EQ(std::count(days.cbegin(), days.cend(), false), expected) << year;
    }

    const CliResult bad = yearPage(2027, {"--holidays", "decree"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("--holidays must be"))) << bad.err.toStdString();
}

TEST(CalendarCli, SetOfTwelvePagesAsOnePdf)
{
    if (!haveCli())
        GTEST_SKIP() << "kadrion-cli is not built";
    const QString dir = testsupport::scratchDir(QStringLiteral("calendar-cli-set"));
    const QString photo = dir + QStringLiteral("/photo.jpg");
    ASSERT_TRUE(platform::writePicture(testsupport::samplePhoto(800, 600), photo).isEmpty());
    const QString pdf = dir + QStringLiteral("/set.pdf");
    const QStringList page{"--year", "2027",         "--style",       "8", "--width", "1181", "--height",
                           "1772",   "--title-year", "--week-numbers"};
    const CliResult r =
        runCommand("calendar-set",
                   page + QStringList{"--photo", photo, "--out", pdf, "--pictures", dir, "--pictures-format", "jpg"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.err.count(QStringLiteral("Переносы выходных на 2027 год не заданы")), 1) << "once for the twelve pages";
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_EQ(QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))), 12);
    const QImage dec(dir + QStringLiteral("/2027-12.jpg"));
    EXPECT_EQ(dec.size(), QSize(1181, 1772));

    // A style with a photo area needs a photo; a folder needs twelve.
    const CliResult noPhoto = runCommand("calendar-set", page + QStringList{"--out", dir + "/x.pdf"});
    EXPECT_EQ(noPhoto.code, 2);
    const QString few = dir + QStringLiteral("/few");
    QDir().mkpath(few);
    QFile::copy(photo, few + QStringLiteral("/1.jpg"));
    QFile::copy(photo, few + QStringLiteral("/2.jpg"));
    const CliResult fewPhotos =
        runCommand("calendar-set", page + QStringList{"--photos", few, "--out", dir + "/x.pdf"});
    EXPECT_EQ(fewPhotos.code, 1);
    EXPECT_TRUE(fewPhotos.err.contains(QStringLiteral("12"))) << fewPhotos.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/x.pdf")));
}
