// The page background: quadrants, the named gradients, the cover rule of a
// background file and the matte and relief effects.
#include "calendar/CalendarBackground.h"
#include "platform/raster/Resample.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

using namespace calendar;

namespace {

QImage whitePage(int w, int h)
{
    return testsupport::filled(w, h, 0xFFFFFFFF, QImage::Format_ARGB32);
}

constexpr QRgb kWhite = 0xFFFFFFFF, kBlue = 0xFF0000FF;

// Share of the second colour at (x, y) for a black-to-white ramp.
double share(const QImage &img, double u, double v)
{
    const int x = std::min(img.width() - 1, int(u * img.width()));
    const int y = std::min(img.height() - 1, int(v * img.height()));
    return qRed(img.pixel(x, y)) / 255.0;
}

} // namespace

TEST(CalendarBackground, TypeZeroSplitsThePageIntoFourQuadrants)
{
    QImage page = whitePage(301, 200);
    paintGradient(page, 0, kWhite, kBlue);
    ASSERT_EQ(page.size(), QSize(301, 200));
    EXPECT_EQ(page.pixel(0, 0), kWhite);
    EXPECT_EQ(page.pixel(149, 99), kWhite);
    EXPECT_EQ(page.pixel(300, 199), kWhite);
    EXPECT_EQ(page.pixel(151, 101), kWhite);
    EXPECT_EQ(page.pixel(300, 0), kBlue);
    EXPECT_EQ(page.pixel(151, 99), kBlue);
    EXPECT_EQ(page.pixel(0, 199), kBlue);
    EXPECT_EQ(page.pixel(149, 101), kBlue);
}

// Where each gradient keeps its first colour and where it reaches the second.
TEST(CalendarBackground, EveryGradientRunsAsItsNameSays)
{
    struct Case {
        int type;
        double u0, v0; // share 0 here (first colour)
        double u1, v1; // share 1 here (second colour)
    };
    const Case cases[] = {
        {1, 0.5, 0.5, 0, 0},  {2, 0.5, 0, 0, 1},      {3, 0.5, 1, 1, 0},      {4, 0, 0.5, 1, 0},  {5, 1, 0.5, 0, 1},
        {6, 0, 0, 1, 1},      {7, 1, 0, 0, 1},        {8, 1, 1, 0, 0},        {9, 0, 1, 1, 0},    {10, 0, 0.5, 1, 0.5},
        {11, 0.5, 0, 0.5, 1}, {12, 0, 0.5, 0.5, 0.5}, {13, 0.5, 0, 0.5, 0.5}, {14, 0, 0, 1, 1},   {15, 1, 0, 0, 1},
        {16, 0, 0, 1, 0},     {17, 1, 0, 0, 0},       {18, 0, 0.5, 1, 0},     {19, 1, 0.5, 0, 0}, {20, 0.5, 1, 0, 0},
        {21, 0.5, 0, 0, 1},   {22, 0, 0, 0.5, 0.5},   {23, 0, 0.5, 0.5, 0},
    };
    ASSERT_EQ(std::size(cases), size_t(kGradientTypeCount - 1));
    for (const Case &c : cases) {
        QImage page = whitePage(400, 300);
        paintGradient(page, c.type, 0xFF000000, 0xFFFFFFFF);
        SCOPED_TRACE(gradientTypeNames()[size_t(c.type)].toStdString());
        EXPECT_LT(share(page, c.u0, c.v0), 0.03);
        EXPECT_GT(share(page, c.u1, c.v1), 0.97);
        // a ramp, not two flat halves: the middle of the way is in between
        const double mid = share(page, (c.u0 + c.u1) / 2 * 0.5 + c.u0 * 0.5, (c.v0 + c.v1) / 2 * 0.5 + c.v0 * 0.5);
        EXPECT_GT(mid, 0.0);
        EXPECT_LT(mid, 1.0);
    }
}

TEST(CalendarBackground, UnknownTypeIsTheVerticalRamp)
{
    QImage a = whitePage(50, 40), b = whitePage(50, 40);
    paintGradient(a, 99, 0xFF102030, 0xFFF0E0D0);
    paintGradient(b, kVerticalGradient, 0xFF102030, 0xFFF0E0D0);
    EXPECT_EQ(a, b);
}

TEST(CalendarBackground, CoverRuleCropsOrStretches)
{
    const FileCover c = fileCoverGeometry({1200, 1600}, {1600, 1200}, false);
    EXPECT_FALSE(c.stretched);
    EXPECT_EQ(c.scaled, QSize(2133, 1600));
    EXPECT_EQ(c.offset, QPoint(466, 0));
    // wider page than the file: scaled to the page width, cut in height
    const FileCover d = fileCoverGeometry({1600, 900}, {1000, 1000}, false);
    EXPECT_EQ(d.scaled, QSize(1600, 1600));
    EXPECT_EQ(d.offset, QPoint(0, 350));
    // proportions within 0.2, or "Растянуть фон": the whole file
    EXPECT_TRUE(fileCoverGeometry({1200, 1000}, {1000, 1000}, false).stretched); // |1.2 - 1| = 0.2
    EXPECT_FALSE(fileCoverGeometry({1210, 1000}, {1000, 1000}, false).stretched);
    EXPECT_TRUE(fileCoverGeometry({1200, 1600}, {1600, 1200}, true).stretched);
}

TEST(CalendarBackground, FileBackgroundUsesTheCentredWindow)
{
    // Columns of different colours show where the window starts.
    QImage back(1600, 1200, QImage::Format_RGB888);
    for (int x = 0; x < back.width(); ++x)
        for (int y = 0; y < back.height(); ++y)
            back.setPixel(x, y, qRgb(x % 256, (x / 256) * 30, y % 256));
    QImage page = whitePage(1200, 1600);
    BackgroundParams p;
    p.kind = BackgroundKind::File;
    paintFileBackground(page, back, p, {});
    const QImage scaled = platform::raster::stretch(back, 2133, 1600, platform::raster::Resampler::Draft)
                              .convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(page.pixel(0, 800), scaled.pixel(466, 800));
    EXPECT_EQ(page.pixel(1199, 5), scaled.pixel(466 + 1199, 5));

    // within 0.2 of the page's proportions: stretched whole, no crop
    QImage page2 = whitePage(1400, 1200);
    paintFileBackground(page2, back, p, {});
    const QImage whole = platform::raster::stretch(back, 1400, 1200, platform::raster::Resampler::Draft)
                             .convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(page2, whole);
}

TEST(CalendarBackground, MatteAndReliefShowWhiteOrTheTextureThrough)
{
    const QImage black = testsupport::filled(60, 40, qRgb(0, 0, 0));
    const QImage texture = testsupport::filled(7, 5, qRgb(0, 0, 200));
    BackgroundParams p;
    p.kind = BackgroundKind::File;

    QImage plain = whitePage(60, 40);
    paintFileBackground(plain, black, p, texture);
    EXPECT_EQ(plain.pixel(10, 10), 0xFF000000);

    p.matte = true;
    QImage matte = whitePage(60, 40);
    matte.fill(0xFFFF0000); // cleared to white first
    paintFileBackground(matte, black, p, texture);
    EXPECT_NEAR(qRed(matte.pixel(10, 10)), 255 - 88, 1);
    EXPECT_NEAR(qBlue(matte.pixel(10, 10)), 255 - 88, 1);

    p.relief = true; // with matte too: the texture and 85
    QImage relief = whitePage(60, 40);
    paintFileBackground(relief, black, p, texture);
    EXPECT_NEAR(qBlue(relief.pixel(33, 21)), 200 * (255 - 85) / 255, 1);
    EXPECT_EQ(qRed(relief.pixel(33, 21)), 0);
}

TEST(CalendarBackground, FileBackgroundWithoutAFileStopsWithItsMessage)
{
    QImage page = whitePage(20, 20);
    BackgroundParams p;
    p.kind = BackgroundKind::File;
    EXPECT_EQ(PaintBackground(page, p, {}), kNoBackgroundFile);
    p.file = testsupport::scratchDir(QStringLiteral("bg-missing")) + QStringLiteral("/none.jpg");
    const QString err = PaintBackground(page, p, {});
    EXPECT_TRUE(err.startsWith(QStringLiteral("Не удалось прочитать фоновое изображение"))) << err.toStdString();
    EXPECT_EQ(page.pixel(5, 5), 0xFFFFFFFF);
}
