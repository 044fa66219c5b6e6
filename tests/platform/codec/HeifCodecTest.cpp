// The HEIF reader's own rules: the irot/imir turn of the file (and no more), and the
// colour profile handed back for an nclx description.
#include "CodecFixtures.h"
#include "ProfileCheck.h"
#include "ReferenceTools.h"
#include "platform/codec/CodecCommon.h"
#include "platform/codec/PictureIO.h"
#include "tests/support/TestImages.h"

#include <QFile>
#include <gtest/gtest.h>
#include <libheif/heif.h>

namespace {

using platform::codec::DecodeResult;

heif_error writeToArray(heif_context *, const void *data, size_t size, void *userdata)
{
    static_cast<QByteArray *>(userdata)->append(static_cast<const char *>(data), qsizetype(size));
    return {heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

// A HEIC through libheif's encoder whose irot/imir boxes describe `orientation`
// (EXIF numbering) of the stored picture `rgb`.
QByteArray heicWithOrientation(const QImage &rgb, heif_orientation orientation)
{
    heif_init(nullptr);
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    heif_image *image = nullptr;
    QByteArray out;
    if (heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code == heif_error_Ok
        && heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image).code
               == heif_error_Ok
        && heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8).code == heif_error_Ok) {
        int stride = 0;
        uint8_t *plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
        for (int y = 0; y < rgb.height(); ++y)
            std::memcpy(plane + y * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);
        heif_encoder_set_lossy_quality(encoder, 90);
        heif_encoding_options *options = heif_encoding_options_alloc();
        options->image_orientation = orientation;
        heif_writer writer{1, writeToArray};
        if (heif_context_encode_image(context, image, encoder, options, nullptr).code == heif_error_Ok)
            heif_context_write(context, &writer, &out);
        heif_encoding_options_free(options);
    }
    if (image)
        heif_image_release(image);
    if (encoder)
        heif_encoder_release(encoder);
    heif_context_free(context);
    return out;
}

TEST(HeifReader, TurnsAndMirrorsAsTheFileSays)
{
    const QImage stored = codectest::smoothPhoto(16, 10);
    const QByteArray plainFile = heicWithOrientation(stored, heif_orientation_normal);
    ASSERT_FALSE(plainFile.isEmpty());
    const DecodeResult plain = platform::codec::decodeHeif(plainFile);
    ASSERT_FALSE(plain.image.isNull()) << plain.error.toStdString();
    const QString dir = testsupport::scratchDir(QStringLiteral("heif-orientation"));
    const bool reference = codectest::hasTool(QStringLiteral("heif-convert"));
    for (int o = 1; o <= 8; ++o) {
        SCOPED_TRACE(o);
        const QByteArray file = heicWithOrientation(stored, heif_orientation(o));
        const QString path = dir + QStringLiteral("/o%1.heic").arg(o);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file);
        f.close();
        // The same coded pixels, so exactly the plain picture turned; any EXIF turn on top would show.
        const platform::ReadResult r = platform::readPicture(path);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_TRUE(testsupport::compareImages(r.image, platform::codec::applyOrientation(plain.image, o), 0,
                                               QStringLiteral("heif-orientation-%1").arg(o)));
        const platform::PictureHeader h = platform::readPictureHeader(path);
        EXPECT_EQ(QSize(h.width, h.height), r.image.size());
        if (!reference)
            continue;
        const QString ref = dir + QStringLiteral("/o%1.png").arg(o);
        ASSERT_EQ(codectest::runTool({QStringLiteral("heif-convert"), path, ref}), "");
        EXPECT_TRUE(testsupport::compareImages(r.image, platform::readPicture(ref).image, 2,
                                               QStringLiteral("heif-orientation-ref-%1").arg(o)));
    }
    if (!reference)
        GTEST_SKIP() << "heif-convert is not installed: only the turn through the API was checked";
}

TEST(HeifReader, NclxBecomesAProfileUnlessItIsSrgb)
{
    // avifenc writes the nclx box it is given (this heif-enc writes none).
    if (const QString missing = codectest::missingTool({QStringLiteral("avifenc")}); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << " is not installed";
    const struct {
        int primaries, transfer;
        const cmsCIExyYTRIPLE *expected; // null: no profile
        bool linear;
        const char *description;
    } cases[] = {
        {1, 13, nullptr, false, ""},                             // sRGB itself
        {1, 1, nullptr, false, ""},                              // the video curve is shown as sRGB
        {12, 13, &codectest::kP3Primaries, false, "Display P3"}, // what phones write
        {9, 14, &codectest::kBt2020Primaries, false, "BT.2020"}, // wide gamut, SDR curve
        {1, 8, &codectest::kBt709Primaries, true, "BT.709"},     // linear light
    };
    const QString dir = testsupport::scratchDir(QStringLiteral("heif-nclx"));
    const QString in = dir + QStringLiteral("/in.png");
    ASSERT_EQ(platform::writePicture(codectest::smoothPhoto(16, 8), in), QString());
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.primaries << "/" << c.transfer);
        const QString out = dir + QStringLiteral("/%1-%2.avif").arg(c.primaries).arg(c.transfer);
        ASSERT_EQ(codectest::runTool({QStringLiteral("avifenc"), QStringLiteral("-s"), QStringLiteral("10"),
                                      QStringLiteral("--cicp"),
                                      QStringLiteral("%1/%2/6").arg(c.primaries).arg(c.transfer), in, out}),
                  "");
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const DecodeResult d = platform::codec::decodeHeif(f.readAll());
        ASSERT_FALSE(d.image.isNull()) << d.error.toStdString();
        if (!c.expected) {
            EXPECT_TRUE(d.icc.isEmpty());
            continue;
        }
        EXPECT_TRUE(codectest::profileDescription(d.icc).contains(QLatin1String(c.description)))
            << codectest::profileDescription(d.icc).toStdString();
        const double deltaE = codectest::largestDeltaE(d.icc, *c.expected, c.linear);
        EXPECT_GE(deltaE, 0) << "the profile does not open";
        EXPECT_LT(deltaE, 1.0);
    }
}

} // namespace
