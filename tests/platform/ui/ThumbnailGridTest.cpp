#include "platform/widgets/ThumbnailGrid.h"

#include "tests/support/TestImages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <vector>

using platform::ThumbnailGrid;
using testsupport::filled;

namespace {

// A folder with three pictures, a text file and a card mask, and a grid of 90 × 90 cells.
struct GridFixture : ::testing::Test {
    ThumbnailGrid grid;
    QString dir;
    std::vector<int> selections;
    std::vector<int> doubles;

    void SetUp() override
    {
        dir = testsupport::scratchDir("grid");
        ASSERT_TRUE(filled(300, 150, qRgb(200, 0, 0)).save(dir + "/b-red.png"));
        ASSERT_TRUE(filled(100, 200, qRgb(0, 200, 0)).save(dir + "/A-green.png"));
        ASSERT_TRUE(filled(40, 40, qRgb(0, 0, 200)).save(dir + "/c-blue.bmp"));
        ASSERT_TRUE(filled(40, 40, qRgb(9, 9, 9)).save(dir + "/b-red.png.jpeg", "JPEG"));
        QFile txt(dir + "/about.txt");
        ASSERT_TRUE(txt.open(QIODevice::WriteOnly));
        txt.write("no picture");
        txt.close();

        grid.resize(330, 400);
        grid.setCellSize(QSize(90, 90));
        grid.setHorizontalBorder(7);
        grid.setVerticalBorder(9);
        QObject::connect(&grid, &ThumbnailGrid::selectionChanged, [this](int i) { selections.push_back(i); });
        QObject::connect(&grid, &ThumbnailGrid::doubleClicked, [this](int i) { doubles.push_back(i); });
    }

    void click(QEvent::Type type, QPoint pos)
    {
        QMouseEvent e(type, QPointF(pos), QPointF(grid.viewport()->mapToGlobal(pos)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &e);
    }
};

QString fileOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

} // namespace

TEST_F(GridFixture, FillFromFolderListsPicturesByNameAndSelectsTheFirst)
{
    EXPECT_EQ(grid.fillFromFolder(dir, {"*.png", "*.bmp"}), 3);
    ASSERT_EQ(grid.count(), 3);
    EXPECT_EQ(fileOf(grid.fileName(0)), "A-green.png");
    EXPECT_EQ(fileOf(grid.fileName(1)), "b-red.png");
    EXPECT_EQ(fileOf(grid.fileName(2)), "c-blue.bmp");
    EXPECT_EQ(grid.selectedIndex(), 0);
    EXPECT_EQ(selections, std::vector<int>{0});

    // Refilling replaces everything and selects the first entry again.
    grid.setSelectedIndex(2);
    EXPECT_EQ(grid.fillFromFolder(dir, {"*.bmp"}), 1);
    EXPECT_EQ(fileOf(grid.selectedFileName()), "c-blue.bmp");
    EXPECT_EQ(grid.selectedIndex(), 0);
}

TEST_F(GridFixture, EmptyOrMissingFolderLeavesNothingSelected)
{
    grid.fillFromFolder(dir, {"*.*"});
    EXPECT_EQ(grid.fillFromFolder(dir + "/absent", {"*.*"}), 0);
    EXPECT_EQ(grid.selectedIndex(), -1);
    EXPECT_EQ(grid.selectedFileName(), QString());
    EXPECT_EQ(selections.back(), -1);
}

TEST_F(GridFixture, ThumbnailsFitTheCellAndArriveFromTheBackground)
{
    grid.fillFromFolder(dir, {"*.png", "*.bmp"});
    int ready = 0;
    QObject::connect(&grid, &ThumbnailGrid::thumbnailReady, [&](int) { ++ready; });
    grid.show();
    grid.viewport()->repaint(); // painting asks for the thumbnails of visible cells
    QElapsedTimer t;
    t.start();
    while (ready < 3 && t.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(ready, 3);
    const QImage wide = grid.thumbnail(1); // 300 × 150 into an 82 × 82 box
    EXPECT_EQ(wide.size() / wide.devicePixelRatio(), QSize(82, 41));
    EXPECT_EQ(QColor(wide.pixel(10, 10)), QColor(200, 0, 0));
    EXPECT_EQ(grid.thumbnail(2).size(), QSize(40, 40)); // small pictures are not enlarged
}

TEST_F(GridFixture, UnreadableFilesGetNoThumbnailAndDoNotStopTheOthers)
{
    QFile bad(dir + "/broken.png");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a png at all");
    bad.close();
    grid.fillFromFolder(dir, {"*.png"});
    ASSERT_EQ(grid.count(), 3);
    grid.makeAllThumbnails();
    EXPECT_FALSE(grid.thumbnail(0).isNull());
    EXPECT_TRUE(grid.thumbnail(2).isNull()); // "broken.png" sorts after "b-red.png"
    EXPECT_EQ(fileOf(grid.fileName(2)), "broken.png");
}

TEST_F(GridFixture, ClicksSelectAndDoubleClicksReport)
{
    grid.fillFromFolder(dir, {"*.png", "*.bmp"});
    selections.clear();
    const QPoint third = grid.cellRect(2).center();
    click(QEvent::MouseButtonPress, third);
    click(QEvent::MouseButtonRelease, third);
    EXPECT_EQ(grid.selectedIndex(), 2);
    EXPECT_EQ(selections, std::vector<int>{2});

    const QPoint second = grid.cellRect(1).center();
    click(QEvent::MouseButtonDblClick, second);
    EXPECT_EQ(doubles, std::vector<int>{1});
    EXPECT_EQ(grid.selectedIndex(), 1);

    // Between the cells nothing changes.
    const QPoint gap = grid.cellRect(0).topRight() + QPoint(4, 10);
    click(QEvent::MouseButtonDblClick, gap);
    EXPECT_EQ(doubles.size(), 1u);
    EXPECT_EQ(grid.selectedIndex(), 1);
}

TEST_F(GridFixture, InMemoryPicturesWithCaptionsAndTheSelectionFrame)
{
    grid.setSelectionColor(Qt::red);
    grid.setSelectionWidth(3);
    grid.setBackgroundColor(Qt::white);
    grid.setCellColor(Qt::white);
    grid.suspendRepaint();
    grid.appendPicture(filled(60, 60, qRgb(0, 0, 255)), QString::fromUtf8("Эффекты"));
    grid.appendPicture(filled(60, 60, qRgb(0, 255, 0)), QString::fromUtf8("Маски"));
    grid.resumeRepaint();
    grid.setSelectedIndex(1);
    EXPECT_EQ(grid.caption(0), QString::fromUtf8("Эффекты"));
    EXPECT_EQ(grid.fileName(0), QString());

    const QImage shot = grid.viewport()->grab().toImage();
    const QRect cell = grid.cellRect(1);
    // A captioned cell grows by its caption; the frame sits just outside the cell.
    EXPECT_EQ(QColor(shot.pixel(cell.left() - 2, cell.center().y())), QColor(Qt::red));
    EXPECT_EQ(QColor(shot.pixel(cell.center())), QColor(0, 255, 0));
    const QRect other = grid.cellRect(0);
    EXPECT_EQ(QColor(shot.pixel(other.left() - 2, other.center().y())), QColor(Qt::white));
}
