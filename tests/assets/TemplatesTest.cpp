// The generated card, frame and collage templates: every picture has its mask (and a
// collage its descriptor), the mask really opens a window where the photo goes, each
// is print-sized, and two runs of the generator give the same bytes.
#include "decoration/CollageDescriptor.h"
#include "platform/codec/PictureIO.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestImages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QStringList kParts = {QStringLiteral("Cards"), QStringLiteral("TempFrames"), QStringLiteral("Custom")};

// Runs the generator for `parts` into a fresh folder of the running test.
QString generate(const QString &name, const QStringList &parts)
{
    const QString root = testsupport::scratchDir(name);
    for (const QString &part : parts) {
        QProcess p;
        p.start(testsupport::binDir() + QStringLiteral("/kadrion-assets"), {root, QStringLiteral("--only"), part});
        if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            ADD_FAILURE() << "kadrion-assets --only " << part.toStdString()
                          << " failed: " << p.readAllStandardError().toStdString();
            return {};
        }
    }
    return root;
}

// ctest runs each case as its own process, so each makes just the part it checks.
class TemplatesTest : public ::testing::Test {
protected:
    QString m_root;

    static QImage load(const QString &path)
    {
        const platform::ReadResult r = platform::readPicture(path);
        EXPECT_TRUE(r.error.isEmpty()) << path.toStdString() << ": " << r.error.toStdString();
        return r.image;
    }
    QStringList groups(const QString &folder) const
    {
        return QDir(m_root + QLatin1Char('/') + folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    static QStringList pictures(const QString &folder)
    {
        return QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    }
};

// Share of pixels in `r` whose red channel is at most `maxRed`.
double openShare(const QImage &mask, const QRect &r, int maxRed)
{
    qint64 open = 0, all = 0;
    for (int y = r.top(); y <= r.bottom(); y += 3)
        for (int x = r.left(); x <= r.right(); x += 3, ++all)
            open += qRed(mask.pixel(x, y)) <= maxRed;
    return all ? double(open) / all : 0;
}

// Prints at least 15 × 10 cm at 300 dpi either way round, in the 4 : 3 the art is drawn in.
void expectPrintSize(const QString &name, QSize size)
{
    const int longer = std::max(size.width(), size.height()), shorter = std::min(size.width(), size.height());
    EXPECT_GE(longer, 1800) << name.toStdString();
    EXPECT_GE(shorter, 1200) << name.toStdString();
    EXPECT_EQ(longer * 3, shorter * 4) << name.toStdString() << " " << size.width() << "x" << size.height();
}

// Share of pixels between fully open and fully covered: the window's soft edge.
double softShare(const QImage &mask)
{
    return openShare(mask, mask.rect(), 200) - openShare(mask, mask.rect(), 50);
}

// A card or frame pair: the mask is at least the picture's size, its border covers
// the photo and a good part of it lets the photo through.
void checkPair(const QString &picturePath, const QImage &picture, const QImage &mask, double minOpen)
{
    SCOPED_TRACE(picturePath.toStdString());
    ASSERT_FALSE(mask.isNull());
    EXPECT_GE(mask.width(), picture.width());
    EXPECT_GE(mask.height(), picture.height());
    const QRect inside = picture.rect();
    EXPECT_GE(qRed(mask.pixel(2, 2)), 245);
    EXPECT_GE(qRed(mask.pixel(inside.right() - 2, inside.bottom() - 2)), 245);
    EXPECT_GE(openShare(mask, inside, 10), minOpen);
}

TEST_F(TemplatesTest, CardGroupsHoldCardsWithMasks)
{
    m_root = generate(QStringLiteral("cards"), {QStringLiteral("Cards")});
    ASSERT_FALSE(m_root.isEmpty());
    const QStringList g = groups(QStringLiteral("Cards"));
    EXPECT_GE(g.size(), 4);
    EXPECT_TRUE(g.contains(QStringLiteral("Универсальные")));
    for (const QString &group : g) {
        const QString folder = m_root + QStringLiteral("/Cards/") + group;
        const QStringList cards = pictures(folder);
        EXPECT_GE(cards.size(), 6) << group.toStdString();
        for (const QString &c : cards) {
            const QString path = folder + QLatin1Char('/') + c;
            const QImage card = load(path);
            ASSERT_FALSE(card.isNull());
            expectPrintSize(c, card.size());
            const QImage mask = load(path + QStringLiteral(".jpeg"));
            checkPair(path, card, mask, 0.12);
            EXPECT_GT(softShare(mask), 0.002) << c.toStdString();
        }
    }
}

TEST_F(TemplatesTest, FrameGroupsHoldLandscapeFramesOpenInTheMiddle)
{
    m_root = generate(QStringLiteral("frames"), {QStringLiteral("TempFrames")});
    ASSERT_FALSE(m_root.isEmpty());
    const QStringList g = groups(QStringLiteral("TempFrames"));
    EXPECT_GE(g.size(), 3);
    for (const QString &group : g) {
        const QString folder = m_root + QStringLiteral("/TempFrames/") + group;
        const QStringList frames = pictures(folder);
        EXPECT_GE(frames.size(), 3) << group.toStdString();
        double soft = 0;
        for (const QString &f : frames) {
            const QString path = folder + QLatin1Char('/') + f;
            const QImage frame = load(path);
            ASSERT_FALSE(frame.isNull());
            EXPECT_GT(frame.width(), frame.height()) << f.toStdString();
            expectPrintSize(f, frame.size());
            const QImage mask = load(path + QStringLiteral(".jpeg"));
            checkPair(path, frame, mask, 0.3);
            EXPECT_LE(qRed(mask.pixel(frame.width() / 2, frame.height() / 2)), 10) << f.toStdString();
            soft += softShare(mask);
        }
        // Frames cut their windows sharper than cards, and an opaque rim may hide a
        // frame's fade completely (the red wood's gold one does), so a group's frames
        // show a soft edge together.
        EXPECT_GT(soft / std::max<qsizetype>(1, frames.size()), 0.0003) << group.toStdString();
    }
}

TEST_F(TemplatesTest, CollagesHaveMaskAndDescriptorOfTheirWindow)
{
    m_root = generate(QStringLiteral("collages"), {QStringLiteral("Custom")});
    ASSERT_FALSE(m_root.isEmpty());
    const QString folder = m_root + QStringLiteral("/Custom");
    const QStringList collages = pictures(folder);
    EXPECT_GE(collages.size(), 6);
    for (const QString &c : collages) {
        SCOPED_TRACE(c.toStdString());
        const QString path = folder + QLatin1Char('/') + c;
        ASSERT_TRUE(QFileInfo::exists(decoration::collageDescriptorPath(path)));
        const QImage picture = load(path);
        const QImage mask = load(folder + QStringLiteral("/InMask/") + c);
        ASSERT_FALSE(picture.isNull());
        ASSERT_FALSE(mask.isNull());
        expectPrintSize(c, picture.size());
        EXPECT_GE(mask.width(), picture.width());
        EXPECT_GE(mask.height(), picture.height());
        const decoration::CollageWindow w = decoration::readCollageDescriptor(path);
        const QRect window(w.x0, w.y0, w.x1, w.y1);
        EXPECT_GT(w.x1, 55);
        EXPECT_GT(w.y1, 55);
        EXPECT_TRUE(picture.rect().contains(window)) << w.x0 << "," << w.y0 << " " << w.x1 << "x" << w.y1;
        // The photo is laid over the window's rectangle: the mask opens there and
        // nowhere else, or the photo's overhang would show around it.
        EXPECT_LE(qRed(mask.pixel(window.center())), 10);
        EXPECT_GE(openShare(mask, window, 10), 0.4);
        const QRect around = window.adjusted(-3, -3, 3, 3);
        int leaks = 0;
        for (int y = 0; y < mask.height(); y += 2)
            for (int x = 0; x < mask.width(); x += 2)
                leaks += !around.contains(x, y) && qRed(mask.pixel(x, y)) < 230;
        EXPECT_EQ(leaks, 0);
    }
}

// A card decorates a photo at the card's own size, so what a customer gets prints as large.
TEST_F(TemplatesTest, DecoratingWithAShippedCardGivesAPrintSizedPicture)
{
    m_root = generate(QStringLiteral("decorate"), {QStringLiteral("Cards")});
    ASSERT_FALSE(m_root.isEmpty());
    const QString photo = m_root + QStringLiteral("/photo.jpg");
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(600, 400), photo), QString());
    const QString folder = m_root + QStringLiteral("/Cards/") + groups(QStringLiteral("Cards")).value(0);
    const QStringList cards = pictures(folder);
    ASSERT_FALSE(cards.isEmpty());
    for (const QString &c : {cards.first(), cards.last()}) {
        SCOPED_TRACE(c.toStdString());
        const QString out = m_root + QStringLiteral("/out.jpg");
        const testsupport::ProgramRun r = testsupport::runProgram(
            QStringLiteral("kadrion-cli"), {QStringLiteral("decorate"), QStringLiteral("card"),
                                            QStringLiteral("--template"), folder + QLatin1Char('/') + c, photo, out});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QString size = r.out.trimmed().section(QStringLiteral("size="), 1);
        const QSize printed(size.section(QLatin1Char('x'), 0, 0).toInt(), size.section(QLatin1Char('x'), 1).toInt());
        expectPrintSize(r.out.trimmed(), printed);
        EXPECT_EQ(load(out).size(), printed);
    }
}

TEST_F(TemplatesTest, SecondRunGivesTheSameBytes)
{
    m_root = generate(QStringLiteral("first"), kParts);
    ASSERT_FALSE(m_root.isEmpty());
    const QString again = generate(QStringLiteral("second"), kParts);
    ASSERT_FALSE(again.isEmpty());
    int files = 0;
    for (const QString &part : kParts) {
        QDirIterator it(m_root + QLatin1Char('/') + part, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString a = it.next();
            const QString b = again + a.mid(m_root.size());
            QFile fa(a), fb(b);
            ASSERT_TRUE(fa.open(QIODevice::ReadOnly));
            ASSERT_TRUE(fb.open(QIODevice::ReadOnly)) << b.toStdString();
            EXPECT_TRUE(fa.readAll() == fb.readAll()) << a.toStdString();
            ++files;
        }
    }
    EXPECT_GT(files, 0);
}

} // namespace
