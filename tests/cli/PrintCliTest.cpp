// kadrion-cli print read back with poppler-utils: the sheet's size, the copies' places
// and sizes on the rendered page, and the resolution the photo is embedded at.
#include "platform/codec/PictureIO.h"
#include "tests/cli/CliRun.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TestImages.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

constexpr int kRenderDpi = 150;
// One rendered pixel is 25.4 / 150 = 0.169 mm, so the tolerance of 0.5 mm allows almost three
// pixels for rounding and soft edges.
constexpr double kMmPerPixel = 25.4 / kRenderDpi;
constexpr double kToleranceMm = 0.5;

// Strongly coloured everywhere, so the photo stands apart from white paper and grey cut marks.
QImage vividPhoto(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        // QImage pads its rows to four bytes, so each row is fetched by scanLine rather than
        // counted on from the last one.
        uchar *row = img.scanLine(y);
        for (int x = 0; x < w; ++x) {
            // The integer division stays below 100, so red and blue run from 120 to 219 and fit a
            // byte. With green fixed at 20 they lead it by at least 100, twice what isPhoto asks
            // for.
            row[3 * x] = uchar(120 + 100 * x / w);
            row[3 * x + 1] = 20;
            row[3 * x + 2] = uchar(120 + 100 * y / h);
        }
    }
    return img;
}

// White and grey have equal channels, so both differences are 0. An edge pixel mixed half and half
// with white keeps half its lead: the weakest photo colour drops from 100 to 50 and no longer
// counts.
bool isPhoto(QRgb c)
{
    return qRed(c) - qGreen(c) > 50 && qBlue(c) - qGreen(c) > 50;
}

// QRect::width counts whole pixels, so a 100 mm side, 590.6 pixels at this resolution, comes back
// as 99.9 mm for 590 or 100.1 mm for 591.
QRectF toMm(const QRect &px)
{
    return {px.x() * kMmPerPixel, px.y() * kMmPerPixel, px.width() * kMmPerPixel, px.height() * kMmPerPixel};
}

class PrintCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so the tests can take the tools and
        // dir as given.
        if (!testsupport::havePopplerTools())
            GTEST_SKIP() << "poppler-utils (pdfinfo, pdfimages, pdftoppm) are not installed: print PDFs not checked";
        dir = testsupport::scratchDir(QStringLiteral("print-cli"));
    }
    // Writes the picture under the given name, replacing one from an earlier case. As it returns a
    // value it has to use EXPECT_EQ, which records a failed write and goes on.
    QString photo(const QString &name, QSize size)
    {
        const QString path = dir + QLatin1Char('/') + name;
        EXPECT_EQ(platform::writePicture(vividPhoto(size.width(), size.height()), path), QString());
        return path;
    }
    QString dir;
};

} // namespace

TEST_F(PrintCliTest, LaysOutTheSheetAsAsked)
{
    struct Case {
        const char *name;
        // Width and height in pixels; together with boxMm it settles the resolution the print can
        // reach.
        QSize photo;
        QStringList options;
        QSizeF pageMm;
        // With 5 mm margins A4 leaves 200 × 287 mm. Copies of 90 × 130 fit two across and two
        // down, 180 × 260 mm, which makes four; turned on their side just three would fit.
        int copies;
        // Written as it lies on the page, so a turned copy has its sides swapped: 10x15 becomes
        // 150 × 100.
        QSizeF boxMm; // every copy's photo on the page
        // Worked out from the side that limits the scale, rounded down. 400 pixels over 100 mm are
        // 400 / 3.937 = 101.6, so 101. For 500 × 500 in an 80 × 60 box the width decides: 500 /
        // 3.15 = 158.7, so 158, and part of the height is cut off. The big photo could reach 457,
        // but 300 is enough.
        int minPpi;   // of the embedded picture
        bool centred; // the copies as a group in the middle of the sheet
    } const cases[] = {
        {"10x15 of a big photo",
         {1800, 2700},
         {"--page", "A4", "--size", "10x15"},
         {210, 297},
         1,
         {100, 150},
         300,
         true},
        {"10x15 of a small photo at its own resolution",
         {400, 600},
         {"--page", "A4", "--size", "10x15"},
         {210, 297},
         1,
         {100, 150},
         101,
         true},
        {"10x15 turned to a landscape photo",
         {900, 600},
         {"--page", "A4", "--size", "10x15"},
         {210, 297},
         1,
         {150, 100},
         152,
         true},
        {"two 10x15 on A4", {600, 900}, {"--size", "10x15", "--copies", "fill"}, {210, 297}, 2, {150, 100}, 152, true},
        {"four 9x13 on A4", {600, 900}, {"--size", "9x13", "--copies", "fill"}, {210, 297}, 4, {90, 130}, 169, true},
        {"A5 landscape, top-left",
         {600, 400},
         {"--page", "A5", "--orientation", "landscape", "--size", "9x13", "--position", "top-left"},
         {210, 148},
         1,
         {130, 90},
         112,
         false},
        {"custom sheet and size at offsets",
         {500, 500},
         {"--page", "120x120", "--size", "8x6", "--position", "1,2", "--margins", "0"},
         {120, 120},
         1,
         {80, 60},
         158,
         false},
        {"inside keeps the whole square photo",
         {600, 600},
         {"--size", "10x15", "--fit", "inside"},
         {210, 297},
         1,
         {100, 100},
         152,
         true},
    };
    for (const Case &c : cases) {
        // Adds the case's name to any failure in this round, including the plain checks that print
        // no text of their own.
        SCOPED_TRACE(c.name);
        const QString in = photo(QStringLiteral("in.png"), c.photo), out = dir + QStringLiteral("/out.pdf");
        // All cases write the same path, so the last PDF goes first; otherwise a run that wrote
        // nothing would be judged by its predecessor's sheet.
        QFile::remove(out);
        const CliRun r = cli(QStringList{QStringLiteral("print")} + c.options + QStringList{in, out});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("pages=1 copies=%1 dpi=").arg(c.copies))) << r.out.toStdString();
        // One entry per copy follows the summary. The summary's own copies= does not contain
        // copy=, so it is not counted.
        EXPECT_EQ(r.out.count(QStringLiteral("copy=")), c.copies);

        const QSizeF page = testsupport::pdfPageSizeMm(out);
        EXPECT_NEAR(page.width(), c.pageMm.width(), kToleranceMm);
        EXPECT_NEAR(page.height(), c.pageMm.height(), kToleranceMm);

        // One stored picture however many copies, at the device's resolution or the photo's whole one.
        const auto images = testsupport::pdfImages(out);
        // The list has an entry for each time a picture is drawn, even when the object is shared.
        // Stopping on a wrong count also keeps images[0] valid below.
        ASSERT_EQ(int(images.size()), c.copies);
        for (const testsupport::PdfImage &image : images) {
            // The same object number means that the copies draw on one embedded picture instead of
            // storing it again.
            EXPECT_EQ(image.object, images[0].object);
            EXPECT_GE(std::min(image.ppiX, image.ppiY), c.minPpi);
        }
        // The row is recognised by the start of its name, so that has to stay as it is. Nothing is
        // cut off there, so all 600 × 600 pixels must be embedded.
        if (QString::fromLatin1(c.name).startsWith(QLatin1String("inside"))) {
            EXPECT_EQ(QSize(images[0].width, images[0].height), c.photo);
        }

        const QImage drawn = testsupport::renderPdfPage(out, kRenderDpi);
        ASSERT_FALSE(drawn.isNull());
        const std::vector<QRect> boxes = testsupport::findBoxes(drawn, isPhoto);
        ASSERT_EQ(int(boxes.size()), c.copies);
        // A row that passes --margins is taken to ask for 0, as the one in the table does; the
        // others get 5 mm. Another value in the table would need its own handling here.
        const double margin = c.options.contains(QStringLiteral("--margins")) ? 0 : 5;
        const QRectF area = QRectF(QPointF(0, 0), c.pageMm).adjusted(margin, margin, -margin, -margin);
        QRectF group;
        for (const QRect &b : boxes) {
            const QRectF mm = toMm(b);
            EXPECT_NEAR(mm.width(), c.boxMm.width(), kToleranceMm);
            EXPECT_NEAR(mm.height(), c.boxMm.height(), kToleranceMm);
            EXPECT_TRUE(area.adjusted(-kToleranceMm, -kToleranceMm, kToleranceMm, kToleranceMm).contains(mm));
            // A box intersects itself, hence the comparison by address. Copies that merely touch
            // share no pixel and pass.
            for (const QRect &other : boxes)
                EXPECT_TRUE(&other == &b || !other.intersects(b));
            // Uniting with the initially null rectangle gives the first box; the rest extend it.
            group |= mm;
        }
        // The group's centre is tested because with several copies no single one need lie in the
        // middle.
        if (c.centred) {
            EXPECT_NEAR(group.center().x(), c.pageMm.width() / 2, kToleranceMm);
            EXPECT_NEAR(group.center().y(), c.pageMm.height() / 2, kToleranceMm);
        }
    }
}

TEST_F(PrintCliTest, ActualSizeFollowsThePhotosOwnResolution)
{
    QImage stated = vividPhoto(600, 900);
    // QImage keeps its resolution in dots per metre: 150 / 0.0254 rounds to 5906.
    stated.setDotsPerMeterX(qRound(150 / 0.0254));
    stated.setDotsPerMeterY(qRound(150 / 0.0254));
    const QString in = dir + QStringLiteral("/150dpi.png"), out = dir + QStringLiteral("/actual.pdf");
    // Saved directly because photo() paints a picture of its own and would not use the one with
    // the stated resolution.
    ASSERT_TRUE(stated.save(in, "PNG"));
    for (const auto &[file, widthMm] :
         {std::pair{in, 101.6}, std::pair{photo(QStringLiteral("plain.png"), {600, 900}), 50.8}}) {
        // The width is the pixel count over the resolution: 600 / 150 inches are 101.6 mm. The
        // plain file is expected at 50.8 mm, which is 600 pixels at 300 per inch.
        const CliRun r = cli({QStringLiteral("print"), QStringLiteral("--size"), QStringLiteral("actual"), file, out});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const std::vector<QRect> boxes = testsupport::findBoxes(testsupport::renderPdfPage(out, kRenderDpi), isPhoto);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NEAR(toMm(boxes[0]).width(), widthMm, kToleranceMm) << file.toStdString();
    }
}

TEST_F(PrintCliTest, FillPageLeavesNoWhiteInsideTheMargins)
{
    // A 3:1 photo is far from the sheet's shape, so it can cover the area only by losing part of
    // its width.
    const QString in = photo(QStringLiteral("wide.png"), {900, 300}), out = dir + QStringLiteral("/fill.pdf");
    const CliRun r = cli({QStringLiteral("print"), QStringLiteral("--size"), QStringLiteral("fill"), in, out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QImage drawn = testsupport::renderPdfPage(out, kRenderDpi);
    ASSERT_FALSE(drawn.isNull());
    // Inside the margins all photo, beyond them all paper, give or take the tolerance.
    const int inner = int(std::ceil((5 + kToleranceMm) / kMmPerPixel)), outer = int((5 - kToleranceMm) / kMmPerPixel);
    // At 0.169 mm per pixel, inner is 5.5 mm rounded up to 33 and outer is 4.5 mm rounded down to
    // 26. The seven pixels from 26 to 32 in from each edge belong to neither test.
    const int w = drawn.width(), h = drawn.height();
    int white = 0, outside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inArea = x >= inner && y >= inner && x < w - inner && y < h - inner;
            const bool inMargin = x < outer || y < outer || x >= w - outer || y >= h - outer;
            // The conditions add 0 or 1, so both sums are pixel counts, and one wrong pixel is
            // enough to fail.
            white += inArea && !isPhoto(drawn.pixel(x, y));
            outside += inMargin && isPhoto(drawn.pixel(x, y));
        }
    EXPECT_EQ(white, 0);
    EXPECT_EQ(outside, 0);
}

TEST_F(PrintCliTest, RefusesBadChoicesAndWritesNothing)
{
    // The photo itself is valid, so a refusal has to come from the options. No other test here
    // writes bad.pdf.
    const QString in = photo(QStringLiteral("in.png"), {60, 90}), out = dir + QStringLiteral("/bad.pdf");
    // Values out of range, unknown words and choices that clash: 20x30 is 200 × 300 mm, while an
    // A6 sheet measures 105 × 148 mm.
    const QList<QStringList> cases = {
        {"--size", "0x5"},       {"--size", "huge"},         {"--page", "B7"},      {"--page", "0x297"},
        {"--margins", "-1"},     {"--margins", "11"},        {"--margins", "wide"}, {"--page", "A6", "--size", "20x30"},
        {"--position", "50,50"}, {"--orientation", "round"}, {"--copies", "3"},
    };
    for (const QStringList &options : cases) {
        const CliRun r = cli(QStringList{QStringLiteral("print")} + options + QStringList{in, out});
        // The exact code tells a refusal from a crash or some other failure.
        EXPECT_EQ(r.code, 2) << options.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty()) << options.join(' ').toStdString();
        EXPECT_FALSE(QFileInfo::exists(out)) << options.join(' ').toStdString();
    }
}
