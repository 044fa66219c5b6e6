#include "decoration/Accent.h"
#include "tests/support/TestImages.h"

#include <QColor>
#include <gtest/gtest.h>

using namespace decoration;

namespace {

QImage rgb888(const QImage &img)
{
    return img.convertToFormat(QImage::Format_RGB888);
}

bool inBand(const QRect &middle, int x, int y)
{
    return !middle.contains(x, y);
}

} // namespace

TEST(AccentTest, BandFromTheWidthOnAllSides)
{
    struct Case {
        QSize photo;
        int width;
        AccentMode mode;
        int band;
        QRect middle;
        int lines;
    };
    const Case cases[] = {
        {{2000, 1000}, 25, AccentMode::Contour, 100, QRect(100, 100, 1800, 800), 3},
        {{2000, 1000}, 100, AccentMode::Standard, 400, QRect(400, 400, 1200, 200), 0},
        {{400, 300}, 1, AccentMode::Contour, 1, QRect(1, 1, 398, 298), 1},
        {{1200, 200}, 100, AccentMode::Standard, 240, QRect(), 0}, // the band covers everything
    };
    for (const Case &c : cases) {
        AccentParams p;
        p.width = c.width;
        p.mode = c.mode;
        const AccentGeometry g = accentGeometry(c.photo, p);
        EXPECT_EQ(g.band, c.band) << c.photo.width() << " " << c.width;
        EXPECT_EQ(g.middle, c.middle) << c.photo.width() << " " << c.width;
        EXPECT_EQ(g.lines, c.lines) << c.photo.width() << " " << c.width;
        EXPECT_EQ(g.feather, 0.0);
    }
    AccentParams blur;
    blur.mode = AccentMode::Blur;
    for (int width : {1, 25, 100}) {
        blur.width = width;
        EXPECT_DOUBLE_EQ(accentGeometry({2000, 1000}, blur).feather, 200.0) << "W / 10 whatever the band";
        EXPECT_EQ(accentGeometry({2000, 1000}, blur).lines, 0);
    }
}

TEST(AccentTest, NegativeChangesExactlyTheBand)
{
    const QImage photo = testsupport::samplePhoto(400, 240, 7);
    AccentParams p;
    p.kind = 10;
    p.mode = AccentMode::Standard;
    const AccentResult r = accentuate(photo, p);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(r.picture.size(), photo.size());
    const QRect middle = r.geometry.middle;
    ASSERT_EQ(middle, QRect(20, 20, 360, 200));
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            const QRgb in = photo.pixel(x, y), out = r.picture.pixel(x, y);
            if (inBand(middle, x, y))
                ASSERT_EQ(out, qRgb(255 - qRed(in), 255 - qGreen(in), 255 - qBlue(in))) << x << "," << y;
            else
                ASSERT_EQ(out, in) << x << "," << y;
        }
}

// Every kind changes the band of a colourful photo and leaves the middle as it was.
TEST(AccentTest, EveryKindStaysInTheBand)
{
    const QImage photo = testsupport::samplePhoto(300, 200, 11);
    ASSERT_EQ(accentKinds().size(), 11u);
    EXPECT_EQ(accentKinds()[0].caption, QStringLiteral("Умеренное осветление"));
    EXPECT_EQ(accentKinds()[10].caption, QStringLiteral("Эффект негатива"));
    for (int kind = 0; kind < kAccentKindCount; ++kind) {
        AccentParams p;
        p.kind = kind;
        p.mode = AccentMode::Standard;
        const AccentResult r = accentuate(photo, p);
        ASSERT_TRUE(r.ok()) << kind;
        const QRect middle = r.geometry.middle;
        const QImage mid = r.picture.copy(middle);
        EXPECT_EQ(mid, rgb888(photo.copy(middle))) << accentKinds()[size_t(kind)].caption.toStdString();
        int changed = 0;
        for (int x = 0; x < photo.width(); ++x)
            changed += r.picture.pixel(x, 5) != photo.pixel(x, 5);
        EXPECT_GT(changed, photo.width() / 2) << accentKinds()[size_t(kind)].caption.toStdString();
    }
    AccentParams bad;
    bad.kind = 11;
    EXPECT_FALSE(accentuate(photo, bad).ok());
}

TEST(AccentTest, TonesUseHuesOnTheWheelOf255)
{
    const QImage photo = testsupport::filled(200, 100, qRgb(128, 128, 128));
    struct Case {
        int kind;
        double degrees;
    };
    const Case cases[] = {{4, 40 * 360.0 / 255}, {5, 20 * 360.0 / 255}, {6, 170 * 360.0 / 255}, {7, 80 * 360.0 / 255}};
    for (const Case &c : cases) {
        AccentParams p;
        p.kind = c.kind;
        p.mode = AccentMode::Standard;
        const QColor band = QColor::fromRgb(accentuate(photo, p).picture.pixel(2, 50));
        EXPECT_NEAR(band.hslHueF() * 360, c.degrees, 2.0) << c.kind;
    }
}

TEST(AccentTest, WhiteOutlineInsideTheBandsEdge)
{
    const QImage photo = testsupport::filled(2000, 1000, qRgb(20, 30, 40));
    AccentParams p;
    p.kind = 2; // darkening: the band stays dark, the line stands out
    p.mode = AccentMode::Contour;
    const AccentResult r = accentuate(photo, p);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.geometry.lines, 3);
    const QRgb white = qRgb(255, 255, 255);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.picture.pixel(100 + i, 500), white) << "left " << i;
        EXPECT_EQ(r.picture.pixel(1899 - i, 500), white) << "right " << i;
        EXPECT_EQ(r.picture.pixel(1000, 100 + i), white) << "top " << i;
        EXPECT_EQ(r.picture.pixel(1000, 899 - i), white) << "bottom " << i;
    }
    EXPECT_EQ(r.picture.pixel(103, 500), photo.pixel(103, 500)) << "the middle inside the line is the photo";
    EXPECT_NE(r.picture.pixel(99, 500), white) << "the band outside the line is not";
    EXPECT_NE(r.picture.pixel(99, 500), photo.pixel(99, 500));
}

TEST(AccentTest, FeatheredBandFadesTowardsTheMiddle)
{
    const QImage photo = testsupport::filled(1000, 600, qRgb(100, 100, 100));
    AccentParams p;
    p.kind = 10;
    p.mode = AccentMode::Blur; // f = 50, feather 100
    const AccentResult r = accentuate(photo, p);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(qRed(r.picture.pixel(0, 300)), 155) << "the outer edge gets the whole effect";
    EXPECT_EQ(qRed(r.picture.pixel(500, 300)), 100) << "the middle none";
    int previous = 256;
    for (int x = 0; x <= 200; x += 10) {
        const int v = qRed(r.picture.pixel(x, 300));
        EXPECT_LE(v, previous) << x;
        previous = v;
    }
    const int atEdge = qRed(r.picture.pixel(50, 300));
    EXPECT_GT(atEdge, 105);
    EXPECT_LT(atEdge, 150);
}
