#include "platform/print/PrintRender.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TestImages.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace platform::print;

namespace {

const QSizeF kA4(210, 297);

PrintLayout laidOut(QSize photo, PrintSize size, bool several, QSizeF page = kA4)
{
    PrintSettings s;
    s.size = size;
    s.fillSheet = several;
    return layOutPrint(photo, 0, {page, std::nullopt}, s);
}

double meanDiff(const QImage &a, const QImage &b)
{
    const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
    qint64 sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return double(sum) / (3.0 * w * h);
}

// The colour in the middle of a millimetre rectangle of a page drawn at `ppm`.
QRgb at(const QImage &page, QPointF mm, double ppm)
{
    return page.pixel(int(mm.x() * ppm), int(mm.y() * ppm));
}

} // namespace

TEST(PrintRenderTest, PreviewMatchesThePdf)
{
    if (!testsupport::havePopplerTools())
        GTEST_SKIP() << "poppler-utils are not installed: the PDF is not compared with the preview";
    const QImage photo = testsupport::samplePhoto(300, 450);
    struct Case {
        const char *name;
        PrintLayout layout;
    } const cases[] = {
        {"fit", laidOut(photo.size(), PrintSize::FitPage, false)},
        {"two turned 10x15 with cut marks", laidOut(photo.size(), PrintSize::P10x15, true)},
    };
    const QString dir = testsupport::scratchDir(QStringLiteral("print-render"));
    for (const Case &c : cases) {
        ASSERT_TRUE(c.layout.ok()) << c.name;
        const QString pdf = dir + QStringLiteral("/page.pdf");
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(printPageToPdf(c.layout, photo));
        f.close();
        const QImage fromPdf = testsupport::renderPdfPage(pdf, 72);
        const QImage preview = renderPrintPage(c.layout, photo, 72 / 25.4);
        ASSERT_FALSE(fromPdf.isNull()) << c.name;
        EXPECT_LE(std::abs(fromPdf.width() - preview.width()), 1) << c.name;
        EXPECT_LE(std::abs(fromPdf.height() - preview.height()), 1) << c.name;
        EXPECT_LT(meanDiff(fromPdf, preview), 4) << c.name;
    }
}

TEST(PrintRenderTest, TurnsTransparencyAndReductionsDrawTheSamePage)
{
    constexpr double ppm = 4;
    // Red above, blue below: a quarter turn clockwise puts the red on the right.
    QImage halves = testsupport::filled(60, 90, 0xffff0000);
    QPainter(&halves).fillRect(0, 45, 60, 45, Qt::blue);
    const PrintLayout turned = laidOut(halves.size(), PrintSize::P10x15, true);
    ASSERT_EQ(turned.copies.size(), 2u);
    ASSERT_TRUE(turned.copies[0].turned);
    const QImage page = renderPrintPage(turned, halves, ppm);
    const QRectF box = turned.copies[0].boxMm;
    EXPECT_EQ(at(page, {box.right() - 10, box.center().y()}, ppm), 0xffff0000u);
    EXPECT_EQ(at(page, {box.left() + 10, box.center().y()}, ppm), 0xff0000ffu);
    // The cut marks are grey and outside the copies.
    const QLineF mark = turned.cutMarksMm.front();
    const QRgb grey = at(page, mark.center(), ppm);
    EXPECT_EQ(qRed(grey), qBlue(grey));
    EXPECT_LT(qRed(grey), 230);

    // Half-transparent red prints as pink on white, not dark.
    const PrintLayout fit = laidOut({40, 40}, PrintSize::FitPage, false);
    const QImage pink = renderPrintPage(fit, testsupport::solid(40, 40, 0x80ff0000), ppm);
    const QRgb c = at(pink, fit.copies[0].imageMm.center(), ppm);
    EXPECT_EQ(qRed(c), 255);
    EXPECT_NEAR(qGreen(c), 127, 2);

    // A reduced copy of the photo draws the same page as the photo itself.
    const QImage photo = testsupport::samplePhoto(400, 600);
    const PrintLayout l = laidOut(photo.size(), PrintSize::P10x15, false);
    EXPECT_LT(meanDiff(renderPrintPage(l, photo, 2), renderPrintPage(l, photo.scaled(200, 300), 2)), 3);
}

TEST(PrintRenderTest, EmptyPicturePrintsNothing)
{
    const PrintLayout l = laidOut({1, 1}, PrintSize::FitPage, false);
    ASSERT_TRUE(l.ok());
    const QImage page = renderPrintPage(l, testsupport::filled(1, 1, 0xff000000), 2);
    EXPECT_EQ(page, testsupport::filled(page.width(), page.height(), 0xffffffff));
    EXPECT_FALSE(printPageToPdf(l, QImage()).isEmpty());
}
