// The text layer editor's rules without its window: activation, line layout,
// making and placing the layer, the squeeze, the resize constraint and the two
// re-render rules, and a font size that is not a whole number.
#include "platform/view/LayeredCanvas.h"
#include "tests/support/TestImages.h"
#include "text/MainTextUnit.h"
#include "text/StyledText.h"
#include "text/TextStyles.h"

#include <gtest/gtest.h>

using namespace text;

namespace {

// A canvas over a photo with the editor and the window's resize hook.
struct Editor {
    platform::LayeredCanvas canvas;
    TextLayerEditor editor{canvas};
    TextLayerProps props;

    explicit Editor(int w = 800, int h = 600)
    {
        canvas.SetDocument(testsupport::samplePhoto(w, h));
        canvas.SetResizeHook(
            [this](const platform::RealRect &o, platform::RealRect &n, platform::DragState d, platform::ShiftState s) {
                platform::ConstrainResize(o, n, d, s, editor.Aspect(props));
            });
    }
    platform::BitmapLayer &layer() { return *editor.TextLayer(); }
    // Renders at `size` from a fresh activation.
    void startAt(int size)
    {
        ASSERT_EQ(editor.Activate(props), QString());
        props.fontSize = QString::number(size);
        ASSERT_EQ(editor.RerenderAfterChange(props), QString());
        ASSERT_EQ(props.fontSize, QString::number(size));
    }
    // Drags a handle of the selection frame the way the view does (left button held).
    void drag(platform::DragState handle, double dx, double dy)
    {
        const platform::RealRect r = canvas.Frame()->location;
        const QPointF from(handle == platform::DragState::Left ? r.left : r.right,
                           handle == platform::DragState::Bottom ? r.bottom : (r.top + r.bottom) / 2);
        canvas.BeginDrag(handle, from);
        canvas.DragTo(from + QPointF(dx, dy), platform::LeftButton);
        canvas.EndDrag();
    }
    int textLayers() const
    {
        int n = 0;
        for (const platform::BitmapLayer *l : canvas.BitmapLayers())
            n += l->tag == TextLayerTag;
        return n;
    }
};

// First and last column with any ink in rows [y0, y1); -1 when none.
std::pair<int, int> inkColumns(const QImage &img, int y0, int y1)
{
    int first = -1, last = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = std::max(0, y0); y < std::min(img.height(), y1); ++y)
            if (qAlpha(img.pixel(x, y)) > 60) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

} // namespace

TEST(TextLayerActivation, FontSizeFollowsThePhotoWidth)
{
    struct Case {
        int width;
        QString shown;
        int drawn;
    };
    for (const Case &c : {Case{3000, "150", 150}, Case{200, "10", 15}, Case{810, "40", 40}, Case{830, "42", 42}}) {
        Editor e(c.width, 300);
        ASSERT_EQ(e.editor.Activate(e.props), QString());
        EXPECT_EQ(e.props.fontSize, c.shown) << c.width;
        EXPECT_EQ(e.layer().picture.size(), RenderTextLines(e.props, c.drawn).size()) << c.width;
        EXPECT_EQ(e.textLayers(), 1);
        EXPECT_EQ(e.canvas.Selected(), &e.layer());
    }
}

TEST(TextLayerActivation, CentresOnTheVisibleAreaOneThirdDownAndThenKeepsThePosition)
{
    Editor e(1600, 1200);
    ASSERT_EQ(e.editor.Activate(e.props), QString());
    const QRect v = e.canvas.ViewportRect();
    const QPointF c = e.canvas.MapViewPoint(QPointF(v.width() / 2, v.height() / 3));
    const platform::RealRect r = e.layer().location;
    EXPECT_NEAR((r.left + r.right) / 2, c.x(), 1.0);
    EXPECT_NEAR(r.top + e.layer().picture.height() / 2.0, c.y(), 1.0);
    EXPECT_EQ(r.left, std::floor(r.left)) << "whole pixels keep the text crisp at 100 %";

    // Moved by the user, the layer keeps its top-left on a re-render...
    e.canvas.RestoreLayer(e.canvas.IndexOf(&e.layer()), e.layer().picture,
                          {100, 50, 100 + double(e.layer().picture.width()), 50 + double(e.layer().picture.height())});
    e.props.text = QStringLiteral("Другой текст");
    ASSERT_EQ(e.editor.RerenderAfterChange(e.props), QString());
    EXPECT_EQ(e.layer().location.left, 100);
    EXPECT_EQ(e.layer().location.top, 50);
    EXPECT_EQ(e.textLayers(), 1);
    // ...and the next activation centres it again.
    ASSERT_EQ(e.editor.Activate(e.props), QString());
    EXPECT_NEAR((e.layer().location.left + e.layer().location.right) / 2, c.x(), 1.0);
}

TEST(TextLayerActivation, FixedCentreWithoutAView)
{
    Editor e(900, 600);
    e.editor.SetFixedCentre(QPoint(450, 200));
    ASSERT_EQ(e.editor.Activate(e.props), QString());
    const QImage &b = e.layer().picture;
    EXPECT_EQ(e.layer().location,
              platform::RealRect::fromEdges(450 - b.width() / 2, 200 - b.height() / 2, 450 - b.width() / 2 + b.width(),
                                            200 - b.height() / 2 + b.height()));
}

TEST(TextLayerRender, TabsIndentByTenPixelsEach)
{
    TextLayerProps p;
    p.text = QStringLiteral("Слово\n\t\tСлово");
    const QImage img = RenderTextLines(p, 40);
    const int hl = lineExtent(textFont(p, 40), QStringLiteral("Слово")).height();
    const auto plain = inkColumns(img, 5, 5 + hl);
    const auto tabbed = inkColumns(img, 5 + hl, 5 + 2 * hl);
    ASSERT_GE(plain.first, 0);
    EXPECT_EQ(tabbed.first, plain.first + 20);
    EXPECT_EQ(tabbed.second - tabbed.first, plain.second - plain.first) << "the tabs are not drawn";
    // A tab after text is text: nothing before it is dropped.
    p.text = QStringLiteral("ab\tcd");
    const QImage inner = RenderTextLines(p, 40);
    p.text = QStringLiteral("ab");
    const QImage ab = RenderTextLines(p, 40);
    EXPECT_NEAR(inkColumns(inner, 0, inner.height()).first, inkColumns(ab, 0, ab.height()).first, 1);
}

TEST(TextLayerRender, LinesFollowTheirParagraphAlignment)
{
    TextLayerProps p;
    p.text = QStringLiteral("Широкая первая строка\nмало");
    const int hl = lineExtent(textFont(p, 30), QStringLiteral("Ш")).height();
    for (TextAlign a : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        p.align = {TextAlign::Left, a};
        const QImage img = RenderTextLines(p, 30);
        EXPECT_EQ(img.height(), 2 * hl + 10);
        const auto wide = inkColumns(img, 5, 5 + hl);
        const auto narrow = inkColumns(img, 5 + hl, 5 + 2 * hl);
        if (a == TextAlign::Left)
            EXPECT_NEAR(narrow.first, wide.first, 3);
        else if (a == TextAlign::Center)
            EXPECT_NEAR(narrow.first + narrow.second, wide.first + wide.second, 8);
        else
            EXPECT_NEAR(narrow.second, wide.second, 6);
    }
}

TEST(TextLayerRender, BackgroundIsClearOrTheOpaqueColour)
{
    TextLayerProps p;
    EXPECT_EQ(RenderTextLines(p, 30).pixel(0, 0), 0u);
    p.transparentBackground = false;
    const QImage img = RenderTextLines(p, 30);
    EXPECT_EQ(img.pixel(0, 0), 0xFFA6CAF0u);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_EQ(qAlpha(img.pixel(x, y)), 255);
}

TEST(TextLayerResize, FiftyPercentWiderAtFortyRendersAtSixtyKeepingTheCorner)
{
    Editor e;
    e.startAt(40);
    const platform::RealRect before = e.layer().location;
    e.drag(platform::DragState::Right, before.width() * 0.5, 0);
    ASSERT_EQ(e.editor.RerenderAfterResize(e.props), QString());
    EXPECT_EQ(e.props.fontSize, QStringLiteral("60"));
    EXPECT_EQ(e.layer().location.left, before.left);
    EXPECT_EQ(e.layer().location.top, before.top);
    EXPECT_EQ(e.layer().location.width(), RenderTextLines(e.props, 60).width()) << "natural size, not stretched";
    EXPECT_EQ(e.textLayers(), 1);
}

TEST(TextLayerResize, OnePercentStaysStretchedUntilTheNextPreview)
{
    Editor e;
    e.startAt(40);
    const double w = e.layer().picture.width();
    e.drag(platform::DragState::Right, w * 0.01, 0);
    const qint64 key = e.layer().picture.cacheKey();
    ASSERT_EQ(e.editor.RerenderAfterResize(e.props), QString());
    EXPECT_EQ(e.props.fontSize, QStringLiteral("40"));
    EXPECT_EQ(e.layer().picture.cacheKey(), key);
    EXPECT_NEAR(e.layer().location.width(), w * 1.01, 0.5);
    ASSERT_EQ(e.editor.RerenderAfterChange(e.props), QString()); // "Просмотр"
    EXPECT_EQ(e.props.fontSize, QStringLiteral("40"));           // round(40 × 1.01)
    EXPECT_EQ(e.layer().location.width(), w);
}

TEST(TextLayerResize, AboveTwoHundredRendersAtTwoHundredKeepingTheDraggedSize)
{
    Editor e(3000, 2000);
    e.startAt(180);
    e.drag(platform::DragState::Right, e.layer().location.width() * 0.5, 0);
    const platform::RealRect dragged = e.layer().location;
    ASSERT_EQ(e.editor.RerenderAfterResize(e.props), QString());
    EXPECT_EQ(e.props.fontSize, QStringLiteral("200"));
    EXPECT_EQ(e.layer().picture.size(), RenderTextLines(e.props, 200).size());
    EXPECT_EQ(e.layer().location, dragged);
    EXPECT_EQ(e.canvas.Frame()->location, dragged);
    EXPECT_EQ(e.canvas.Selected(), &e.layer());
}

TEST(TextLayerResize, SmallSizesGrowFromTheSizeTheyAreDrawnAt)
{
    Editor e(200, 150); // size 10, drawn at 15
    ASSERT_EQ(e.editor.Activate(e.props), QString());
    e.drag(platform::DragState::Right, e.layer().location.width() * 1.0, 0);
    ASSERT_EQ(e.editor.RerenderAfterResize(e.props), QString());
    EXPECT_EQ(e.props.fontSize, QStringLiteral("30"));
}

TEST(TextLayerChange, AboveTwoHundredStretchesBackToTheDisplayedScale)
{
    Editor e(4000, 3000);
    e.startAt(200);
    // Shown twice as large as rendered (a drag above 200 leaves it so).
    const platform::RealRect r = e.layer().location;
    e.canvas.RestoreLayer(e.canvas.IndexOf(&e.layer()), e.layer().picture,
                          {r.left, r.top, r.left + 2 * r.width(), r.top + 2 * r.height()});
    e.props.text = QStringLiteral("Текст подлиннее");
    ASSERT_EQ(e.editor.RerenderAfterChange(e.props), QString());
    EXPECT_EQ(e.props.fontSize, QStringLiteral("200"));
    const QImage &b = e.layer().picture;
    EXPECT_EQ(e.layer().location,
              (platform::RealRect{r.left, r.top, r.left + 2.0 * b.width(), r.top + 2.0 * b.height()}));
}

TEST(TextLayerChange, ALayerAboveTwoHundredKeepsItsDisplayedSize)
{
    Editor e(6000, 4000); // activation: 300
    ASSERT_EQ(e.editor.Activate(e.props), QString());
    EXPECT_EQ(e.props.fontSize, QStringLiteral("300"));
    const platform::RealRect before = e.layer().location;
    e.props.contour = true;
    ASSERT_EQ(e.editor.RerenderAfterChange(e.props), QString());
    EXPECT_EQ(e.props.fontSize, QStringLiteral("200"));
    EXPECT_DOUBLE_EQ(e.layer().location.width(), e.layer().picture.width() * 1.5);
    EXPECT_NEAR(e.layer().location.width(), before.width(), before.width() * 0.02);
    EXPECT_EQ(e.layer().location.left, before.left);
}

TEST(TextLayerSqueeze, RatiosFiftyHalvesTheHeightAndResizingKeepsIt)
{
    Editor e;
    e.props.proportions = true;
    e.props.ratios = 50;
    e.startAt(40);
    const QImage &b = e.layer().picture;
    EXPECT_EQ(e.layer().location.height(), b.height() * 0.5);
    EXPECT_EQ(e.layer().location.width(), b.width());
    EXPECT_DOUBLE_EQ(e.editor.Aspect(e.props), double(b.width()) / b.height() / 0.5);

    // A corner drag that would make it taller keeps the squeezed ratio.
    const platform::RealRect before = e.layer().location;
    e.canvas.BeginDrag(platform::DragState::BottomRight, {before.right, before.bottom});
    e.canvas.DragTo({before.right + 30, before.bottom + 80}, platform::LeftButton);
    const platform::RealRect r = e.layer().location;
    EXPECT_NEAR(r.height(), (before.width() + 30) * b.height() * 0.5 / b.width(), 0.51);
    e.canvas.EndDrag();

    e.props.ratios = -50;
    ASSERT_EQ(e.editor.RerenderAfterChange(e.props), QString());
    EXPECT_EQ(e.layer().location.height(), e.layer().picture.height() * 1.5);
}

TEST(TextLayerFailure, FontSizeThatIsNotAWholeNumberKeepsTheLayer)
{
    Editor e;
    e.startAt(40);
    const qint64 key = e.layer().picture.cacheKey();
    const platform::RealRect loc = e.layer().location;
    for (const char *bad : {"12.5", "abc", ""}) {
        e.props.fontSize = QString::fromUtf8(bad);
        const QString err = e.editor.RerenderAfterChange(e.props);
        EXPECT_TRUE(err.contains(QStringLiteral("целым"))) << err.toStdString();
        EXPECT_EQ(e.props.fontSize, QString::fromUtf8(bad));
        EXPECT_EQ(e.layer().picture.cacheKey(), key);
        EXPECT_EQ(e.layer().location, loc);
        EXPECT_EQ(e.textLayers(), 1);
    }
    // Blanks around a number are fine.
    e.props.fontSize = QStringLiteral(" 50 ");
    EXPECT_EQ(e.editor.RerenderAfterChange(e.props), QString());
    EXPECT_EQ(e.props.fontSize, QStringLiteral("50"));
}

TEST(TextLayerStyles, StylesSetEffectsAndColoursOnly)
{
    for (int i = 0; i < int(kTextStyles.size()); ++i) {
        TextLayerProps p;
        p.shadowColor = 0xFF123456;
        p.fontSize = QStringLiteral("77");
        p.contourWidth = 5;
        applyTextStyle(p, i);
        EXPECT_TRUE(p.contour);
        EXPECT_EQ(p.shadow, i != 0);
        EXPECT_EQ(p.shadowColor, i == 0 ? 0xFF123456u : *kTextStyles[size_t(i)].shadowColor);
        EXPECT_EQ(p.fontSize, QStringLiteral("77"));
        EXPECT_EQ(p.contourWidth, 5);
    }
    TextLayerProps p;
    applyTextStyle(p, 3);
    EXPECT_EQ(p.contourColor, 0xFF804040u);
    applyTextStyle(p, 8); // out of range: nothing
    EXPECT_EQ(p.contourColor, 0xFF804040u);
}

TEST(TextLayerApply, FlattenPutsTheTextOnThePhotoOnly)
{
    Editor e;
    e.props.contour = true;
    e.props.shadow = true;
    e.startAt(40);
    const QImage before = e.canvas.Document();
    const QRect r = e.layer().location.rounded();
    e.canvas.FlattenLayers();
    const QImage &after = e.canvas.Document();
    int changedInside = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            const bool changed = after.pixel(x, y) != before.pixel(x, y);
            if (!r.contains(x, y))
                ASSERT_FALSE(changed) << x << "," << y;
            changedInside += changed;
        }
    EXPECT_GT(changedInside, 500);
}

TEST(TextLayerRender, LongLinesWithEffectsAreNotCut)
{
    TextLayerProps p;
    p.text = QStringLiteral("Поздравляем с юбилеем и желаем счастья, здоровья и долгих лет жизни!");
    p.contour = true;
    p.contourWidth = 7;
    p.shadow = true;
    p.shadowPos = 7;
    p.shadowBlur = 3;
    for (int size : {15, 30, 72}) {
        const QImage img = RenderTextLines(p, size);
        const auto ink = inkColumns(img, 0, img.height());
        EXPECT_LT(ink.second, img.width() - 1) << size;
        EXPECT_GT(ink.first, 0) << size;
    }
}
