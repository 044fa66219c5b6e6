#pragma once
// Reading and writing picture files as QImage.
// Photos come back as Format_RGB888, pictures with an alpha channel as
// Format_ARGB32; EXIF orientation is applied on read so that photos are upright.
// Pixels come back in sRGB: a picture with another embedded colour profile is
// converted on reading; written files carry an sRGB profile where the format has room.
// Every failure comes back as a text in the library's own words (for the message
// box); nothing here throws or shows anything.
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

struct PictureLimits {
    int maxWidth = 30000;                 // pixels
    int maxHeight = 30000;                // pixels
    std::int64_t maxPixels = 400'000'000; // width × height
};
// Process-wide limits applied to every decoder (checked right after the header).
PictureLimits pictureLimits();
void setPictureLimits(const PictureLimits &limits);
// The largest file a picture within the limits can need; readers refuse larger ones unread.
qint64 largestPictureFile();

struct ReadResult {
    QImage image;
    QString format;  // short name: "jpeg", "png", "bmp", "gif", "tiff", "ico", "cur", "pbm", "pgm", "ppm",
                     // "tga", "wbmp", "pcx", "dcx", "psd", "raw", "heif", "avif", "webp", "jxl"
    QString error;   // empty on success
    QString profile; // the description of the file's embedded colour profile; empty when none
    bool ok() const { return error.isEmpty() && !image.isNull(); }
};

// Reads a picture file; the format is found from the content first, the extension second
// (Targa, WBMP and most camera raw files have no signature). Multi-picture files give their
// first picture (GIF, TIFF, DCX, animated WebP, JPEG XL), HEIF and AVIF their primary picture
// (turned as the file's irot/imir say, EXIF orientation not applied), icons their largest.
// Truncated or damaged files are errors.
ReadResult readPicture(const QString &path);
ReadResult readPictureData(const QByteArray &data, const QString &nameHint = {});
// The part of readPicture's picture inside `rect` (clipped to it), reading only the rows
// it keeps: binary PGM and PPM. nullopt for other files, or when nothing is inside: the
// caller then reads the whole picture.
std::optional<ReadResult> readPictureRect(const QString &path, const QRect &rect);

struct PictureHeader {
    int width = 0, height = 0;
    QString format;  // as ReadResult::format
    QString error;   // empty on success
    QString profile; // as ReadResult::profile
    bool ok() const { return error.isEmpty() && width > 0; }
};
// The size and format readPicture would give (EXIF orientation included), from the
// header alone where the format allows (JPEG, PNG, GIF, BMP, TIFF, PSD, PCX, DCX, Targa,
// PNM, HEIF, AVIF, WebP, JPEG XL); other files (icons, camera raw, WBMP) are decoded. A file damaged after its
// header is not noticed here. The profile's description comes from the file's embedded profile as well.
PictureHeader readPictureHeader(const QString &path);

struct WriteOptions {
    int jpegQuality = 90;            // 1..100
    int jpegSmoothing = 0;           // 0..100
    bool jpegOptimize = false;       // optimised entropy coding
    QString exifSource;              // copy EXIF, IPTC and XMP from this picture file when set
    QByteArray metadata;             // the same from readPhotoMetadata, used when exifSource is empty
    std::optional<QString> software; // JPEG: set EXIF "Software" (tag 305)
    bool refreshThumbnail = false;   // JPEG: write a 160-pixel-wide EXIF thumbnail
    bool webpLossless = false;       // WebP: lossless (jpegQuality then sets the effort); else lossy at jpegQuality
    // Metadata goes into JPEG, PNG and TIFF files; the other formats have no place for it.
    // Kept metadata gets Orientation 1 (the pixels are written upright) and the pixel
    // dimensions of the written picture; a JPEG thumbnail it had is always refreshed
    // (it showed the old picture), except on the banded path, which drops it.
};

// Writes by the extension of `path` (jpg/jpeg/jpe/jif, png, bmp/dib/rle, gif, tif/tiff/fax/g3n/g3f/xif, pcx,
// ico, ppm/pxm, pgm, pbm, tga and its other Targa extensions, wbmp, webp). Icons larger than 256 × 256 are scaled
// down to fit; formats without alpha show it over white (flattenOntoWhite); PGM, PBM and WBMP write grey or black and
// white. Returns an empty string on success, else a message naming the file and the cause. The old file is never left
// half-written.
QString writePicture(const QImage &image, const QString &path, const WriteOptions &options = {});

// Work on rows [y0, y0 + count) of a 24-bit picture `width` pixels wide, given in
// place (`stride` bytes from one row to the next). False with `error` set stops the job.
using BandWork = std::function<bool(uchar *rows, qsizetype stride, int y0, int count, int width, QString &error)>;

// A plain file-to-file job in bands of rows: JPEG in, `work` on every band, JPEG out,
// decoding, work and encoding overlapping and only a few bands in memory. nullopt
// when the job is not a plain one (another format, a turned or CMYK photo, a thumbnail
// or Software to write): the caller then reads, works on and writes the whole picture.
// Metadata from the options' source is written ahead of the rows (its thumbnail dropped).
// A colour profile other than sRGB's is applied to every band before the work.
// Otherwise the result writePicture and readPicture would give: empty, or the message.
// With a `crop` (and no work) only that part of the picture is kept, clipped to it
// (nullopt when nothing is left); only the columns around it are decoded.
std::optional<QString> transcodeJpegInBands(const QString &in, const QString &out, const WriteOptions &options,
                                            const BandWork &work = {}, const QRect &crop = {});

// The same band work from a binary 24-bit PPM to PPM or PGM, read, worked on and
// written in bands; nullopt for any other pair of formats. No metadata: PNM has none.
std::optional<QString> transcodePnmInBands(const QString &in, const QString &out, const BandWork &work);

// A stage of a banded job that gives a picture of another size: source rows in,
// finished rows out as soon as they can be made (e.g. resampling).
class RowStream {
public:
    virtual ~RowStream() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The next `count` source rows (3 bytes a pixel); `take` gets each finished row.
    virtual void push(const uchar *rows, qsizetype stride, int count,
                      const std::function<void(const uchar *row)> &take) = 0;
    // push for a band its caller is done with: a stage that keeps source rows may
    // keep the band itself rather than copy it. Gives back a buffer to reuse, or none.
    virtual std::vector<uchar> pushBand(std::vector<uchar> band, qsizetype stride, int count,
                                        const std::function<void(const uchar *row)> &take)
    {
        push(band.data(), stride, count, take);
        return band;
    }
    // True when the stage would rather read the parts of the source it needs
    // itself, from an open file of plain rows (8-bit RGB), than be pushed them all.
    // Why the stage stopped giving rows (the job then fails with it), or empty.
    virtual QString failure() const { return {}; }
    virtual bool readsFile() const { return false; }
    // Reads the source from `fd` (row y at offset + y * rowBytes) and gives out
    // every result row; false when the file ended before the rows it needs.
    virtual bool pushFromFile(int fd, qint64 offset, qsizetype rowBytes,
                              const std::function<void(const uchar *row)> &take)
    {
        (void)fd, (void)offset, (void)rowBytes, (void)take;
        return false;
    }
};
// Makes the stage for a source of this size; null declines the job.
using RowStreamFactory = std::function<std::unique_ptr<RowStream>(int width, int height)>;
// The banded job with a stage that changes the size.
std::optional<QString> transcodeJpegThrough(const QString &in, const QString &out, const WriteOptions &options,
                                            const RowStreamFactory &makeStream);
// The same, and binary PGM/PPM in and out as well.
std::optional<QString> transcodeThrough(const QString &in, const QString &out, const WriteOptions &options,
                                        const RowStreamFactory &makeStream);

// Encodes to bytes in the format named by `format` (same short names as above).
// Empty array and `error` set on failure.
QByteArray encodePicture(const QImage &image, const QString &format, const WriteOptions &options, QString *error);

// A picture file's EXIF, IPTC and XMP as WriteOptions::metadata takes them, read now
// so that a later save does not depend on the file; empty when it has none.
QByteArray readPhotoMetadata(const QString &path);

// Reads EXIF "Software" (tag 305) of a file; empty when absent.
QString readExifSoftware(const QString &path);

// The file dialogs' descriptions are Russian; the patterns stay as the formats name them.
inline const QString kAllPicturesTitle = QStringLiteral("Все графические файлы");
inline const QString kAllFilesTitle = QStringLiteral("Все файлы");

struct FormatInfo {
    QString name;         // short name as above ("ppm" stands for the whole PBM/PGM/PPM family)
    QString title;        // the file type in the dialogs, e.g. "Изображения JPEG"
    QString description;  // as the user reads it, e.g. "Изображения JPEG (*.jpg;*.jpeg;*.jpe;*.jif)"
    QStringList patterns; // e.g. {"*.jpg", "*.jpeg", "*.jpe", "*.jif"}
    bool readable = false;
    bool writable = false;
    QString filter; // the same as a Qt file-dialog filter entry: "Изображения JPEG (*.jpg *.jpeg *.jpe *.jif)"
                    // (Qt splits patterns at spaces only)
};
// Every format: the writable ones first, in the save dialog's order (TIFF, GIF, JPEG,
// PCX, Windows Bitmap, Windows Icon, PNG, Targa, PNM, WBMP, WebP; JPEG is the type offered the
// first time, see defaultSaveFilter), then the read-only ones.
const std::vector<FormatInfo> &pictureFormats();
// True when the file name's extension names a readable format (letter case ignored).
bool isReadablePictureName(const QString &fileName);
// Open-dialog filter ("Все графические файлы (...);;Все файлы (*.*);;Изображения TIFF (...);;…") and
// save-dialog filter (the writable formats in the order above), both as Qt filters.
QString openDialogFilter();
QString saveDialogFilter();
// The save dialog's entry offered the first time: JPEG.
QString defaultSaveFilter();
// One entry of a Qt file-dialog filter: "title (*.a *.b)" (Qt splits patterns at spaces only).
QString dialogFilterEntry(const QString &title, const QStringList &patterns);
// A format's entry with only some of its patterns ("Изображения JPEG (*.jpg)"), all of them
// when none are given; empty for an unknown name.
QString formatFilterEntry(const QString &formatName, const QStringList &patterns = {});
// The format of a dialog's selected filter entry (filter or description); null when none.
const FormatInfo *formatForFilter(const QString &filter);

} // namespace platform
