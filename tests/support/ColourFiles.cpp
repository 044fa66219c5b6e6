#include "tests/support/ColourFiles.h"
#include "platform/colour/ColorProfile.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <lcms2.h>
#include <tiffio.h>
#include <zlib.h>

namespace testsupport {

QByteArray adobeRgbProfile()
{
    platform::colour::Chromaticities c;
    c.greenX = 0.21;
    c.greenY = 0.71;
    return platform::colour::buildRgbProfile(c, 563.0 / 256.0, QStringLiteral("Adobe RGB (1998)"));
}

QByteArray displayP3Profile()
{
    platform::colour::Chromaticities c;
    c.redX = 0.680;
    c.redY = 0.320;
    c.greenX = 0.265;
    c.greenY = 0.690;
    return platform::colour::buildRgbProfile(c, 0, QStringLiteral("Display P3"));
}

namespace {

// Inks to Lab: a weak cyan, a reddish magenta and a darkening black, far from the formula.
cmsInt32Number sampleCmyk(const cmsUInt16Number in[], cmsUInt16Number out[], void *cargo)
{
    const double c = in[0] / 65535.0, m = in[1] / 65535.0, y = in[2] / 65535.0, k = in[3] / 65535.0;
    const double rgb[3] = {(1 - 0.6 * c) * (1 - 0.2 * m) * (1 - 0.8 * k),
                           (1 - 0.8 * m) * (1 - 0.1 * y) * (1 - 0.85 * k),
                           (1 - 0.9 * y) * (1 - 0.3 * c) * (1 - 0.8 * k)};
    cmsCIELab lab;
    cmsDoTransform(static_cast<cmsHTRANSFORM>(cargo), rgb, &lab, 1);
    cmsFloat2LabEncoded(out, &lab);
    return TRUE;
}

} // namespace

QByteArray savedProfile(void *profile)
{
    const auto h = static_cast<cmsHPROFILE>(profile);
    cmsUInt32Number n = 0;
    cmsSaveProfileToMem(h, nullptr, &n);
    QByteArray b(qsizetype(n), '\0');
    cmsSaveProfileToMem(h, b.data(), &n);
    return b;
}

QByteArray lcmsSrgbProfile()
{
    cmsHPROFILE h = cmsCreate_sRGBProfile();
    const QByteArray b = savedProfile(h);
    cmsCloseProfile(h);
    return b;
}

QByteArray cmykProfile()
{
    cmsHPROFILE srgb = cmsCreate_sRGBProfile(), lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab = cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsHPROFILE h = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(h, 4.3);
    cmsSetDeviceClass(h, cmsSigInputClass);
    cmsSetColorSpace(h, cmsSigCmykData);
    cmsSetPCS(h, cmsSigLabData);
    cmsWriteTag(h, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsPipeline *pipe = cmsPipelineAlloc(nullptr, 4, 3);
    cmsStage *clut = cmsStageAllocCLut16bit(nullptr, 9, 4, 3, nullptr);
    cmsStageSampleCLut16bit(clut, sampleCmyk, toLab, 0);
    // The curves around the table are what the v4 table type needs.
    cmsPipelineInsertStage(pipe, cmsAT_END, cmsStageAllocToneCurves(nullptr, 4, nullptr));
    cmsPipelineInsertStage(pipe, cmsAT_END, clut);
    cmsPipelineInsertStage(pipe, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsWriteTag(h, cmsSigAToB0Tag, pipe);
    cmsMLU *mlu = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(mlu, "en", "US", "Test CMYK");
    cmsWriteTag(h, cmsSigProfileDescriptionTag, mlu);
    const QByteArray bytes = savedProfile(h);
    cmsMLUfree(mlu);
    cmsPipelineFree(pipe);
    cmsCloseProfile(h);
    cmsDeleteTransform(toLab);
    cmsCloseProfile(lab);
    cmsCloseProfile(srgb);
    return bytes;
}

QByteArray jpegWithProfile(const QByteArray &jpeg, const QByteArray &icc, int chunk, bool reversed)
{
    // Drop the ICC markers that are there (they follow the SOI among the APPn markers).
    QByteArray rest;
    qsizetype pos = 2;
    while (pos + 4 <= jpeg.size() && uchar(jpeg[pos]) == 0xff && uchar(jpeg[pos + 1]) >= 0xe0
           && uchar(jpeg[pos + 1]) <= 0xef) {
        const int length = (uchar(jpeg[pos + 2]) << 8) | uchar(jpeg[pos + 3]);
        const QByteArray segment = jpeg.mid(pos, 2 + length);
        if (!(uchar(jpeg[pos + 1]) == 0xe2 && segment.mid(4, 12) == QByteArray("ICC_PROFILE\0", 12)))
            rest += segment;
        pos += 2 + length;
    }
    rest += jpeg.mid(pos);
    QList<QByteArray> chunks;
    const int count = int((icc.size() + chunk - 1) / chunk);
    for (int i = 0; i < count; ++i) {
        const QByteArray part = icc.mid(qsizetype(i) * chunk, chunk);
        QByteArray m("\xff\xe2", 2);
        const int length = 2 + 14 + int(part.size());
        m += char(length >> 8);
        m += char(length & 0xff);
        m += QByteArray("ICC_PROFILE\0", 12);
        m += char(i + 1);
        m += char(count);
        m += part;
        chunks += m;
    }
    if (reversed)
        std::reverse(chunks.begin(), chunks.end());
    return jpeg.left(2) + chunks.join() + rest;
}

namespace {

struct JpegFail {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void onFail(j_common_ptr c)
{
    std::longjmp(reinterpret_cast<JpegFail *>(c->err)->jump, 1);
}

bool encodeCmyk(jpeg_compress_struct *c, JpegFail *err, std::vector<uchar> *pixels, int w, int h, const QByteArray *icc,
                unsigned char **out, unsigned long *size)
{
    if (setjmp(err->jump))
        return false;
    jpeg_mem_dest(c, out, size);
    c->image_width = JDIMENSION(w);
    c->image_height = JDIMENSION(h);
    c->input_components = 4;
    c->in_color_space = JCS_CMYK;
    jpeg_set_defaults(c);
    jpeg_set_quality(c, 95, TRUE);
    jpeg_start_compress(c, TRUE);
    if (!icc->isEmpty())
        jpeg_write_icc_profile(c, reinterpret_cast<const JOCTET *>(icc->constData()), unsigned(icc->size()));
    while (c->next_scanline < c->image_height) {
        JSAMPROW row = pixels->data() + size_t(c->next_scanline) * size_t(w) * 4;
        jpeg_write_scanlines(c, &row, 1);
    }
    jpeg_finish_compress(c);
    return true;
}

} // namespace

namespace {

// Smooth inks, 255 for no ink when `inverted`.
std::vector<uchar> cmykPixels(int w, int h, bool inverted)
{
    std::vector<uchar> pixels(size_t(w) * size_t(h) * 4);
    const uchar flip = inverted ? 255 : 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uchar *p = pixels.data() + (size_t(y) * size_t(w) + size_t(x)) * 4;
            p[0] = uchar(x * 255 / std::max(1, w - 1)) ^ flip;
            p[1] = uchar(y * 255 / std::max(1, h - 1)) ^ flip;
            p[2] = uchar((x + y) * 127 / std::max(1, w + h - 2)) ^ flip;
            p[3] = uchar((x * y) % 96) ^ flip;
        }
    return pixels;
}

} // namespace

bool writeCmykTiff(const QString &path, int w, int h, const QByteArray &icc)
{
    TIFF *t = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!t)
        return false;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, std::uint32_t(w));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, std::uint32_t(h));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
    TIFFSetField(t, TIFFTAG_INKSET, INKSET_CMYK);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, std::uint32_t(h));
    TIFFSetField(t, TIFFTAG_ICCPROFILE, std::uint32_t(icc.size()), icc.constData());
    std::vector<uchar> pixels = cmykPixels(w, h, false);
    bool ok = true;
    for (int y = 0; y < h && ok; ++y)
        ok = TIFFWriteScanline(t, pixels.data() + size_t(y) * size_t(w) * 4, std::uint32_t(y), 0) == 1;
    TIFFClose(t);
    return ok;
}

QByteArray cmykJpeg(int w, int h, const QByteArray &icc)
{
    std::vector<uchar> pixels = cmykPixels(w, h, true);
    jpeg_compress_struct c;
    JpegFail err;
    c.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onFail;
    jpeg_create_compress(&c);
    unsigned char *out = nullptr;
    unsigned long size = 0;
    const bool ok = encodeCmyk(&c, &err, &pixels, w, h, &icc, &out, &size);
    jpeg_destroy_compress(&c);
    QByteArray bytes = ok ? QByteArray(reinterpret_cast<const char *>(out), qsizetype(size)) : QByteArray();
    std::free(out);
    return bytes;
}

namespace {

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray c;
    const auto n = std::uint32_t(data.size());
    c += char(n >> 24);
    c += char((n >> 16) & 0xff);
    c += char((n >> 8) & 0xff);
    c += char(n & 0xff);
    const QByteArray body = type + data;
    c += body;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()));
    c += char((crc >> 24) & 0xff);
    c += char((crc >> 16) & 0xff);
    c += char((crc >> 8) & 0xff);
    c += char(crc & 0xff);
    return c;
}

} // namespace

QByteArray pngWithChunks(const QByteArray &png, const QList<QPair<QByteArray, QByteArray>> &chunks)
{
    QByteArray out = png.left(8);
    qsizetype pos = 8;
    bool first = true;
    while (pos + 12 <= png.size()) {
        const std::uint32_t n = (std::uint32_t(uchar(png[pos])) << 24) | (uchar(png[pos + 1]) << 16)
                                | (uchar(png[pos + 2]) << 8) | uchar(png[pos + 3]);
        const QByteArray type = png.mid(pos + 4, 4);
        if (type != "sRGB" && type != "iCCP" && type != "gAMA" && type != "cHRM")
            out += png.mid(pos, 12 + qsizetype(n));
        pos += 12 + qsizetype(n);
        if (first) { // right after IHDR
            for (const auto &c : chunks)
                out += pngChunk(c.first, c.second);
            first = false;
        }
    }
    return out;
}

QByteArray iccpData(const QByteArray &icc)
{
    uLongf size = compressBound(uLong(icc.size()));
    QByteArray packed(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef *>(packed.data()), &size, reinterpret_cast<const Bytef *>(icc.constData()),
              uLong(icc.size()), 9);
    packed.resize(qsizetype(size));
    return QByteArray("icc\0\0", 5) + packed;
}

bool hasTool(const QString &tool)
{
    return !QStandardPaths::findExecutable(tool).isEmpty();
}

bool runTool(const QString &tool, const QStringList &args, const QByteArray &input, QByteArray *output)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForStarted(10000))
        return false;
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000))
        return false;
    if (output)
        *output = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QImage transiccToSrgb(const QImage &rgb888, const QString &iccPath)
{
    QByteArray input;
    for (int y = 0; y < rgb888.height(); ++y)
        for (int x = 0; x < rgb888.width(); ++x) {
            const QRgb c = rgb888.pixel(x, y);
            input += QByteArray::number(qRed(c)) + ' ' + QByteArray::number(qGreen(c)) + ' '
                     + QByteArray::number(qBlue(c)) + '\n';
        }
    QByteArray output;
    if (!runTool(QStringLiteral("transicc"),
                 {QStringLiteral("-i") + iccPath, QStringLiteral("-o*sRGB"), QStringLiteral("-t1"),
                  QStringLiteral("-b"), QStringLiteral("-s"), QStringLiteral("-n")},
                 input, &output))
        return {};
    const QList<QByteArray> numbers = output.simplified().split(' ');
    if (numbers.size() != qsizetype(rgb888.width()) * rgb888.height() * 3)
        return {};
    QImage out(rgb888.size(), QImage::Format_RGB888);
    qsizetype i = 0;
    for (int y = 0; y < out.height(); ++y) {
        uchar *row = out.scanLine(y);
        for (int x = 0; x < out.width() * 3; ++x)
            row[x] = uchar(std::clamp(std::lround(numbers[i++].toDouble()), 0L, 255L));
    }
    return out;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace testsupport
