// The frame and button dialogs' work on the editor's canvas: the page or the
// selected layer, previews from the copy taken on opening, cancel restoring.
#include "calendar/CalendarTarget.h"
#include "platform/view/LayeredCanvas.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

using namespace calendar;
using testsupport::solid;

namespace {

// A frame tile whose outer half is red and inner half blue.
QImage tile()
{
    QImage t(20, 20, QImage::Format_ARGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            t.setPixel(x, y, y < 10 ? 0xFFFF0000 : 0xFF0000FF);
    return t;
}

struct Page {
    platform::LayeredCanvas canvas;
    platform::BitmapLayer *a = nullptr, *b = nullptr;

    Page()
    {
        canvas.SetDocument(solid(1200, 900, 0xFFFFFFFF));
        a = &canvas.AddBitmapLayer();
        a->picture = solid(100, 50, 0xFF00FF00);
        a->location = platform::RealRect::fromEdges(10, 20, 210, 120); // drawn at twice its pixels
        b = &canvas.AddBitmapLayer();
        b->picture = solid(30, 30, 0x8000FFFF);
        b->location = platform::RealRect::fromEdges(500, 400, 530, 430);
    }
};

TEST(CalendarFrame, PageGrowsAndLayersMoveThenCancelRestoresBoth)
{
    Page p;
    FrameSession s;
    s.Activate(p.canvas, 5);
    EXPECT_EQ(s.thickness(), 60);
    ASSERT_EQ(s.Frame(p.canvas, tile(), 5), QString());
    const QImage &page = p.canvas.Document();
    EXPECT_EQ(page.size(), QSize(1320, 1020));
    EXPECT_EQ(p.a->location, platform::RealRect::fromEdges(70, 80, 270, 180));
    EXPECT_EQ(p.b->location, platform::RealRect::fromEdges(560, 460, 590, 490));
    EXPECT_EQ(p.a->picture.size(), QSize(100, 50)) << "the page's layers keep their pixels";
    // The border outside, the page at (60, 60), the last row and column transparent.
    EXPECT_EQ(page.pixel(5, 500), 0xFFFF0000);
    EXPECT_EQ(page.pixel(600, 1), 0xFFFF0000);
    EXPECT_EQ(page.pixel(60, 60), 0xFFFFFFFF);
    EXPECT_EQ(page.pixel(1259, 959), 0xFFFFFFFF);
    for (int y = 0; y < 1020; y += 17)
        EXPECT_EQ(qAlpha(page.pixel(1319, y)), 0) << y;
    for (int x = 0; x < 1320; x += 17)
        EXPECT_EQ(qAlpha(page.pixel(x, 1019)), 0) << x;
    EXPECT_EQ(qAlpha(page.pixel(1318, 1018)), 255);

    s.Cancel(p.canvas);
    EXPECT_EQ(p.canvas.Document().size(), QSize(1200, 900));
    EXPECT_EQ(p.canvas.Document().pixel(5, 500), 0xFFFFFFFF);
    EXPECT_EQ(p.a->location, platform::RealRect::fromEdges(10, 20, 210, 120));
    EXPECT_EQ(p.b->location, platform::RealRect::fromEdges(500, 400, 530, 430));
    s.Cancel(p.canvas);
    EXPECT_EQ(p.a->location, platform::RealRect::fromEdges(10, 20, 210, 120)) << "a second cancel moves nothing";
}

TEST(CalendarFrame, PreviewsStartFromTheCopyAndNeverStack)
{
    Page p;
    FrameSession s;
    s.Activate(p.canvas, 5);
    ASSERT_EQ(s.Frame(p.canvas, tile(), 5), QString());
    ASSERT_EQ(s.Frame(p.canvas, tile(), 5), QString());
    EXPECT_EQ(p.canvas.Document().size(), QSize(1320, 1020));
    EXPECT_EQ(p.a->location.left, 70);
    // A thicker frame after a thinner one: t = 120 from the original page, layers moved once.
    ASSERT_EQ(s.Frame(p.canvas, tile(), 10), QString());
    EXPECT_EQ(p.canvas.Document().size(), QSize(1440, 1140));
    EXPECT_EQ(p.a->location.left, 130);
    s.Cancel(p.canvas);
    EXPECT_EQ(p.canvas.Document().size(), QSize(1200, 900));
    EXPECT_EQ(p.a->location.left, 10);

    // No tile: the error, and the target stays as restored (unframed, layers home).
    ASSERT_EQ(s.Frame(p.canvas, tile(), 5), QString());
    EXPECT_FALSE(s.Frame(p.canvas, QImage(), 5).isEmpty());
    EXPECT_EQ(p.canvas.Document().size(), QSize(1200, 900));
    EXPECT_EQ(p.a->location.left, 10);
}

TEST(CalendarFrame, SelectedLayerGrowsAtItsOwnScaleAndComesBack)
{
    Page p;
    p.a->opacity = 200;
    p.canvas.SelectLayer(p.a);
    FrameSession s;
    s.Activate(p.canvas, 10);
    ASSERT_TRUE(s.target().isLayer());
    EXPECT_EQ(s.thickness(), 10);
    ASSERT_EQ(s.Frame(p.canvas, tile(), 10), QString());
    EXPECT_EQ(p.a->picture.size(), QSize(120, 70));
    EXPECT_EQ(p.a->location, platform::RealRect::fromEdges(10, 20, 250, 160));
    EXPECT_EQ(p.a->opacity, 200);
    EXPECT_EQ(p.a->picture.pixel(60, 35), 0xFF00FF00);
    EXPECT_EQ(qAlpha(p.a->picture.pixel(119, 30)), 0);
    EXPECT_EQ(p.canvas.Selected(), p.a);
    EXPECT_EQ(p.canvas.Document().size(), QSize(1200, 900)) << "the page stays";
    EXPECT_EQ(p.b->location.left, 500) << "other layers stay";

    s.Cancel(p.canvas);
    EXPECT_EQ(p.a->picture.size(), QSize(100, 50));
    EXPECT_EQ(p.a->location, platform::RealRect::fromEdges(10, 20, 210, 120));
    EXPECT_EQ(p.canvas.Selected(), p.a);
}

TEST(CalendarButton, PreviewFromTheCopyOnThePageOrTheLayer)
{
    Page p;
    ButtonSession s;
    EXPECT_EQ(s.Activate(p.canvas), 4) << "round(4800 / 1200)";
    s.Apply(p.canvas, {2, 4, false});
    const QImage once = p.canvas.Document();
    s.Apply(p.canvas, {2, 4, false});
    EXPECT_EQ(p.canvas.Document(), once) << "a second preview does not stack";
    EXPECT_LT(qRed(once.pixel(600, 899)), 255);
    EXPECT_EQ(once.pixel(600, 450), 0xFFFFFFFF);
    s.Cancel(p.canvas);
    EXPECT_EQ(p.canvas.Document().pixel(600, 899), 0xFFFFFFFF);

    p.canvas.SelectLayer(p.a);
    EXPECT_EQ(s.Activate(p.canvas), 16) << "48 for a 100-pixel layer, clamped";
    s.Apply(p.canvas, {9, 16, false});
    EXPECT_NE(p.a->picture.pixel(50, 0), 0xFF00FF00);
    EXPECT_EQ(p.a->location, platform::RealRect::fromEdges(10, 20, 210, 120));
    EXPECT_EQ(p.canvas.Document().pixel(600, 899), 0xFFFFFFFF);
    s.Cancel(p.canvas);
    EXPECT_EQ(p.a->picture.pixel(50, 0), 0xFF00FF00);
}

} // namespace
