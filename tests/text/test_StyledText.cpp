#include "text/StyledText.h"

#include "platform/Arith.h"
#include "tests/support/TestImages.h"
#include "text/GaussianBlur.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using text::DrawStyledText;
using text::StyledTextPlacement;
using text::TextBitmap;

namespace {

constexpr QRgb kTransparent = 0x00000000u;

struct Style {
    int outlinePercent = 0;
    int shadowXPercent = 0;
    int shadowYPercent = 0;
    int shadowBlur = 0;
    QRgb textColor = 0xFFFF0000u;
    QRgb outlineColor = 0xFF0000FFu;
    QRgb shadowColor = 0xFF00FF00u;
    int supersampling = 3;
};

TextBitmap makeTarget(int pt, QRgb background = kTransparent, int w = 220, int h = 90)
{
    TextBitmap t;
    t.image = testsupport::filled(w, h, background, QImage::Format_ARGB32);
    t.font = QFont(QStringLiteral("Liberation Sans"));
    t.font.setPointSize(pt);
    return t;
}

StyledTextPlacement draw(TextBitmap &t, int x, int y, const Style &s, const QString &str)
{
    return DrawStyledText(t, x, y, s.outlineColor, s.outlinePercent, s.shadowYPercent, s.shadowXPercent, s.shadowColor,
                          s.shadowBlur, 0.0, s.textColor, s.supersampling, str);
}

// Bounding box of the pixels that differ from the background.
QRect touched(const QImage &img, QRgb background)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != background)
                r |= QRect(x, y, 1, 1);
    return r;
}

// White where any alpha is, grown by a square of half-width a.
QImage grownMask(const QImage &img, int a)
{
    QImage out = testsupport::filled(img.width(), img.height(), 0, QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (qAlpha(img.pixel(x, y)) == 0)
                continue;
            for (int j = -a; j <= a; ++j)
                for (int i = -a; i <= a; ++i)
                    if (out.valid(x + i, y + j))
                        out.setPixel(x + i, y + j, 0xFFFFFFFFu);
        }
    return out;
}

int maxAlpha(const QImage &img, QRgb rgb)
{
    int m = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFFu) == rgb)
                m = std::max(m, qAlpha(img.pixel(x, y)));
    return m;
}

} // namespace

TEST(StyledText, FontsArePointsAt96Dpi)
{
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(30); // 40 pixels to the em
    const int h = text::textExtent(f, QStringLiteral("Ab")).height();
    EXPECT_GE(h, 44);
    EXPECT_LE(h, 47);
}

TEST(StyledText, BoxArithmetic)
{
    // e = blur + outline is added to the large extent unscaled; the box is the
    // large buffer divided by K; percentages round halves to even.
    const struct {
        int pt, outlinePercent, blur, k, outline;
    } cases[] = {{30, 0, 0, 3, 0}, {30, 10, 5, 3, 3},   {30, 5, 0, 3, 2}, {50, 5, 0, 3, 2},
                 {70, 5, 0, 0, 4}, {20, 50, 30, 2, 10}, {25, 0, 2, 9, 0}, {12, 100, 1, 1, 12}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt << "pt " << c.outlinePercent << "% blur " << c.blur << " k " << c.k);
        TextBitmap t = makeTarget(c.pt);
        Style s;
        s.outlinePercent = c.outlinePercent;
        s.shadowBlur = c.blur;
        s.supersampling = c.k;
        const StyledTextPlacement p = draw(t, 7, 5, s, QStringLiteral("Ab"));
        const int K = 1 << std::min(c.k, 4);
        QFont big = t.font;
        big.setPointSize(c.pt * K);
        const QSize ext = text::textExtent(big, QStringLiteral("Ab "));
        const int e = c.blur + c.outline;
        EXPECT_EQ(p.box.width(), (ext.width() + 2 * e) / K + 1);
        EXPECT_EQ(p.box.height(), (ext.height() + 2 * e) / K + 1);
        EXPECT_EQ(p.text, QPoint(7, 5));
        EXPECT_EQ(p.shadow, QPoint(7, 5));
    }
}

TEST(StyledText, WithoutSupersamplingTheFillIsTheEnginesGlyphsOnePixelIn)
{
    // k = 0, no margins: g = K = 1, so the coverage is the font engine's own white
    // text drawn one pixel right of and below the box corner.
    TextBitmap t = makeTarget(30);
    Style s;
    s.supersampling = 0;
    const StyledTextPlacement p = draw(t, 20, 10, s, QStringLiteral("Hi"));

    QImage engine(p.box, QImage::Format_ARGB32_Premultiplied);
    engine.setDotsPerMeterX(3780);
    engine.setDotsPerMeterY(3780);
    engine.fill(0);
    {
        QPainter painter(&engine);
        painter.setFont(t.font);
        painter.setPen(Qt::white);
        painter.drawText(QPoint(1, 1 + QFontMetrics(t.font, &engine).ascent()), QStringLiteral("Hi  "));
    }
    QImage expected = testsupport::filled(t.image.width(), t.image.height(), kTransparent, QImage::Format_ARGB32);
    for (int y = 0; y < engine.height(); ++y)
        for (int x = 0; x < engine.width(); ++x)
            if (const int c = qBlue(engine.pixel(x, y)))
                expected.setPixel(20 + x, 10 + y, qRgba(255, 0, 0, c));
    EXPECT_TRUE(testsupport::compareImages(t.image, expected, 0, QStringLiteral("fill-k0")));

    // Eight times the size, averaged down: the same place within a pixel, inside the box.
    TextBitmap big = makeTarget(30);
    const StyledTextPlacement pb = draw(big, 20, 10, Style{}, QStringLiteral("Hi"));
    const QRect painted = touched(big.image, kTransparent), small = touched(t.image, kTransparent);
    EXPECT_TRUE(QRect(pb.text, pb.box).contains(painted));
    EXPECT_LE(std::abs(painted.left() - small.left()), 1);
    EXPECT_LE(std::abs(painted.top() - small.top()), 1);
    EXPECT_LE(std::abs(painted.right() - small.right()), 1);
    EXPECT_LE(std::abs(painted.bottom() - small.bottom()), 1);
}

TEST(StyledText, NegativeOffsetsMoveTheTextInstead)
{
    // 30 pt: 10 % is 3 px. Positive: shadow 3 px right/below. Negative: the text
    // stays where it was asked to be and the shadow goes 2 px left/above.
    const struct {
        int xPercent, yPercent;
        QPoint text, shadow;
    } cases[] = {{10, 10, {50, 30}, {53, 33}},
                 {-10, 0, {50, 30}, {48, 30}},
                 {0, -10, {50, 30}, {50, 28}},
                 {-10, -20, {50, 30}, {48, 25}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.xPercent << "," << c.yPercent);
        TextBitmap t = makeTarget(30);
        Style s;
        s.shadowXPercent = c.xPercent;
        s.shadowYPercent = c.yPercent;
        s.shadowBlur = 1;
        const StyledTextPlacement p = draw(t, 50, 30, s, QStringLiteral("Il"));
        EXPECT_EQ(p.text, c.text);
        EXPECT_EQ(p.shadow, c.shadow);
        // The fill lands where it lands without any shadow.
        TextBitmap plain = makeTarget(30);
        draw(plain, 50, 30, Style{}, QStringLiteral("Il"));
        for (int y = 0; y < t.image.height(); ++y)
            for (int x = 0; x < t.image.width(); ++x)
                if (plain.image.pixel(x, y) == 0xFFFF0000u) {
                    ASSERT_EQ(t.image.pixel(x, y), 0xFFFF0000u) << x << "," << y;
                }
    }
}

TEST(StyledText, NoBlurMeansNoShadowWhateverTheOffsets)
{
    TextBitmap plain = makeTarget(24, 0xFF404040u);
    draw(plain, 10, 10, Style{}, QStringLiteral("Тень"));
    Style s;
    s.shadowXPercent = 20;
    s.shadowYPercent = -15;
    s.shadowBlur = 0;
    TextBitmap withOffsets = makeTarget(24, 0xFF404040u);
    draw(withOffsets, 10, 10, s, QStringLiteral("Тень"));
    EXPECT_TRUE(testsupport::compareImages(withOffsets.image, plain.image, 0, QStringLiteral("no-blur-no-shadow")));
}

TEST(StyledText, OutlineIsTheFillGrownByItsWidth)
{
    // (2a + 1)² copies of the coverage around the text cover exactly the fill
    // grown by a square of half-width a: 40 pt × 5 % = 2; 50 pt × 5 % = 2.5 → 2; 30 pt × 5 % = 1.5 → 2.
    const struct {
        int pt, percent, a;
    } cases[] = {{40, 5, 2}, {50, 5, 2}, {30, 5, 2}, {20, 5, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt << "pt " << c.percent << "%");
        TextBitmap plain = makeTarget(c.pt, kTransparent, 200, 100);
        draw(plain, 10, 10, Style{}, QStringLiteral("o"));
        Style s;
        s.outlinePercent = c.percent;
        TextBitmap outlined = makeTarget(c.pt, kTransparent, 200, 100);
        draw(outlined, 10, 10, s, QStringLiteral("o"));
        EXPECT_TRUE(testsupport::compareImages(grownMask(outlined.image, 0), grownMask(plain.image, c.a), 0,
                                               QStringLiteral("outline-%1pt").arg(c.pt)));
        EXPECT_EQ(maxAlpha(outlined.image, 0x0000FFu), 255);
    }
}

TEST(StyledText, LayersStackShadowOutlineFill)
{
    TextBitmap t = makeTarget(40, 0xFFFFFFFFu, 200, 100);
    Style s;
    s.outlinePercent = 10;
    s.shadowXPercent = 20;
    s.shadowYPercent = 20;
    s.shadowBlur = 2;
    const StyledTextPlacement p = draw(t, 10, 10, s, QStringLiteral("l"));
    // Middle of the stem: fill. Just left of the stem: outline. Far right below: shadow only.
    TextBitmap plain = makeTarget(40, 0xFFFFFFFFu, 200, 100);
    draw(plain, 10, 10, Style{}, QStringLiteral("l"));
    const QRect stem = touched(plain.image, 0xFFFFFFFFu);
    const int midY = stem.center().y();
    EXPECT_EQ(t.image.pixel(stem.center().x(), midY), 0xFFFF0000u);
    EXPECT_EQ(t.image.pixel(stem.left() - 2, midY), 0xFF0000FFu);
    const QRgb shadow = t.image.pixel(stem.right() + 4 + 4, stem.bottom() + 6);
    EXPECT_GT(qGreen(shadow), qRed(shadow));
    EXPECT_EQ(p.shadow, QPoint(18, 18));
}

TEST(StyledText, TextAlphaIsTheOpacityOfFillOutlineAndShadow)
{
    Style opaque;
    opaque.textColor = 0xFFFF0000u;
    opaque.shadowXPercent = 30;
    opaque.shadowBlur = 2;
    Style half = opaque;
    half.textColor = 0x80FF0000u;
    TextBitmap a = makeTarget(40, kTransparent, 200, 100), b = makeTarget(40, kTransparent, 200, 100);
    draw(a, 10, 10, opaque, QStringLiteral("l"));
    draw(b, 10, 10, half, QStringLiteral("l"));
    EXPECT_EQ(maxAlpha(a.image, 0xFF0000u), 255);
    EXPECT_EQ(maxAlpha(b.image, 0xFF0000u), 128);
    // Shadow-only pixels: alpha scaled by 128/255, rounded.
    int checked = 0;
    for (int y = 0; y < a.image.height(); ++y)
        for (int x = 0; x < a.image.width(); ++x)
            if ((a.image.pixel(x, y) & 0xFFFFFFu) == 0x00FF00u) {
                ASSERT_EQ(qAlpha(b.image.pixel(x, y)), (qAlpha(a.image.pixel(x, y)) * 128 + 127) / 255);
                ++checked;
            }
    EXPECT_GT(checked, 100);

    // Outline: every copy is drawn at half strength; the fill stays at 128 over it.
    Style outlinedHalf;
    outlinedHalf.textColor = 0x80FF0000u;
    outlinedHalf.outlinePercent = 5;
    TextBitmap c = makeTarget(40, kTransparent, 200, 100), d = makeTarget(40, kTransparent, 200, 100);
    draw(c, 10, 10, outlinedHalf, QStringLiteral("l"));
    outlinedHalf.textColor = 0xFFFF0000u;
    draw(d, 10, 10, outlinedHalf, QStringLiteral("l"));
    const QRect painted = touched(d.image, kTransparent);
    const QPoint outerEdge(painted.left(), painted.center().y());
    EXPECT_EQ(c.image.pixel(outerEdge) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_LT(qAlpha(c.image.pixel(outerEdge)), qAlpha(d.image.pixel(outerEdge)));
}

TEST(StyledText, EmptyTextChangesNothing)
{
    for (const QRgb background : {kTransparent, 0xFF336699u}) {
        TextBitmap t = makeTarget(30, background);
        const QImage before = t.image;
        Style s;
        s.outlinePercent = 10;
        s.shadowXPercent = 10;
        s.shadowYPercent = 10;
        s.shadowBlur = 4;
        const StyledTextPlacement p = draw(t, 5, 5, s, QString());
        EXPECT_GT(p.box.width(), 0);
        EXPECT_TRUE(testsupport::compareImages(t.image, before, 0, QStringLiteral("empty-text")));
    }
}

TEST(StyledText, EmptyTargetIsLeftAlone)
{
    TextBitmap t;
    t.font = QFont(QStringLiteral("Liberation Sans"));
    t.font.setPointSize(20);
    Style s;
    s.shadowBlur = 3;
    s.outlinePercent = 10;
    const StyledTextPlacement p = draw(t, 0, 0, s, QStringLiteral("x"));
    EXPECT_TRUE(t.image.isNull());
    EXPECT_GT(p.box.height(), 0);
}

TEST(StyledText, TextOffTheTargetIsClipped)
{
    TextBitmap t = makeTarget(30, kTransparent, 40, 30);
    Style s;
    s.outlinePercent = 10;
    s.shadowXPercent = -10;
    s.shadowYPercent = -10;
    s.shadowBlur = 3;
    draw(t, -25, -20, s, QStringLiteral("Ш"));
    draw(t, 30, 20, s, QStringLiteral("Ш"));
    EXPECT_FALSE(touched(t.image, kTransparent).isEmpty());
}

TEST(StyledText, ShadowFadesOutInsteadOfEndingAtTheBox)
{
    // The descender of "р" nearly touches the bottom of the box; its blurred
    // shadow must keep fading below the box rather than stop in a straight edge.
    TextBitmap t = makeTarget(30, kTransparent, 120, 120);
    Style s;
    s.textColor = 0xFFFFFFFFu;
    s.shadowColor = 0xFF000000u;
    s.shadowBlur = 6;
    s.shadowYPercent = 1; // 0.3 → 0: the shadow sits right under the text
    const StyledTextPlacement p = draw(t, 20, 10, s, QStringLiteral("р"));
    TextBitmap plain = makeTarget(30, kTransparent, 120, 120);
    draw(plain, 20, 10, Style{}, QStringLiteral("р"));
    const QRect glyph = touched(plain.image, kTransparent);
    const int x = glyph.left() + 3; // through the stem
    const int boxBottom = p.shadow.y() + p.box.height();
    ASSERT_LT(glyph.bottom(), boxBottom);
    int previous = 256;
    for (int y = glyph.bottom() + 1; y < t.image.height(); ++y) {
        const int alpha = qAlpha(t.image.pixel(x, y));
        EXPECT_LE(alpha, previous) << y;
        previous = alpha;
    }
    EXPECT_GT(qAlpha(t.image.pixel(x, boxBottom)), 0);
    EXPECT_EQ(qAlpha(t.image.pixel(x, t.image.height() - 1)), 0);
}

namespace {

// The coverage straight from one whole large buffer: the drawn string in white
// at (g, g), blue bytes of every K × K block summed and divided by K twice.
// Returned as a Bw × Bh picture of alpha only.
QImage referenceCoverage(const QFont &font, const QString &str, int k, int e)
{
    const int K = 1 << k, pt = font.pointSize();
    QFont big = font;
    big.setPointSize(pt * K);
    const QSize ext = text::textExtent(big, str + QLatin1Char(' '));
    const int bw = ((ext.width() + 2 * e) / K + 1) * K, bh = ((ext.height() + 2 * e) / K + 1) * K;
    const int g = (e / K + 1) * K;
    QImage large(bw, bh, QImage::Format_ARGB32_Premultiplied);
    large.setDotsPerMeterX(3780);
    large.setDotsPerMeterY(3780);
    large.fill(0);
    {
        QPainter painter(&large);
        painter.setFont(big);
        painter.setPen(Qt::white);
        painter.drawText(QPoint(g, g + QFontMetrics(big, &large).ascent()), str + QStringLiteral("  "));
    }
    QImage cov = testsupport::filled(bw / K, bh / K, 0, QImage::Format_ARGB32);
    for (int y = 0; y < cov.height(); ++y)
        for (int x = 0; x < cov.width(); ++x) {
            unsigned sum = 0;
            for (int ky = 0; ky < K; ++ky) {
                const QRgb *line = reinterpret_cast<const QRgb *>(large.constScanLine(y * K + ky));
                for (int kx = 0; kx < K; ++kx)
                    sum += qBlue(line[x * K + kx]);
            }
            cov.setPixel(x, y, qRgba(0, 0, 0, int(sum / unsigned(K) / unsigned(K))));
        }
    return cov;
}

} // namespace

TEST(StyledText, FillAlphaIsTheCoverageOfTheWholeLargeBuffer)
{
    // Opaque fill on a transparent target leaves the coverage as alpha; a blur
    // margin e moves the glyphs by e div K + 1 pixels (the shadow itself is sent
    // far off the target here). Large buffers are drawn in bands, where Qt
    // flattens the outlines that cross a band's edge: a unit of difference in a
    // few pixels is all that may change.
    const struct {
        int pt, k, blur;
        const char *str;
        int tolerance;
    } cases[] = {{30, 3, 0, "Ёж", 0}, {30, 3, 20, "Ёж", 0},  {12, 4, 3, "ф", 0},  {20, 1, 7, "Дй", 0},
                 {60, 3, 9, "Ку", 0}, {150, 3, 0, "Щрф", 1}, {100, 4, 0, "Жу", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt << "pt k " << c.k << " blur " << c.blur);
        const QString str = QString::fromUtf8(c.str);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSize(c.pt);
        const QImage cov = referenceCoverage(font, str, c.k, c.blur);
        const int X = 6, Y = 4;
        TextBitmap t = makeTarget(c.pt, kTransparent, cov.width() + 2 * X, cov.height() + 2 * Y);
        Style s;
        s.supersampling = c.k;
        s.shadowBlur = c.blur;
        s.shadowXPercent = s.shadowYPercent = 5000;
        const StyledTextPlacement p = draw(t, X, Y, s, str);
        ASSERT_EQ(p.box, cov.size());
        QImage expected = testsupport::filled(t.image.width(), t.image.height(), kTransparent, QImage::Format_ARGB32);
        for (int y = 0; y < cov.height(); ++y)
            for (int x = 0; x < cov.width(); ++x)
                if (const int a = qAlpha(cov.pixel(x, y)))
                    expected.setPixel(X + x, Y + y, qRgba(255, 0, 0, a));
        EXPECT_TRUE(testsupport::compareImages(t.image, expected, c.tolerance,
                                               QStringLiteral("coverage-%1pt-k%2-e%3").arg(c.pt).arg(c.k).arg(c.blur)));
    }
}

TEST(StyledText, ShadowIsTheBlurredSilhouetteOfTheOutlinedText)
{
    // Outside the outlined text only the shadow shows: colour Cs, alpha the
    // intensity of the blurred silhouette (white wherever any of the outline's
    // copies touches, or the coverage itself without an outline), times A, with
    // the box's top-left at the reported shadow position.
    const struct {
        int pt, outlinePercent, blur, xPercent, yPercent;
        QRgb textColor;
    } cases[] = {{30, 0, 3, 200, 50, 0xFFFF0000u},
                 {30, 10, 4, 200, 0, 0xFFFF0000u},
                 {40, 5, 2, -200, 30, 0x80FF0000u},
                 {20, 10, 6, 250, -40, 0xFFFF0000u},
                 {24, 0, 9, -150, -60, 0xC0FF0000u}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt << "pt " << c.outlinePercent << "% blur " << c.blur << " offset "
                                        << c.xPercent << "," << c.yPercent);
        const QString str = QStringLiteral("Ж");
        const int X = 130, Y = 60, a = platform::roundi(c.pt * c.outlinePercent / 100.0);
        Style s;
        s.textColor = c.textColor;
        s.outlinePercent = c.outlinePercent;
        s.shadowBlur = c.blur;
        s.shadowXPercent = c.xPercent;
        s.shadowYPercent = c.yPercent;
        TextBitmap t = makeTarget(c.pt, kTransparent, 360, 200);
        const StyledTextPlacement p = draw(t, X, Y, s, str);

        // The coverage in the same box: opaque fill alone, same margin e, shadow off the target.
        Style fillOnly;
        fillOnly.shadowBlur = c.blur + a;
        fillOnly.shadowXPercent = fillOnly.shadowYPercent = 5000;
        TextBitmap f = makeTarget(c.pt, kTransparent, 360, 200);
        ASSERT_EQ(draw(f, X, Y, fillOnly, str).box, p.box);
        const auto cov = [&](int bx, int by) {
            const QPoint q = p.text + QPoint(bx, by);
            return bx < 0 || by < 0 || bx >= p.box.width() || by >= p.box.height() || !f.image.valid(q)
                       ? 0
                       : qAlpha(f.image.pixel(q));
        };

        const int M = a + 110;
        QImage sil =
            testsupport::filled(p.box.width() + 2 * M, p.box.height() + 2 * M, 0xFF000000u, QImage::Format_ARGB32);
        for (int by = -a; by < p.box.height() + a; ++by)
            for (int bx = -a; bx < p.box.width() + a; ++bx) {
                int v = 0;
                if (a > 0) {
                    for (int j = -a; j <= a && !v; ++j)
                        for (int i = -a; i <= a && !v; ++i)
                            v = cov(bx - i, by - j) > 0 ? 255 : 0;
                } else {
                    v = cov(bx, by);
                }
                sil.setPixel(M + bx, M + by, qRgb(v, v, v));
            }
        text::GaussianBlur(sil, c.blur);

        const int A = int(c.textColor >> 24);
        int compared = 0;
        for (int y = 0; y < t.image.height(); ++y)
            for (int x = 0; x < t.image.width(); ++x) {
                bool nearText = false;
                for (int j = -a; j <= a && !nearText; ++j)
                    for (int i = -a; i <= a && !nearText; ++i)
                        nearText = cov(x - p.text.x() + i, y - p.text.y() + j) > 0;
                if (nearText)
                    continue;
                const QPoint b = QPoint(x, y) - p.shadow + QPoint(M, M);
                const int grey = sil.valid(b) ? qRed(sil.pixel(b)) : 0;
                const int alpha = (grey * A + 127) / 255;
                const QRgb expected = alpha ? qRgba(0, 255, 0, alpha) : kTransparent;
                ASSERT_EQ(t.image.pixel(x, y), expected) << x << "," << y;
                compared += alpha > 0;
            }
        EXPECT_GT(compared, 300);
    }
}

TEST(StyledText, OnlyTheFillFollowsTheTargetsCompositing)
{
    // On a transparent target blending takes the target as opaque black, so an
    // edge pixel's colour is scaled by its alpha; merging keeps the colour. The
    // outline is merged whatever the target's mode.
    for (const text::CombineMode mode : {text::CombineMode::Merge, text::CombineMode::Blend}) {
        const bool blend = mode == text::CombineMode::Blend;
        SCOPED_TRACE(blend ? "blend" : "merge");
        TextBitmap fill = makeTarget(40, kTransparent, 200, 100);
        fill.combineMode = mode;
        draw(fill, 10, 10, Style{}, QStringLiteral("Ов"));
        int edges = 0;
        for (int y = 0; y < fill.image.height(); ++y)
            for (int x = 0; x < fill.image.width(); ++x) {
                const QRgb p = fill.image.pixel(x, y);
                const int alpha = qAlpha(p);
                if (alpha == 0)
                    continue;
                ASSERT_EQ(p, qRgba(blend ? alpha : 255, 0, 0, alpha)) << x << "," << y;
                edges += alpha < 255;
            }
        EXPECT_GT(edges, 20);

        TextBitmap outlined = makeTarget(40, kTransparent, 200, 100);
        outlined.combineMode = mode;
        Style s;
        s.outlinePercent = 5;
        draw(outlined, 10, 10, s, QStringLiteral("Ов"));
        int outlineOnly = 0;
        for (int y = 0; y < outlined.image.height(); ++y)
            for (int x = 0; x < outlined.image.width(); ++x)
                if (qAlpha(fill.image.pixel(x, y)) == 0 && qAlpha(outlined.image.pixel(x, y)) > 0) {
                    ASSERT_EQ(outlined.image.pixel(x, y) & 0xFFFFFFu, 0x0000FFu) << x << "," << y;
                    ++outlineOnly;
                }
        EXPECT_GT(outlineOnly, 100);
    }
}
