// The canvas widget in the editor style maps mouse and wheel events onto its LayeredCanvas.
#include "platform/widgets/LayeredImageView.h"

#include "tests/support/TestImages.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace platform;

namespace {

using testsupport::solid;

// The event goes out through sendEvent, so the widget has handled it before this returns and the
// caller can check results at once. For a press, buttons already includes the new button; for a
// move, button is NoButton and buttons holds what is still down; for a release, buttons no longer
// has it.
void mouse(QWidget *w, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons,
           Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, mods);
    QApplication::sendEvent(w, &e);
}

void wheel(QWidget *w, int dy)
{
    // The pixel delta is left empty so only the angle delta carries the turn; 120 is one notch of
    // an ordinary wheel.
    QWheelEvent e(QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, dy), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// The view is really shown, so its viewport has its final size before a test reads geometry from
// it.
struct EditorStyleView : ::testing::Test {
    LayeredImageView view{LayeredImageView::InteractionStyle::Editor};
    void SetUp() override
    {
        view.resize(420, 320);
        view.show();
        // Delivers the pending show and resize events; without this the canvas could still hold an
        // earlier view size.
        QApplication::processEvents();
    }
    QWidget *vp() { return view.viewport(); }
};

} // namespace

TEST_F(EditorStyleView, CentresASmallDocumentAndScrollsALargeOne)
{
    LayeredCanvas &c = view.canvas();
    EXPECT_EQ(c.ViewSize(), vp()->size());
    c.SetDocument(solid(100, 50, 0xFFFFFFFF));
    // The integer division drops an odd half pixel, so the expected origin lies on whole pixels.
    EXPECT_EQ(c.DocumentOrigin(), QPointF((vp()->width() - 100) / 2, (vp()->height() - 50) / 2));
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
    c.SetDocument(solid(2000, 100, 0xFFFFFFFF));
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 2000 - vp()->width());
    view.horizontalScrollBar()->setValue(300);
    EXPECT_EQ(c.ScrollPosition().x(), 300);
    // At scale 1 the view's left edge shows document column 300 once the bar stands at 300.
    EXPECT_EQ(c.MapViewPoint({0, 0}).x(), 300);
    EXPECT_FALSE(vp()->grab().isNull()); // paints without a fault
}

TEST_F(EditorStyleView, WheelZoomsWithinTheFloor)
{
    LayeredCanvas &c = view.canvas();
    c.SetMinimumScaleOnWheel(0.2);
    c.SetDocument(solid(100, 100, 0xFFFFFFFF));
    // A positive delta shrinks the document in this style. Forty notches are far more than the
    // floor allows, so the scale must stop at exactly 0.2.
    for (int i = 0; i < 40; ++i)
        wheel(vp(), 120);
    EXPECT_DOUBLE_EQ(c.Scale(), 0.2);
    wheel(vp(), -120);
    // One notch the other way multiplies by 1.1: 0.2 × 1.1 = 0.22, so the floor does not hold the
    // scale down.
    EXPECT_NEAR(c.Scale(), 0.22, 1e-12);
}

TEST_F(EditorStyleView, PressSelectsADragMovesACtrlDragResizesSymmetrically)
{
    LayeredCanvas &c = view.canvas();
    c.SetDocument(solid(300, 200, 0xFFFFFFFF));
    c.SetResizeHook(MakeResizeHook());
    BitmapLayer &layer = c.AddBitmapLayer();
    layer.picture = solid(100, 50, 0xFFFF0000);
    // The four numbers are left, top, right and bottom: 100 × 50, the picture's own size, so
    // nothing is stretched.
    layer.location = {100, 75, 200, 125};
    BitmapLayer *pressed = nullptr;
    QObject::connect(&view, &LayeredImageView::layerPressed, [&](BitmapLayer *l) { pressed = l; });

    // The layer's centre, away from the frame, so this press starts a move and not a resize.
    const QPointF inside = c.MapToView({150, 100});
    mouse(vp(), QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(pressed, &layer);
    EXPECT_EQ(c.Selected(), &layer);
    mouse(vp(), QEvent::MouseMove, inside + QPointF(10, 5), Qt::NoButton, Qt::LeftButton);
    mouse(vp(), QEvent::MouseButtonRelease, inside + QPointF(10, 5), Qt::LeftButton, Qt::NoButton);
    // At scale 1 the 10 and 5 view pixels of the drag are added to both corners, and the size
    // stays 100 × 50.
    EXPECT_EQ(layer.location, (RealRect{110, 80, 210, 130}));

    // The middle of the moved layer's left edge: x is 110 and y is halfway between 80 and 130.
    const QPointF leftHandle = c.MapToView({110, 105});
    mouse(vp(), QEvent::MouseButtonPress, leftHandle, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    mouse(vp(), QEvent::MouseMove, leftHandle - QPointF(10, 0), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    mouse(vp(), QEvent::MouseButtonRelease, leftHandle - QPointF(10, 0), Qt::LeftButton, Qt::NoButton);
    // With Ctrl the opposite edge mirrors the dragged one: left goes from 110 to 100, right from
    // 210 to 220, and the height is untouched.
    EXPECT_EQ(layer.location, (RealRect{100, 80, 220, 130}));
    EXPECT_FALSE(vp()->grab().isNull());
}

namespace {
// Collects the regions the viewport repaints.
struct PaintSpy : QObject {
    QRegion painted;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(e)->region();
        // Returning false passes the event on, so the viewport still paints as usual.
        return false;
    }
};
} // namespace

TEST_F(EditorStyleView, ZoomingInTheMiddleOfADragRepaintsTheWholeView)
{
    LayeredCanvas &c = view.canvas();
    c.SetDocument(solid(300, 200, 0xFFFFFFFF));
    BitmapLayer &layer = c.AddBitmapLayer();
    layer.picture = solid(20, 20, 0xFFFF0000);
    layer.location = {10, 10, 30, 30};
    QApplication::processEvents();
    const QPointF inside = c.MapToView({20, 20});
    mouse(vp(), QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
    mouse(vp(), QEvent::MouseMove, inside + QPointF(3, 3), Qt::NoButton, Qt::LeftButton);
    // Flushes the repaints caused by the drag itself, so they cannot be counted for the zoom
    // below.
    QApplication::processEvents();
    // Without a drag under way the wheel step would not exercise the case this test is about.
    ASSERT_NE(c.Dragging(), DragState::None);

    PaintSpy spy;
    vp()->installEventFilter(&spy);
    wheel(vp(), -120); // zoom in with the button still held
    QApplication::processEvents();
    vp()->removeEventFilter(&spy);
    // Subtracting what was painted from the viewport must leave nothing. A repaint limited to the
    // dragged layer's surroundings would leave a remainder; the message then gives the width that
    // was covered.
    EXPECT_TRUE((QRegion(vp()->rect()) - spy.painted).isEmpty()) << spy.painted.boundingRect().width();
    mouse(vp(), QEvent::MouseButtonRelease, inside, Qt::LeftButton, Qt::NoButton);
}

TEST_F(EditorStyleView, EmptyPressSelectsNoneOnlyWhenAsked)
{
    LayeredCanvas &c = view.canvas();
    c.SetDocument(solid(300, 200, 0xFFFFFFFF));
    BitmapLayer &layer = c.AddBitmapLayer();
    layer.picture = solid(10, 10, 0xFF00FF00);
    layer.location = {0, 0, 10, 10};
    c.SelectLayer(&layer);
    // Inside the document but well clear of the layer, which covers only 0 to 10 on both axes.
    const QPointF empty = c.MapToView({250, 150});
    mouse(vp(), QEvent::MouseButtonPress, empty, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(c.Selected(), &layer); // the text editor keeps its selection
    view.setSelectNoneOnEmptyPress(true);
    mouse(vp(), QEvent::MouseButtonPress, empty, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(c.Selected(), nullptr);
}

TEST_F(EditorStyleView, PaintsPageLayersAndTheFrameWithHandles)
{
    LayeredCanvas &c = view.canvas();
    view.setBackgroundColor(QColor(128, 128, 128));
    c.SetDocument(solid(200, 150, 0xFFFFFFFF));
    BitmapLayer &layer = c.AddBitmapLayer();
    layer.picture = solid(40, 20, 0xFF0000FF);
    layer.location = {20, 20, 100, 60}; // stretched 2 ×
    c.SelectLayer(&layer);
    // RGB32 keeps the alpha byte at 255, so pixels compare directly with qRgb values.
    const QImage shot = vp()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIsSet("KADRION_KEEP_SHOTS"))
        shot.save(testsupport::scratchDir(QStringLiteral("imgview")) + QStringLiteral("/view.png"));
    const QPointF o = c.DocumentOrigin();
    // The 200 × 150 page is centred in a larger viewport, so this corner lies outside it and shows
    // the background.
    EXPECT_EQ(shot.pixel(2, 2), qRgb(128, 128, 128));
    EXPECT_EQ(shot.pixel(int(o.x()) + 150, int(o.y()) + 100), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(int(o.x()) + 60, int(o.y()) + 40), qRgb(0, 0, 255));
    // A handle's white face just inside the top-left corner of the frame.
    EXPECT_EQ(shot.pixel(int(o.x()) + 20 + 1, int(o.y()) + 20 - 2), qRgb(255, 255, 255));
}
