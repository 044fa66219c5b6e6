// transcodeJpegInBands: the same file as reading, working and writing whole
// pictures, and every failure as safe as theirs.
#include "CodecFixtures.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/SafeFile.h"
#include "platform/raster/Resample.h"
#include "tests/support/CameraMetadata.h"
#include "tests/support/TestImages.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Depends on the row's place in the whole picture, so a band given at the
// wrong offset shows.
void stripe(uchar *row, int y, int width)
{
    for (int x = 0; x < width * 3; x += 3)
        row[x] = uchar((row[x] + y * 7) & 0xff);
}

const platform::BandWork kStripe = [](uchar *rows, qsizetype stride, int y0, int count, int width, QString &) {
    for (int i = 0; i < count; ++i)
        stripe(rows + i * stride, y0 + i, width);
    return true;
};

} // namespace

TEST(BandedJpeg, GivesTheBytesOfTheWholePicturePath)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("banded-same"));
    // Heights around the band size and odd widths; 4:2:0 rows come in pairs.
    for (const QSize size : {QSize(1, 1), QSize(37, 127), QSize(301, 129), QSize(64, 300), QSize(513, 517)}) {
        const QString in = dir + QStringLiteral("/in.jpg"), banded = dir + QStringLiteral("/banded.jpg"),
                      whole = dir + QStringLiteral("/whole.jpg");
        ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(size.width(), size.height()), in), QString());
        platform::WriteOptions o;
        o.jpegQuality = 83;
        const auto result = platform::transcodeJpegInBands(in, banded, o, kStripe);
        ASSERT_TRUE(result.has_value()) << size.width() << "x" << size.height();
        ASSERT_EQ(*result, QString());

        QImage picture = platform::readPicture(in).image;
        for (int y = 0; y < picture.height(); ++y)
            stripe(picture.scanLine(y), y, picture.width());
        ASSERT_EQ(platform::writePicture(picture, whole, o), QString());
        EXPECT_EQ(fileBytes(banded), fileBytes(whole)) << size.width() << "x" << size.height();

        // Without work: a plain re-encoding.
        ASSERT_EQ(platform::transcodeJpegInBands(in, banded, o).value_or(QStringLiteral("declined")), QString());
        ASSERT_EQ(platform::writePicture(platform::readPicture(in).image, whole, o), QString());
        EXPECT_EQ(fileBytes(banded), fileBytes(whole));
    }
}

TEST(BandedJpeg, DeclinesWhatNeedsTheWholePicture)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("banded-decline"));
    const QString jpg = dir + QStringLiteral("/in.jpg"), png = dir + QStringLiteral("/in.png"),
                  out = dir + QStringLiteral("/out.jpg");
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(40, 30), jpg), QString());
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(40, 30), png), QString());
    platform::WriteOptions software;
    software.software = QStringLiteral("Кадрион");
    platform::WriteOptions thumb;
    thumb.refreshThumbnail = true;
    EXPECT_FALSE(platform::transcodeJpegInBands(png, out, {}).has_value());
    EXPECT_FALSE(platform::transcodeJpegInBands(jpg, dir + QStringLiteral("/out.png"), {}).has_value());
    EXPECT_FALSE(platform::transcodeJpegInBands(jpg, out, software).has_value());
    EXPECT_FALSE(platform::transcodeJpegInBands(jpg, out, thumb).has_value());

    // An orientation the pixels must be turned by (EXIF alone is carried on the banded path).
    const QString exif = dir + QStringLiteral("/exif.jpg");
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(40, 30), exif, software), QString());
    {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(exif).toStdString());
        image->readMetadata();
        Exiv2::ExifData data = image->exifData();
        data["Exif.Image.Orientation"] = std::uint16_t(6);
        image->setExifData(data);
        image->writeMetadata();
    }
    EXPECT_FALSE(platform::transcodeJpegInBands(exif, out, {}).has_value());
    EXPECT_FALSE(QFile::exists(out));
    // A source without metadata has nothing to carry: the job is a plain one.
    platform::WriteOptions plain;
    plain.exifSource = jpg;
    EXPECT_EQ(platform::transcodeJpegInBands(jpg, out, plain).value_or(QStringLiteral("declined")), QString());
}

TEST(BandedJpeg, FailuresLeaveTheOldOutputAndSayWhy)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("banded-fail"));
    const QString in = dir + QStringLiteral("/in.jpg"), cut = dir + QStringLiteral("/cut.jpg"),
                  out = dir + QStringLiteral("/out.jpg");
    // More bands than the queue holds, so that a failed side stops the others.
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(300, 1100), in), QString());
    const QByteArray whole = fileBytes(in);
    {
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(whole.left(whole.size() / 2));
    }
    ASSERT_EQ(platform::writePicture(codectest::flatColours(8, 8), out), QString());
    const QByteArray before = fileBytes(out);
    auto onlyOldFiles = [&] {
        const QStringList files = QDir(dir).entryList(QDir::Files | QDir::Hidden);
        return files == QStringList({QStringLiteral("cut.jpg"), QStringLiteral("in.jpg"), QStringLiteral("out.jpg")});
    };

    // A truncated input: the reader's own message, naming the input.
    const auto truncated = platform::transcodeJpegInBands(cut, out, {}, kStripe);
    ASSERT_TRUE(truncated.has_value());
    EXPECT_EQ(*truncated, platform::readPicture(cut).error);
    EXPECT_EQ(fileBytes(out), before);
    EXPECT_TRUE(onlyOldFiles());

    // The work refuses a band halfway.
    const auto refused =
        platform::transcodeJpegInBands(in, out, {}, [](uchar *, qsizetype, int y0, int, int, QString &error) {
            if (y0 < 600)
                return true;
            error = QStringLiteral("отказ");
            return false;
        });
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->contains(QStringLiteral("отказ"))) << refused->toStdString();
    EXPECT_EQ(fileBytes(out), before);
    EXPECT_TRUE(onlyOldFiles());

    // The disk fills up while the encoder writes.
    platform::setWriteFaultAfterBytes(1000);
    const auto full = platform::transcodeJpegInBands(in, out, {}, kStripe);
    platform::setWriteFaultAfterBytes(-1);
    ASSERT_TRUE(full.has_value());
    EXPECT_TRUE(full->contains(QStringLiteral("out.jpg"))) << full->toStdString();
    EXPECT_EQ(fileBytes(out), before);
    EXPECT_TRUE(onlyOldFiles());
}

TEST(BandedJpeg, CropGivesTheBytesOfTheWholePicturePathAndStillReadsToTheEnd)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("banded-crop"));
    const QString in = dir + QStringLiteral("/in.jpg"), banded = dir + QStringLiteral("/banded.jpg"),
                  whole = dir + QStringLiteral("/whole.jpg"), cut = dir + QStringLiteral("/cut.jpg");
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(613, 451), in), QString());
    const QImage picture = platform::readPicture(in).image;
    // Block-aligned and not, at the edges, one pixel, and reaching outside.
    for (const QRect r :
         {QRect(16, 16, 320, 160), QRect(101, 99, 397, 203), QRect(0, 0, 613, 451), QRect(612, 450, 1, 1),
          QRect(3, 5, 14, 4), QRect(500, 400, 300, 300), QRect(-10, -10, 110, 110)}) {
        const auto result = platform::transcodeJpegInBands(in, banded, {}, {}, r);
        ASSERT_TRUE(result.has_value());
        ASSERT_EQ(*result, QString());
        ASSERT_EQ(platform::writePicture(picture.copy(r.intersected(picture.rect())), whole), QString());
        EXPECT_EQ(fileBytes(banded), fileBytes(whole))
            << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    }
    EXPECT_FALSE(platform::transcodeJpegInBands(in, banded, {}, {}, QRect(700, 10, 5, 5)).has_value());

    // Damage below the crop fails the job, as reading the whole picture does.
    const QByteArray bytes = fileBytes(in);
    QFile f(cut);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.left(bytes.size() * 3 / 4));
    f.close();
    const auto result = platform::transcodeJpegInBands(cut, banded, {}, {}, QRect(0, 0, 100, 50));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, platform::readPicture(cut).error);
}

namespace {

class Resized : public platform::RowStream {
public:
    explicit Resized(std::unique_ptr<platform::raster::StreamResampler> r) : m_r(std::move(r)) {}
    int width() const override { return m_r->width(); }
    int height() const override { return m_r->height(); }
    void push(const uchar *rows, qsizetype stride, int count, const std::function<void(const uchar *)> &take) override
    {
        m_r->push(rows, stride, count, take);
    }

private:
    std::unique_ptr<platform::raster::StreamResampler> m_r;
};

} // namespace

TEST(BandedJpeg, AStageOfAnotherSizeGivesTheBytesOfTheWholePicturePath)
{
    using platform::raster::ResampleFilter;
    const QString dir = testsupport::scratchDir(QStringLiteral("banded-stream"));
    const QString in = dir + QStringLiteral("/in.jpg"), banded = dir + QStringLiteral("/banded.jpg"),
                  whole = dir + QStringLiteral("/whole.jpg");
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(701, 523), in), QString());
    const QImage picture = platform::readPicture(in).image;
    // Smaller and larger than one band of output, shrinking and enlarging.
    for (const QSize s : {QSize(350, 261), QSize(1402, 1046), QSize(701, 100), QSize(37, 523)}) {
        const auto result = platform::transcodeJpegThrough(in, banded, {}, [&](int w, int h) {
            auto r = platform::raster::StreamResampler::create(w, h, s.width(), s.height(), ResampleFilter::Mitchell);
            return r ? std::make_unique<Resized>(std::move(r)) : nullptr;
        });
        if (!result) // a scaling the whole-picture function does columns first
            continue;
        ASSERT_EQ(*result, QString());
        const QImage expected = platform::raster::resample(picture, s.width(), s.height(), ResampleFilter::Mitchell);
        ASSERT_EQ(platform::writePicture(expected, whole), QString());
        EXPECT_EQ(fileBytes(banded), fileBytes(whole)) << s.width() << "x" << s.height();
    }
    // A stage that declines leaves the job to the whole-picture path.
    EXPECT_FALSE(platform::transcodeJpegThrough(in, banded, {}, [](int, int) { return nullptr; }).has_value());
}

// A camera's photo streams too: the metadata goes ahead of the rows, fitted to the
// result, and the file is the one the whole-picture path writes.
TEST(BandedJpeg, CarriesTheMetadataAndGivesTheWholePicturePathsFile)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("banded-metadata"));
    const QString in = dir + QStringLiteral("/camera.jpg"), banded = dir + QStringLiteral("/banded.jpg"),
                  whole = dir + QStringLiteral("/whole.jpg");
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(301, 203), in), QString());
    testsupport::addCameraMetadata(in, QSize(301, 203));
    const QMap<QString, QString> expected = testsupport::metadataValues(in, testsupport::cameraKeys());
    platform::WriteOptions o;
    o.jpegQuality = 83;
    o.exifSource = in;

    const struct {
        const char *what;
        platform::BandWork work;
        QRect crop;
    } cases[] = {{"plain", {}, {}}, {"work", kStripe, {}}, {"crop", {}, QRect(17, 9, 120, 150)}};
    for (const auto &c : cases) {
        ASSERT_EQ(platform::transcodeJpegInBands(in, banded, o, c.work, c.crop).value_or(QStringLiteral("declined")),
                  QString())
            << c.what;
        QImage picture = platform::readPicture(in).image;
        if (c.work)
            for (int y = 0; y < picture.height(); ++y)
                stripe(picture.scanLine(y), y, picture.width());
        if (!c.crop.isNull())
            picture = picture.copy(c.crop);
        ASSERT_EQ(platform::writePicture(picture, whole, o), QString());
        EXPECT_EQ(fileBytes(banded), fileBytes(whole)) << c.what;
        EXPECT_EQ(testsupport::metadataValues(banded, testsupport::cameraKeys()), expected) << c.what;
        EXPECT_EQ(testsupport::exifNumber(banded, "Exif.Photo.PixelXDimension"), picture.width()) << c.what;
        EXPECT_EQ(testsupport::exifNumber(banded, "Exif.Photo.PixelYDimension"), picture.height()) << c.what;
    }

    // The source's thumbnail showed the old picture and cannot be made from bands: it goes.
    platform::WriteOptions thumbnail;
    thumbnail.refreshThumbnail = true;
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(301, 203), in, thumbnail), QString());
    testsupport::addCameraMetadata(in, QSize(301, 203));
    ASSERT_FALSE(testsupport::exifThumbnailSize(in).isEmpty());
    ASSERT_EQ(platform::transcodeJpegInBands(in, banded, o, kStripe).value_or(QStringLiteral("declined")), QString());
    EXPECT_TRUE(testsupport::exifThumbnailSize(banded).isEmpty());
    EXPECT_EQ(testsupport::metadataValues(banded, testsupport::cameraKeys()), expected);
}
