// TIFF reading with libtiff: the first picture of the file, from a memory buffer.
// Our own sample conversion covers grey, palette, RGB, CMYK and CIE/ICC Lab in
// chunky or planar strips or tiles, 1..32-bit integer samples (signed ones as
// signed), 16/32/64-bit floating point, and JPEG-compressed YCbCr as RGB. Other
// kinds (subsampled YCbCr without JPEG, LogLuv) go through libtiff's RGBA reader.
// Our header checks and the size limits run before any pixel is decoded; libtiff's
// warnings and errors go to the handle's own handlers (never to stderr), so files
// can be read on several threads at once.
#include "platform/codec/CodecCommon.h"
#include "platform/colour/ColorProfile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#include <tiffio.h>

namespace platform::codec {

namespace {

struct MemoryFile {
    const uchar *data;
    toff_t size;
    toff_t pos;
};

tmsize_t memRead(thandle_t h, void *buf, tmsize_t n)
{
    auto *f = static_cast<MemoryFile *>(h);
    if (n <= 0 || f->pos >= f->size)
        return 0;
    const toff_t take = std::min<toff_t>(toff_t(n), f->size - f->pos);
    std::memcpy(buf, f->data + f->pos, size_t(take));
    f->pos += take;
    return tmsize_t(take);
}

tmsize_t memWrite(thandle_t, void *, tmsize_t)
{
    return 0;
}

toff_t memSeek(thandle_t h, toff_t off, int whence)
{
    auto *f = static_cast<MemoryFile *>(h);
    toff_t base = 0;
    if (whence == SEEK_CUR)
        base = f->pos;
    else if (whence == SEEK_END)
        base = f->size;
    // Offsets are unsigned: a "negative" one wraps and lands past the end, which reads as nothing.
    const toff_t p = base + off;
    if (p < base && whence != SEEK_SET)
        return toff_t(-1);
    f->pos = p;
    return p;
}

int memClose(thandle_t)
{
    return 0;
}
toff_t memSize(thandle_t h)
{
    return static_cast<MemoryFile *>(h)->size;
}

int memMap(thandle_t h, void **base, toff_t *size)
{
    auto *f = static_cast<MemoryFile *>(h);
    *base = const_cast<uchar *>(f->data);
    *size = f->size;
    return 1;
}

void memUnmap(thandle_t, void *, toff_t) {}

// What libtiff said about this one file.
struct Messages {
    QString error;
    QString warning;
};

// The module (a function name or our handle's name) means nothing to the user.
QString formatMessage(const char *, const char *fmt, va_list ap)
{
    char text[512];
    std::vsnprintf(text, sizeof text, fmt, ap);
    return QString::fromLatin1(text).trimmed();
}

int onError(TIFF *, void *user, const char *module, const char *fmt, va_list ap)
{
    // The last error is the one that stopped the reading; earlier ones were survived.
    static_cast<Messages *>(user)->error = formatMessage(module, fmt, ap);
    return 1; // handled: nothing reaches the process-wide handlers
}

int onWarning(TIFF *, void *user, const char *module, const char *fmt, va_list ap)
{
    auto *m = static_cast<Messages *>(user);
    if (m->warning.isEmpty())
        m->warning = formatMessage(module, fmt, ap);
    return 1;
}

// The most any one buffer of this reader (or of libtiff for it) may take: 8 bytes a
// pixel of the largest picture allowed, within 64 MB .. 1 GB.
std::uint64_t allocationCeiling()
{
    return std::uint64_t(
        std::clamp<std::int64_t>(pictureLimits().maxPixels * 8, std::int64_t(64) << 20, std::int64_t(1) << 30));
}

struct TiffCloser {
    TIFF *tif = nullptr;
    ~TiffCloser()
    {
        if (tif)
            TIFFClose(tif);
    }
};

QString tiffFailure(const Messages &m, const QString &fallback)
{
    if (!m.error.isEmpty())
        return corruptText(QStringLiteral("ошибка TIFF: %1").arg(m.error));
    if (!m.warning.isEmpty())
        return corruptText(QStringLiteral("ошибка TIFF: %1").arg(m.warning));
    return fallback;
}

// Our own look at the header before libtiff sees the file.
QString checkTiffHeader(const QByteArray &bytes)
{
    ByteReader r(bytes);
    const std::uint8_t a = r.u8(), b = r.u8();
    const bool le = a == 'I' && b == 'I';
    if (!le && !(a == 'M' && b == 'M'))
        return corruptText(QStringLiteral("нет подписи TIFF"));
    const int version = le ? r.u16le() : r.u16be();
    std::uint64_t first = 0;
    if (version == 42) {
        first = le ? r.u32le() : r.u32be();
    } else if (version == 43) {
        const int offsetSize = le ? r.u16le() : r.u16be();
        r.u16le();
        if (offsetSize != 8)
            return corruptText(QStringLiteral("неверный заголовок BigTIFF"));
        const std::uint64_t lo = le ? r.u32le() : r.u32be(), hi = le ? r.u32le() : r.u32be();
        first = le ? (hi << 32 | lo) : (lo << 32 | hi);
    } else {
        return corruptText(QStringLiteral("неверная версия TIFF"));
    }
    if (r.overrun())
        return truncatedText();
    if (first < 8 || first >= std::uint64_t(bytes.size()))
        return first >= std::uint64_t(bytes.size()) ? truncatedText()
                                                    : corruptText(QStringLiteral("неверное смещение каталога TIFF"));
    return {};
}

float halfToFloat(std::uint16_t h)
{
    const int sign = h >> 15, exp = (h >> 10) & 31, mant = h & 1023;
    float v;
    if (exp == 0)
        v = std::ldexp(float(mant), -24);
    else if (exp == 31)
        v = mant ? NAN : INFINITY;
    else
        v = std::ldexp(float(mant | 1024), exp - 25);
    return sign ? -v : v;
}

// One kind of sample: how its bits are read and turned into a number.
struct SampleKind {
    int bits = 8;
    int format = SAMPLEFORMAT_UINT;

    std::uint64_t raw(const uchar *row, std::int64_t index) const
    {
        switch (bits) {
        case 8:
            return row[index];
        case 16: {
            std::uint16_t v;
            std::memcpy(&v, row + index * 2, 2);
            return v;
        }
        case 32: {
            std::uint32_t v;
            std::memcpy(&v, row + index * 4, 4);
            return v;
        }
        case 64: {
            std::uint64_t v;
            std::memcpy(&v, row + index * 8, 8);
            return v;
        }
        case 24: {
            // libtiff hands whole-byte samples over in the machine's byte order.
            const uchar *p = row + index * 3;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
            return std::uint64_t(p[0]) | std::uint64_t(p[1]) << 8 | std::uint64_t(p[2]) << 16;
#else
            return std::uint64_t(p[2]) | std::uint64_t(p[1]) << 8 | std::uint64_t(p[0]) << 16;
#endif
        }
        default: {
            // Other widths are a big-endian bit stream within the row.
            const std::uint64_t bit = std::uint64_t(index) * std::uint64_t(bits);
            const uchar *p = row + (bit >> 3);
            const int shift = int(bit & 7);
            const int nbytes = (shift + bits + 7) / 8;
            std::uint64_t v = 0;
            for (int k = 0; k < nbytes; ++k)
                v = (v << 8) | p[k];
            v >>= nbytes * 8 - shift - bits;
            return v & ((std::uint64_t(1) << bits) - 1);
        }
        }
    }

    // The sample as a number: integers as they are (signed ones sign-extended), floats as floats.
    double value(std::uint64_t r) const
    {
        if (format == SAMPLEFORMAT_IEEEFP) {
            if (bits == 16)
                return halfToFloat(std::uint16_t(r));
            if (bits == 32) {
                float f;
                const std::uint32_t u = std::uint32_t(r);
                std::memcpy(&f, &u, 4);
                return f;
            }
            double d;
            std::memcpy(&d, &r, 8);
            return d;
        }
        if (format == SAMPLEFORMAT_INT)
            return double(signExtend(r));
        return double(r);
    }

    std::int64_t signExtend(std::uint64_t r) const
    {
        if (bits >= 64)
            return std::int64_t(r);
        const std::uint64_t sign = std::uint64_t(1) << (bits - 1);
        return std::int64_t((r ^ sign) - sign);
    }

    // The sample as 0..1 of full scale: signed integers below zero and floats outside 0..1 clip.
    double unit(std::uint64_t r) const
    {
        if (format == SAMPLEFORMAT_IEEEFP) {
            const double v = value(r);
            return v > 0 ? (v < 1 ? v : 1) : 0; // NaN clips to 0
        }
        if (format == SAMPLEFORMAT_INT) {
            const double top = std::ldexp(1.0, bits - 1) - 1;
            const double v = double(signExtend(r));
            return v > 0 ? std::min(v / top, 1.0) : 0;
        }
        return double(r) / (std::ldexp(1.0, bits) - 1);
    }
};

uchar to8(double unit)
{
    return uchar(std::lround(std::clamp(unit, 0.0, 1.0) * 255.0));
}

// CIE L*a*b* relative to the file's white point, adapted to D65 and shown as sRGB.
class LabToRgb {
public:
    explicit LabToRgb(const float *whiteXy)
    {
        // Default white point of TIFF Lab: D50.
        const double wx = whiteXy ? whiteXy[0] : 0.3457, wy = whiteXy ? whiteXy[1] : 0.3585;
        const bool sane = wx > 0 && wy > 0 && wx + wy < 1 && std::isfinite(wx) && std::isfinite(wy);
        const double src[3] = {sane ? wx / wy : 0.3457 / 0.3585, 1.0,
                               sane ? (1 - wx - wy) / wy : (1 - 0.3457 - 0.3585) / 0.3585};
        m_white[0] = src[0];
        m_white[1] = src[1];
        m_white[2] = src[2];
        // Bradford adaptation from the source white to D65, then XYZ to linear sRGB.
        static const double bradford[3][3] = {
            {0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}};
        static const double bradfordInv[3][3] = {
            {0.9869929, -0.1470543, 0.1599627}, {0.4323053, 0.5183603, 0.0492912}, {-0.0085287, 0.0400428, 0.9684867}};
        static const double d65[3] = {0.95047, 1.0, 1.08883};
        static const double toRgb[3][3] = {{3.2404542, -1.5371385, -0.4985314},
                                           {-0.9692660, 1.8760108, 0.0415560},
                                           {0.0556434, -0.2040259, 1.0572252}};
        double coneSrc[3], coneDst[3];
        for (int i = 0; i < 3; ++i) {
            coneSrc[i] = bradford[i][0] * src[0] + bradford[i][1] * src[1] + bradford[i][2] * src[2];
            coneDst[i] = bradford[i][0] * d65[0] + bradford[i][1] * d65[1] + bradford[i][2] * d65[2];
        }
        double adapt[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double s = 0;
                for (int k = 0; k < 3; ++k)
                    s += bradfordInv[i][k] * (coneDst[k] / coneSrc[k]) * bradford[k][j];
                adapt[i][j] = s;
            }
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double s = 0;
                for (int k = 0; k < 3; ++k)
                    s += toRgb[i][k] * adapt[k][j];
                m_matrix[i][j] = s;
            }
        for (int i = 0; i < kGammaSize; ++i) {
            const double lin = double(i) / (kGammaSize - 1);
            const double v = lin <= 0.0031308 ? 12.92 * lin : 1.055 * std::pow(lin, 1 / 2.4) - 0.055;
            m_gamma[size_t(i)] = to8(v);
        }
    }

    void convert(double L, double a, double b, uchar *rgb) const
    {
        auto finv = [](double t) { return t > 6.0 / 29 ? t * t * t : 3 * (6.0 / 29) * (6.0 / 29) * (t - 4.0 / 29); };
        const double fy = (L + 16) / 116;
        const double xyz[3] = {m_white[0] * finv(fy + a / 500), m_white[1] * finv(fy), m_white[2] * finv(fy - b / 200)};
        for (int i = 0; i < 3; ++i) {
            const double lin = m_matrix[i][0] * xyz[0] + m_matrix[i][1] * xyz[1] + m_matrix[i][2] * xyz[2];
            const double c = std::clamp(lin, 0.0, 1.0); // NaN from absurd input stays out of the index
            rgb[i] = m_gamma[size_t(std::lround((std::isnan(lin) ? 0.0 : c) * (kGammaSize - 1)))];
        }
    }

private:
    static constexpr int kGammaSize = 65536;
    double m_white[3];
    double m_matrix[3][3];
    std::array<uchar, kGammaSize> m_gamma;
};

enum class Colour { Grey, Palette, Rgb, Cmyk, Lab, IccLab };

struct Layout {
    int width = 0, height = 0;
    int samples = 1;         // per pixel
    int colours = 1;         // of which colour samples
    int alphaIndex = -1;     // sample index of alpha, or -1
    bool associated = false; // alpha premultiplied into the colours
    bool minIsWhite = false;
    bool planar = false;
    Colour colour = Colour::Grey;
    SampleKind kind;
};

// Turns rows of samples into picture rows.
class RowConverter {
public:
    RowConverter(const Layout &l, const std::vector<QRgb> &palette, const float *whiteXy) : m_l(l), m_palette(palette)
    {
        if (l.colour == Colour::Lab || l.colour == Colour::IccLab)
            m_lab = std::make_unique<LabToRgb>(whiteXy);
        // Integer samples up to 16 bits: one table lookup per sample.
        if (l.kind.format != SAMPLEFORMAT_IEEEFP && l.kind.bits <= 16) {
            m_table.resize(size_t(1) << l.kind.bits);
            for (size_t i = 0; i < m_table.size(); ++i)
                m_table[i] = to8(l.kind.unit(i));
        }
    }

    uchar sample8(std::uint64_t r) const { return m_table.empty() ? to8(m_l.kind.unit(r)) : m_table[size_t(r)]; }

    // CMYK rows go through this profile instead of the plain formula. The rows are then
    // gathered in buffers of the converter's own: one thread converts at a time.
    void useCmykProfile(const colour::SrgbConversion *profile)
    {
        m_cmyk = profile;
        m_cmykRow.resize(size_t(m_l.width) * 4);
        m_cmykRgb.resize(size_t(m_l.width) * 3);
    }

    // planes[p] points at the row of plane p (one plane when chunky).
    void convert(const uchar *const *planes, uchar *out, bool alphaOut) const
    {
        const Layout &l = m_l;
        // The common photo layouts, 8- or 16-bit grey or RGB, without the general sample access.
        if (!m_table.empty() && (l.colour == Colour::Rgb || l.colour == Colour::Grey)
            && (l.kind.bits == 8 || l.kind.bits == 16)) {
            if (l.kind.bits == 8)
                l.planar ? direct<std::uint8_t, true>(planes, out, alphaOut)
                         : direct<std::uint8_t, false>(planes, out, alphaOut);
            else
                l.planar ? direct<std::uint16_t, true>(planes, out, alphaOut)
                         : direct<std::uint16_t, false>(planes, out, alphaOut);
            return;
        }
        auto raw = [&](int x, int s) {
            return l.planar ? l.kind.raw(planes[s], x) : l.kind.raw(planes[0], std::int64_t(x) * l.samples + s);
        };
        const bool cmykProfile = l.colour == Colour::Cmyk && m_cmyk;
        if (cmykProfile) {
            for (int x = 0; x < l.width; ++x)
                for (int c = 0; c < 4; ++c)
                    m_cmykRow[size_t(x) * 4 + size_t(c)] = sample8(raw(x, c));
            m_cmyk->convertRow(m_cmykRow.data(), m_cmykRgb.data(), l.width);
        }
        for (int x = 0; x < l.width; ++x) {
            uchar rgb[3];
            switch (l.colour) {
            case Colour::Grey: {
                uchar g = sample8(raw(x, 0));
                rgb[0] = rgb[1] = rgb[2] = l.minIsWhite ? uchar(255 - g) : g;
                break;
            }
            case Colour::Palette: {
                const std::uint64_t i = raw(x, 0);
                const QRgb c = i < m_palette.size() ? m_palette[size_t(i)] : 0xff000000u;
                rgb[0] = uchar(qRed(c));
                rgb[1] = uchar(qGreen(c));
                rgb[2] = uchar(qBlue(c));
                break;
            }
            case Colour::Rgb:
                for (int c = 0; c < 3; ++c)
                    rgb[c] = sample8(raw(x, c));
                break;
            case Colour::Cmyk: {
                if (cmykProfile) {
                    std::memcpy(rgb, m_cmykRgb.data() + size_t(x) * 3, 3);
                    break;
                }
                const int k = 255 - sample8(raw(x, 3));
                for (int c = 0; c < 3; ++c)
                    rgb[c] = uchar(((255 - sample8(raw(x, c))) * k + 127) / 255);
                break;
            }
            case Colour::Lab:
            case Colour::IccLab:
                lab(raw(x, 0), raw(x, 1), raw(x, 2), rgb);
                break;
            }
            if (!alphaOut) {
                out[3 * x] = rgb[0];
                out[3 * x + 1] = rgb[1];
                out[3 * x + 2] = rgb[2];
                continue;
            }
            const uchar a = sample8(raw(x, l.alphaIndex));
            if (l.associated) {
                for (uchar &c : rgb)
                    c = a == 0 ? 0 : uchar(std::min(255, (c * 255 + a / 2) / a));
            }
            reinterpret_cast<QRgb *>(out)[x] = qRgba(rgb[0], rgb[1], rgb[2], a);
        }
    }

private:
    template <typename T, bool Planar>
    void direct(const uchar *const *planes, uchar *out, bool alphaOut) const
    {
        const Layout &l = m_l;
        const uchar *table = m_table.data();
        const int n = Planar ? 1 : l.samples;
        // Sample s of the pixel whose first sample is at index i (chunky), or of pixel i (planar).
        auto at = [planes](qsizetype i, int s = 0) {
            T v;
            const uchar *p = Planar ? planes[s] + i * qsizetype(sizeof(T)) : planes[0] + (i + s) * qsizetype(sizeof(T));
            std::memcpy(&v, p, sizeof(T));
            return v;
        };
        const bool grey = l.colour == Colour::Grey;
        const uchar flip = l.minIsWhite ? 255 : 0;
        for (int x = 0; x < l.width; ++x) {
            const qsizetype i = qsizetype(x) * n;
            uchar r, g, b;
            if (grey) {
                r = g = b = uchar(table[at(i)] ^ flip);
            } else {
                r = table[at(i)];
                g = table[at(i, 1)];
                b = table[at(i, 2)];
            }
            if (!alphaOut) {
                out[3 * x] = r;
                out[3 * x + 1] = g;
                out[3 * x + 2] = b;
                continue;
            }
            const uchar a = table[at(i, l.alphaIndex)];
            if (l.associated) {
                r = a == 0 ? 0 : uchar(std::min(255, (r * 255 + a / 2) / a));
                g = a == 0 ? 0 : uchar(std::min(255, (g * 255 + a / 2) / a));
                b = a == 0 ? 0 : uchar(std::min(255, (b * 255 + a / 2) / a));
            }
            reinterpret_cast<QRgb *>(out)[x] = qRgba(r, g, b, a);
        }
    }

    void lab(std::uint64_t rl, std::uint64_t ra, std::uint64_t rb, uchar *rgb) const
    {
        const SampleKind &k = m_l.kind;
        double L, a, b;
        if (k.format == SAMPLEFORMAT_IEEEFP) {
            L = k.value(rl);
            a = k.value(ra);
            b = k.value(rb);
        } else {
            const double full = std::ldexp(1.0, k.bits) - 1;
            L = double(rl) * 100.0 / full;
            if (m_l.colour == Colour::Lab) {
                // a* and b* are signed whatever the sample format says; 16-bit ones in 1/256 steps.
                SampleKind s = k;
                s.format = SAMPLEFORMAT_INT;
                const double step = k.bits > 8 ? std::ldexp(1.0, k.bits - 8) : 1.0;
                a = double(s.signExtend(ra)) / step;
                b = double(s.signExtend(rb)) / step;
            } else {
                const double half = std::ldexp(1.0, k.bits - 1), step = k.bits > 8 ? std::ldexp(1.0, k.bits - 8) : 1.0;
                a = (double(ra) - half) / step;
                b = (double(rb) - half) / step;
            }
        }
        if (!std::isfinite(L) || !std::isfinite(a) || !std::isfinite(b)) {
            rgb[0] = rgb[1] = rgb[2] = 0;
            return;
        }
        m_lab->convert(std::clamp(L, 0.0, 100.0), std::clamp(a, -128.0, 128.0), std::clamp(b, -128.0, 128.0), rgb);
    }

    const Layout &m_l;
    const std::vector<QRgb> &m_palette;
    std::unique_ptr<LabToRgb> m_lab;
    std::vector<uchar> m_table;
    const colour::SrgbConversion *m_cmyk = nullptr;
    mutable std::vector<uchar> m_cmykRow, m_cmykRgb;
};

// Reads the picture band by band (one strip or one row of tiles, every plane)
// and converts each row. Returns an error text, empty on success.
QString readSamples(TIFF *tif, const Layout &l, const RowConverter &conv, QImage &image, const Messages &m)
{
    const int planes = l.planar ? l.samples : 1;
    const int perPlane = l.planar ? 1 : l.samples;
    const std::uint64_t rowBits = std::uint64_t(l.width) * std::uint64_t(perPlane) * std::uint64_t(l.kind.bits);
    // A strip or tile holds at most twice the picture's samples, and all the strips or
    // tiles of one band together stay under the allocation ceiling.
    const std::uint64_t ceiling = allocationCeiling();
    const std::uint64_t limitBytes = std::min<std::uint64_t>(
        std::max<std::uint64_t>(2 * std::uint64_t(l.height) * ((rowBits + 7) / 8) * std::uint64_t(planes),
                                std::uint64_t(16) << 20),
        ceiling);
    const bool alphaOut = l.alphaIndex >= 0;
    const bool tiled = TIFFIsTiled(tif);

    // Every product below is checked by division first: tag values may be anything.
    const QString tooBig = corruptText(QStringLiteral("полоса или плитка TIFF слишком велика"));
    std::uint32_t bandRows = 0, tileW = 0;
    std::uint64_t chunkBytes = 0, bandStride = 0, tileRowBytes = 0;
    if (tiled) {
        std::uint32_t th = 0;
        TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileW);
        TIFFGetField(tif, TIFFTAG_TILELENGTH, &th);
        chunkBytes = TIFFTileSize64(tif);
        tileRowBytes = TIFFTileRowSize64(tif);
        if (tileW == 0 || th == 0 || tileRowBytes == 0 || chunkBytes == 0)
            return corruptText(QStringLiteral("неверный размер плитки TIFF"));
        if (chunkBytes > limitBytes || tileRowBytes > limitBytes)
            return tooBig;
        if (th > chunkBytes / tileRowBytes)
            return corruptText(QStringLiteral("неверный размер плитки TIFF"));
        bandRows = th;
        const std::uint64_t across = (std::uint64_t(l.width) + tileW - 1) / tileW;
        if (tileRowBytes > limitBytes / across)
            return tooBig;
        bandStride = across * tileRowBytes;
        if (bandStride < (rowBits + 7) / 8)
            return corruptText(QStringLiteral("неверный размер плитки TIFF"));
    } else {
        std::uint32_t rps = 0;
        TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rps);
        bandRows = std::min<std::uint32_t>(rps == 0 ? 1 : rps, std::uint32_t(l.height));
        chunkBytes = TIFFStripSize64(tif);
        bandStride = TIFFScanlineSize64(tif);
        if (bandStride == 0 || bandStride < (rowBits + 7) / 8 || chunkBytes < bandStride)
            return corruptText(QStringLiteral("неверный размер полосы TIFF"));
        if (chunkBytes > limitBytes || bandStride > limitBytes)
            return tooBig;
    }
    if (bandRows > limitBytes / bandStride)
        return tooBig;
    const std::uint64_t bandBytes = bandStride * bandRows;
    if (bandBytes > ceiling / std::uint64_t(planes))
        return tooBig;

    std::vector<std::vector<uchar>> band;
    std::vector<uchar> chunk;
    try {
        band.assign(static_cast<size_t>(planes), std::vector<uchar>(static_cast<size_t>(bandBytes)));
        chunk.resize(tiled ? size_t(chunkBytes) : 0);
    } catch (const std::bad_alloc &) {
        return noMemoryText();
    }
    std::vector<const uchar *> rowPtrs(static_cast<size_t>(planes));

    for (std::uint32_t y0 = 0; y0 < std::uint32_t(l.height); y0 += bandRows) {
        const std::uint32_t rows = std::min<std::uint32_t>(bandRows, std::uint32_t(l.height) - y0);
        for (int p = 0; p < planes; ++p) {
            uchar *dst = band[size_t(p)].data();
            if (!tiled) {
                const std::uint32_t strip = TIFFComputeStrip(tif, y0, std::uint16_t(p));
                const tmsize_t need = tmsize_t(bandStride * rows);
                const tmsize_t got = TIFFReadEncodedStrip(tif, strip, dst, need);
                if (got < 0)
                    return tiffFailure(m, truncatedText());
                if (got < need)
                    return truncatedText();
                continue;
            }
            for (std::uint32_t x0 = 0, tx = 0; x0 < std::uint32_t(l.width); x0 += tileW, ++tx) {
                const std::uint32_t tile = TIFFComputeTile(tif, x0, y0, 0, std::uint16_t(p));
                const tmsize_t got = TIFFReadEncodedTile(tif, tile, chunk.data(), tmsize_t(chunkBytes));
                if (got < 0)
                    return tiffFailure(m, truncatedText());
                if (std::uint64_t(got) < tileRowBytes * rows)
                    return truncatedText();
                for (std::uint32_t r = 0; r < rows; ++r)
                    std::memcpy(dst + r * bandStride + tx * tileRowBytes, chunk.data() + r * tileRowBytes,
                                size_t(tileRowBytes));
            }
        }
        for (std::uint32_t r = 0; r < rows; ++r) {
            for (int p = 0; p < planes; ++p)
                rowPtrs[size_t(p)] = band[size_t(p)].data() + r * bandStride;
            conv.convert(rowPtrs.data(), image.scanLine(int(y0 + r)), alphaOut);
        }
    }
    return {};
}

// libtiff's own RGBA reader for the kinds we do not convert ourselves.
DecodeResult readThroughRgba(TIFF *tif, int width, int height, const Messages &m)
{
    char why[1024] = {};
    if (!TIFFRGBAImageOK(tif, why))
        return fail(QStringLiteral("этот вид TIFF не поддерживается: %1").arg(QString::fromLatin1(why)));
    TIFFRGBAImage img;
    if (!TIFFRGBAImageBegin(&img, tif, 1, why))
        return fail(tiffFailure(m, corruptText(QStringLiteral("ошибка TIFF: %1").arg(QString::fromLatin1(why)))));
    img.req_orientation = img.orientation; // rows in stored order: the orientation is applied afterwards
    QImage raster = allocPicture(width, height, QImage::Format_ARGB32, 0);
    if (raster.isNull()) {
        TIFFRGBAImageEnd(&img);
        return fail(noMemoryText());
    }
    const int ok = TIFFRGBAImageGet(&img, reinterpret_cast<std::uint32_t *>(raster.bits()), std::uint32_t(width),
                                    std::uint32_t(height));
    const int alpha = img.alpha;
    TIFFRGBAImageEnd(&img);
    if (!ok)
        return fail(tiffFailure(m, truncatedText()));
    QImage out = allocPicture(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888, 0, false);
    if (out.isNull())
        return fail(noMemoryText());
    for (int y = 0; y < height; ++y) {
        const std::uint32_t *src = reinterpret_cast<const std::uint32_t *>(raster.constScanLine(y));
        uchar *dst = out.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = src[x];
            int r = int(TIFFGetR(p)), g = int(TIFFGetG(p)), b = int(TIFFGetB(p));
            const int a = int(TIFFGetA(p));
            if (!alpha) {
                dst[3 * x] = uchar(r);
                dst[3 * x + 1] = uchar(g);
                dst[3 * x + 2] = uchar(b);
                continue;
            }
            if (alpha == EXTRASAMPLE_ASSOCALPHA) {
                r = a ? std::min(255, (r * 255 + a / 2) / a) : 0;
                g = a ? std::min(255, (g * 255 + a / 2) / a) : 0;
                b = a ? std::min(255, (b * 255 + a / 2) / a) : 0;
            }
            reinterpret_cast<QRgb *>(dst)[x] = qRgba(r, g, b, a);
        }
    }
    return {std::move(out), {}};
}

std::vector<QRgb> readPalette(TIFF *tif, int bits)
{
    std::uint16_t *r = nullptr, *g = nullptr, *b = nullptr;
    if (bits > 16 || !TIFFGetField(tif, TIFFTAG_COLORMAP, &r, &g, &b) || !r || !g || !b)
        return {};
    const size_t n = size_t(1) << bits;
    // Some writers store 8-bit entries: then no entry is above 255.
    bool eightBit = true;
    for (size_t i = 0; i < n && eightBit; ++i)
        eightBit = r[i] < 256 && g[i] < 256 && b[i] < 256;
    std::vector<QRgb> palette(n);
    for (size_t i = 0; i < n; ++i) {
        auto c = [eightBit](std::uint16_t v) { return eightBit ? int(v) : (int(v) * 255 + 32767) / 65535; };
        palette[i] = qRgb(c(r[i]), c(g[i]), c(b[i]));
    }
    return palette;
}

// Fills the sample layout from the tags. True when our own conversion takes the
// picture, false when libtiff's RGBA reader must; `error` set for an impossible one.
bool describeLayout(TIFF *tif, Layout &l, QString &error)
{
    std::uint16_t spp = 1, bps = 1, format = SAMPLEFORMAT_UINT, photometric = 0, planar = PLANARCONFIG_CONTIG;
    std::uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bps);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &format);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    const bool hasPhotometric = TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    if (!hasPhotometric)
        photometric = spp >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
    if (format == SAMPLEFORMAT_VOID)
        format = SAMPLEFORMAT_UINT;

    l.samples = spp;
    l.planar = planar == PLANARCONFIG_SEPARATE && spp > 1;
    l.kind.bits = bps;
    l.kind.format = format;
    bool own = true;
    switch (photometric) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK:
        l.colour = Colour::Grey;
        l.minIsWhite = photometric == PHOTOMETRIC_MINISWHITE;
        l.colours = 1;
        break;
    case PHOTOMETRIC_PALETTE:
        l.colour = Colour::Palette;
        l.colours = 1;
        own = format == SAMPLEFORMAT_UINT && bps <= 16;
        break;
    case PHOTOMETRIC_RGB:
        l.colour = Colour::Rgb;
        l.colours = 3;
        break;
    case PHOTOMETRIC_YCBCR:
        // JPEG data: libjpeg converts to RGB; other YCbCr goes through the RGBA reader.
        if (compression == COMPRESSION_JPEG && planar == PLANARCONFIG_CONTIG && bps == 8
            && TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB)) {
            l.colour = Colour::Rgb;
            l.colours = 3;
        } else {
            own = false;
        }
        break;
    case PHOTOMETRIC_SEPARATED: {
        std::uint16_t inkset = INKSET_CMYK;
        TIFFGetFieldDefaulted(tif, TIFFTAG_INKSET, &inkset);
        l.colour = Colour::Cmyk;
        l.colours = 4;
        own = inkset == INKSET_CMYK;
        break;
    }
    case PHOTOMETRIC_CIELAB:
        l.colour = Colour::Lab;
        l.colours = 3;
        break;
    case PHOTOMETRIC_ICCLAB:
        l.colour = Colour::IccLab;
        l.colours = 3;
        break;
    default:
        own = false;
    }
    const bool intOk = (format == SAMPLEFORMAT_UINT && bps >= 1 && bps <= 32)
                       || (format == SAMPLEFORMAT_INT && (bps == 8 || bps == 16 || bps == 32));
    const bool floatOk = format == SAMPLEFORMAT_IEEEFP && (bps == 16 || bps == 32 || bps == 64);
    if (!intOk && !floatOk)
        own = false;
    if ((l.colour == Colour::Lab || l.colour == Colour::IccLab) && !floatOk && bps != 8 && bps != 16)
        own = false;
    if (own && spp < l.colours) {
        error = corruptText(QStringLiteral("в TIFF меньше составляющих цвета, чем нужно"));
        return false;
    }

    if (own && spp > l.colours) {
        std::uint16_t extra = 0;
        std::uint16_t *info = nullptr;
        if (TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extra, &info) && extra > 0 && info
            && (info[0] == EXTRASAMPLE_ASSOCALPHA || info[0] == EXTRASAMPLE_UNASSALPHA)) {
            l.alphaIndex = l.colours;
            l.associated = info[0] == EXTRASAMPLE_ASSOCALPHA;
        }
    }

    return own;
}

// The most bytes one stored byte decodes to under a compression, where that is
// bounded (0 elsewhere): PackBits gives 128 for 2, an LZW code of at least 9 bits
// at most 4096 bytes, Deflate at most 1032 for 1.
std::uint64_t mostBytesPerStoredByte(std::uint16_t compression)
{
    switch (compression) {
    case COMPRESSION_NONE:
        return 1;
    case COMPRESSION_PACKBITS:
        return 64;
    case COMPRESSION_LZW:
        return 4096 * 8 / 9 + 1;
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
        return 1033;
    default:
        return 0;
    }
}

// Refuses a file whose strips or tiles, as far as they lie inside it, cannot hold
// the picture, before anything of the picture's size is allocated: under any
// compression when a piece starts past the file's end, and under those of bounded
// ratio when the bytes there are too few.
QString checkStoredData(TIFF *tif, std::uint64_t fileSize)
{
    std::uint16_t compression = COMPRESSION_NONE, planar = PLANARCONFIG_CONTIG, samples = 1;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    const std::uint64_t ratio = mostBytesPerStoredByte(compression);
    const bool tiled = TIFFIsTiled(tif);
    if ((tiled ? TIFFTileSize64(tif) : TIFFStripSize64(tif)) > allocationCeiling())
        return {}; // refused as too big by the reader, in those words
    const std::uint64_t chunks = tiled ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
    std::uint64_t *offsets = nullptr, *counts = nullptr;
    if (chunks == 0 || !TIFFGetField(tif, tiled ? TIFFTAG_TILEOFFSETS : TIFFTAG_STRIPOFFSETS, &offsets)
        || !TIFFGetField(tif, tiled ? TIFFTAG_TILEBYTECOUNTS : TIFFTAG_STRIPBYTECOUNTS, &counts) || !offsets || !counts)
        return {}; // libtiff judges those itself
    std::uint64_t stored = 0;
    for (std::uint64_t i = 0; i < chunks; ++i) {
        if (counts[i] > 0 && offsets[i] >= fileSize)
            return truncatedText();
        if (offsets[i] < fileSize)
            stored += std::min(counts[i], fileSize - offsets[i]);
    }
    if (ratio == 0)
        return {};
    std::uint32_t height = 0;
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    const std::uint64_t planes = planar == PLANARCONFIG_SEPARATE ? samples : 1;
    const std::uint64_t needed =
        tiled ? TIFFTileSize64(tif) * chunks : TIFFVStripSize64(tif, std::uint32_t(height)) * planes;
    if (needed / ratio > stored)
        return truncatedText();
    return {};
}

} // namespace

void silenceTiffGlobalHandlers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}

DecodeResult decodeTiff(const QByteArray &data)
{
    const QString headerError = checkTiffHeader(data);
    if (!headerError.isEmpty())
        return fail(headerError);
    silenceTiffGlobalHandlers();

    Messages messages;
    MemoryFile file{reinterpret_cast<const uchar *>(data.constData()), toff_t(data.size()), 0};
    TIFFOpenOptions *opts = TIFFOpenOptionsAlloc();
    if (!opts)
        return fail(noMemoryText());
    TIFFOpenOptionsSetErrorHandlerExtR(opts, onError, &messages);
    TIFFOpenOptionsSetWarningHandlerExtR(opts, onWarning, &messages);
    TIFFOpenOptionsSetMaxSingleMemAlloc(opts, tmsize_t(allocationCeiling()));
    TiffCloser closer;
    closer.tif =
        TIFFClientOpenExt("tiff", "r", &file, memRead, memWrite, memSeek, memClose, memSize, memMap, memUnmap, opts);
    TIFFOpenOptionsFree(opts);
    TIFF *tif = closer.tif;
    if (!tif)
        return fail(tiffFailure(messages, corruptText(QStringLiteral("не удалось прочитать каталог TIFF"))));

    std::uint32_t w = 0, h = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    const QString sizeError = checkPictureSize(w, h);
    if (!sizeError.isEmpty())
        return fail(sizeError);
    if (const QString dataError = checkStoredData(tif, std::uint64_t(data.size())); !dataError.isEmpty())
        return fail(dataError);
    Layout l;
    l.width = int(w);
    l.height = int(h);
    QString layoutError;
    const bool own = describeLayout(tif, l, layoutError);
    if (!layoutError.isEmpty())
        return fail(layoutError);
    std::uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
    std::uint32_t iccSize = 0;
    void *iccData = nullptr;
    QByteArray icc;
    if (TIFFGetField(tif, TIFFTAG_ICCPROFILE, &iccSize, &iccData) && iccData && iccSize > 0)
        icc = QByteArray(static_cast<const char *>(iccData), qsizetype(iccSize));
    const bool cmyk = own && l.colour == Colour::Cmyk;
    if (cmyk != colour::describesCmyk(icc))
        icc.clear(); // a profile for other pixels than these
    const colour::SrgbConversion cmykProfile =
        cmyk ? colour::SrgbConversion(icc, colour::PixelLayout::Cmyk32) : colour::SrgbConversion();

    DecodeResult result;
    if (own) {
        std::vector<QRgb> palette;
        if (l.colour == Colour::Palette) {
            palette = readPalette(tif, l.kind.bits);
            if (palette.empty())
                return fail(corruptText(QStringLiteral("в TIFF нет палитры")));
        }
        float *white = nullptr;
        if (!TIFFGetField(tif, TIFFTAG_WHITEPOINT, &white))
            white = nullptr;
        RowConverter conv(l, palette, white);
        if (!cmykProfile.isNull())
            conv.useCmykProfile(&cmykProfile);
        QImage image = allocPicture(
            l.width, l.height, l.alphaIndex >= 0 ? QImage::Format_ARGB32 : QImage::Format_RGB888, 0xff000000u, false);
        if (image.isNull())
            return fail(noMemoryText());
        const QString error = readSamples(tif, l, conv, image, messages);
        if (!error.isEmpty())
            return fail(error);
        result.image = std::move(image);
    } else {
        result = readThroughRgba(tif, l.width, l.height, messages);
        if (result.image.isNull())
            return result;
    }
    if (orientation >= 2 && orientation <= 8) {
        result.image = applyOrientation(result.image, orientation);
        if (result.image.isNull())
            return fail(noMemoryText());
    }
    result.icc = std::move(icc);
    return result;
}

} // namespace platform::codec
