// Start-up with broken settings: junk, huge values, foreign encodings, odd line
// ends, huge or stale recent lists and folders in place of the files. The window
// must come up with sensible fallbacks and lose nothing on close.
#include "platform/codec/PictureIO.h"
#include "platform/files/AppPaths.h"
#include "shell/Settings.h"
#include "shell/ui/Main.h"
#include "tests/shell/ui/FormControls.h"
#include "tests/support/TestImages.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace shell;

namespace {

class QuietForm : public TForm1 {
public:
    QStringList errors;

protected:
    void showError(const QString &text) override { errors << text; }
};

struct Broken {
    const char *name;
    QByteArray conf;   // empty: no file
    QByteArray recent; // empty: no file
    bool confIsFolder = false;
    bool recentIsFolder = false;
    bool confIsFifo = false;
    bool recentIsFifo = false;
    friend void PrintTo(const Broken &b, std::ostream *os) { *os << b.name; }
};

QByteArray junk(int n)
{
    QByteArray b(n, '\0');
    quint32 s = 99;
    for (char &c : b) {
        s = s * 1103515245u + 12345u;
        c = char(s >> 23);
    }
    return b;
}

class CorruptSettings : public ::testing::TestWithParam<Broken> {
protected:
    void SetUp() override
    {
        root = testsupport::scratchDir(QStringLiteral("corrupt-") + QLatin1String(GetParam().name));
        for (const char *d : {"data", "settings", "home"})
            QDir(root).mkpath(QLatin1String(d));
        platform::setPathOverrides(root + "/data/", root + "/settings/", root + "/home/");
        // Recent entries may name a FIFO made here: "@FIFO@" stands for its path.
        const QByteArray fifo = QFile::encodeName(root + "/photo-fifo");
        ::mkfifo(fifo.constData(), 0600);
        write(QStringLiteral("Conf.ini"), GetParam().conf, GetParam().confIsFolder, GetParam().confIsFifo);
        write(QStringLiteral("Recent.lst"), QByteArray(GetParam().recent).replace("@FIFO@", fifo),
              GetParam().recentIsFolder, GetParam().recentIsFifo);
    }
    void TearDown() override { platform::setPathOverrides({}, {}, {}); }

    void write(const QString &name, const QByteArray &bytes, bool folder, bool fifo)
    {
        const QString path = root + "/settings/" + name;
        if (fifo) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            return;
        }
        if (folder) {
            QDir().mkpath(path);
            return;
        }
        if (bytes.isEmpty())
            return;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString root;
};

QByteArray thirtyMegabyteValue()
{
    return "[Base]\r\nPanel=Left\r\nColor=" + QByteArray(30 * 1024 * 1024, '7') + "\r\nSaveProp=No\r\n";
}

QByteArray tenThousandLines()
{
    QByteArray b;
    for (int i = 0; i < 10000; ++i)
        b += "/nowhere/photo" + QByteArray::number(i) + ".jpg\r\n";
    return b;
}

} // namespace

TEST_P(CorruptSettings, StartsWithFallbacksAndClosesCleanly)
{
    const Broken &c = GetParam();
    {
        QuietForm form;
        EXPECT_LE(form.recentList().size(), 9);
        EXPECT_TRUE(form.errors.isEmpty()) << form.errors.join(';').toStdString();
        const std::string name = c.name;
        if (name == "huge-value") {
            EXPECT_TRUE(form.panelOnLeft());
            EXPECT_FALSE(saveProp(form)->isChecked());
        } else if (name == "cp1251") {
            EXPECT_TRUE(form.panelOnLeft());
        } else if (name == "cr-only") {
            EXPECT_TRUE(form.panelOnLeft());
            EXPECT_FALSE(saveProp(form)->isChecked());
        } else if (name == "vanished") {
            EXPECT_EQ(form.recentList().size(), 2);
        } else if (name == "device-and-fifo-recent") {
            EXPECT_EQ(form.recentList(), QStringList{QStringLiteral("/gone/kept.jpg")});
        } else if (name == "window-larger-than-any-screen") {
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            EXPECT_LE(form.width(), screen.width());
            EXPECT_LE(form.height(), screen.height());
            EXPECT_TRUE(screen.contains(form.geometry().topLeft()));
        } else {
            EXPECT_FALSE(form.panelOnLeft());
            EXPECT_TRUE(saveProp(form)->isChecked());
        }
        form.close(); // nothing modified: no question, the settings are written
        if (c.confIsFolder || c.recentIsFolder) {
            // Writing over a folder fails with a message; the folder is left alone.
            EXPECT_FALSE(form.errors.isEmpty());
        } else {
            EXPECT_TRUE(form.errors.isEmpty()) << form.errors.join(';').toStdString();
        }
    }
    if (c.confIsFifo) {
        // The safe writer renames over the FIFO: the next start reads a real file.
        EXPECT_TRUE(QFileInfo(root + "/settings/Conf.ini").isFile());
    } else if (!c.confIsFolder) {
        // What close wrote reads back as good settings.
        platform::IniFile ini(root + "/settings/Conf.ini");
        EXPECT_TRUE(ini.hasKey(kBaseSection, QStringLiteral("Panel")));
        EXPECT_LT(QFileInfo(root + "/settings/Conf.ini").size(), 64 * 1024);
    } else {
        EXPECT_TRUE(QFileInfo(root + "/settings/Conf.ini").isDir());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptSettings,
    ::testing::Values(Broken{"binary-junk", junk(4096), junk(2048)}, Broken{"huge-value", thirtyMegabyteValue(), {}},
                      Broken{"missing-section", "Panel=Left\r\nSaveProp=No\r\nWindow=Max\r\n", "/a.jpg\r\n"},
                      Broken{"cp1251", "[Base]\r\nPanel=Left\r\nSkin=\xd2\xb8\xec\xed\xfb\xe9\r\n",
                             "/\xf4\xee\xf2\xee.jpg\r\n"},
                      Broken{"cr-only", "[Base]\rPanel=Left\rSaveProp=No\r", "/a.jpg\r/b.jpg\r"},
                      Broken{"ten-thousand-recent", {}, tenThousandLines()},
                      Broken{"vanished", "[Base]\r\nPanel=Right\r\n", "/gone/one.jpg\r\n/gone/two.png\r\n"},
                      Broken{"folders", {}, {}, true, true}, Broken{"fifos", {}, {}, false, false, true, true},
                      Broken{"device-and-fifo-recent", {}, "/dev/zero\r\n@FIFO@\r\n/gone/kept.jpg\r\n/dev\r\n"},
                      Broken{"window-larger-than-any-screen",
                             "[Base]\r\nWindow=Custom\r\nLeft=0\r\nTop=0\r\nWidth=2147483647\r\nHeight=2147483647\r\n",
                             {}}),
    [](const ::testing::TestParamInfo<Broken> &info) {
        std::string n = info.param.name;
        for (char &ch : n)
            if (ch == '-')
                ch = '_';
        return n;
    });

TEST(CorruptSettingsRecent, OpeningAVanishedRecentPhotoReportsAndKeepsTheWindow)
{
    const QString root = testsupport::scratchDir(QStringLiteral("corrupt-open-vanished"));
    for (const char *d : {"data", "settings", "home"})
        QDir(root).mkpath(QLatin1String(d));
    platform::setPathOverrides(root + "/data/", root + "/settings/", root + "/home/");
    QuietForm form;
    EXPECT_FALSE(form.openPhotoFile(root + "/gone.jpg", true));
    EXPECT_EQ(form.errors.size(), 1);
    EXPECT_TRUE(form.recentList().isEmpty());
    platform::setPathOverrides({}, {}, {});
}

TEST(CorruptSettingsStart, AStartAfterOneThatHungUsesTheDefaults)
{
    const QString root = testsupport::scratchDir(QStringLiteral("corrupt-hung-start"));
    for (const char *d : {"data", "settings", "home"})
        QDir(root).mkpath(QLatin1String(d));
    platform::setPathOverrides(root + "/data/", root + "/settings/", root + "/home/");
    QFile conf(root + "/settings/Conf.ini");
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[Base]\r\nPanel=Left\r\n");
    conf.close();
    const pid_t child = ::fork(); // a start that was killed: its process is gone
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    QFile mark(root + "/settings/Start.pid");
    ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    mark.write(QByteArray::number(qint64(child)));
    mark.close();
    {
        QuietForm form;
        EXPECT_FALSE(form.panelOnLeft());
        QFile again(root + "/settings/Start.pid");
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_EQ(again.readAll().toLongLong(), qint64(::getpid())) << "this start's own mark";
        form.close();
    }
    EXPECT_FALSE(QFile::exists(root + "/settings/Start.pid")) << "a clean close leaves no mark";
    QuietForm next;
    EXPECT_FALSE(next.panelOnLeft()) << "close wrote the defaults it ran with";
    platform::setPathOverrides({}, {}, {});
}
