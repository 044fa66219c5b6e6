#include "platform/view/ThumbnailList.h"

#include "tests/support/TestImages.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace platform;

namespace {

void touchFile(const QString &path, const QByteArray &data = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QStringList names(const QStringList &paths)
{
    QStringList out;
    for (const QString &p : paths)
        out << QFileInfo(p).fileName();
    return out;
}

} // namespace

TEST(PictureFilesIn, ListsReadablePicturesByNameWithoutRegardToCase)
{
    const QString dir = testsupport::scratchDir("thumbs-order");
    for (const char *n : {"b.png", "A.jpg", "c.JPG", "notes.txt", "card.jpg.jpeg", "Descriptor.ini", "a2.bmp",
                          "._A.jpg"}) // a hidden file, as another system leaves beside pictures
        touchFile(dir + "/" + n);
    QDir(dir).mkdir("sub.jpg"); // a folder, even with a picture's name, is no entry

    EXPECT_EQ(names(pictureFilesIn(dir, {"*.*"})), (QStringList{"A.jpg", "a2.bmp", "b.png", "c.JPG", "card.jpg.jpeg"}));
    // The masks beside card templates end in ".jpg.jpeg" and stay out of a "*.jpg" grid.
    EXPECT_EQ(names(pictureFilesIn(dir, {"*.jpg"})), (QStringList{"A.jpg", "c.JPG"}));
    EXPECT_TRUE(QFileInfo(pictureFilesIn(dir, {"*.png"}).value(0)).isAbsolute());
}

TEST(PictureFilesIn, MissingOrEmptyFolderGivesNothing)
{
    EXPECT_TRUE(pictureFilesIn(testsupport::scratchDir("thumbs-empty"), {"*.*"}).isEmpty());
    EXPECT_TRUE(pictureFilesIn(testsupport::scratchDir("thumbs-gone") + "/nope", {"*.*"}).isEmpty());
    EXPECT_TRUE(pictureFilesIn(QString(), {"*.*"}).isEmpty());
}

TEST(ThumbnailList, SelectionFollowsEntries)
{
    ThumbnailList l;
    EXPECT_EQ(l.selected(), -1);
    EXPECT_FALSE(l.setSelected(0)); // nothing to select
    l.appendFile("/a.jpg");
    l.appendPicture(testsupport::filled(2, 2, qRgb(1, 2, 3)), "Эффекты");
    l.appendFile("/c.jpg");
    EXPECT_TRUE(l.setSelected(2));
    EXPECT_FALSE(l.setSelected(2));
    EXPECT_EQ(l.caption(1), "Эффекты");
    EXPECT_EQ(l.fileName(1), QString());
    EXPECT_EQ(l.fileName(9), QString());
    l.remove(0);
    EXPECT_EQ(l.selected(), 1); // moved with its entry
    l.remove(1);
    EXPECT_EQ(l.selected(), -1); // the selected entry is gone
    EXPECT_TRUE(l.setSelected(0));
    EXPECT_TRUE(l.setSelected(5)); // out of range selects nothing
    EXPECT_EQ(l.selected(), -1);
}

TEST(ThumbnailLayout, CellsRowsAndHitTesting)
{
    ThumbnailLayout lay;
    lay.cell = QSize(90, 90);
    lay.hBorder = 7;
    lay.vBorder = 9;
    // Pitch 104 × 108: three columns in 320 pixels, 4 pixels to spare on each side.
    EXPECT_EQ(lay.columns(320), 3);
    EXPECT_EQ(lay.columns(50), 1);
    EXPECT_EQ(lay.leftMargin(320), 4);
    EXPECT_EQ(lay.rows(7, 320), 3);
    EXPECT_EQ(lay.cellRect(4, 320), QRect(4 + 104 + 7, 108 + 9, 90, 90));
    EXPECT_EQ(lay.contentSize(7, 320), QSize(312, 324));
    EXPECT_EQ(lay.indexAt(QPoint(4 + 104 + 50, 108 + 50), 7, 320), 4);
    EXPECT_EQ(lay.indexAt(QPoint(4 + 104 + 2, 108 + 50), 7, 320), -1);      // in the border
    EXPECT_EQ(lay.indexAt(QPoint(4 + 104 + 50, 2 * 108 + 50), 7, 320), -1); // past the last entry
    EXPECT_EQ(lay.indexAt(QPoint(2, 50), 7, 320), -1);                      // in the margin
    EXPECT_EQ(lay.indexAt(QPoint(318, 50), 7, 320), -1);

    lay.captionHeight = 20;
    EXPECT_EQ(lay.captionRect(0, 320), QRect(4 + 7, 99, 90, 20));
    EXPECT_EQ(lay.indexAt(QPoint(50, 110), 7, 320), 0); // a click on the caption picks the entry
}

TEST(MakeThumbnail, FitsTheBoxKeepingProportionsAndNeverEnlarges)
{
    EXPECT_EQ(makeThumbnail(testsupport::filled(400, 200, qRgb(9, 9, 9)), QSize(100, 100)).size(), QSize(100, 50));
    EXPECT_EQ(makeThumbnail(testsupport::filled(200, 400, qRgb(9, 9, 9)), QSize(100, 100)).size(), QSize(50, 100));
    EXPECT_EQ(makeThumbnail(testsupport::filled(30, 20, qRgb(9, 9, 9)), QSize(100, 100)).size(), QSize(30, 20));
    EXPECT_TRUE(makeThumbnail(QImage(), QSize(100, 100)).isNull());
}
