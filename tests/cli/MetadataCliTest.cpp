// A camera's photo through every command that writes a picture made from it, alone and
// in batch: EXIF, IPTC and XMP come out with the same values, fitted to the result.
#include "platform/codec/PictureIO.h"
#include "tests/cli/CliRun.h"
#include "tests/support/CameraMetadata.h"
#include "tests/support/TestImages.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The sides differ, so a quarter turn swaps width and height, and a size tag left over from the
// source no longer fits the result.
const QSize kStored(96, 64);

// The file name is fixed: the batch rows below look for the same base name in their output folder,
// and a second call for one folder replaces the first photo. stored holds the pixels before any
// turn; orientation is handed on separately and moves none of them here. A function that returns a
// value cannot use ASSERT_EQ, so a failed write is recorded and the path still comes back.
QString cameraPhoto(const QString &dir, int orientation, const QImage &stored)
{
    const QString path = dir + QStringLiteral("/camera.jpg");
    platform::WriteOptions withThumbnail; // a camera's own thumbnail, of the stored picture
    withThumbnail.refreshThumbnail = true;
    EXPECT_EQ(platform::writePicture(stored, path, withThumbnail), QString());
    // The tags go into the finished file, so the picture has to be written first; a later write to
    // the same path would replace the tagged file.
    testsupport::addCameraMetadata(path, stored.size(), orientation);
    return path;
}

// One row of the table: the command line is put together from it in the loop, because the tile and
// card paths are not known yet when the table is built.
struct Command {
    const char *name;
    QStringList args; // before IN OUT; "{tile}" stands for a tile picture
    const char *ext;  // the output's
    bool batch;       // run as `batch -- …` over a folder
};

// The photo's own 24-bit picture in four flat quarters, so that a turn shows.
QImage quarters(const QSize &size)
{
    // The borders lie at half the width and height. At 64 × 96 that makes x = 32 and y = 48: red
    // top left, green top right, blue bottom left, near white bottom right. No two quarters share
    // a colour, so one pixel tells which corner it came from.
    QImage img(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            img.setPixel(x, y,
                         y < size.height() / 2 ? (x < size.width() / 2 ? qRgb(250, 0, 0) : qRgb(0, 250, 0))
                                               : (x < size.width() / 2 ? qRgb(0, 0, 250) : qRgb(250, 250, 250)));
    return img;
}

} // namespace

// All rows start from the same photo. Its values are read once, then each row runs its command,
// finds the output and compares tags, size tags and thumbnail with the file that was written. A
// new command needs just a new row.
TEST(CliMetadata, CameraTagsSurviveEveryCommandAndFollowTheResult)
{
    const Command commands[] = {
        {"convert", {}, "jpg", false},
        {"convert", {}, "png", false},
        {"convert", {}, "tif", false},
        {"convert", {}, "webp", false},
        {"op", {"grey"}, "jpg", false},
        {"op", {"crop", "--rect", "8,8,72,56"}, "jpg", false},
        {"op", {"resample", "--width", "48"}, "jpg", false},
        {"op", {"rotate-ccw"}, "jpg", false},
        {"op", {"negative"}, "png", false},
        {"effect", {"mono"}, "jpg", false},
        {"effect", {"resize", "--DW", "40"}, "jpg", false},
        {"decorate", {"border"}, "jpg", false},
        {"decorate", {"card", "--template", "{card}"}, "jpg", false},
        {"text-layer", {"--text", "A", "--FoSize", "12"}, "jpg", false},
        {"frame", {"--tile", "{tile}", "--width", "10"}, "jpg", false},
        {"mosaic", {"--elements", "25", "--contours", "1", "--shape", "square"}, "jpg", false},
        {"op", {"grey"}, "jpg", true},
        {"op", {"rotate-ccw"}, "jpg", true},
        {"effect", {"mono"}, "jpg", true},
    };
    const QString dir = testsupport::scratchDir(QStringLiteral("cli-metadata"));
    // The photo gets a folder of its own, since the batch rows take a whole folder as input; the
    // tile, the card and the outputs stay outside it.
    const QString inDir = dir + QStringLiteral("/in");
    QDir().mkpath(inDir);
    const QString in = cameraPhoto(inDir, 1, testsupport::samplePhoto(kStored.width(), kStored.height(), 5));
    const QString tile = dir + QStringLiteral("/tile.png");
    ASSERT_EQ(platform::writePicture(testsupport::filled(16, 16, 0xff806040), tile), QString());
    // A card: the template and its mask (black where the photo shows), as the catalogue keeps them.
    const QString card = dir + QStringLiteral("/Cards/Группа/c.jpg");
    // mkpath also makes the missing parent folders, so Cards and the group folder inside it come
    // from one call.
    QDir().mkpath(QFileInfo(card).absolutePath());
    QImage mask = testsupport::filled(120, 160, qRgb(255, 255, 255));
    // The black window spans x 20 to 99 and y 20 to 139, 80 × 120 pixels, with a white border 20
    // pixels wide on all four sides.
    for (int y = 20; y < 140; ++y)
        for (int x = 20; x < 100; ++x)
            mask.setPixel(x, y, qRgb(0, 0, 0));
    ASSERT_TRUE(testsupport::writeExactPicture(testsupport::filled(120, 160, qRgb(200, 0, 0)), card));
    // The mask is named after its template with .jpeg added, c.jpg.jpeg beside c.jpg; the command
    // line names the template alone.
    ASSERT_TRUE(testsupport::writeExactPicture(mask, card + QStringLiteral(".jpeg")));
    // Reading the expected values back from the source with the same helper as the results means
    // both sides are formatted alike.
    const QMap<QString, QString> expected = testsupport::metadataValues(in, testsupport::cameraKeys());
    // A key missing from the source would be missing from the expected map as well, and a result
    // without it would pass. The equal counts rule that out before any command runs.
    ASSERT_EQ(expected.size(), testsupport::cameraKeys().size());

    int n = 0;
    for (const Command &c : commands) {
        // The table is const and replaceInStrings edits in place, so the placeholders are filled
        // in on a copy.
        QStringList args = c.args;
        args.replaceInStrings(QStringLiteral("{tile}"), tile);
        args.replaceInStrings(QStringLiteral("{card}"), card);
        const QString what = QStringLiteral("%1 %2 → %3%4")
                                 .arg(QString::fromLatin1(c.name), args.join(QLatin1Char(' ')),
                                      QString::fromLatin1(c.ext), c.batch ? QStringLiteral(" (batch)") : QString());
        QString out;
        CliRun r;
        if (c.batch) {
            // The counter n gives each run its own output path, so a file from an earlier row
            // cannot stand in for one that was not written. The test does not create this folder
            // itself.
            const QString outDir = dir + QStringLiteral("/batch%1").arg(n++);
            // Options before the -- belong to batch, what follows is the inner command with its
            // own arguments, and the two folders take the place of IN and OUT.
            r = cli(QStringList{"batch", "--format", c.ext, "--", c.name} + args + QStringList{inDir, outDir});
            out = outDir + QStringLiteral("/camera.") + c.ext;
        } else {
            out = dir + QStringLiteral("/out%1.").arg(n++) + c.ext;
            r = cli(QStringList{c.name} + args + QStringList{in, out});
        }
        // The checks below all read the output file, so a failed command ends the test here.
        ASSERT_EQ(r.code, 0) << what.toStdString() << ": " << r.err.toStdString();
        // WebP has no place for IPTC (its XMP holds the same byline).
        QMap<QString, QString> wanted = expected;
        // QLatin1String compares the text; a bare == on the two char pointers would compare
        // addresses.
        if (QLatin1String(c.ext) == QLatin1String("webp"))
            wanted.remove(QStringLiteral("Iptc.Application2.Byline"));
        EXPECT_EQ(testsupport::metadataValues(out, testsupport::cameraKeys()), wanted) << what.toStdString();

        // The size comes from the written file, so the table needs no expected size per row. What
        // is checked is that the tags agree with the picture they sit in.
        const platform::PictureHeader header = platform::readPictureHeader(out);
        const QSize size(header.width, header.height);
        // This holds for rotate-ccw too: the turn has to be in the pixels, not left to the tag.
        EXPECT_EQ(testsupport::exifNumber(out, "Exif.Image.Orientation"), 1) << what.toStdString();
        EXPECT_EQ(testsupport::exifNumber(out, "Exif.Photo.PixelXDimension"), size.width()) << what.toStdString();
        EXPECT_EQ(testsupport::exifNumber(out, "Exif.Photo.PixelYDimension"), size.height()) << what.toStdString();
        // The camera's thumbnail showed the old picture: made again from the result, or gone.
        const QSize thumb = testsupport::exifThumbnailSize(out);
        // An empty size counts as no thumbnail, which is a valid outcome.
        if (!thumb.isEmpty()) {
            EXPECT_EQ(thumb.width(), 160) << what.toStdString();
            // The height must keep the result's proportions to within a pixel. A 96 × 64 result
            // gives 160 × 64 / 96 = 106.7, so 106 and 107 pass; turned to 64 × 96 it gives 240.
            EXPECT_NEAR(thumb.height(), 160.0 * size.height() / size.width(), 1.0) << what.toStdString();
        }
    }
}

// From a TIFF the metadata goes on too, and the size the TIFF names follows the result.
TEST(CliMetadata, ATiffsMetadataGoesOnWithItsSize)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("cli-metadata-tiff"));
    const QString in = cameraPhoto(dir, 1, testsupport::samplePhoto(kStored.width(), kStored.height(), 6));
    const QString tiff = dir + QStringLiteral("/camera.tif"), out = dir + QStringLiteral("/crop.jpg");
    ASSERT_EQ(cli({"convert", in, tiff}).code, 0);
    // The TIFF has to name the old width, 96, before the crop; otherwise the later check for 40
    // would not show that a stale value was replaced.
    ASSERT_EQ(testsupport::exifNumber(tiff, "Exif.Image.ImageWidth"), kStored.width());
    const CliRun r = cli({"op", "crop", "--rect", "0,0,40,30", tiff, out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Compared with the first JPEG, not the TIFF, so a value lost in either of the two steps
    // shows.
    EXPECT_EQ(testsupport::metadataValues(out, testsupport::cameraKeys()),
              testsupport::metadataValues(in, testsupport::cameraKeys()));
    EXPECT_EQ(testsupport::exifNumber(out, "Exif.Photo.PixelXDimension"), 40);
    // These two tags describe the TIFF's own picture, 96 × 64. Carried over unchanged they would
    // contradict the 40 × 30 crop.
    EXPECT_EQ(testsupport::exifNumber(out, "Exif.Image.ImageWidth"), 40);
    EXPECT_EQ(testsupport::exifNumber(out, "Exif.Image.ImageLength"), 30);
}

TEST(CliMetadata, ATurnedPhotoComesOutUprightWithOrientationOne)
{
    // Stored sideways (orientation 6: turn clockwise to show): upright it is 64 × 96.
    const QString dir = testsupport::scratchDir(QStringLiteral("cli-metadata-turned"));
    const QImage upright = quarters(QSize(kStored.height(), kStored.width()));
    QImage stored(kStored, QImage::Format_RGB888);
    // Builds the sideways picture by the inverse turn: stored (x, y) takes upright (63 - y, x).
    // The upright corner pixel (4, 4) therefore sits at stored (4, 59), bottom left, and a
    // clockwise turn brings it back to the top left.
    for (int y = 0; y < stored.height(); ++y)
        for (int x = 0; x < stored.width(); ++x)
            stored.setPixel(x, y, upright.pixel(upright.width() - 1 - y, x));
    const QString in = cameraPhoto(dir, 6, stored);
    ASSERT_EQ(platform::readPicture(in).image.size(), upright.size());
    // Checks the reader before the commands rely on it. Left unturned, the picture would be 96 ×
    // 64 with green at this spot; turned the wrong way it would be near white there. Both have a
    // green value far above 50.
    ASSERT_LT(platform::readPicture(in).image.pixelColor(4, 4).green(), 50); // red: read upright

    // Sizes and arguments refer to the upright 64 × 96 picture. Resampling to width 32 gives
    // height 32 × 96 / 64 = 48; taken from the sideways pixels it would be about 21.
    const struct {
        QStringList args;
        QSize size;
    } cases[] = {
        {{"convert"}, {64, 96}},
        {{"op", "crop", "--rect", "0,0,64,48"}, {64, 48}},
        {{"op", "resample", "--width", "32"}, {32, 48}},
        {{"op", "flip", "--direction", "v"}, {64, 96}},
    };
    for (const auto &c : cases) {
        // The cases share one output path, so from the second on the command has to replace an
        // existing file.
        const QString out = dir + QStringLiteral("/out.jpg");
        const CliRun r = cli(c.args + QStringList{in, out});
        ASSERT_EQ(r.code, 0) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
        // The pixels are already upright; with a 6 left in the tag a viewer would turn them once
        // more.
        EXPECT_EQ(testsupport::exifNumber(out, "Exif.Image.Orientation"), 1) << c.args.join(' ').toStdString();
        EXPECT_EQ(testsupport::exifNumber(out, "Exif.Photo.PixelXDimension"), c.size.width());
        EXPECT_EQ(testsupport::exifNumber(out, "Exif.Photo.PixelYDimension"), c.size.height());
        const QImage result = platform::readPicture(out).image;
        ASSERT_EQ(result.size(), c.size) << c.args.join(' ').toStdString();
        // The top-left quarter is red (flipped: the bottom-left), whatever the command.
        const bool flipped = c.args.contains(QStringLiteral("flip"));
        // Four pixels in from the edge stays clear of the quarter borders, where JPEG blurs the
        // colours, even in the smallest result, 32 × 48 with quarters of 16 × 24. The loose limits
        // below leave room for compression.
        const QColor corner = result.pixelColor(4, flipped ? result.height() - 5 : 4);
        EXPECT_GT(corner.red(), 200) << c.args.join(' ').toStdString();
        EXPECT_LT(corner.green(), 50) << c.args.join(' ').toStdString();
        EXPECT_LT(corner.blue(), 50) << c.args.join(' ').toStdString();
    }
}

// Phone photos: HEIF and JPEG XL keep EXIF in their own boxes, which exiv2 cannot read here.
TEST(CliMetadata, HeifAndJpegXlPhotosKeepTheirCameraTags)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("cli-metadata-containers"));
    const QString jpeg = cameraPhoto(dir, 1, testsupport::samplePhoto(kStored.width(), kStored.height(), 7));
    // The pattern is anchored and the dot escaped, so IPTC and XMP keys drop out and are not
    // compared for these containers.
    QStringList exifKeys = testsupport::cameraKeys().filter(QRegularExpression(QStringLiteral("^Exif\\.")));
    // The pixel size changes with the resample, so it cannot equal the source's; the width is
    // checked on its own below. removeAll does nothing if a key is not in the list.
    exifKeys.removeAll(QStringLiteral("Exif.Photo.PixelXDimension"));
    exifKeys.removeAll(QStringLiteral("Exif.Photo.PixelYDimension"));
    const QMap<QString, QString> expected = testsupport::metadataValues(jpeg, exifKeys);
    // Two empty maps would compare equal and prove nothing.
    ASSERT_FALSE(expected.isEmpty());
    const struct {
        const char *name;
        QStringList make; // the encoder's command, "{in}" and "{out}" filled in
    } sources[] = {
        {"camera.heic", {"heif-enc", "-q", "80", "-o", "{out}", "{in}"}},
        {"camera.jxl", {"cjxl", "{in}", "{out}"}},
    };
    for (const auto &src : sources) {
        const QString path = dir + QLatin1Char('/') + QLatin1String(src.name);
        // The first entry is the program, the rest its arguments. They go to QProcess as a list
        // without a shell, so paths need no quoting.
        QStringList args = src.make.mid(1);
        args.replaceInStrings(QStringLiteral("{in}"), jpeg).replaceInStrings(QStringLiteral("{out}"), path);
        QProcess encoder;
        encoder.start(src.make.front(), args);
        // waitForFinished is false after 60 seconds and also when the program could not start, in
        // which case exitCode is not looked at. A missing encoder is therefore a failure, not a
        // skip, but the other container still gets its turn.
        if (!encoder.waitForFinished(60000) || encoder.exitCode() != 0) {
            ADD_FAILURE() << src.make.front().toStdString()
                          << " failed: " << encoder.readAllStandardError().toStdString();
            continue;
        }
        for (const char *ext : {"jpg", "webp"}) {
            const QString out = dir + QStringLiteral("/from-%1.%2").arg(QLatin1String(src.name), QLatin1String(ext));
            // Halving the width from 96 to 48 makes sure the size tag has to change on the way.
            const CliRun r = cli({"op", "resample", "--width", "48", path, out});
            ASSERT_EQ(r.code, 0) << src.name << ": " << r.err.toStdString();
            EXPECT_EQ(testsupport::metadataValues(out, exifKeys), expected) << src.name << " → " << ext;
            EXPECT_EQ(testsupport::exifNumber(out, "Exif.Image.Orientation"), 1) << src.name;
            EXPECT_EQ(testsupport::exifNumber(out, "Exif.Photo.PixelXDimension"), 48) << src.name;
        }
    }
}
