// The JPEG XL reader's profile: none for sRGB pixels, the file's space otherwise.
#include "CodecFixtures.h"
#include "ProfileCheck.h"
#include "ReferenceTools.h"
#include "platform/codec/CodecCommon.h"
#include "platform/codec/PictureIO.h"
#include "tests/support/TestImages.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(JxlReader, HandsBackTheProfileOfItsPixels)
{
    if (const QString missing = codectest::missingTool({QStringLiteral("cjxl")}); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << " is not installed";
    const struct {
        const char *name;
        QStringList options;
        bool wide; // tagged Display P3
    } cases[] = {
        {"srgb-lossy", {}, false},
        {"p3-lossy", {"-x", "color_space=RGB_D65_DCI_Rel_SRG"}, true},
        {"p3-lossless", {"-d", "0", "-x", "color_space=RGB_D65_DCI_Rel_SRG"}, true},
    };
    const QString dir = testsupport::scratchDir(QStringLiteral("jxl-profile"));
    // PPM: no profile of its own, so that cjxl takes the colour space it is told.
    const QString in = dir + QStringLiteral("/in.ppm");
    ASSERT_EQ(platform::writePicture(codectest::smoothPhoto(12, 9), in), QString());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = dir + QStringLiteral("/%1.jxl").arg(QLatin1String(c.name));
        ASSERT_EQ(
            codectest::runTool(QStringList{QStringLiteral("cjxl"), in, out, QStringLiteral("-e"), QStringLiteral("3")}
                               + c.options),
            "");
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const platform::codec::DecodeResult d = platform::codec::decodeJxl(f.readAll());
        ASSERT_FALSE(d.image.isNull()) << d.error.toStdString();
        if (!c.wide) {
            EXPECT_TRUE(d.icc.isEmpty());
            continue;
        }
        const double deltaE = codectest::largestDeltaE(d.icc, codectest::kP3Primaries);
        EXPECT_GE(deltaE, 0) << "the profile does not open";
        EXPECT_LT(deltaE, 1.0);
    }
}

} // namespace
