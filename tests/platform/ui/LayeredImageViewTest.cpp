#include "platform/widgets/LayeredImageView.h"

#include "tests/support/TestImages.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <vector>

using platform::LayeredImageView;
using testsupport::filled;

namespace {

// A view of a known size whose viewport has no frame, holding a picture.
struct ViewFixture : ::testing::Test {
    LayeredImageView view;
    void SetUp() override
    {
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(800, 600);
        view.setPicture(filled(400, 300, qRgb(90, 120, 150)));
        view.setZoom(100);
    }

    void mouse(QEvent::Type type, QPointF pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, pos, view.viewport()->mapToGlobal(pos), button, buttons, mods);
        QApplication::sendEvent(view.viewport(), &e);
    }
    // A left-button drag between two points given in picture pixels.
    void drag(QPointF fromPicture, QPointF toPicture, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const QPointF a = view.pictureToViewport(fromPicture), b = view.pictureToViewport(toPicture);
        mouse(QEvent::MouseButtonPress, a, Qt::LeftButton, mods);
        mouse(QEvent::MouseMove, (a + b) / 2, Qt::LeftButton, mods);
        mouse(QEvent::MouseMove, b, Qt::LeftButton, mods);
        mouse(QEvent::MouseButtonRelease, b, Qt::NoButton, mods);
    }
    QImage shot() { return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

} // namespace

TEST_F(ViewFixture, FitToWindowFitsTheWholeStack)
{
    view.setPicture(filled(1600, 1200, qRgb(1, 2, 3)));
    ASSERT_EQ(view.viewportDeviceSize(), QSize(800, 600));
    int changed = 0;
    QObject::connect(&view, &LayeredImageView::viewChanged, [&] { ++changed; });
    view.fitToWindow();
    EXPECT_DOUBLE_EQ(view.zoom(), 49.0);
    EXPECT_GE(changed, 1);

    // A layer hanging out of the photo widens what has to fit.
    const int i = view.addLayer();
    view.setLayerPicture(i, filled(10, 10, qRgb(5, 5, 5)));
    view.setLayerPosition(i, QPoint(1600, 0));
    EXPECT_NEAR(view.fitZoom(), 100.0 * 800 / 1610 - 1, 1e-9);
    view.setLayerClipped(i, true);
    EXPECT_DOUBLE_EQ(view.fitZoom(), 49.0);
}

TEST_F(ViewFixture, ZoomIgnoresNonPositiveValuesAndTheWheelZoomsAroundTheCursor)
{
    view.setZoom(0);
    view.setZoom(-3);
    EXPECT_DOUBLE_EQ(view.zoom(), 100.0);

    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view.setPicture(filled(2000, 1500, qRgb(1, 2, 3)));
    view.setZoom(100);
    const QPointF cursor(200, 150);
    const QPointF before = view.viewportToPicture(cursor);
    QWheelEvent wheel(cursor, view.viewport()->mapToGlobal(cursor), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    EXPECT_NEAR(view.zoom(), 110.0, 1e-9);
    const QPointF after = view.viewportToPicture(cursor);
    EXPECT_NEAR(after.x(), before.x(), 1.0);
    EXPECT_NEAR(after.y(), before.y(), 1.0);
}

TEST_F(ViewFixture, OperationsRaiseImageChangedAndMergeReportsProgress)
{
    int image = 0;
    std::vector<int> progress;
    QObject::connect(&view, &LayeredImageView::imageChanged, [&] { ++image; });
    QObject::connect(&view, &LayeredImageView::progress, [&](int p) { progress.push_back(p); });
    const int i = view.addLayer();
    view.setLayerPicture(i, filled(100, 100, qRgb(255, 0, 0)));
    view.setLayerPosition(i, QPoint(10, 20));
    view.fillCurrent(QColor(0, 255, 0));
    view.mergeAll();
    EXPECT_EQ(image, 3);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
    EXPECT_EQ(view.layerCount(), 1);
    EXPECT_EQ(view.picture().format(), QImage::Format_RGB888);
    EXPECT_EQ(view.picture().pixel(10, 20), qRgb(0, 255, 0));
    EXPECT_EQ(view.picture().pixel(9, 20), qRgb(90, 120, 150));
}

TEST_F(ViewFixture, LoadingAnUnreadableFileKeepsTheLayerAndSaysWhy)
{
    int image = 0;
    QObject::connect(&view, &LayeredImageView::imageChanged, [&] { ++image; });
    const QString missing = testsupport::scratchDir("view-load") + "/absent.jpg";
    EXPECT_FALSE(view.loadFile(missing).isEmpty());
    EXPECT_EQ(view.picture().size(), QSize(400, 300));
    EXPECT_EQ(image, 0);

    const QString good = testsupport::scratchDir("view-load") + "/small.png";
    ASSERT_TRUE(filled(30, 20, qRgb(200, 100, 50)).save(good));
    const int i = view.addLayer();
    EXPECT_EQ(view.loadFile(good), QString());
    EXPECT_EQ(view.layer(i).picture.size(), QSize(30, 20));
    EXPECT_EQ(view.layer(i).size(), QSize(30, 20));
    EXPECT_EQ(image, 1);
}

TEST_F(ViewFixture, SelectionDragWithRatioKeepsItAndStaysInsideThePicture)
{
    view.setMouseMode(LayeredImageView::MouseMode::Select);
    view.selectRect(20, 15, 380, 285);
    view.setSelectionAspectRatio(0.618);
    EXPECT_EQ(view.selection(), QRect(20, 15, 360, 270)); // the ratio alone changes nothing

    int changed = 0;
    QObject::connect(&view, &LayeredImageView::selectionChanged, [&] { ++changed; });
    drag(QPointF(380, 285), QPointF(300, 280)); // pull the bottom-right corner in
    const QRect r = view.selection();
    EXPECT_EQ(r.topLeft(), QPoint(20, 15));
    EXPECT_EQ(r.height(), qRound(r.width() * 0.618));
    EXPECT_GE(changed, 1);

    view.setSelectionAspectRatio(1.618);
    drag(QPointF(r.right() + 1, r.bottom() + 1), QPointF(600, 600)); // far outside the picture
    const QRect t = view.selection();
    EXPECT_TRUE(QRect(0, 0, 400, 300).contains(t));
    EXPECT_EQ(t.height(), qRound(t.width() * 1.618));

    drag(QPointF(t.center()), QPointF(t.center()) + QPointF(-500, 0)); // moved against the left edge
    EXPECT_EQ(view.selection().left(), 0);
    EXPECT_EQ(view.selection().size(), t.size());
}

TEST_F(ViewFixture, SelectionDarkensOutsideAndIsDrawnOnScreen)
{
    view.selectRect(100, 100, 300, 200);
    const QImage img = shot();
    const QPointF inside = view.pictureToViewport(QPointF(200, 150));
    const QPointF outside = view.pictureToViewport(QPointF(50, 50));
    EXPECT_EQ(QColor(img.pixel(inside.toPoint())), QColor(90, 120, 150));
    EXPECT_LT(QColor(img.pixel(outside.toPoint())).value(), QColor(90, 120, 150).value());
    view.deselect();
    EXPECT_FALSE(view.hasSelection());
    EXPECT_EQ(QColor(shot().pixel(outside.toPoint())), QColor(90, 120, 150));
}

TEST_F(ViewFixture, LayerBoxIsAGreenTwoPixelLineJustOutsideTheLayer)
{
    view.setBackgroundColor(Qt::white);
    const int i = view.addLayer();
    view.setLayerPicture(i, filled(100, 50, qRgb(0, 0, 0)));
    view.setLayerPosition(i, QPoint(100, 100));
    view.setLayerBoxShown(0, false);
    const QImage img = shot();
    const QPoint tl = view.pictureToViewport(QPointF(100, 100)).toPoint();
    const QColor green(0, 128, 0), layer(0, 0, 0), photo(90, 120, 150);
    // Across each side, from two pixels outside the box to the layer's own edge pixel:
    // photo, box, box, layer. The box draws no fill and covers none of the layer.
    const struct {
        const char *side;
        QPoint outer;
        QPoint step;
    } sides[] = {
        {"left", tl + QPoint(-3, 25), {1, 0}},
        {"right", tl + QPoint(102, 25), {-1, 0}},
        {"top", tl + QPoint(50, -3), {0, 1}},
        {"bottom", tl + QPoint(50, 52), {0, -1}},
    };
    for (const auto &s : sides) {
        EXPECT_EQ(QColor(img.pixel(s.outer)), photo) << s.side;
        EXPECT_EQ(QColor(img.pixel(s.outer + s.step)), green) << s.side;
        EXPECT_EQ(QColor(img.pixel(s.outer + 2 * s.step)), green) << s.side;
        EXPECT_EQ(QColor(img.pixel(s.outer + 3 * s.step)), layer) << s.side;
    }
    EXPECT_EQ(QColor(img.pixel(tl + QPoint(50, 25))), layer);
}

TEST_F(ViewFixture, LayersMoveAndResizeWithTheMouseUnlessLocked)
{
    view.setMouseMode(LayeredImageView::MouseMode::MoveResizeLayers);
    view.setLayerSelectable(0, false);
    const int i = view.addLayer();
    view.setLayerPicture(i, filled(100, 50, qRgb(0, 0, 0)));
    view.setLayerPosition(i, QPoint(100, 100));

    drag(QPointF(150, 125), QPointF(170, 135));
    EXPECT_EQ(view.layer(i).position(), QPoint(120, 110));

    view.setKeepProportions(true);
    drag(QPointF(220, 160), QPointF(260, 160)); // bottom-right grip, proportions kept
    EXPECT_EQ(view.layer(i).position(), QPoint(120, 110));
    EXPECT_EQ(view.layer(i).size(), QSize(140, 70));

    view.setLayerLocked(i, true);
    drag(QPointF(150, 130), QPointF(10, 10));
    EXPECT_EQ(view.layer(i).position(), QPoint(120, 110));
    EXPECT_EQ(view.layer(0).position(), QPoint(0, 0)); // the background is not selectable
}

TEST_F(ViewFixture, ALayerDraggedOutOfThePhotoFollowsTheMouse)
{
    // Past the photo's edge the stack grows; the view must not re-centre under the
    // mouse while the drag lasts, or the layer runs away from the cursor.
    view.show();
    QApplication::processEvents();
    view.setMouseMode(LayeredImageView::MouseMode::MoveResizeLayers);
    view.setLayerSelectable(0, false);
    const int i = view.addLayer();
    view.setLayerPicture(i, filled(100, 50, qRgb(0, 0, 0)));
    view.setLayerPosition(i, QPoint(100, 100));

    const QPointF press = view.pictureToViewport(QPointF(150, 125));
    mouse(QEvent::MouseButtonPress, press, Qt::LeftButton);
    for (int step = 1; step <= 10; ++step)
        mouse(QEvent::MouseMove, press + QPointF(-35 * step, 0), Qt::LeftButton);
    EXPECT_EQ(view.layer(i).position(), QPoint(-250, 100));
    mouse(QEvent::MouseButtonRelease, press + QPointF(-350, 0), Qt::NoButton);
    EXPECT_EQ(view.layer(i).position(), QPoint(-250, 100));
    // Afterwards the view shows the whole stack again, -250..400, centred.
    EXPECT_NEAR(view.viewportToPicture(QPointF(view.viewport()->width() / 2.0, 0)).x(), 75.0, 1.0);
}

TEST_F(ViewFixture, RemovingTheDraggedLayerEndsTheDrag)
{
    view.setMouseMode(LayeredImageView::MouseMode::MoveResizeLayers);
    view.setLayerSelectable(0, false);
    for (int k = 0; k < 3; ++k) {
        const int i = view.addLayer();
        view.setLayerPicture(i, filled(50, 50, qRgb(0, 0, 0)));
        view.setLayerPosition(i, QPoint(100 * k, 0));
    }
    const QPointF press = view.pictureToViewport(QPointF(125, 25)); // the middle one, layer 2
    mouse(QEvent::MouseButtonPress, press, Qt::LeftButton);
    ASSERT_EQ(view.currentLayer(), 2);
    view.removeLayer(2); // the Delete key while the mouse still holds it
    mouse(QEvent::MouseMove, press + QPointF(40, 40), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, press + QPointF(40, 40), Qt::NoButton);
    ASSERT_EQ(view.layerCount(), 3);
    EXPECT_EQ(view.layer(1).position(), QPoint(0, 0));
    EXPECT_EQ(view.layer(2).position(), QPoint(200, 0)); // the layer that took its index stays put
}

TEST_F(ViewFixture, ShrunkPictureIsShownAveragedNotAliased)
{
    // One-pixel stripes at 30 % must look grey on screen, not striped or flat black.
    QImage stripes(900, 600, QImage::Format_RGB888);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 900; ++x)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    view.setPicture(stripes);
    view.setZoom(30);
    const QImage img = shot();
    const QPoint c = view.pictureToViewport(QPointF(450, 300)).toPoint();
    for (int dx = -40; dx <= 40; dx += 7)
        EXPECT_NEAR(qRed(img.pixel(c + QPoint(dx, 0))), 128, 20) << "dx=" << dx;
}

TEST_F(ViewFixture, ClearLeavesOneEmptyLayerAndNoSelection)
{
    view.addLayer();
    view.selectRect(1, 1, 50, 50);
    view.clear();
    EXPECT_EQ(view.layerCount(), 1);
    EXPECT_TRUE(view.picture().isNull());
    EXPECT_FALSE(view.hasSelection());
    view.fitToWindow(); // nothing to fit: harmless
    EXPECT_DOUBLE_EQ(view.zoom(), 100.0);
}

TEST_F(ViewFixture, ScrollBarsCoverTheZoomedPictureExactly)
{
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view.show();
    view.setPicture(filled(2000, 1500, qRgb(1, 2, 3)));
    view.setZoom(50); // 1000 × 750 on screen
    view.setZoom(100);
    QApplication::processEvents();
    const QSize vp = view.viewport()->size();
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 2000 - vp.width());
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 1500 - vp.height());

    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    const QPointF corner = view.viewportToPicture(QPointF(vp.width(), vp.height()));
    EXPECT_NEAR(corner.x(), 2000, 0.5); // scrolled to the end shows the last pixel column
    EXPECT_NEAR(corner.y(), 1500, 0.5);

    // Dragging with the mouse mode none pans the picture.
    view.setMouseMode(LayeredImageView::MouseMode::None);
    const int hx = view.horizontalScrollBar()->value(), vy = view.verticalScrollBar()->value();
    mouse(QEvent::MouseButtonPress, QPointF(100, 100), Qt::LeftButton);
    mouse(QEvent::MouseMove, QPointF(160, 130), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, QPointF(160, 130), Qt::NoButton);
    EXPECT_EQ(view.horizontalScrollBar()->value(), hx - 60);
    EXPECT_EQ(view.verticalScrollBar()->value(), vy - 30);

    view.fitToWindow();
    QApplication::processEvents();
    EXPECT_FALSE(view.horizontalScrollBar()->isVisible()); // a fitted picture needs no bars
    EXPECT_FALSE(view.verticalScrollBar()->isVisible());
}

TEST_F(ViewFixture, A24BitPhotoLooksTheSameAsIts32BitForm)
{
    // Photos are halved straight from their 24-bit rows; the screen must not tell.
    QImage photo(1203, 901, QImage::Format_RGB888);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 7 + y) & 0xff, (x ^ y) & 0xff, (x * y / 5) & 0xff));
    const QImage rgb32 = photo.convertToFormat(QImage::Format_RGB32);
    for (const double zoom : {9.0, 24.0, 30.0, 50.0, 100.0, 200.0}) {
        view.setPicture(photo);
        view.setZoom(zoom);
        const QImage a = shot();
        view.setPicture(rgb32);
        view.setZoom(zoom);
        EXPECT_TRUE(a == shot()) << "zoom " << zoom;
    }
}

// A photo with alpha is shown over white, as it is saved without alpha, whatever the
// view's own background; a layer above it keeps its transparency over the photo.
TEST_F(ViewFixture, APhotoWithAlphaIsShownOverWhite)
{
    view.setBackgroundColor(QColor(83, 88, 95));
    QImage cut = filled(400, 300, qRgba(0, 0, 0, 0), QImage::Format_ARGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 200; x < 400; ++x)
            cut.setPixel(x, y, qRgba(0, 0, 0, 128));
    view.setPicture(cut);
    const int i = view.addLayer();
    view.setLayerPicture(i, filled(20, 20, qRgba(255, 0, 0, 0), QImage::Format_ARGB32));
    view.setLayerPosition(i, QPoint(40, 40));
    view.setLayerBoxShown(i, false);
    for (const double zoom : {100.0, 49.0}) {
        view.setZoom(zoom);
        const QImage s = shot();
        EXPECT_EQ(QColor(s.pixel(view.pictureToViewport(QPointF(100, 150)).toPoint())), QColor(255, 255, 255)) << zoom;
        EXPECT_EQ(QColor(s.pixel(view.pictureToViewport(QPointF(50, 50)).toPoint())), QColor(255, 255, 255)) << zoom;
        EXPECT_NEAR(QColor(s.pixel(view.pictureToViewport(QPointF(300, 150)).toPoint())).red(), 127, 1) << zoom;
    }
}
