#pragma once
// Pieces shared by the decoders and encoders of this folder (not used elsewhere).
// Every decoder returns a DecodeResult: the picture, or an error cause in plain
// words without the file name (PictureIO adds the name).
#include "platform/codec/PictureIO.h"
#include "platform/files/SafeFile.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace platform::codec {

struct DecodeResult {
    QImage image;
    QString error;       // the cause, e.g. "файл обрезан"
    QByteArray icc = {}; // the embedded colour profile, when the file has one
};

inline DecodeResult fail(const QString &cause)
{
    return {QImage(), cause};
}

// Standard causes, one spelling for all decoders.
inline QString truncatedText()
{
    return QStringLiteral("файл обрезан (данные изображения неполные)");
}
inline QString corruptText(const QString &what)
{
    return QStringLiteral("файл повреждён: %1").arg(what);
}
inline QString noMemoryText()
{
    return QStringLiteral("недостаточно памяти для изображения");
}

// Short format name from the file's first bytes (4 KiB are plenty), else from the
// lower-case suffix; empty when unknown. The same judgement as readPicture's.
QString detectPictureFormat(const QByteArray &head, const QString &suffix);

// Checks a declared size against the process-wide limits, in 64-bit arithmetic.
// Returns an empty string when the size is acceptable.
QString checkPictureSize(std::int64_t width, std::int64_t height);

// Allocates a picture of an already checked size and fills it (so that no
// uninitialised memory ever reaches the caller); null on allocation failure.
// `filled` false is only for decoders that write every row before they report
// success and drop the picture otherwise.
QImage allocPicture(int width, int height, QImage::Format format, QRgb fill = 0xff000000, bool filled = true);

// Bounded little/big-endian reader over a byte buffer. Reads past the end
// return 0 and set the `overrun` flag, so parsers check once at the end of a step.
class ByteReader {
public:
    ByteReader(const uchar *data, std::int64_t size) : m_data(data), m_size(size) {}
    explicit ByteReader(const QByteArray &bytes)
        : m_data(reinterpret_cast<const uchar *>(bytes.constData())), m_size(bytes.size())
    {
    }

    std::int64_t size() const { return m_size; }
    std::int64_t pos() const { return m_pos; }
    std::int64_t remaining() const { return m_pos < m_size ? m_size - m_pos : 0; }
    bool overrun() const { return m_overrun; }
    const uchar *data() const { return m_data; }
    const uchar *here() const { return m_data + (m_pos < m_size ? m_pos : m_size); }

    bool seek(std::int64_t p)
    {
        if (p < 0 || p > m_size) {
            m_overrun = true;
            return false;
        }
        m_pos = p;
        return true;
    }
    bool skip(std::int64_t n)
    {
        if (n < 0 || n > remaining()) {
            m_overrun = true;
            m_pos = m_size;
            return false;
        }
        m_pos += n;
        return true;
    }
    std::uint8_t u8()
    {
        if (m_pos >= m_size) {
            m_overrun = true;
            return 0;
        }
        return m_data[m_pos++];
    }
    std::uint16_t u16le()
    {
        const std::uint16_t a = u8();
        return std::uint16_t(a | (u8() << 8));
    }
    std::uint16_t u16be()
    {
        const std::uint16_t a = u8();
        return std::uint16_t((a << 8) | u8());
    }
    std::uint32_t u32le()
    {
        const std::uint32_t a = u16le();
        return a | (std::uint32_t(u16le()) << 16);
    }
    std::uint32_t u32be()
    {
        const std::uint32_t a = u16be();
        return (a << 16) | u16be();
    }
    bool bytes(void *out, std::int64_t n)
    {
        if (n < 0 || n > remaining()) {
            m_overrun = true;
            m_pos = m_size;
            return false;
        }
        std::memcpy(out, m_data + m_pos, size_t(n));
        m_pos += n;
        return true;
    }

private:
    const uchar *m_data;
    std::int64_t m_size;
    std::int64_t m_pos = 0;
    bool m_overrun = false;
};

// Decoders (each in its own file).
DecodeResult decodeJpeg(const QByteArray &data);
// The same from a file, read in small pieces (never a whole-file copy).
DecodeResult decodeJpegFile(const QString &path);
DecodeResult decodePng(const QByteArray &data);
DecodeResult decodeGif(const QByteArray &data);
DecodeResult decodePcx(const QByteArray &data, std::int64_t offset = 0, std::int64_t end = -1);
DecodeResult decodeDcx(const QByteArray &data);
DecodeResult decodePsd(const QByteArray &data);
DecodeResult decodeTga(const QByteArray &data);
DecodeResult decodeWbmp(const QByteArray &data);
DecodeResult decodeRaw(const QByteArray &data);
// Binary PGM/PPM (P5, P6), ours; isBinaryPnm tells which PNM files it takes.
bool isBinaryPnm(const QByteArray &data);
DecodeResult decodePnm(const QByteArray &data);
// A PNM header number: whitespace and "#" comments skipped, then at most 11
// decimal digits; `p` moves past it. False when no digit was there.
bool readPnmNumber(const char *d, qsizetype size, qsizetype &p, std::int64_t *out);
// The same straight from an open file of `fileSize` bytes, rows read into the picture
// (no copy of the whole file in memory). `handled` false when the header is too long
// to judge from the file's start: the caller then reads the file whole.
DecodeResult decodePnmFile(QIODevice &file, std::int64_t fileSize, bool *handled);
// The same for the part inside `rect` (clipped; a null rect for all of it), reading only the rows
// it keeps; not handled when nothing of the picture is inside.
DecodeResult decodePnmFileRect(QIODevice &file, std::int64_t fileSize, const QRect &rect, bool *handled);
// The banded job for binary PGM/PPM in and out (`greyOut` for PGM): rows read, through
// the stage, and written a band at a time. As transcodeJpegFile otherwise.
std::optional<QString> transcodePnmFile(const QString &in, const QString &out, bool greyOut,
                                        const RowStreamFactory &makeStream, QString *readFailure);
// Plain PBM (P1), ours.
DecodeResult decodePlainPbm(const QByteArray &data);
// TIFF through libtiff (the first picture of the file), our checks and conversions around it.
DecodeResult decodeTiff(const QByteArray &data);
// libtiff's process-wide handlers print to stderr; this turns them off once. Our reader
// gets its messages through its own handle; Qt's TIFF writer reports by its result.
void silenceTiffGlobalHandlers();
// BMP with its file header, or a bare DIB (isBareDib tells a plausible one).
bool isBareDib(const QByteArray &data);
DecodeResult decodeBmp(const QByteArray &data);
// ICO and CUR: the largest picture, sized by its own header.
DecodeResult decodeIco(const QByteArray &data);
// HEIF/HEIC and AVIF through libheif: the primary picture with its turn and mirror
// applied (no EXIF orientation on top). heifFormatOf names the kind from the file's
// ftyp box ("heif", "avif"; empty for other files); heifFileSize reads the size
// from the file's boxes without decoding (nullopt when libheif cannot open it).
QString heifFormatOf(const QByteArray &head);
DecodeResult decodeHeif(const QByteArray &data);
std::optional<QSize> heifFileSize(const QString &path);
// The profile decodeHeif would hand back, from the file's boxes.
QByteArray heifFileProfile(const QString &path);
// EXIF and XMP a container keeps beside the picture (HEIF items, JPEG XL boxes), which exiv2 cannot read here.
struct ContainerMetadata {
    QByteArray exif; // as stored: the offset of the TIFF header after 4 bytes, big-endian, then the EXIF
    QByteArray xmp;  // the XMP packet
};
ContainerMetadata heifFileMetadata(const QString &path);
// WebP through libwebp: a still picture or the first frame of an animation.
DecodeResult decodeWebp(const QByteArray &data);
std::optional<QSize> webpHeaderSize(const QByteArray &head);
// The ICCP chunk from the file's start.
QByteArray webpFileProfile(QIODevice &file);
// JPEG XL through libjxl: the first frame, upright. The size is read from the
// file's start in pieces (nullopt when it cannot tell).
DecodeResult decodeJxl(const QByteArray &data);
std::optional<QSize> jxlHeaderSize(QIODevice &file);
// The profile decodeJxl would hand back, read from the file's start the same way.
QByteArray jxlFileProfile(QIODevice &file);
// The Exif and XMP boxes of a JPEG XL file.
ContainerMetadata jxlMetadata(const QByteArray &file);
// Binary PBM and plain PGM/PPM through Qt's reader, after our own header checks.
DecodeResult decodeWithQt(const QByteArray &data, const char *format);

// Encoders: bytes, or an empty array with `error` set.
QByteArray encodeJpeg(const QImage &image, const WriteOptions &options, QString *error);
QByteArray encodePng(const QImage &image, QString *error);
QByteArray encodeGif(const QImage &image, QString *error);
QByteArray encodePcx(const QImage &image, QString *error);
QByteArray encodeTga(const QImage &image, QString *error);
QByteArray encodeWbmp(const QImage &image, QString *error);
QByteArray encodeIco(const QImage &image, QString *error);
// WebP at options.jpegQuality, or lossless when options.webpLossless; no profile.
QByteArray encodeWebp(const QImage &image, const WriteOptions &options, QString *error);
// Binary PPM (RGB) or PGM (`grey`), maxval 255: the header and then the rows in
// bands through `sink`, so that a large picture never exists twice in memory.
bool streamPnm(const QImage &image, bool grey, const platform::ChunkSink &sink, QString &error);
QByteArray encodePnm(const QImage &image, bool grey, QString *error);
QByteArray encodeWithQt(const QImage &image, const char *format, QString *error);
// JPEG straight into the safe writer's stream (no metadata: that needs the whole file).
bool streamJpeg(const QImage &image, const WriteOptions &options, const ChunkSink &sink, QString &error);
// JPEG file to JPEG file in bands of rows, decoding on this thread and encoding on a
// second one, `work` (when set) run on every band in between; the output goes
// through the safe writer. Nothing happens and nullopt comes back when the input
// is no upright RGB JPEG within the limits. Otherwise the writer's result; when the
// input failed to decode, `readFailure` gets the decoder's cause.
// A crop (not null; clipped to the picture) keeps only its part: the rows above
// and below it are decoded and dropped, and the columns beside it mostly not
// decoded at all. A stream (made for the picture's size; none: declined) takes the
// decoded rows instead of `work` and gives the rows to encode. One of work, crop
// and stream at most.
std::optional<QString> transcodeJpegFile(const QString &in, const QString &out, const WriteOptions &options,
                                         const BandWork &work, QString *readFailure, const QRect &crop = {},
                                         const RowStreamFactory &makeStream = {});

// EXIF (exiv2 and a small reader of our own for the orientation).
// Orientation 1..8 from a TIFF-structured EXIF block (starting at "II"/"MM"); 1 when absent or unreadable.
int exifOrientationFromTiff(const uchar *data, std::int64_t size);
// Turns a picture read from a file with the given EXIF orientation upright.
QImage applyOrientation(const QImage &image, int orientation);
// Once per process before any exiv2 call: its log muted, its XMP toolkit locked for threads.
void initExiv2();

// Metadata carried into written files (CarriedMetadata.cpp). The source's EXIF, IPTC and
// XMP (WriteOptions::exifSource or ::metadata) are fitted to the written picture:
// Orientation 1 (the pixels are upright), the pixel dimensions of the new size, Software
// only when the options set it; an EXIF thumbnail is made from `thumbnailFrom` when the
// source had one or the options ask for it, and dropped when there is no picture to make it from.
// True when the options add anything at all.
bool writesMetadata(const WriteOptions &options);
struct JpegSegment {
    int marker;         // JPEG_APP0 + n
    QByteArray payload; // without the marker and length bytes
};
// The APP1 (EXIF, XMP) and APP13 (IPTC) segments for a JPEG of `size`; nullopt with `error`.
std::optional<std::vector<JpegSegment>> jpegMetadataSegments(const WriteOptions &options, const QSize &size,
                                                             const QImage *thumbnailFrom, QString *error);
// The formats whose files get metadata through exiv2 besides JPEG: "png", "tiff".
bool carriesFileMetadata(const QString &format);
// An encoded file of such a format with the metadata added (no thumbnail); empty with `error`.
QByteArray addFileMetadata(const QByteArray &file, const QSize &size, const WriteOptions &options, QString *error);

// Palette reduction for GIF: at most `maxColors` colours, deterministic (median cut).
// Fills `palette` and returns one index per pixel (row-major, width × height).
std::vector<std::uint8_t> reducePalette(const QImage &rgb888, int maxColors, std::vector<QRgb> &palette);

} // namespace platform::codec
