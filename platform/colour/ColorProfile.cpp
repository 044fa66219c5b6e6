/*
 * Converts pixels described by an ICC profile to sRGB and builds RGB profiles, with Little CMS for
 * parsing and for the general case. SrgbConversion's constructor picks one of three routes: float
 * tables for matrix-shaper RGB, a 256-level table for grey, or a Little CMS transform; convertRow
 * follows the one that was set. With none set, for instance because the profile is unreadable,
 * close to sRGB already or of the wrong colour space, rows stay as they are. convertToSrgb picks
 * the layout, builds the conversion and runs it over the image in place.
 */
#include "platform/colour/ColorProfile.h"
#include "platform/raster/Parallel.h"

#include <QtEndian>
#include <cmath>
#include <cstring>
#include <cwchar>

#include <lcms2.h>

namespace platform::colour {

namespace {

// Without its one-pixel cache a transform keeps no state between pixels, which suits convertRows,
// where several threads share one.
constexpr cmsUInt32Number kFlags = cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_NOCACHE;

struct ProfileCloser {
    void operator()(void *h) const { cmsCloseProfile(h); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

Profile openProfile(const QByteArray &icc)
{
    if (icc.size() < 132) // a header and a tag count at least
        return nullptr;
    return Profile(cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size())));
}

QByteArray saveProfile(cmsHPROFILE h)
{
    cmsUInt32Number size = 0;
    // The first call, with no buffer, only measures; the second writes into an array of that size.
    if (!h || !cmsSaveProfileToMem(h, nullptr, &size) || size == 0)
        return {};
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (!cmsSaveProfileToMem(h, bytes.data(), &size) || bytes.size() < 128)
        return {};
    // Little CMS stamps the time of saving into the header; a fixed date keeps our files
    // the same from one run to the next.
    const uchar date[12] = {0x07, 0xea, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0}; // 2026-01-01 00:00:00
    // Bytes 24 to 35 of an ICC header hold the creation time as six 16-bit numbers, high byte
    // first. The length check above keeps this write inside the array.
    std::memcpy(bytes.data() + 24, date, sizeof date);
    return bytes;
}

void setDescription(cmsHPROFILE h, const QString &text)
{
    if (text.isEmpty()) {
        cmsWriteTag(h, cmsSigProfileDescriptionTag, nullptr); // removes the built-in one
        return;
    }
    cmsMLU *mlu = cmsMLUalloc(nullptr, 1);
    const std::wstring wide = text.toStdWString();
    cmsMLUsetWide(mlu, "en", "US", wide.c_str());
    // The tag gets its own copy of the text, so the MLU is freed here whatever becomes of the
    // profile.
    cmsWriteTag(h, cmsSigProfileDescriptionTag, mlu);
    cmsMLUfree(mlu);
}

cmsToneCurve *srgbCurve()
{
    // Little CMS's parametric type 4 takes g, a, b, c, d: (a·x + b)^g from d upwards and c·x
    // below. This is the direction from stored value to light: 0.04045 gives about 0.00313, where
    // srgbEncode changes branch on the way back.
    const double params[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    return cmsBuildParametricToneCurve(nullptr, 4, params);
}

double srgbEncode(double linear)
{
    // Keeps pow away from negative input and the result within 0..1. As an example, light 0.5
    // encodes to about 0.735, level 188.
    linear = std::clamp(linear, 0.0, 1.0);
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

// Every 8-bit value, taken to light by the curve and back by sRGB's, lands where it was.
bool curveLikeSrgb(const cmsToneCurve *curve)
{
    if (!curve)
        return false;
    for (int v = 0; v < 256; ++v) {
        // Half a level is the most that still rounds back to v. A plain 2.2 gamma fails at once: v
        // = 1 becomes light 0.000005, which comes back near 0 instead of 1.
        const double back = srgbEncode(cmsEvalToneCurveFloat(curve, cmsFloat32Number(v / 255.0))) * 255;
        if (std::abs(back - v) > 0.5)
            return false;
    }
    return true;
}

struct Colorants {
    cmsCIEXYZ rgb[3];
};

bool readColorants(cmsHPROFILE h, Colorants &out)
{
    const cmsTagSignature tags[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
    for (int i = 0; i < 3; ++i) {
        const auto *xyz = static_cast<const cmsCIEXYZ *>(cmsReadTag(h, tags[i]));
        if (!xyz)
            return false;
        // cmsReadTag's pointer belongs to the profile, so the value is copied. On false, out may
        // be partly filled and must not be used.
        out.rgb[i] = *xyz;
    }
    return true;
}

// sRGB's colorants as profiles store them (adapted to D50).
const Colorants &srgbColorants()
{
    static const Colorants colorants = [] {
        Colorants c{};
        Profile p(cmsCreate_sRGBProfile());
        readColorants(p.get(), c);
        return c;
    }();
    return colorants;
}

bool matrixShaperLikeSrgb(cmsHPROFILE h)
{
    Colorants c;
    if (!cmsIsMatrixShaper(h) || !readColorants(h, c))
        return false;
    // Two thousandths in XYZ move no channel by half a level.
    constexpr double kTolerance = 0.002;
    const Colorants &s = srgbColorants();
    // All nine coordinates must agree. sRGB's red has X of about 0.436, so a profile with 0.439
    // there is treated as a different space.
    for (int i = 0; i < 3; ++i)
        if (std::abs(c.rgb[i].X - s.rgb[i].X) > kTolerance || std::abs(c.rgb[i].Y - s.rgb[i].Y) > kTolerance
            || std::abs(c.rgb[i].Z - s.rgb[i].Z) > kTolerance)
            return false;
    const cmsTagSignature curves[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
    for (cmsTagSignature t : curves)
        if (!curveLikeSrgb(static_cast<const cmsToneCurve *>(cmsReadTag(h, t))))
            return false;
    return true;
}

// True means the conversion can be skipped. Grey has no colorants to compare, so its curve alone
// decides; CMYK and other spaces are never like sRGB.
bool likeSrgb(cmsHPROFILE h)
{
    const cmsColorSpaceSignature space = cmsGetColorSpace(h);
    if (space == cmsSigGrayData)
        return curveLikeSrgb(static_cast<const cmsToneCurve *>(cmsReadTag(h, cmsSigGrayTRCTag)));
    return space == cmsSigRgbData && matrixShaperLikeSrgb(h);
}

cmsUInt32Number lcmsFormat(PixelLayout layout)
{
    switch (layout) {
    case PixelLayout::Rgb24:
        return TYPE_RGB_8;
    case PixelLayout::Argb32:
        // An ARGB32 pixel is a 32-bit word, so its byte order in memory follows the machine: B, G,
        // R, A on little-endian.
        return Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TYPE_BGRA_8 : TYPE_ARGB_8;
    case PixelLayout::Cmyk32:
        return TYPE_CMYK_8;
    case PixelLayout::InvertedCmyk32:
        // The reversed form counts ink downwards: 0 is full ink and 255 none.
        return TYPE_CMYK_8_REV;
    }
    return TYPE_RGB_8;
}

// sRGB's encoding of linear light 0..1 in 1/65535 steps: a step is a twentieth of a level at most.
const std::vector<uchar> &srgbEncodeTable()
{
    // The curve is steepest in its straight part near black, where a step is 12.92 · 255 / 65535,
    // about 0.05 of a level. The table is never resized, so MatrixShaper may keep a bare pointer
    // to it.
    static const std::vector<uchar> table = [] {
        std::vector<uchar> t(65536);
        for (int i = 0; i < 65536; ++i)
            t[size_t(i)] = uchar(std::lround(srgbEncode(i / 65535.0) * 255));
        return t;
    }();
    return table;
}

bool invert3(const double m[3][3], double out[3][3])
{
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1])
                       - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
                       + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    // Colorants that lie in one plane have no inverse; the caller then gives up the fast route.
    if (std::abs(det) < 1e-9)
        return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Stepping the indices cyclically gives each cofactor its sign without a separate
            // factor, and taking the rows from j transposes. For i = 0, j = 1 the result is
            // (m[2][1]·m[0][2] − m[2][2]·m[0][1]) / det.
            const int a = (j + 1) % 3, b = (j + 2) % 3, c = (i + 1) % 3, d = (i + 2) % 3;
            out[i][j] = (m[a][c] * m[b][d] - m[a][d] * m[b][c]) / det;
        }
    return true;
}

bool isRgbLayout(PixelLayout layout)
{
    return layout == PixelLayout::Rgb24 || layout == PixelLayout::Argb32;
}

} // namespace

// Relative colorimetric between two matrix-shaper profiles is their tone curves and the
// product of their matrices (colorants adapted to D50 either way); with black at zero on
// both sides black-point compensation changes nothing. Tables in float run several
// times faster than the general transform, and agree with it within a level.
struct SrgbConversion::MatrixShaper {
    // Light for each channel and 8-bit level, clamped to 0..1. The matrix then takes source light
    // to sRGB light, and encode turns that into levels.
    float linear[3][256];
    float matrix[3][3];
    const uchar *encode;

    // Null means the profile does not meet the conditions above; the constructor then falls back
    // to the general transform.
    static std::shared_ptr<const MatrixShaper> make(cmsHPROFILE h)
    {
        Colorants in;
        if (!cmsIsMatrixShaper(h) || cmsGetColorSpace(h) != cmsSigRgbData || !readColorants(h, in))
            return nullptr;
        auto shaper = std::make_shared<MatrixShaper>();
        const cmsTagSignature curves[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
        for (int c = 0; c < 3; ++c) {
            const auto *curve = static_cast<const cmsToneCurve *>(cmsReadTag(h, curves[c]));
            // A curve that lifts black off zero would make black-point compensation matter, and
            // these tables do not apply it.
            if (!curve || std::abs(cmsEvalToneCurveFloat(curve, 0)) > 1e-6)
                return nullptr;
            for (int v = 0; v < 256; ++v)
                shaper->linear[c][v] =
                    std::clamp(cmsEvalToneCurveFloat(curve, cmsFloat32Number(v / 255.0)), 0.0f, 1.0f);
        }
        double from[3][3], to[3][3], toInverse[3][3];
        const Colorants &srgb = srgbColorants();
        for (int c = 0; c < 3; ++c) {
            const cmsCIEXYZ a = in.rgb[c], b = srgb.rgb[c];
            // Colorants are the columns: row 0 holds X, row 1 Y and row 2 Z for red, green and
            // blue. The product below is therefore source RGB to XYZ, then XYZ to sRGB; for a
            // profile with sRGB's own colorants it comes out as the identity.
            from[0][c] = a.X, from[1][c] = a.Y, from[2][c] = a.Z;
            to[0][c] = b.X, to[1][c] = b.Y, to[2][c] = b.Z;
        }
        if (!invert3(to, toInverse))
            return nullptr;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                shaper->matrix[i][j] =
                    float(toInverse[i][0] * from[0][j] + toInverse[i][1] * from[1][j] + toInverse[i][2] * from[2][j]);
        shaper->encode = srgbEncodeTable().data();
        return shaper;
    }

    void pixel(int r, int g, int b, uchar *out) const
    {
        const float lr = linear[0][r], lg = linear[1][g], lb = linear[2][b];
        for (int c = 0; c < 3; ++c) {
            // Scaled to a table index and rounded by the added half: light 0.5 gives index 32768,
            // level 188. Colours outside sRGB come out below 0 or above 65535 and are clipped to
            // the ends, which also keeps the lookup inside the table.
            const float v = (matrix[c][0] * lr + matrix[c][1] * lg + matrix[c][2] * lb) * 65535.0f + 0.5f;
            out[c] = encode[v > 0 ? (v < 65535.0f ? int(v) : 65535) : 0];
        }
    }
};

QString profileDescription(const QByteArray &icc)
{
    const Profile p = openProfile(icc);
    if (!p)
        return {};
    const cmsUInt32Number bytes = cmsGetProfileInfo(p.get(), cmsInfoDescription, "en", "US", nullptr, 0);
    if (bytes < sizeof(wchar_t))
        return {};
    // One zeroed element more than the reported size, so the text is terminated whatever the
    // second call writes.
    std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, 0);
    cmsGetProfileInfo(p.get(), cmsInfoDescription, "en", "US", text.data(), cmsUInt32Number(bytes));
    return QString::fromWCharArray(text.data()).trimmed();
}

bool isSrgbLike(const QByteArray &icc)
{
    const Profile p = openProfile(icc);
    return p && likeSrgb(p.get());
}

bool describesCmyk(const QByteArray &icc)
{
    const Profile p = openProfile(icc);
    return p && cmsGetColorSpace(p.get()) == cmsSigCmykData;
}

// Built on first use and kept to the end of the program, so callers may hold pointers into it, as
// the WebP writer does while it assembles a file.
const QByteArray &srgbProfile()
{
    static const QByteArray bytes = [] {
        Profile p(cmsCreate_sRGBProfile());
        setDescription(p.get(), QStringLiteral("sRGB"));
        return saveProfile(p.get());
    }();
    return bytes;
}

QByteArray buildRgbProfile(const Chromaticities &c, double gamma, const QString &description)
{
    const cmsCIExyY white{c.whiteX, c.whiteY, 1.0};
    const cmsCIExyYTRIPLE primaries{{c.redX, c.redY, 1.0}, {c.greenX, c.greenY, 1.0}, {c.blueX, c.blueY, 1.0}};
    // A gamma of zero or less selects the sRGB curve instead of a pure power.
    cmsToneCurve *curve = gamma > 0 ? cmsBuildGamma(nullptr, gamma) : srgbCurve();
    if (!curve)
        return {};
    cmsToneCurve *curves[3] = {curve, curve, curve};
    Profile p(cmsCreateRGBProfile(&white, &primaries, curves));
    // The profile holds its own copies. The three array slots name one curve, so it is freed once.
    cmsFreeToneCurve(curve);
    if (!p)
        return {};
    setDescription(p.get(), description);
    return saveProfile(p.get());
}

SrgbConversion::SrgbConversion(const QByteArray &icc, PixelLayout from) : m_from(from)
{
    const Profile in = openProfile(icc);
    if (!in || likeSrgb(in.get()))
        return;
    const cmsColorSpaceSignature space = cmsGetColorSpace(in.get());
    const bool cmyk = !isRgbLayout(from);
    // A CMYK layout needs a CMYK profile, while RGB layouts take an RGB or a grey one. A mismatch
    // leaves the conversion empty: the channels would otherwise be read as something they are not.
    if (cmyk ? space != cmsSigCmykData : space != cmsSigRgbData && space != cmsSigGrayData)
        return;
    const Profile srgb(cmsCreate_sRGBProfile());
    if (space == cmsSigGrayData) {
        // Grey is one channel: a table of all 256 levels does for any layout.
        cmsHTRANSFORM t =
            cmsCreateTransform(in.get(), TYPE_GRAY_8, srgb.get(), TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, kFlags);
        if (!t)
            return;
        uchar levels[256];
        for (int i = 0; i < 256; ++i)
            levels[i] = uchar(i);
        m_greyTable.resize(256 * 3);
        // Level v gets its sRGB colour at bytes 3·v to 3·v + 2, so level 100 is at 300. The
        // transform is not needed after that.
        cmsDoTransform(t, levels, m_greyTable.data(), 256);
        cmsDeleteTransform(t);
        return;
    }
    if (!cmyk) {
        m_shaper = MatrixShaper::make(in.get());
        if (m_shaper)
            return;
    }
    // Little CMS does not write the extra channel unless told to, so alpha has to be asked for.
    // CMYK input has no alpha and comes out as three-byte RGB.
    const cmsUInt32Number flags = kFlags | (from == PixelLayout::Argb32 ? cmsFLAGS_COPY_ALPHA : 0);
    cmsHTRANSFORM t = cmsCreateTransform(in.get(), lcmsFormat(from), srgb.get(), cmyk ? TYPE_RGB_8 : lcmsFormat(from),
                                         INTENT_RELATIVE_COLORIMETRIC, flags);
    // The transform outlives both profiles, which close when the constructor returns. Copies of
    // the conversion share it, and the last one deletes it.
    if (t)
        m_transform = std::shared_ptr<void>(t, [](void *h) { cmsDeleteTransform(h); });
}

// count is in pixels. For RGB layouts in and out may be the same row, since each pixel is read
// before it is written; from CMYK, out gets three bytes for every four read.
void SrgbConversion::convertRow(const uchar *in, uchar *out, int count) const
{
    if (m_shaper) {
        if (m_from == PixelLayout::Rgb24) {
            for (int x = 0; x < count; ++x)
                m_shaper->pixel(in[3 * x], in[3 * x + 1], in[3 * x + 2], out + 3 * x);
            return;
        }
        const auto *src = reinterpret_cast<const QRgb *>(in);
        auto *dst = reinterpret_cast<QRgb *>(out);
        for (int x = 0; x < count; ++x) {
            const QRgb p = src[x];
            uchar rgb[3];
            m_shaper->pixel(qRed(p), qGreen(p), qBlue(p), rgb);
            dst[x] = qRgba(rgb[0], rgb[1], rgb[2], qAlpha(p));
        }
        return;
    }
    if (m_transform) {
        cmsDoTransform(m_transform.get(), in, out, cmsUInt32Number(count));
        return;
    }
    if (m_greyTable.empty())
        return;
    const uchar *table = m_greyTable.data();
    if (m_from == PixelLayout::Rgb24) {
        for (int x = 0; x < count; ++x) {
            // A grey picture in an RGB layout has three equal channels, so the first one is enough
            // to find the entry.
            const uchar *rgb = table + 3 * in[3 * x];
            out[3 * x] = rgb[0];
            out[3 * x + 1] = rgb[1];
            out[3 * x + 2] = rgb[2];
        }
        return;
    }
    auto *dst = reinterpret_cast<QRgb *>(out);
    const auto *src = reinterpret_cast<const QRgb *>(in);
    for (int x = 0; x < count; ++x) {
        const uchar *rgb = table + 3 * qRed(src[x]);
        dst[x] = qRgba(rgb[0], rgb[1], rgb[2], qAlpha(src[x]));
    }
}

void SrgbConversion::convertRows(uchar *rows, qsizetype stride, int width, int count) const
{
    // CMYK is refused because the result has a different pixel size and would not fit the rows in
    // place.
    if (isNull() || !isRgbLayout(m_from))
        return;
    // Each row is converted independently and the conversion is only read, so bands can run at the
    // same time.
    parallelRows(count, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            convertRow(rows + y * stride, rows + y * stride, width);
    });
}

bool convertToSrgb(QImage &image, const QByteArray &icc)
{
    if (icc.isEmpty() || image.isNull())
        return false;
    const QImage::Format f = image.format();
    // Formats with alpha go to 32 bits, others to RGB888: Grayscale8 becomes RGB888, an indexed
    // image with transparent colours ARGB32. RGB32 is already in the word layout and is worked on
    // as it is.
    const bool wide = f == QImage::Format_RGB32 || f == QImage::Format_ARGB32
                      || (f != QImage::Format_RGB888 && image.hasAlphaChannel());
    const SrgbConversion conversion(icc, wide ? PixelLayout::Argb32 : PixelLayout::Rgb24);
    // Tested before the format is changed, so an image that needs no conversion keeps its format
    // and pixels.
    if (conversion.isNull())
        return false;
    // Premultiplied formats become plain ARGB32 here, as the curves apply to colour not yet scaled
    // by alpha.
    if (f != QImage::Format_RGB888 && f != QImage::Format_RGB32 && f != QImage::Format_ARGB32)
        image = image.convertToFormat(wide ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    if (image.isNull())
        return false;
    conversion.convertRows(image.bits(), image.bytesPerLine(), image.width(), image.height());
    return true;
}

} // namespace platform::colour
