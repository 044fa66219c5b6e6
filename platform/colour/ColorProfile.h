#pragma once
// Embedded colour profiles through Little CMS: a profile's name, whether it is sRGB
// in all but name, and the conversion of pixels from it into sRGB, the working space
// of every engine (relative colorimetric intent with black-point compensation).
// It reads no files: the codecs hand it the profile's bytes. A profile that cannot
// be read is treated as absent (the picture stays as decoded, taken for sRGB).
#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

namespace platform::colour {

// The profile's description, English preferred; empty when there is none or the
// profile is unreadable.
QString profileDescription(const QByteArray &icc);

// True when converting from the profile would leave every 8-bit value where it is
// (the same primaries and tone curves as sRGB, within rounding): nothing to do.
bool isSrgbLike(const QByteArray &icc);

// True when the profile describes CMYK pixels.
bool describesCmyk(const QByteArray &icc);

// Our sRGB profile (under 1 KiB), embedded in the files we write.
const QByteArray &srgbProfile();

// A profile built from a white point, three primaries (CIE xy) and a pure power
// transfer `gamma` (2.2 and the like; 0 means the sRGB curve). Empty on failure.
struct Chromaticities {
    double whiteX = 0.3127, whiteY = 0.3290;
    double redX = 0.64, redY = 0.33, greenX = 0.30, greenY = 0.60, blueX = 0.15, blueY = 0.06;
};
QByteArray buildRgbProfile(const Chromaticities &c, double gamma, const QString &description = {});

// How the pixels of a row lie in memory.
enum class PixelLayout {
    Rgb24,          // R, G, B (QImage::Format_RGB888)
    Argb32,         // QImage::Format_ARGB32 / RGB32 (B, G, R, A on little-endian); alpha kept as it is
    Cmyk32,         // C, M, Y, K with 0 for no ink; converted into Rgb24
    InvertedCmyk32, // C, M, Y, K with 255 for no ink (Adobe's CMYK JPEG files); into Rgb24
};

// A conversion from one profile into sRGB for one pixel layout. It is null when there is
// nothing to do: no profile, an sRGB-like or unreadable one, or one whose colour space
// does not fit the layout (an RGB profile for CMYK pixels). A grey profile serves the RGB
// layouts (pixels with R = G = B). Safe to use from several threads at once.
class SrgbConversion {
public:
    SrgbConversion() = default;
    SrgbConversion(const QByteArray &icc, PixelLayout from);

    bool isNull() const { return !m_transform && !m_shaper && m_greyTable.empty(); }
    // `count` pixels from `in` into `out`; for the RGB layouts both may be the same row.
    void convertRow(const uchar *in, uchar *out, int count) const;
    // In place: `count` rows of `width` pixels, `stride` bytes apart (RGB layouts),
    // spread over the cores.
    void convertRows(uchar *rows, qsizetype stride, int width, int count) const;

    struct MatrixShaper; // the common RGB profiles: tone curves and a matrix

private:
    PixelLayout m_from = PixelLayout::Rgb24;
    std::shared_ptr<const MatrixShaper> m_shaper;
    std::shared_ptr<void> m_transform; // the Little CMS transform
    std::vector<uchar> m_greyTable;    // grey profiles: 256 sRGB triples
};

// Converts a decoded picture in place from `icc` into sRGB. Pictures in another format
// than RGB888, RGB32 or ARGB32 become RGB888 or ARGB32 first. Nothing happens (and false
// comes back) when the conversion would be null, see above.
bool convertToSrgb(QImage &image, const QByteArray &icc);

} // namespace platform::colour
