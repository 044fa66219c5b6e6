#include "shell/Settings.h"
#include "platform/files/FileNames.h"
#include "platform/view/ViewGeometry.h"
#include "shell/SaveTypes.h"
#include "shell/Skins.h"
#include "shell/Zoom.h"
#include "tests/support/TestImages.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace shell;

namespace {

platform::IniFile iniFrom(const char *text)
{
    platform::IniFile ini;
    ini.loadFromText(QByteArray(text));
    return ini;
}

} // namespace

TEST(StartupSettings, MissingFileGivesDesignedDefaults)
{
    const StartupSettings s = readStartupSettings(platform::IniFile());
    EXPECT_EQ(s.window, StartWindow::Designed);
    EXPECT_EQ(s.size, QSize(994, 771));
    EXPECT_FALSE(s.color.has_value());
    EXPECT_FALSE(s.panelLeft);
    EXPECT_TRUE(s.saveProp);
    EXPECT_FALSE(s.skinsOn.has_value());
}

TEST(UndoBudget, ReadFromConfIni)
{
    constexpr qint64 kMiB = qint64(1) << 20;
    constexpr qint64 kBig = qint64(64) << 30; // a machine where 1 GiB is under a quarter
    const struct {
        const char *text;
        qint64 memory;
        qint64 budget;
    } cases[] = {
        {"", kBig, kDefaultUndoBudget},
        {"", qint64(2) << 30, 512 * kMiB}, // a quarter of memory when that is less
        {"", 0, kDefaultUndoBudget},       // memory unknown
        {"[Base]\nUndoMemoryMB=0\n", kBig, 0},
        {"[Base]\nUndoMemoryMB=300\n", kBig, 300 * kMiB},
        {"[Base]\nUndoMemoryMB=4096\n", qint64(2) << 30, 4096 * kMiB}, // as written, over the default
        {"[Base]\nUndoMemoryMB=-5\n", kBig, kDefaultUndoBudget},
        {"[Base]\nUndoMemoryMB=много\n", kBig, kDefaultUndoBudget},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.memory));
        EXPECT_EQ(readUndoBudget(iniFrom(c.text), c.memory), c.budget);
    }
    EXPECT_GT(physicalMemoryBytes(), 0);
}

TEST(StartupSettings, ValuesAreComparedExactly)
{
    struct Case {
        const char *text;
        StartWindow window;
        bool panelLeft;
        bool saveProp;
        std::optional<bool> skins;
    };
    const Case cases[] = {
        {"[Base]\nWindow=Max\nPanel=Left\nSaveProp=No\nSkinable=Yes\n", StartWindow::Maximized, true, false, true},
        {"[Base]\nWindow=max\nPanel=left\nSaveProp=yes\nSkinable=No\n", StartWindow::Designed, false, true, false},
        {"[Base]\nWindow=MAX\nPanel=LEFT\nSaveProp=NO\nSkinable=yes\n", StartWindow::Designed, false, true,
         std::nullopt},
        {"[Base]\nWindow=Custom\nLeft=10\nTop=20\nWidth=800\nHeight=600\nPanel=Right\n", StartWindow::Custom, false,
         true, std::nullopt},
        // A broken size key falls back to the designed window.
        {"[Base]\nWindow=Custom\nLeft=10\nTop=x\nWidth=800\nHeight=600\n", StartWindow::Designed, false, true,
         std::nullopt},
        {"[Base]\nWindow=Custom\nLeft=10\nTop=20\nWidth=0\nHeight=600\n", StartWindow::Designed, false, true,
         std::nullopt},
    };
    for (const Case &c : cases) {
        const StartupSettings s = readStartupSettings(iniFrom(c.text));
        EXPECT_EQ(s.window, c.window) << c.text;
        EXPECT_EQ(s.panelLeft, c.panelLeft) << c.text;
        EXPECT_EQ(s.saveProp, c.saveProp) << c.text;
        EXPECT_EQ(s.skinsOn, c.skins) << c.text;
    }
    const StartupSettings custom = readStartupSettings(iniFrom(cases[3].text));
    EXPECT_EQ(custom.position, QPoint(10, 20));
    EXPECT_EQ(custom.size, QSize(800, 600));
}

TEST(StartupSettings, ColourAndSkin)
{
    const StartupSettings s = readStartupSettings(iniFrom("[Base]\nColor=$00FF0000\nSkin=Графит\n"));
    ASSERT_TRUE(s.color.has_value());
    EXPECT_EQ(*s.color, 0x00FF0000); // blue in the system form
    EXPECT_EQ(s.skin, QStringLiteral("Графит"));
    EXPECT_FALSE(readStartupSettings(iniFrom("[Base]\nColor=nonsense\n")).color.has_value());
}

TEST(CloseSettings, KeyOrderFromScratch)
{
    platform::IniFile ini;
    CloseSettings s;
    s.position = QPoint(5, 6);
    s.size = QSize(700, 500);
    s.color = 0x00FFFFFF;
    s.skin = QStringLiteral("Светлый");
    s.saveProp = false;
    s.skinsOn = true;
    writeCloseSettings(ini, s);
    EXPECT_EQ(ini.keys(kBaseSection), (QStringList{"Window", "Left", "Top", "Width", "Height", "Color", "Skin", "Panel",
                                                   "SaveProp", "Skinable"}));
    EXPECT_EQ(ini.readString(kBaseSection, "Window"), "Custom");
    EXPECT_EQ(ini.readString(kBaseSection, "Width"), "700");
    EXPECT_EQ(ini.readString(kBaseSection, "Color"), "clWhite");
    EXPECT_EQ(ini.readString(kBaseSection, "Panel"), "Right");
    EXPECT_EQ(ini.readString(kBaseSection, "SaveProp"), "No");
    EXPECT_EQ(ini.readString(kBaseSection, "Skinable"), "Yes");

    // Round trip through the reader.
    const StartupSettings back = readStartupSettings(ini);
    EXPECT_EQ(back.window, StartWindow::Custom);
    EXPECT_EQ(back.position, QPoint(5, 6));
    EXPECT_EQ(back.size, QSize(700, 500));
    EXPECT_EQ(back.skin, s.skin);
}

TEST(CloseSettings, ExistingKeysKeepTheirPlace)
{
    platform::IniFile ini = iniFrom("[Base]\nSkinable=No\nColor=clRed\n");
    writeCloseSettings(ini, CloseSettings{});
    const QStringList keys = ini.keys(kBaseSection);
    EXPECT_EQ(keys.mid(0, 2), (QStringList{"Skinable", "Color"}));
}

TEST(CloseSettings, MaximisedAndMinimisedLeaveTheSizeKeys)
{
    const char *before = "[Base]\nWindow=Custom\nLeft=1\nTop=2\nWidth=300\nHeight=200\n";
    platform::IniFile maxed = iniFrom(before);
    CloseSettings s;
    s.state = WindowStateAtClose::Maximized;
    s.size = QSize(1920, 1080);
    writeCloseSettings(maxed, s);
    EXPECT_EQ(maxed.readString(kBaseSection, "Window"), "Max");
    EXPECT_EQ(maxed.readString(kBaseSection, "Width"), "300");

    platform::IniFile mini = iniFrom(before);
    s.state = WindowStateAtClose::Minimized;
    writeCloseSettings(mini, s);
    EXPECT_EQ(mini.readString(kBaseSection, "Window"), "Custom");
    EXPECT_EQ(mini.readString(kBaseSection, "Height"), "200");
}

TEST(RecentPhotos, NewestFirstNineAtMostExactNames)
{
    QStringList list;
    for (int i = 1; i <= 9; ++i)
        EXPECT_TRUE(AddRecentPhoto(list, QStringLiteral("/p/%1.jpg").arg(i)));
    EXPECT_EQ(list.front(), "/p/9.jpg");
    EXPECT_FALSE(AddRecentPhoto(list, "/p/5.jpg")); // already there: order kept
    EXPECT_EQ(list.front(), "/p/9.jpg");
    EXPECT_TRUE(AddRecentPhoto(list, "/p/10.jpg")); // the tenth drops the oldest
    EXPECT_EQ(list.size(), 9);
    EXPECT_EQ(list.front(), "/p/10.jpg");
    EXPECT_FALSE(list.contains("/p/1.jpg"));
    EXPECT_TRUE(AddRecentPhoto(list, "/p/10.JPG")); // letter case makes a different name
    EXPECT_EQ(list.front(), "/p/10.JPG");
}

TEST(RecentPhotos, FileRoundTripKeepsCyrillicNames)
{
    const QString dir = testsupport::scratchDir("shell-recent");
    const QString path = QDir(dir).filePath(kRecentFile);
    const QStringList names{QStringLiteral("/фото/Лето.jpg"), QStringLiteral("/p/b.png")};
    ASSERT_EQ(saveRecentList(path, names), QString());
    EXPECT_EQ(loadRecentList(path), names);
    EXPECT_TRUE(loadRecentList(QDir(dir).filePath("missing.lst")).isEmpty());
}

TEST(RecentPhotos, NamesKeepTheirBytesAndOnlyAFileIsRead)
{
    const QString dir = testsupport::scratchDir("shell-recent-bytes");
    const QString path = QDir(dir).filePath(kRecentFile);
    // A name from an old archive (Windows-1251) beside a UTF-8 one, as the file system has them.
    const QByteArray bytes("/p/\xCC\xE0\xEC\xE0.jpg\r\n/p/\xD0\x9B\xD0\xB5\xD1\x82\xD0\xBE.jpg\r\n");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const QStringList names = loadRecentList(path);
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(platform::fileNameToBytes(names[0]), QByteArray("/p/\xCC\xE0\xEC\xE0.jpg"));
    EXPECT_EQ(names[1], QStringLiteral("/p/Лето.jpg"));
    ASSERT_EQ(saveRecentList(path, names), QString());
    QFile back(path);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), bytes);

    // A FIFO in its place gives no list, and does not wait for a writer.
    const QString fifo = QDir(dir).filePath("fifo.lst");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_TRUE(loadRecentList(fifo).isEmpty());
}

TEST(SkinMenu, ColumnsOfTwelve)
{
    const auto names = [](int n) {
        QStringList l;
        for (int i = 0; i < n; ++i)
            l << QStringLiteral("Skin%1").arg(i, 2, 10, QLatin1Char('0'));
        return l;
    };
    EXPECT_TRUE(skinColumns({}).empty());
    const auto twelve = skinColumns(names(12));
    ASSERT_EQ(twelve.size(), 1u);
    EXPECT_EQ(twelve[0].size(), 12);
    const auto thirteen = skinColumns(names(13));
    ASSERT_EQ(thirteen.size(), 2u);
    EXPECT_EQ(thirteen[0].size(), 12);
    EXPECT_EQ(thirteen[1], QStringList{"Skin12"});
    EXPECT_EQ(skinColumns(names(25)).size(), 3u);
}

TEST(Zoom, FitAndStatusTexts)
{
    EXPECT_DOUBLE_EQ(platform::fitZoom(QSize(1600, 1200), QSize(800, 600)), 49.0);
    EXPECT_DOUBLE_EQ(platform::fitZoom(QSize(300, 200), QSize(800, 600)), 100.0); // never above 100
    EXPECT_EQ(pictureSizeText(QSize(1600, 1200)), QStringLiteral("1600 x 1200"));
    EXPECT_TRUE(pictureSizeText(QSize(1, 1)).isEmpty());
    EXPECT_EQ(zoomText(49.0), QStringLiteral("Масштаб: 49%"));
    EXPECT_EQ(zoomText(62.5), QStringLiteral("Масштаб: 62%")); // halves to even
    EXPECT_EQ(zoomSliderPosition(0.2), 1);
    EXPECT_EQ(zoomSliderPosition(2000), 800);
}

TEST(SaveTypes, JpegFirstAndNamesCompleted)
{
    const QStringList filters = saveFilters();
    ASSERT_FALSE(filters.isEmpty());
    // The dialog's order starts TIFF, GIF, JPEG; JPEG is the type offered first.
    ASSERT_GE(filters.size(), 3);
    EXPECT_EQ(formatForFilter(filters[0])->name, QStringLiteral("tiff"));
    EXPECT_EQ(formatForFilter(filters[2])->name, QStringLiteral("jpeg"));
    const platform::FormatInfo *first = formatForFilter(platform::defaultSaveFilter());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, QStringLiteral("jpeg"));
    for (const QuickExport &q : quickExports())
        EXPECT_FALSE(filterForFormat(q.format).isEmpty()) << q.caption.toStdString();

    const platform::FormatInfo *png = formatForFilter(filterForFormat("png"));
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(completeFileName("/t/photo", *png), "/t/photo.png");
    EXPECT_EQ(completeFileName("/t/photo.jpg", *png), "/t/photo.jpg"); // a known extension wins
    EXPECT_EQ(completeFileName("/t/photo.v1", *png), "/t/photo.v1.png");
}

TEST(SaveTypes, ProposedNameTakesTheTypesExtension)
{
    const platform::FormatInfo *png = formatForFilter(filterForFormat("png"));
    const platform::FormatInfo *jpeg = formatForFilter(filterForFormat("jpeg"));
    ASSERT_TRUE(png && jpeg);
    const struct {
        const char *name;
        const platform::FormatInfo *format;
        const char *proposed;
    } cases[] = {
        {"/t/beach.jpg", png, "/t/beach.png"},
        {"/t/beach.PNG", jpeg, "/t/beach.jpg"},
        {"/t/beach.psd", jpeg, "/t/beach.jpg"},         // read-only types are replaced too
        {"/t/trip.2026.jpeg", png, "/t/trip.2026.png"}, // only the last extension goes
        {"/t/trip.v1", png, "/t/trip.v1.png"},          // not a picture extension: kept
        {"beach.bmp", png, "beach.png"},                // the name typed in the dialog
        {"/t.d/beach", jpeg, "/t.d/beach.jpg"},         // a dot in the folder is no extension
        {"", png, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(withFormatExtension(QString::fromUtf8(c.name), *c.format), QString::fromUtf8(c.proposed)) << c.name;
}
