// Saving onto a full disk or a read-only mount: for every writable picture format
// and for the settings files, the old file stays byte-identical, no temporary file
// is left behind, and the message names the file and the cause. Needs root to
// mount a small tmpfs; skipped elsewhere.
#include "platform/codec/PictureIO.h"
#include "platform/files/IniFile.h"
#include "platform/files/TextList.h"
#include "tests/support/TestImages.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace platform;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A tmpfs of `kib` KiB mounted on a fresh folder; unmounted when the test ends.
class SmallDisk {
public:
    SmallDisk(const QString &name, int kib)
    {
        m_dir = testsupport::scratchDir(name);
        m_mp = QFile::encodeName(m_dir);
        const QByteArray opts = "size=" + QByteArray::number(kib) + "k";
        m_mounted = geteuid() == 0 && ::mount("tmpfs", m_mp.constData(), "tmpfs", 0, opts.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_mp.constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    bool makeReadOnly() { return ::mount("tmpfs", m_mp.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0; }
    QString path(const QString &file) const { return m_dir + QLatin1Char('/') + file; }
    QStringList files() const { return QDir(m_dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }

private:
    QString m_dir;
    QByteArray m_mp;
    bool m_mounted = false;
};

QImage noise(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    quint32 state = 12345;
    for (int y = 0; y < h; ++y) {
        uchar *p = img.scanLine(y);
        for (int x = 0; x < 3 * w; ++x) {
            state = state * 1664525u + 1013904223u;
            p[x] = uchar(state >> 24);
        }
    }
    return img;
}

QStringList writableExtensions()
{
    QStringList ext;
    for (const FormatInfo &f : pictureFormats())
        if (f.writable && !f.patterns.isEmpty())
            ext << f.patterns.first().mid(2); // "*.jpg" -> "jpg"
    return ext;
}

} // namespace

TEST(FailedSave, EveryPictureFormatOnFullAndReadOnlyDisks)
{
    const QStringList exts = writableExtensions();
    ASSERT_FALSE(exts.isEmpty());
    const QImage small = testsupport::samplePhoto(8, 8);
    const QImage big = noise(1200, 1200); // noise does not compress: far more than the disk in any format
    for (const QString &ext : exts) {
        SCOPED_TRACE(ext.toStdString());
        SmallDisk disk(QStringLiteral("failed-save-") + ext, 96);
        if (!disk.mounted())
            GTEST_SKIP() << "cannot mount a small tmpfs here";
        const QString file = disk.path(QStringLiteral("photo.") + ext);
        ASSERT_EQ(writePicture(small, file), QString());
        const QByteArray before = readAll(file);

        const QString full = writePicture(big, file);
        if (full.isEmpty()) {
            // Some formats compress the sample well enough to fit; then the disk was not full.
            ADD_FAILURE() << "the big picture fitted on the small disk; enlarge it";
            continue;
        }
        EXPECT_TRUE(full.contains(QStringLiteral("photo.") + ext)) << full.toStdString();
        // The cause in Russian, not the system's English.
        EXPECT_TRUE(full.contains(QStringLiteral("на диске нет свободного места"))) << full.toStdString();
        EXPECT_EQ(readAll(file), before);
        EXPECT_EQ(disk.files(), QStringList{QStringLiteral("photo.") + ext});

        ASSERT_EQ(writePicture(small, file), QString()) << "a small save still fits";
        const QByteArray kept = readAll(file);
        ASSERT_TRUE(disk.makeReadOnly());
        const QString ro = writePicture(small, file);
        EXPECT_FALSE(ro.isEmpty());
        EXPECT_TRUE(ro.contains(QStringLiteral("photo.") + ext));
        EXPECT_TRUE(ro.contains(QStringLiteral("файловая система доступна только для чтения"))) << ro.toStdString();
        EXPECT_EQ(readAll(file), kept);
        EXPECT_EQ(disk.files(), QStringList{QStringLiteral("photo.") + ext});
    }
}

TEST(FailedSave, SettingsAndListsOnFullAndReadOnlyDisks)
{
    SmallDisk disk(QStringLiteral("failed-save-settings"), 64);
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    IniFile ini;
    ini.writeString(QStringLiteral("Base"), QStringLiteral("Window"), QStringLiteral("Max"));
    const QString conf = disk.path(QStringLiteral("Conf.ini"));
    const QString recent = disk.path(QStringLiteral("Recent.lst"));
    ASSERT_EQ(ini.save(conf), QString());
    ASSERT_EQ(writeTextList(recent, {QStringLiteral("/a.jpg")}), QString());
    const QByteArray confBefore = readAll(conf), recentBefore = readAll(recent);

    ini.writeString(QStringLiteral("Base"), QStringLiteral("Skin"), QString(200000, QLatin1Char('x')));
    const QString e1 = ini.save(conf);
    const QString e2 = writeTextList(recent, QStringList(5000, QString(40, QLatin1Char('y'))));
    EXPECT_TRUE(e1.contains(QStringLiteral("Conf.ini"))) << e1.toStdString();
    EXPECT_TRUE(e2.contains(QStringLiteral("Recent.lst"))) << e2.toStdString();
    EXPECT_EQ(readAll(conf), confBefore);
    EXPECT_EQ(readAll(recent), recentBefore);

    ASSERT_TRUE(disk.makeReadOnly());
    IniFile tiny;
    tiny.writeString(QStringLiteral("Base"), QStringLiteral("Window"), QStringLiteral("Custom"));
    EXPECT_FALSE(tiny.save(conf).isEmpty());
    EXPECT_FALSE(writeTextList(recent, {QStringLiteral("/b.jpg")}).isEmpty());
    EXPECT_EQ(readAll(conf), confBefore);
    EXPECT_EQ(readAll(recent), recentBefore);
    EXPECT_EQ(disk.files().size(), 2);
}
