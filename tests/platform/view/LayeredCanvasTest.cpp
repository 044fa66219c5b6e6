// The layered canvas model: the photo view's stack and flattening, the editors'
// zoom, selection and its frame, their flattening and the view geometry.
#include "platform/view/LayeredCanvas.h"
#include "platform/view/RectSelection.h"
#include "tests/support/TestImages.h"

#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

using testsupport::filled;
using testsupport::solid;

// Puts a layer on top without selecting it. The location holds four edges, not a position and a
// size. The reference points into the canvas and has to stay valid while more layers are added,
// since tests keep one layer while adding the next.
BitmapLayer &addLayer(LayeredCanvas &c, QImage bitmap, RealRect where)
{
    BitmapLayer &l = c.AddBitmapLayer();
    l.picture = std::move(bitmap);
    l.location = where;
    return l;
}

} // namespace

TEST(LayeredCanvasZoom, ScaleBox)
{
    struct Case {
        const char *text;
        double scale;
        const char *shown;
    };
    // Blanks and the percent sign are dropped, and what remains must be a whole number from 1 to
    // 2000. Anything else leaves the zoom at the 0.75 set beforehand and puts its text back in the
    // box.
    const Case cases[] = {{"150", 1.5, "150%"},  {" 1 5 0 % ", 1.5, "150%"}, {"150%", 1.5, "150%"},
                          {"1", 0.01, "1%"},     {"2000", 20, "2000%"},      {"0", 0.75, "75%"},
                          {"word", 0.75, "75%"}, {"2500", 0.75, "75%"},      {"-5", 0.75, "75%"},
                          {"12.5", 0.75, "75%"}};
    for (const Case &k : cases) {
        LayeredCanvas c;
        c.SetScale(0.75);
        c.ZoomFromText(QString::fromLatin1(k.text));
        EXPECT_DOUBLE_EQ(c.Scale(), k.scale) << k.text;
        EXPECT_EQ(c.ScaleText(), QString::fromLatin1(k.shown)) << k.text;
        // The caret stands just before the percent sign: at 3 in "150%".
        EXPECT_EQ(c.ScaleCaret(), c.ScaleText().size() - 1) << k.text;
    }
    LayeredCanvas c;
    c.SetScale(0.75);
    c.ZoomFromText(QStringLiteral(" % "));
    EXPECT_DOUBLE_EQ(c.Scale(), 0.75);
    EXPECT_EQ(c.ScaleText(), QStringLiteral("75%")); // untouched
}

// A window that refreshes its scale box when the zoom changes must read the new text.
TEST(LayeredCanvasZoom, ScaleBoxIsCurrentWhenTheZoomIsAnnounced)
{
    struct Case {
        const char *what;
        std::function<void(LayeredCanvas &)> op;
        const char *shown;
    };
    // Fit gives 800 / 1000 / 1.1, about 0.727. Wheel::Up zooms out, from 50 to 45 %.
    const Case cases[] = {
        {"fit", [](LayeredCanvas &c) { c.ZoomToFit(); }, "73%"},
        {"100", [](LayeredCanvas &c) { c.ZoomTo100(); }, "100%"},
        {"box", [](LayeredCanvas &c) { c.ZoomFromText(QStringLiteral("150")); }, "150%"},
        {"wheel", [](LayeredCanvas &c) { c.WheelZoom(LayeredCanvas::Wheel::Up); }, "45%"},
        {"set", [](LayeredCanvas &c) { c.SetScale(0.125); }, "12%"}, // 12.5 rounds to even
    };
    for (const Case &k : cases) {
        LayeredCanvas c;
        c.SetViewSize({800, 600});
        c.SetDocument(solid(1000, 500, 0xFFFFFFFF));
        // Differs from each expected result, so every operation really changes the zoom and has to
        // announce it.
        c.SetScale(0.5);
        QString heard;
        // Reads the text inside the signal: a text updated after the announcement would be heard
        // as the old one.
        QObject::connect(&c, &LayeredCanvas::scaleChanged, [&] { heard = c.ScaleText(); });
        k.op(c);
        EXPECT_EQ(heard, QString::fromLatin1(k.shown)) << k.what;
        EXPECT_EQ(c.ScaleText(), QString::fromLatin1(k.shown)) << k.what;
        EXPECT_EQ(c.ScaleCaret(), c.ScaleText().size() - 1) << k.what;
    }
}

TEST(LayeredCanvasZoom, WheelStopsAtTheWindowsFloorAndAt20)
{
    for (double floor : {0.02, 0.2}) {
        LayeredCanvas c;
        c.SetMinimumScaleOnWheel(floor);
        // Far more steps than needed. No whole number of steps lands on the limit, so reaching it
        // exactly shows that the last step is cut to it.
        for (int i = 0; i < 100; ++i)
            c.WheelZoom(LayeredCanvas::Wheel::Up);
        EXPECT_DOUBLE_EQ(c.Scale(), floor);
        EXPECT_EQ(c.ScaleText(), QString::number(int(floor * 100)) + QLatin1Char('%'));
    }
    LayeredCanvas c;
    c.WheelZoom(LayeredCanvas::Wheel::Down);
    EXPECT_DOUBLE_EQ(c.Scale(), 1.1);
    EXPECT_EQ(c.ScaleText(), QStringLiteral("110%"));
    for (int i = 0; i < 100; ++i)
        c.WheelZoom(LayeredCanvas::Wheel::Down);
    EXPECT_DOUBLE_EQ(c.Scale(), 20);
    EXPECT_EQ(c.ScaleText(), QStringLiteral("2000%"));
}

TEST(LayeredCanvasZoom, FitAnd100)
{
    LayeredCanvas c;
    c.SetViewSize({800, 600});
    c.ZoomToFit(); // empty document: nothing
    EXPECT_DOUBLE_EQ(c.Scale(), 1);
    c.SetDocument(solid(1000, 500, 0xFFFFFFFF));
    c.ZoomToFit();
    // The tighter side decides: 800 / 1000 = 0.8 against 600 / 500 = 1.2. Dividing by 1.1 leaves a
    // margin around the page.
    EXPECT_NEAR(c.Scale(), 0.8 / 1.1, 1e-12);
    EXPECT_EQ(c.ScaleText(), QStringLiteral("73%"));
    c.SetDocument(solid(500, 1000, 0xFFFFFFFF));
    c.ZoomToFit();
    // Now the height is the tighter side: 600 / 1000 = 0.6 against 800 / 500 = 1.6.
    EXPECT_NEAR(c.Scale(), 0.6 / 1.1, 1e-12);
    c.ZoomTo100();
    EXPECT_DOUBLE_EQ(c.Scale(), 1);
    EXPECT_EQ(c.ScaleText(), QStringLiteral("100%"));
}

TEST(LayeredCanvasView, CentredWhenSmallScrolledWhenLarge)
{
    LayeredCanvas c;
    c.SetViewSize({800, 600});
    c.SetDocument(solid(200, 100, 0xFFFFFFFF));
    // Half of the free space on each axis: (800 - 200) / 2 = 300 and (600 - 100) / 2 = 250.
    EXPECT_EQ(c.DocumentOrigin(), QPointF(300, 250));
    EXPECT_EQ(c.MapViewPoint({300, 250}), QPointF(0, 0));
    EXPECT_EQ(c.MapViewPoint({400, 300}), QPointF(100, 50));
    EXPECT_EQ(c.ViewportRect(), QRect(0, 0, 800, 600));
    EXPECT_EQ(c.ScrollRange(), QSize(0, 0));

    c.SetDocument(solid(2000, 1000, 0xFFFFFFFF));
    c.SetScale(0.5); // 1000 × 500 on screen: scrolls across, centred down
    EXPECT_EQ(c.ScrollRange(), QSize(200, 0));
    // Clamped to the range on each axis: 1000 - 800 = 200 across, and 0 down because 500 fits into
    // 600.
    c.SetScrollPosition({500, 500});
    EXPECT_EQ(c.ScrollPosition(), QPoint(200, 0));
    // An axis that scrolls starts at minus the scroll position, an axis that fits is centred: (600
    // - 500) / 2 = 50.
    EXPECT_EQ(c.DocumentOrigin(), QPointF(-200, 50));
    // From view to document: (0 + 200) / 0.5 = 400 across and (50 - 50) / 0.5 = 0 down. The next
    // check goes the other way.
    EXPECT_EQ(c.MapViewPoint({0, 50}), QPointF(400, 0));
    EXPECT_EQ(c.MapToView({400, 0}), QPointF(0, 50));
}

TEST(LayeredCanvasView, ZoomingKeepsTheMiddleOfTheView)
{
    LayeredCanvas c;
    c.SetViewSize({800, 600});
    c.SetDocument(solid(3000, 2000, 0xFFFFFFFF));
    c.ZoomToFit();
    const QPointF middle(400, 300);
    // The page is centred: its middle is seen there (a screen pixel is some 4 photo pixels).
    const QPointF seen = c.MapViewPoint(middle);
    ASSERT_NEAR(seen.x(), 1500, 5);
    ASSERT_NEAR(seen.y(), 1000, 5);
    // Each way of zooming: 100 %, the scale box, the wheel.
    const std::pair<const char *, std::function<void()>> zooms[] = {
        {"100%", [&] { c.ZoomTo100(); }},
        {"scale box 250", [&] { c.ZoomFromText(QStringLiteral("250%")); }},
        {"wheel out", [&] { c.WheelZoom(LayeredCanvas::Wheel::Up); }},
        {"wheel in", [&] { c.WheelZoom(LayeredCanvas::Wheel::Down); }},
    };
    // The zooms build on each other but are all compared with the first point seen, so an error
    // adding up from step to step would show.
    for (const auto &[label, zoom] : zooms) {
        SCOPED_TRACE(label);
        zoom();
        EXPECT_NEAR(c.MapViewPoint(middle).x(), seen.x(), 1.0);
        EXPECT_NEAR(c.MapViewPoint(middle).y(), seen.y(), 1.0);
    }
    // Also after the user scrolled elsewhere.
    c.SetScrollPosition({0, 0});
    const QPointF corner = c.MapViewPoint(middle);
    // Zooming in here needs a larger scroll position, which exists. Zooming out from the corner
    // would call for one below 0, and the middle could not be kept.
    c.WheelZoom(LayeredCanvas::Wheel::Down);
    EXPECT_NEAR(c.MapViewPoint(middle).x(), corner.x(), 1.0);
    EXPECT_NEAR(c.MapViewPoint(middle).y(), corner.y(), 1.0);
}

TEST(LayeredCanvasSelection, FrameIsCreatedLazilyAndReused)
{
    LayeredCanvas c;
    c.SetDocument(solid(100, 100, 0xFFFFFFFF));
    BitmapLayer &a = addLayer(c, solid(10, 10, 0xFFFF0000), {0, 0, 10, 10});
    BitmapLayer &b = addLayer(c, solid(10, 10, 0xFF00FF00), {20, 20, 30, 30});
    EXPECT_EQ(c.Frame(), nullptr);
    int notified = 0;
    QObject::connect(&c, &LayeredCanvas::selectionChanged, [&](BitmapLayer *) { ++notified; });

    c.SelectLayer(&a);
    SelectionFrame *frame = c.Frame();
    ASSERT_NE(frame, nullptr);
    // The two bitmap layers and the frame; the document is not counted.
    EXPECT_EQ(c.LayerCount(), 3);
    EXPECT_EQ(c.Layer(2), frame);
    EXPECT_TRUE(frame->visible);
    EXPECT_TRUE(frame->mouseSensitive);
    EXPECT_EQ(frame->child, &a);
    EXPECT_EQ(frame->location, a.location);
    EXPECT_EQ(frame->minWidth, 1);
    EXPECT_EQ(notified, 1);

    c.SelectLayer(&a); // already selected: nothing
    EXPECT_EQ(notified, 1);

    BitmapLayer &d = addLayer(c, solid(5, 5, 0xFF0000FF), {50, 50, 55, 55}); // lands above the frame
    // The list is a, b, frame, d at this point. Selecting b must lift the frame above d, or the
    // new layer would cover it.
    c.SelectLayer(&b);
    // The same object is moved within the list, so a pointer to the frame stays good from one
    // selection to the next.
    EXPECT_EQ(c.Frame(), frame);
    EXPECT_EQ(c.Layer(c.LayerCount() - 1), frame); // brought back to the top
    EXPECT_EQ(frame->child, &b);
    (void)d;

    c.SelectLayer(nullptr);
    EXPECT_EQ(c.Selected(), nullptr);
    EXPECT_EQ(c.Frame(), frame);
    EXPECT_FALSE(frame->visible);
    EXPECT_FALSE(frame->mouseSensitive);
    // A hidden frame holds no layer, so it cannot refer to one that is deleted later.
    EXPECT_EQ(frame->child, nullptr);
    EXPECT_EQ(c.LayerCount(), 4); // hidden, still in the list
}

TEST(LayeredCanvasSelection, OperationsOnTheSelectedLayerOnly)
{
    LayeredCanvas c;
    c.SetDocument(solid(100, 100, 0xFFFFFFFF));
    BitmapLayer &a = addLayer(c, solid(10, 10, 0xFFFF0000), {0, 0, 10, 10});
    // With nothing selected these three calls must leave the layer at its starting values and in
    // the list.
    c.SetLayerOpacity(10);
    c.SetLayerInterpolation(true);
    c.DeleteSelectedLayer();
    EXPECT_EQ(a.opacity, 255);
    EXPECT_EQ(a.resampler, Resampler::Nearest);
    EXPECT_EQ(c.LayerCount(), 1);

    c.SelectLayer(&a);
    // 300 is above the highest opacity, and the layer has to stay at 255.
    c.SetLayerOpacity(300);
    EXPECT_EQ(a.opacity, 255);
    c.SetLayerOpacity(100);
    EXPECT_EQ(a.opacity, 100);
    c.SetLayerInterpolation(true);
    EXPECT_EQ(a.resampler, Resampler::Draft);
    // Deleting also clears the selection. The reference a must not be used after this.
    c.DeleteSelectedLayer();
    EXPECT_EQ(c.Selected(), nullptr);
    EXPECT_EQ(c.LayerCount(), 1); // only the hidden frame
    EXPECT_EQ(c.BitmapLayers().size(), 0u);
}

TEST(LayeredCanvasSelection, DocumentInterpolationForLayersToo)
{
    LayeredCanvas c;
    c.SetDocument(solid(20, 20, 0xFFFFFFFF));
    BitmapLayer &a = addLayer(c, solid(4, 4, 0xFF000000), {0, 0, 8, 8});
    // With one argument the document alone changes; the second argument extends the setting to the
    // layers.
    c.SetDocumentInterpolation(true);
    EXPECT_EQ(c.DocumentResampler(), Resampler::Draft);
    EXPECT_EQ(a.resampler, Resampler::Nearest);
    c.SetDocumentInterpolation(true, true);
    EXPECT_EQ(a.resampler, Resampler::Draft);
    c.FlattenLayers();
    EXPECT_EQ(c.DocumentResampler(), Resampler::Draft); // re-applied to the new document
}

TEST(LayeredCanvasFlatten, NoLayersKeepsTheDocument)
{
    LayeredCanvas c;
    QImage doc = solid(6, 4, 0xFF123456);
    // One differing pixel makes the picture uneven, so a shifted copy would not compare equal.
    doc.setPixel(1, 1, 0xFFABCDEF);
    c.SetDocument(doc);
    c.FlattenLayers();
    EXPECT_EQ(c.Document(), doc);
}

TEST(LayeredCanvasFlatten, RemovesTheFrameAndTheNextSelectionMakesANewOne)
{
    LayeredCanvas c;
    c.SetDocument(solid(10, 10, 0xFFFFFFFF));
    BitmapLayer &a = addLayer(c, solid(10, 10, 0xFF0000FF), {0, 0, 10, 10});
    c.SelectLayer(&a);
    c.FlattenLayers();
    EXPECT_EQ(c.LayerCount(), 0);
    // The pointer has to go together with the frame: selecting reuses an existing frame, so a
    // leftover pointer would be taken for a usable one.
    EXPECT_EQ(c.Frame(), nullptr);
    EXPECT_EQ(c.Selected(), nullptr);
    EXPECT_EQ(c.Document().pixel(5, 5), 0xFF0000FFu); // one opaque layer over the page gives that layer
    BitmapLayer &b = addLayer(c, solid(2, 2, 0xFF00FF00), {1, 1, 3, 3});
    c.SelectLayer(&b);
    ASSERT_NE(c.Frame(), nullptr);
    // The new layer and its new frame.
    EXPECT_EQ(c.LayerCount(), 2);
}

TEST(LayeredCanvasFlatten, MasterAlphaDrawModeAndHiddenLayers)
{
    LayeredCanvas c;
    // One column for each case, so that the four layers do not overlap.
    c.SetDocument(solid(4, 1, 0xFFFFFFFF));
    // Black at 128 of 255 over white leaves 255 - 128 = 127, or 0x7F. The next layer gets the same
    // result from its pixel alpha, with the layer opacity left at full.
    addLayer(c, solid(1, 1, 0xFF000000), {0, 0, 1, 1}).opacity = 128;
    addLayer(c, solid(1, 1, 0x80000000), {1, 0, 2, 1});
    BitmapLayer &opaque = addLayer(c, solid(1, 1, 0x40FF0000), {2, 0, 3, 1});
    // This mode replaces the pixel instead of blending, so even an alpha of 0x40 arrives
    // unchanged.
    opaque.drawMode = DrawMode::Opaque;
    addLayer(c, solid(1, 1, 0xFF000000), {3, 0, 4, 1}).visible = false;
    const QImage copy = c.RenderFlattenedCopy();
    EXPECT_EQ(c.LayerCount(), 4); // the copy leaves the canvas as it was
    EXPECT_EQ(copy.pixel(0, 0), 0xFF7F7F7Fu);
    EXPECT_EQ(copy.pixel(1, 0), 0xFF7F7F7Fu);
    EXPECT_EQ(copy.pixel(2, 0), 0x40FF0000u); // copied, alpha included
    EXPECT_EQ(copy.pixel(3, 0), 0xFFFFFFFFu);
    c.FlattenLayers();
    // Flattening in place and rendering a copy must agree pixel for pixel.
    EXPECT_EQ(c.Document(), copy);
}

// Painting into a picture that shares its pixels with another copy: the workers
// must not each detach it, and the other copy keeps its pixels.
TEST(LayeredCanvasFlatten, PaintIntoASharedPictureLeavesTheOtherCopyAlone)
{
    LayeredCanvas c;
    c.SetDocument(solid(64, 2048, 0xFFFFFFFF));
    addLayer(c, solid(8, 8, 0xFF0000FF), {0, 0, 64, 2048}); // stretched over many worker bands
    // Repeated because a clash between threads need not show in a single run.
    for (int round = 0; round < 4; ++round) {
        const QImage original = solid(64, 2048, 0xFFFFFFFF);
        // QImage copies share one pixel buffer until one of them is written to, so painting must
        // give the target its own buffer first.
        QImage target = original; // shared, not copied yet
        c.PaintInto(target);
        EXPECT_EQ(original.pixel(10, 1500), 0xFFFFFFFFu);
        EXPECT_EQ(original.pixel(63, 2047), 0xFFFFFFFFu);
        // Rows spread over the full height, so that more than one worker's part is checked.
        for (int y : {0, 700, 1300, 2047})
            EXPECT_EQ(target.pixel(5, y), 0xFF0000FFu) << y;
    }
}

TEST(LayeredCanvasFlatten, StretchesWithTheLayersResampler)
{
    QImage two(2, 1, QImage::Format_ARGB32);
    two.setPixel(0, 0, 0xFF000000);
    two.setPixel(1, 0, 0xFFFFFFFF);
    LayeredCanvas c;
    c.SetDocument(solid(4, 2, 0xFF808080));
    // Nearest sampling gives each of the two source pixels two target columns. With the bottom
    // edge rounded to 1, row 1 keeps the grey of the document.
    addLayer(c, two, {0, 0, 4, 1.4}); // 1.4 rounds to 1
    c.FlattenLayers();
    EXPECT_EQ(c.Document().pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(c.Document().pixel(1, 0), 0xFF000000u);
    EXPECT_EQ(c.Document().pixel(2, 0), 0xFFFFFFFFu);
    EXPECT_EQ(c.Document().pixel(0, 1), 0xFF808080u);

    QImage four(4, 1, QImage::Format_ARGB32);
    for (int x = 0; x < 4; ++x)
        four.setPixel(x, 0, x < 2 ? 0xFF000000 : 0xFFFFFFFF);
    // 0x64 is 100, so averaging the first pair gives (0 + 100) / 2 = 50, or 0x32. Picking a single
    // pixel would give 0 or 100 instead.
    four.setPixel(1, 0, 0xFF646464);
    LayeredCanvas d;
    d.SetDocument(solid(2, 1, 0xFF808080));
    BitmapLayer &l = addLayer(d, four, {0, 0, 2, 1});
    l.resampler = Resampler::Draft; // shrinking averages
    d.FlattenLayers();
    EXPECT_EQ(d.Document().pixel(0, 0), 0xFF323232u);
    EXPECT_EQ(d.Document().pixel(1, 0), 0xFFFFFFFFu);
}

TEST(LayeredCanvasLayers, ShiftAndRestore)
{
    LayeredCanvas c;
    c.SetDocument(solid(50, 50, 0xFFFFFFFF));
    BitmapLayer &a = addLayer(c, solid(10, 10, 0xFF000000), {0, 0, 10, 10});
    BitmapLayer &b = addLayer(c, solid(5, 5, 0xFF000000), {1.5, 2, 6.5, 7});
    c.SelectLayer(&a);
    // The shift is added to the real edges without rounding or clamping: 1.5 becomes 61.5, and a
    // ends up outside the 50-pixel document.
    c.ShiftAllLayers(60, -3);
    EXPECT_EQ(a.location, (RealRect{60, -3, 70, 7}));
    EXPECT_EQ(b.location, (RealRect{61.5, -1, 66.5, 4}));
    EXPECT_EQ(c.Frame()->location, a.location);

    // The index counts without the document, so 0 is a. The layer object stays and gets a new
    // picture and location, and the frame around it has to follow.
    c.RestoreLayer(0, solid(3, 3, 0xFFFF0000), {1, 1, 4, 4});
    EXPECT_EQ(a.picture.size(), QSize(3, 3));
    EXPECT_EQ(a.location, (RealRect{1, 1, 4, 4}));
    EXPECT_EQ(c.Frame()->location, a.location);
    c.RestoreLayer(2, solid(3, 3, 0xFFFF0000), {0, 0, 1, 1}); // the frame: not a bitmap layer
    c.RestoreLayer(7, solid(3, 3, 0xFFFF0000), {0, 0, 1, 1});
    EXPECT_EQ(c.LayerCount(), 3);
}

TEST(LayeredCanvasResize, DraggingTheFrameMovesAndResizesTheLayer)
{
    LayeredCanvas c;
    c.SetDocument(solid(300, 300, 0xFFFFFFFF));
    BitmapLayer &a = addLayer(c, solid(100, 50, 0xFF000000), {50, 50, 150, 100});
    c.SetResizeHook(MakeResizeHook());
    EXPECT_EQ(c.HitFrame({60, 60}, 3), DragState::None); // nothing selected
    c.SelectLayer(&a);
    // (60, 60) is 10 away from the nearest edges, beyond the tolerance of 3, so it counts as the
    // inside. The points below lie on an edge or 1 pixel outside it.
    EXPECT_EQ(c.HitFrame({60, 60}, 3), DragState::Move);
    EXPECT_EQ(c.HitFrame({50, 75}, 3), DragState::Left);
    EXPECT_EQ(c.HitFrame({151, 101}, 3), DragState::BottomRight);
    EXPECT_EQ(c.HitFrame({100, 49}, 3), DragState::Top);
    EXPECT_EQ(c.HitFrame({10, 10}, 3), DragState::None);
    // The frame lies above the layer in the list, but the search must return the layer.
    EXPECT_EQ(c.LayerAt({60, 60}), &a);
    EXPECT_EQ(c.LayerAt({10, 10}), nullptr);

    c.BeginDrag(DragState::Move, {60, 60});
    // 10 right and 5 down from the point where the drag began, added to all four edges.
    c.DragTo({70, 65}, LeftButton);
    c.EndDrag();
    EXPECT_EQ(a.location, (RealRect{60, 55, 160, 105}));

    c.BeginDrag(DragState::Left, {60, 80});
    // The left edge goes from 60 to 50. Ctrl mirrors it about the centre 110, so the right edge
    // becomes 170.
    c.DragTo({50, 80}, CtrlKey | LeftButton);
    EXPECT_EQ(a.location, (RealRect{50, 55, 170, 105}));
    // The left edge would land at 400, so without the minimum width the rectangle would turn
    // inside out.
    c.DragTo({400, 80}, LeftButton); // past the right edge: minimum width 1
    EXPECT_EQ(a.location.width(), 1);
    c.EndDrag();
    EXPECT_EQ(c.Frame()->location, a.location);
}

TEST(LayeredCanvasBothUses, TheEditorsSelectionIsTheCurrentLayer)
{
    LayeredCanvas c;
    c.SetDocument(solid(40, 40, 0xFFFFFFFF));
    BitmapLayer &a = addLayer(c, solid(10, 10, 0xFFFF0000), {0, 0, 10, 10});
    EXPECT_EQ(c.count(), 2) << "the document is layer 0 of the stack";
    EXPECT_EQ(c.LayerCount(), 1);
    EXPECT_EQ(c.Layer(0), &a);
    EXPECT_EQ(c.IndexOf(&c.background()), -1) << "the document is none of the editors' layers";
    EXPECT_EQ(c.current(), 0);
    c.SelectLayer(&a);
    // The stack counts the document as 0, so the editors' Layer(0) is 1 here. Mixing the two
    // countings picks the wrong layer.
    EXPECT_EQ(c.current(), 1);
    EXPECT_EQ(&c.currentLayer(), &a);
    c.SelectLayer(nullptr);
    // Selecting nothing makes the document the current layer.
    EXPECT_EQ(c.current(), 0);
    EXPECT_EQ(c.Selected(), nullptr);
}

TEST(LayeredCanvasBothUses, CopySharesPixelsButNotLayers)
{
    LayeredCanvas c;
    c.SetDocument(solid(40, 40, 0xFFFFFFFF));
    BitmapLayer &a = addLayer(c, solid(10, 10, 0xFFFF0000), {1, 2, 11, 12});
    addLayer(c, solid(4, 4, 0xFF00FF00), {5, 5, 9, 9});
    c.SelectLayer(&a);
    const LayeredCanvas copy(c);
    ASSERT_EQ(copy.count(), c.count());
    EXPECT_EQ(copy.current(), c.current());
    EXPECT_NE(copy.Selected(), &a);
    EXPECT_EQ(copy.Selected()->location, a.location);
    // Equal cache keys mean that both pictures still share the same pixel data, so copying a
    // canvas does not copy its pixels.
    EXPECT_EQ(copy.Selected()->picture.cacheKey(), a.picture.cacheKey());
    ASSERT_NE(copy.Frame(), nullptr);
    // A frame copied as it stands would still point at the layer in c, so the copy has to set it
    // to its own layer.
    EXPECT_EQ(copy.Frame()->child, copy.Selected()) << "the copied frame holds the copied layer";
    a.location = {0, 0, 1, 1};
    EXPECT_EQ(copy.Selected()->location, (RealRect{1, 2, 11, 12}));
}

TEST(LayeredCanvasBothUses, WholePixelPlacementOfTheRealLocation)
{
    BitmapLayer l;
    l.setPosition({3, 4});
    l.setSize({10, 6});
    // Stored as edges: 3 + 10 = 13 and 4 + 6 = 10.
    EXPECT_EQ(l.location, (RealRect{3, 4, 13, 10}));
    l.setPosition({-2, 0}); // the size stays
    EXPECT_EQ(l.rect(), QRect(-2, 0, 10, 6));
    // Each edge is rounded by itself: 0.5 to 0, 1.5 to 2, 2.5 to 2 and 3.5 to 4. The two-point
    // QRect includes its last pixel, so 0..1 by 2..3 is the same 2 × 2 area.
    l.location = {0.5, 1.5, 2.5, 3.5}; // halves to even
    EXPECT_EQ(l.rect(), QRect(QPoint(0, 2), QPoint(1, 3)));
    EXPECT_TRUE(BitmapLayer{}.size().isEmpty());
}

namespace {

QImage argb(int w, int h, QRgb c)
{
    return filled(w, h, c, QImage::Format_ARGB32);
}

// The photo view's use: a stack with a black 8 × 8 background.
struct PhotoStack : ::testing::Test {
    LayeredCanvas stack;
    void SetUp() override { stack.setPicture(0, filled(8, 8, qRgb(0, 0, 0))); }
    // The layer is shown at the size of its picture unless setSize is called afterwards. The
    // returned index counts the background as 0 and goes stale when a lower layer is removed.
    int addOpaque(QRgb c, QPoint pos, QSize size)
    {
        const int i = stack.addLayer();
        stack.setPicture(i, filled(size.width(), size.height(), c));
        stack.layer(i).setPosition(pos);
        return i;
    }
};

} // namespace

TEST_F(PhotoStack, FlattenOfTheBackgroundAloneIsTheBackground)
{
    const QImage photo = testsupport::samplePhoto(8, 8);
    stack.setPicture(0, photo);
    const QImage flat = stack.flatten();
    // The result is RGB888 even when there is nothing to blend.
    EXPECT_EQ(flat.format(), QImage::Format_RGB888);
    EXPECT_TRUE(testsupport::compareImages(flat, photo, 0, "flatten-background"));
}

TEST_F(PhotoStack, OpaqueLayerCoversItsRectangleOnly)
{
    // Covers x 2..5 and y 3..4. The checks take the first and last covered pixel and the
    // neighbours just outside on the right, below and on the left.
    addOpaque(qRgb(255, 0, 0), QPoint(2, 3), QSize(4, 2));
    const QImage flat = stack.flatten();
    ASSERT_EQ(flat.size(), QSize(8, 8));
    EXPECT_EQ(flat.pixel(2, 3), qRgb(255, 0, 0));
    EXPECT_EQ(flat.pixel(5, 4), qRgb(255, 0, 0));
    EXPECT_EQ(flat.pixel(6, 4), qRgb(0, 0, 0));
    EXPECT_EQ(flat.pixel(2, 5), qRgb(0, 0, 0));
    EXPECT_EQ(flat.pixel(1, 3), qRgb(0, 0, 0));
}

TEST_F(PhotoStack, OpacityBlendsAndHiddenLayersAreSkipped)
{
    // White at 128 of 255 over black gives 128. The hidden green layer above it would turn the
    // pixel green if it were drawn, and the blue one adds nothing at opacity 0.
    const int half = addOpaque(qRgb(255, 255, 255), QPoint(0, 0), QSize(8, 8));
    stack.layer(half).opacity = 128;
    const int hidden = addOpaque(qRgb(0, 255, 0), QPoint(0, 0), QSize(8, 8));
    stack.layer(hidden).visible = false;
    const int none = addOpaque(qRgb(0, 0, 255), QPoint(0, 0), QSize(8, 8));
    stack.layer(none).opacity = 0;
    const QColor c = stack.flatten().pixelColor(4, 4);
    EXPECT_NEAR(c.red(), 128, 1);
    EXPECT_NEAR(c.green(), 128, 1);
    EXPECT_NEAR(c.blue(), 128, 1);
}

TEST_F(PhotoStack, AlphaChannelOfALayerLetsTheBackgroundThrough)
{
    // The left half is then given alpha 0 but keeps its red, so colour from fully transparent
    // pixels would be noticed.
    QImage card = argb(8, 8, qRgba(255, 0, 0, 255));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            card.setPixel(x, y, qRgba(255, 0, 0, 0));
    const int i = stack.addLayer();
    stack.setPicture(i, card);
    // Layer opacity and pixel alpha multiply: full red at 200 of 255 over black gives 200.
    stack.layer(i).opacity = 200;
    const QImage flat = stack.flatten();
    EXPECT_EQ(flat.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_NEAR(qRed(flat.pixel(6, 6)), 200, 1);
}

TEST_F(PhotoStack, LayerIsStretchedToItsDisplaySizeAndCutAtTheBackground)
{
    // 2 × 2 picture shown 6 × 6 from (-2, 4): only (0..3, 4..7) lands on the background.
    const int i = addOpaque(qRgb(255, 255, 0), QPoint(-2, 4), QSize(2, 2));
    // Changes the display size alone; the picture keeps its 2 × 2 pixels and is stretched while
    // flattening.
    stack.layer(i).setSize(QSize(6, 6));
    stack.layer(i).clipped = true;
    const QImage flat = stack.flatten();
    EXPECT_EQ(flat.size(), QSize(8, 8));
    EXPECT_EQ(flat.pixel(0, 7), qRgb(255, 255, 0));
    EXPECT_EQ(flat.pixel(3, 4), qRgb(255, 255, 0));
    EXPECT_EQ(flat.pixel(4, 4), qRgb(0, 0, 0));
    EXPECT_EQ(flat.pixel(0, 3), qRgb(0, 0, 0));
}

TEST_F(PhotoStack, TransparentBackgroundShowsTheMatte)
{
    stack.setPicture(0, argb(4, 4, qRgba(0, 0, 0, 0)));
    // The flattened picture has no alpha channel, so transparent areas have to take the colour
    // passed in.
    EXPECT_EQ(stack.flatten(Qt::white).pixel(1, 1), qRgb(255, 255, 255));
}

TEST_F(PhotoStack, MergeAllLeavesOneRgbLayerAndReportsProgressToTheEnd)
{
    addOpaque(qRgb(10, 20, 30), QPoint(1, 1), QSize(2, 2));
    addOpaque(qRgb(40, 50, 60), QPoint(5, 5), QSize(2, 2));
    // Starts below 0 so that a first report of 0 is accepted as progress.
    int last = -1;
    bool monotonic = true;
    stack.mergeAll(Qt::white, [&](int p) {
        monotonic = monotonic && p >= last;
        last = p;
    });
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.current(), 0);
    EXPECT_EQ(stack.picture().format(), QImage::Format_RGB888);
    EXPECT_EQ(stack.picture().pixel(1, 1), qRgb(10, 20, 30));
    EXPECT_EQ(stack.picture().pixel(6, 6), qRgb(40, 50, 60));
    EXPECT_EQ(stack.background().size(), QSize(8, 8));
    EXPECT_EQ(last, 100);
    EXPECT_TRUE(monotonic);
}

TEST_F(PhotoStack, AddRemoveAndCurrentLayer)
{
    const int a = addOpaque(qRgb(1, 1, 1), {}, QSize(2, 2));
    const int b = addOpaque(qRgb(2, 2, 2), {}, QSize(2, 2));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(stack.current(), 2); // a new layer becomes current
    // The current layer 2 slides down to 1 and stays current. The value in b no longer names it.
    stack.removeLayer(1);
    EXPECT_EQ(stack.count(), 2);
    EXPECT_EQ(stack.current(), 1); // follows its layer down
    EXPECT_EQ(stack.layer(1).picture.pixel(0, 0), qRgb(2, 2, 2));
    stack.removeLayer(0); // the background stays
    EXPECT_EQ(stack.count(), 2);
    // No such layer exists; the current index must stay within the two that do.
    stack.setCurrent(7);
    EXPECT_EQ(stack.current(), 1);
    // Removes the current layer as well, so the background has to become current.
    stack.removeAllButBackground();
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.current(), 0);
    EXPECT_EQ(stack.picture().size(), QSize(8, 8));
}

TEST_F(PhotoStack, FillChangesOnlyTheCurrentLayer)
{
    const int i = addOpaque(qRgb(1, 2, 3), {}, QSize(2, 2));
    // The alpha of 0 is not taken over: the pixel comes back opaque.
    stack.fillCurrent(QColor(9, 8, 7, 0));
    EXPECT_EQ(stack.layer(i).picture.pixel(1, 1), qRgb(9, 8, 7));
    // Without an index, picture() returns the background, even while another layer is current.
    EXPECT_EQ(stack.picture().pixel(1, 1), qRgb(0, 0, 0));
}

TEST_F(PhotoStack, BoundingRectAndHitTesting)
{
    const int out = addOpaque(qRgb(1, 1, 1), QPoint(6, -3), QSize(5, 5));
    // The layer covers x 6..10 and y -3..1. Joined with 0..7 on both axes that makes 0..10 by
    // -3..7, or 11 × 11. A clipped layer adds nothing outside the background.
    EXPECT_EQ(stack.boundingRect(), QRect(0, -3, 11, 11));
    stack.layer(out).clipped = true;
    EXPECT_EQ(stack.boundingRect(), QRect(0, 0, 8, 8));

    // Both layers contain this point and the upper one wins. One that is not selectable lets the
    // search go on below it, and -1 means nothing was found.
    EXPECT_EQ(stack.layerAt(QPoint(7, 0)), out);
    EXPECT_EQ(stack.layerAt(QPoint(1, 1)), 0);
    stack.layer(out).selectable = false;
    EXPECT_EQ(stack.layerAt(QPoint(7, 0)), 0);
    stack.layer(0).selectable = false;
    EXPECT_EQ(stack.layerAt(QPoint(7, 0)), -1);
}

TEST_F(PhotoStack, ShrunkLayerIsAveragedNotAliased)
{
    // One-pixel stripes shrunk about thirteen times must merge into grey, not into stripes.
    QImage stripes(400, 400, QImage::Format_RGB888);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    stack.setPicture(0, filled(60, 60, qRgb(0, 0, 255)));
    const int i = stack.addLayer();
    stack.setPicture(i, stripes);
    stack.layer(i).setPosition(QPoint(10, 10));
    // 400 / 30 is about 13 source columns for each pixel. With 6 or 7 of them white the average
    // lies between about 118 and 137, within the tolerance of 24, while picking single pixels
    // would give 0 or 255.
    stack.layer(i).setSize(QSize(30, 30));
    const QImage flat = stack.flatten();
    for (int x = 11; x < 39; x += 3)
        EXPECT_NEAR(qRed(flat.pixel(x, 30)), 128, 24) << "x=" << x;
    EXPECT_EQ(flat.pixel(5, 5), qRgb(0, 0, 255));
}

TEST(PhotoStackSelection, PictureShrinkingUnderTheRectangleRemovesIt)
{
    platform::RectSelection s;
    s.setBounds(QSize(100, 100));
    // Starts at 80 on both axes, so nothing of it is left inside 50 × 50.
    s.select(80, 80, 100, 100);
    s.setBounds(QSize(50, 50));
    EXPECT_FALSE(s.isActive());
}

TEST_F(PhotoStack, LayerDragMovesOrResizesFromWhereItBeganAndFreezesTheExtent)
{
    const int i = addOpaque(qRgb(255, 0, 0), QPoint(2, 2), QSize(4, 2));
    ASSERT_TRUE(stack.beginLayerDrag(i, platform::DragState::Move));
    EXPECT_EQ(stack.draggedLayer(), i);
    stack.dragLayerBy({10, 0}, false);
    // 2 + 20 = 22 and 2 + 1 = 3. Adding to the previous step would put the layer at x 32.
    stack.dragLayerBy({20, 1}, false); // from the start, not from the last step
    EXPECT_EQ(stack.layer(i).rect(), QRect(22, 3, 4, 2));
    EXPECT_EQ(stack.viewContent(), QRect(0, 0, 8, 8)) << "frozen while dragging";
    stack.endLayerDrag();
    EXPECT_EQ(stack.draggedLayer(), -1);
    // The end of the drag releases the extent, which now reaches the right edge of the layer: 22 +
    // 4 = 26.
    EXPECT_EQ(stack.viewContent(), QRect(0, 0, 26, 8));

    ASSERT_TRUE(stack.beginLayerDrag(i, platform::DragState::TopLeft));
    // Width 4 + 2 = 6 is 1.5 times as large, so the height goes from 2 to 3. The edges at 26 and 5
    // stay, which puts the corner at (20, 2).
    stack.dragLayerBy({-2, 0}, true); // proportions kept: 6 wide, 3 high
    EXPECT_EQ(stack.layer(i).rect(), QRect(20, 2, 6, 3));
}

TEST_F(PhotoStack, LockedLayersAreNotDraggedAndRemovalEndsADrag)
{
    const int locked = addOpaque(qRgb(255, 0, 0), QPoint(0, 0), QSize(2, 2));
    stack.layer(locked).locked = true;
    EXPECT_FALSE(stack.beginLayerDrag(locked, platform::DragState::Move));
    // There is no layer 9: the call reports false instead of starting a drag.
    EXPECT_FALSE(stack.beginLayerDrag(9, platform::DragState::Move));
    EXPECT_EQ(stack.draggedLayer(), -1);

    const int i = addOpaque(qRgb(0, 255, 0), QPoint(1, 1), QSize(2, 2));
    ASSERT_TRUE(stack.beginLayerDrag(i, platform::DragState::Move));
    // Removing another layer ends the drag too. The indices above it move down, so the remembered
    // one would no longer fit.
    stack.removeLayer(locked);
    EXPECT_EQ(stack.draggedLayer(), -1);
    stack.dragLayerBy({5, 5}, false); // nothing is dragged any more
    EXPECT_EQ(stack.layer(1).rect(), QRect(1, 1, 2, 2));
}

TEST_F(PhotoStack, ViewCoversEveryLayerAndKeepsItsRangeUntilLaidOutAgain)
{
    stack.setViewExtent(LayeredCanvas::ViewExtent::Layers);
    stack.view().setZoomUnit(ViewState::ZoomUnit::Percent);
    stack.view().setViewport({4, 4}, {4, 4}, 0);
    EXPECT_FALSE(stack.setZoomPercent(100)); // already shown
    stack.layOutView();
    // 8 × 8 at 100 % in a view of 4 × 4 leaves 4 to scroll on each axis, and the request for 9 is
    // cut to that.
    EXPECT_EQ(stack.scrollLayout().range, QSize(4, 4));
    stack.scrollTo({9, 9});
    EXPECT_EQ(stack.ScrollPosition(), QPoint(4, 4));

    addOpaque(qRgb(255, 0, 0), {-4, 0}, {4, 4});
    // The new layer begins at -4, so the extent runs from there to 8. The scroll range follows at
    // the next layout, with 12 - 4 = 8 across.
    EXPECT_EQ(stack.viewExtent(), QRectF(-4, 0, 12, 8));
    EXPECT_EQ(stack.scrollLayout().range, QSize(4, 4)) << "the scroll bars show the last layout";
    stack.layOutView();
    EXPECT_EQ(stack.scrollLayout().range, QSize(8, 4));
    // The scroll position (4, 4) now counts from the new left edge at -4, so that edge appears 4
    // pixels outside the view.
    EXPECT_EQ(stack.mapping().toScreen(QPointF(-4, 0)), QPointF(-4, -4));

    // A new zoom lays the view out again and clamps the scroll position to it.
    EXPECT_TRUE(stack.setZoomPercent(50));
    // At 50 % the extent is 6 × 4 on screen, which leaves 2 across and 0 down; the old position
    // (4, 4) is cut to (2, 0).
    EXPECT_EQ(stack.scrollLayout().range, QSize(2, 0));
    EXPECT_EQ(stack.ScrollPosition(), QPoint(2, 0));
}
