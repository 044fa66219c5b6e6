// Format detection, the format table, limits, and the file-level read and write.
#include "platform/codec/PictureIO.h"
#include "platform/codec/CodecCommon.h"
#include "platform/codec/WorkedRows.h"
#include "platform/colour/ColorProfile.h"
#include "platform/files/FileNames.h"
#include "platform/files/RegularFile.h"
#include "platform/files/SafeFile.h"
#include "platform/files/SystemErrors.h"
#include "platform/raster/Flatten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>

#include <sys/mman.h>

namespace platform {

namespace {

std::mutex &limitsMutex()
{
    static std::mutex m;
    return m;
}

PictureLimits &limitsStorage()
{
    static PictureLimits limits;
    return limits;
}

// Qt's readers (and our calls through them) obey the same bound: 4 bytes per pixel.
void applyQtAllocationLimit(const PictureLimits &limits)
{
    const std::int64_t mb = (limits.maxPixels * 4 + (1 << 20) - 1) / (1 << 20) + 1;
    QImageReader::setAllocationLimit(int(std::min<std::int64_t>(mb, 1 << 30)));
}

// Set before anything reads a picture, whoever reads first.
const bool kQtLimitAtStart = (applyQtAllocationLimit(PictureLimits{}), true);

void ensureQtLimit()
{
    (void)kQtLimitAtStart;
    static std::once_flag once;
    std::call_once(once, [] { applyQtAllocationLimit(pictureLimits()); });
}

const QStringList kRawSuffixes = {"crw", "cr2", "nef", "raw", "pef", "raf", "x3f", "bay", "orf",
                                  "srf", "mrw", "dcr", "sr2", "dng", "arw", "rw2", "nrw"};
const QStringList kTgaSuffixes = {"tga", "targa", "vda", "icb", "vst", "pix"};

bool startsWith(const QByteArray &d, const char *sig, qsizetype n, qsizetype at = 0)
{
    return d.size() >= at + n && std::memcmp(d.constData() + at, sig, size_t(n)) == 0;
}

// Short format name from the content, else from the suffix; empty when unknown.
QString detectFormat(const QByteArray &d, const QString &suffix)
{
    const bool rawSuffix = kRawSuffixes.contains(suffix);
    if (startsWith(d, "\xff\xd8\xff", 3))
        return QStringLiteral("jpeg");
    if (startsWith(d, "\x89PNG\r\n\x1a\n", 8))
        return QStringLiteral("png");
    if (startsWith(d, "GIF87a", 6) || startsWith(d, "GIF89a", 6))
        return QStringLiteral("gif");
    if (startsWith(d, "8BPS", 4))
        return QStringLiteral("psd");
    if (startsWith(d, "RIFF", 4) && startsWith(d, "WEBP", 4, 8))
        return QStringLiteral("webp");
    if (startsWith(d, "\xff\x0a", 2) || startsWith(d, "\0\0\0\x0cJXL \r\n\x87\n", 12))
        return QStringLiteral("jxl");
    if (const QString heif = codec::heifFormatOf(d); !heif.isEmpty())
        return heif;
    if (startsWith(d, "\xb1\x68\xde\x3a", 4))
        return QStringLiteral("dcx");
    if (startsWith(d, "HEAPCCDR", 8, 6) || startsWith(d, "FUJIFILM", 8) || startsWith(d, "FOVb", 4)
        || startsWith(d, "\0MRM", 4))
        return QStringLiteral("raw");
    if (startsWith(d, "II*\0", 4) || startsWith(d, "MM\0*", 4) || startsWith(d, "II+\0", 4)
        || startsWith(d, "MM\0+", 4))
        return rawSuffix ? QStringLiteral("raw") : QStringLiteral("tiff");
    if (rawSuffix && (startsWith(d, "IIU\0", 4) || startsWith(d, "IIRO", 4) || startsWith(d, "IIRS", 4)))
        return QStringLiteral("raw");
    if (startsWith(d, "BM", 2))
        return QStringLiteral("bmp");
    // An icon directory needs at least one entry: an uncompressed Targa header
    // starts with the same four bytes but has zeros where the count would be.
    const bool iconCount = d.size() >= 22 && (uchar(d[4]) | uchar(d[5])) != 0 && uchar(d[9]) == 0;
    if (iconCount && startsWith(d, "\0\0\1\0", 4))
        return QStringLiteral("ico");
    if (iconCount && startsWith(d, "\0\0\2\0", 4))
        return QStringLiteral("cur");
    if (d.size() >= 3 && d[0] == 'P' && d[1] >= '1' && d[1] <= '6' && QChar(d[2]).isSpace()) {
        const char k = d[1];
        return k == '1' || k == '4'   ? QStringLiteral("pbm")
               : k == '2' || k == '5' ? QStringLiteral("pgm")
                                      : QStringLiteral("ppm");
    }
    if (d.size() >= 4 && uchar(d[0]) == 0x0a && uchar(d[1]) <= 5 && uchar(d[2]) <= 1
        && (d[3] == 1 || d[3] == 2 || d[3] == 4 || d[3] == 8))
        return QStringLiteral("pcx");
    if (rawSuffix)
        return QStringLiteral("raw");
    // A bare DIB (clipboard data saved as a file) has no signature of its own.
    if ((suffix == QLatin1String("bmp") || suffix == QLatin1String("dib") || suffix == QLatin1String("rle"))
        && codec::isBareDib(d))
        return QStringLiteral("bmp");
    if (kTgaSuffixes.contains(suffix))
        return QStringLiteral("tga");
    if (suffix == QLatin1String("wbmp"))
        return QStringLiteral("wbmp");
    return {};
}

QString displayName(const QString &nameHint)
{
    return nameHint.isEmpty() ? QStringLiteral("(данные в памяти)") : shownFileName(nameHint);
}

QString readError(const QString &name, const QString &cause)
{
    return QStringLiteral("Не удалось открыть файл «%1»: %2").arg(displayName(name), cause);
}

// Every engine works in sRGB: a picture with another embedded profile is converted as it is read.
void toWorkingSpace(ReadResult &result, const QByteArray &icc)
{
    colour::convertToSrgb(result.image, icc);
    result.profile = colour::profileDescription(icc);
}

QString formatForSuffix(const QString &suffix)
{
    static const QHash<QString, QString> table = {
        {"jpg", "jpeg"}, {"jpeg", "jpeg"}, {"jpe", "jpeg"}, {"jif", "jpeg"},  {"png", "png"},   {"bmp", "bmp"},
        {"dib", "bmp"},  {"rle", "bmp"},   {"gif", "gif"},  {"tif", "tiff"},  {"tiff", "tiff"}, {"fax", "tiff"},
        {"g3n", "tiff"}, {"g3f", "tiff"},  {"xif", "tiff"}, {"pcx", "pcx"},   {"ico", "ico"},   {"ppm", "ppm"},
        {"pxm", "ppm"},  {"pgm", "pgm"},   {"pbm", "pbm"},  {"tga", "tga"},   {"targa", "tga"}, {"vda", "tga"},
        {"icb", "tga"},  {"vst", "tga"},   {"pix", "tga"},  {"wbmp", "wbmp"}, {"webp", "webp"},
    };
    return table.value(suffix);
}

} // namespace

PictureLimits pictureLimits()
{
    std::lock_guard<std::mutex> lock(limitsMutex());
    return limitsStorage();
}

void setPictureLimits(const PictureLimits &limits)
{
    {
        std::lock_guard<std::mutex> lock(limitsMutex());
        limitsStorage() = limits;
    }
    applyQtAllocationLimit(limits);
}

namespace codec {

QString detectPictureFormat(const QByteArray &head, const QString &suffix)
{
    return detectFormat(head, suffix);
}

QString checkPictureSize(std::int64_t width, std::int64_t height)
{
    const PictureLimits lim = pictureLimits();
    if (width <= 0 || height <= 0)
        return corruptText(QStringLiteral("неверный размер изображения %1 × %2").arg(width).arg(height));
    // Both factors are below 2^32 here, so the product fits in 64 bits.
    if (width > lim.maxWidth || height > lim.maxHeight || width > 0xffffffffLL || height > 0xffffffffLL
        || width * height > lim.maxPixels)
        return QStringLiteral(
                   "размер изображения %1 × %2 больше допустимого (не более %3 × %4 точек и %5 мегапикселей)")
            .arg(width)
            .arg(height)
            .arg(lim.maxWidth)
            .arg(lim.maxHeight)
            .arg(lim.maxPixels / 1000000);
    return {};
}

namespace {

// Under AddressSanitizer freed blocks stay cached by its allocator; on huge pages
// every cached block would stay wholly resident, so sanitizer builds skip them.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUseHugePages = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUseHugePages = false;
#else
constexpr bool kUseHugePages = true;
#endif
#else
constexpr bool kUseHugePages = true;
#endif

void freeAligned(void *p)
{
    std::free(p);
}

} // namespace

QImage allocPicture(int width, int height, QImage::Format format, QRgb fill, bool filled)
{
    const int depth = format == QImage::Format_RGB888 ? 24 : 32;
    const qsizetype bytesPerLine = ((qsizetype(width) * depth + 31) / 32) * 4;
    const qsizetype bytes = bytesPerLine * height;
    QImage image;
    constexpr qsizetype kHugePage = qsizetype(2) << 20;
    if (kUseHugePages && bytes >= 4 * kHugePage) {
        // Large pictures on huge pages: first-touch page faults otherwise cost a
        // third of a photo's decoding time.
        const qsizetype rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        if (void *mem = std::aligned_alloc(size_t(kHugePage), size_t(rounded))) {
            madvise(mem, size_t(rounded), MADV_HUGEPAGE);
            image = QImage(static_cast<uchar *>(mem), width, height, bytesPerLine, format, freeAligned, mem);
            if (image.isNull())
                std::free(mem);
        }
    }
    if (image.isNull())
        image = QImage(width, height, format);
    if (image.isNull() || !filled)
        return image;
    if (format == QImage::Format_RGB888)
        image.fill(QColor::fromRgb(fill));
    else
        image.fill(fill);
    return image;
}

} // namespace codec

ReadResult readPictureData(const QByteArray &data, const QString &nameHint)
{
    ensureQtLimit();
    using namespace codec;
    const QString suffix = QFileInfo(nameHint).suffix().toLower();
    ReadResult result;
    if (data.isEmpty()) {
        result.error = readError(nameHint, QStringLiteral("файл пуст"));
        return result;
    }
    result.format = detectFormat(data, suffix);
    if (result.format.isEmpty()) {
        result.error = readError(nameHint, QStringLiteral("формат файла не распознан"));
        return result;
    }
    DecodeResult d;
    const QString &f = result.format;
    if (f == QLatin1String("jpeg"))
        d = decodeJpeg(data);
    else if (f == QLatin1String("png"))
        d = decodePng(data);
    else if (f == QLatin1String("gif"))
        d = decodeGif(data);
    else if (f == QLatin1String("pcx"))
        d = decodePcx(data);
    else if (f == QLatin1String("dcx"))
        d = decodeDcx(data);
    else if (f == QLatin1String("psd"))
        d = decodePsd(data);
    else if (f == QLatin1String("heif") || f == QLatin1String("avif"))
        d = decodeHeif(data);
    else if (f == QLatin1String("webp"))
        d = decodeWebp(data);
    else if (f == QLatin1String("jxl"))
        d = decodeJxl(data);
    else if (f == QLatin1String("tga"))
        d = decodeTga(data);
    else if (f == QLatin1String("wbmp"))
        d = decodeWbmp(data);
    else if (f == QLatin1String("raw"))
        d = decodeRaw(data);
    else if ((f == QLatin1String("pgm") || f == QLatin1String("ppm")) && isBinaryPnm(data))
        d = decodePnm(data);
    else if (f == QLatin1String("tiff"))
        d = decodeTiff(data);
    else if (f == QLatin1String("bmp"))
        d = decodeBmp(data);
    else if (f == QLatin1String("ico") || f == QLatin1String("cur"))
        d = decodeIco(data);
    else if (f == QLatin1String("pbm") && data.startsWith("P1"))
        d = decodePlainPbm(data);
    else
        d = decodeWithQt(data, f.toLatin1().constData());
    if (d.image.isNull()) {
        result.error = readError(nameHint, d.error.isEmpty() ? QStringLiteral("неизвестная ошибка") : d.error);
        return result;
    }
    result.image = std::move(d.image);
    toWorkingSpace(result, d.icc);
    return result;
}

qint64 largestPictureFile()
{
    // 16-bit raw data with room to spare.
    return pictureLimits().maxPixels * 8 + (std::int64_t(256) << 20);
}

namespace {

// The first three bytes of a binary PGM or PPM file: "P5" or "P6" and a space.
bool startsBinaryPnm(const QByteArray &sig)
{
    return sig.size() == 3 && sig[0] == 'P' && (sig[1] == '5' || sig[1] == '6') && QChar(sig[2]).isSpace();
}

// What the PNM file reader decoded from the file that starts with `sig`.
ReadResult pnmResult(const QString &path, const QByteArray &sig, codec::DecodeResult &d)
{
    ReadResult result;
    result.format = sig[1] == '5' ? QStringLiteral("pgm") : QStringLiteral("ppm");
    if (d.image.isNull())
        result.error = readError(path, d.error.isEmpty() ? QStringLiteral("неизвестная ошибка") : d.error);
    else
        result.image = std::move(d.image);
    return result;
}

} // namespace

ReadResult readPicture(const QString &path)
{
    // Only a regular file, and none larger than a picture within the limits needs.
    QFile file;
    if (const QString cause = openRegularFile(file, path, largestPictureFile()); !cause.isEmpty()) {
        ReadResult result;
        result.error = readError(path, cause);
        return result;
    }
    const QByteArray sig = file.peek(3);
    // JPEG: decoded from the file as libjpeg reads it, not from a copy of the file.
    if (startsWith(sig, "\xff\xd8\xff", 3)) {
        file.close();
        ensureQtLimit();
        codec::DecodeResult d = codec::decodeJpegFile(path);
        ReadResult result;
        result.format = QStringLiteral("jpeg");
        if (d.image.isNull())
            result.error = readError(path, d.error.isEmpty() ? QStringLiteral("неизвестная ошибка") : d.error);
        else
            result.image = std::move(d.image);
        toWorkingSpace(result, d.icc);
        return result;
    }
    // Binary PGM/PPM: rows read from the file straight into the picture.
    if (startsBinaryPnm(sig)) {
        bool handled = false;
        codec::DecodeResult d = codec::decodePnmFile(file, file.size(), &handled);
        if (handled) {
            ReadResult result = pnmResult(path, sig, d);
            toWorkingSpace(result, d.icc);
            return result;
        }
        file.seek(0);
    }
    errno = 0;
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        const int readErrno = errno;
        ReadResult result;
        result.error = readError(path, fileErrorText(file, readErrno));
        return result;
    }
    return readPictureData(data, path);
}

std::optional<ReadResult> readPictureRect(const QString &path, const QRect &rect)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray sig = file.peek(3);
    if (!startsBinaryPnm(sig))
        return std::nullopt;
    bool handled = false;
    codec::DecodeResult d = codec::decodePnmFileRect(file, file.size(), rect, &handled);
    if (!handled)
        return std::nullopt;
    return pnmResult(path, sig, d);
}

namespace {

// The formats that keep no alpha: a picture with it is saved as it is shown, over white.
bool keepsAlpha(const QString &format)
{
    static const QStringList opaque = {"jpeg", "bmp", "pcx", "ppm", "pgm", "pbm", "wbmp"};
    return !opaque.contains(format);
}

} // namespace

QByteArray encodePicture(const QImage &picture, const QString &format, const WriteOptions &options, QString *error)
{
    using namespace codec;
    QString localError;
    QString &err = error ? *error : localError;
    err.clear();
    if (picture.isNull()) {
        err = QStringLiteral("пустое изображение");
        return {};
    }
    const QString f = format.toLower() == QLatin1String("jpg") ? QStringLiteral("jpeg") : format.toLower();
    const QImage image = keepsAlpha(f) ? picture : flattenOntoWhite(picture);
    using Encoder = QByteArray (*)(const QImage &, const WriteOptions &, QString *);
    // One encoder per written format name; "ppm" and "pgm" share the PNM writer.
    static const std::map<QString, Encoder> encoders = {
        {QStringLiteral("jpeg"),
         [](const QImage &i, const WriteOptions &o, QString *e) { return encodeJpeg(i, o, e); }},
        {QStringLiteral("png"), [](const QImage &i, const WriteOptions &, QString *e) { return encodePng(i, e); }},
        {QStringLiteral("gif"), [](const QImage &i, const WriteOptions &, QString *e) { return encodeGif(i, e); }},
        {QStringLiteral("pcx"), [](const QImage &i, const WriteOptions &, QString *e) { return encodePcx(i, e); }},
        {QStringLiteral("tga"), [](const QImage &i, const WriteOptions &, QString *e) { return encodeTga(i, e); }},
        {QStringLiteral("wbmp"), [](const QImage &i, const WriteOptions &, QString *e) { return encodeWbmp(i, e); }},
        {QStringLiteral("ppm"),
         [](const QImage &i, const WriteOptions &, QString *e) { return encodePnm(i, false, e); }},
        {QStringLiteral("pgm"),
         [](const QImage &i, const WriteOptions &, QString *e) { return encodePnm(i, true, e); }},
        {QStringLiteral("bmp"),
         [](const QImage &i, const WriteOptions &, QString *e) { return encodeWithQt(i, "bmp", e); }},
        {QStringLiteral("tiff"),
         [](const QImage &i, const WriteOptions &, QString *e) { return encodeWithQt(i, "tiff", e); }},
        {QStringLiteral("ico"), [](const QImage &i, const WriteOptions &, QString *e) { return encodeIco(i, e); }},
        {QStringLiteral("pbm"),
         [](const QImage &i, const WriteOptions &, QString *e) { return encodeWithQt(i, "pbm", e); }},
        {QStringLiteral("webp"),
         [](const QImage &i, const WriteOptions &o, QString *e) { return encodeWebp(i, o, e); }},
    };
    QByteArray out;
    const auto it = encoders.find(f);
    if (it != encoders.end())
        out = it->second(image, options, &err);
    else
        err = QStringLiteral("запись в формате «%1» не поддерживается").arg(format);
    if (out.isEmpty() && err.isEmpty())
        err = QStringLiteral("неизвестная ошибка кодирования");
    if (err.isEmpty() && carriesFileMetadata(f) && writesMetadata(options))
        out = addFileMetadata(out, image.size(), options, &err);
    return err.isEmpty() ? out : QByteArray();
}

QString writePicture(const QImage &picture, const QString &path, const WriteOptions &options)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    const QString format = formatForSuffix(suffix);
    auto fail = [&path](const QString &cause) {
        return QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(QDir::toNativeSeparators(path), cause);
    };
    if (format.isEmpty())
        return fail(suffix.isEmpty() ? QStringLiteral("у имени файла нет расширения, формат не известен")
                                     : QStringLiteral("запись в формате «%1» не поддерживается").arg(suffix));
    if (picture.isNull())
        return fail(QStringLiteral("пустое изображение"));
    const QImage image = keepsAlpha(format) ? picture : flattenOntoWhite(picture);
    if (format == QLatin1String("ppm") || format == QLatin1String("pgm")) {
        // Large and trivially encoded: stream the rows instead of building the file in memory.
        const bool grey = format == QLatin1String("pgm");
        return writeFileSafely(
            path, [&](const ChunkSink &sink, QString &error) { return codec::streamPnm(image, grey, sink, error); });
    }
    if (format == QLatin1String("jpeg"))
        return writeFileSafely(path, [&](const ChunkSink &sink, QString &error) {
            return codec::streamJpeg(image, options, sink, error);
        });
    QString error;
    const QByteArray bytes = encodePicture(image, format, options, &error);
    if (!error.isEmpty())
        return fail(error);
    return writeFileSafely(path, bytes);
}

namespace {

std::optional<QString> bandedJob(const QString &in, const QString &out, const WriteOptions &options,
                                 const BandWork &work, const QRect &crop, const RowStreamFactory &makeStream)
{
    if (formatForSuffix(QFileInfo(out).suffix().toLower()) != QLatin1String("jpeg") || options.software
        || options.refreshThumbnail)
        return std::nullopt;
    QFile file;
    if (!openRegularFile(file, in, largestPictureFile()).isEmpty() || !startsWith(file.read(3), "\xff\xd8\xff", 3))
        return std::nullopt;
    file.close();
    ensureQtLimit();
    QString readFailure;
    std::optional<QString> result = codec::transcodeJpegFile(in, out, options, work, &readFailure, crop, makeStream);
    if (result && !readFailure.isEmpty())
        return readError(in, readFailure);
    return result;
}

} // namespace

std::optional<QString> transcodeJpegInBands(const QString &in, const QString &out, const WriteOptions &options,
                                            const BandWork &work, const QRect &crop)
{
    return bandedJob(in, out, options, work, crop, {});
}

std::optional<QString> transcodeJpegThrough(const QString &in, const QString &out, const WriteOptions &options,
                                            const RowStreamFactory &makeStream)
{
    return bandedJob(in, out, options, {}, {}, makeStream);
}

namespace {

// "ppm" or "pgm" when `out` is written as one and `in` starts as a binary PGM/PPM, else empty.
QString pnmPair(const QString &in, const QString &out, QByteArray *signature = nullptr)
{
    const QString outFormat = formatForSuffix(QFileInfo(out).suffix().toLower());
    if (!(outFormat == QLatin1String("ppm") || outFormat == QLatin1String("pgm")))
        return {};
    QFile file(in);
    const QByteArray sig = file.open(QIODevice::ReadOnly) ? file.peek(3) : QByteArray();
    if (signature)
        *signature = sig;
    return codec::isBinaryPnm(sig) ? outFormat : QString();
}

std::optional<QString> transcodePnm(const QString &in, const QString &out, const QString &outFormat,
                                    const RowStreamFactory &makeStream)
{
    QString readFailure;
    std::optional<QString> result =
        codec::transcodePnmFile(in, out, outFormat == QLatin1String("pgm"), makeStream, &readFailure);
    if (result && !readFailure.isEmpty())
        return readError(in, readFailure);
    return result;
}

} // namespace

std::optional<QString> transcodePnmInBands(const QString &in, const QString &out, const BandWork &work)
{
    QByteArray sig;
    const QString outFormat = pnmPair(in, out, &sig);
    // A grey source is worked on grey as a whole picture; given as RGB rows it could come out otherwise.
    if (outFormat.isEmpty() || sig[1] != '6')
        return std::nullopt;
    return transcodePnm(in, out, outFormat,
                        [&](int w, int h) { return std::make_unique<codec::WorkedRows>(w, h, work); });
}

std::optional<QString> transcodeThrough(const QString &in, const QString &out, const WriteOptions &options,
                                        const RowStreamFactory &makeStream)
{
    const QString outFormat = pnmPair(in, out);
    if (outFormat.isEmpty())
        return transcodeJpegThrough(in, out, options, makeStream);
    return transcodePnm(in, out, outFormat, makeStream);
}

// The table: writable formats in the save dialog's order (JPEG is the type it
// offers first: defaultSaveFilter), then the read-only ones.
const std::vector<FormatInfo> &pictureFormats()
{
    static const std::vector<FormatInfo> formats = [] {
        struct Row {
            const char *name, *title, *patterns;
            bool writable;
        };
        const Row rows[] = {
            // Fax and XIF files are TIFF files under other extensions.
            {"tiff", "Изображения TIFF", "*.tif;*.tiff;*.fax;*.g3n;*.g3f;*.xif", true},
            {"gif", "Изображения GIF", "*.gif", true},
            {"jpeg", "Изображения JPEG", "*.jpg;*.jpeg;*.jpe;*.jif", true},
            {"pcx", "Изображения PCX", "*.pcx", true},
            {"bmp", "Точечные рисунки BMP", "*.bmp;*.dib;*.rle", true},
            {"ico", "Значки ICO", "*.ico", true},
            {"png", "Изображения PNG", "*.png", true},
            {"tga", "Изображения Targa", "*.tga;*.targa;*.vda;*.icb;*.vst;*.pix", true},
            {"ppm", "Изображения PPM, PGM, PBM", "*.pxm;*.ppm;*.pgm;*.pbm", true},
            {"wbmp", "Изображения WBMP", "*.wbmp", true},
            {"webp", "Изображения WebP", "*.webp", true},
            {"cur", "Курсоры CUR", "*.cur", false},
            {"dcx", "Многостраничные PCX", "*.dcx", false},
            {"raw", "Снимки RAW с камер",
             "*.crw;*.cr2;*.nef;*.raw;*.pef;*.raf;*.x3f;*.bay;*.orf;*.srf;*.mrw;*.dcr;*.sr2", false},
            {"psd", "Изображения PSD", "*.psd", false},
            {"heif", "Изображения HEIF", "*.heic;*.heif;*.hif", false},
            {"avif", "Изображения AVIF", "*.avif", false},
            {"jxl", "Изображения JPEG XL", "*.jxl", false},
        };
        std::vector<FormatInfo> list;
        for (const Row &r : rows) {
            FormatInfo info;
            info.name = QString::fromLatin1(r.name);
            const QString patterns = QString::fromLatin1(r.patterns);
            info.patterns = patterns.split(QLatin1Char(';'));
            info.title = QString::fromUtf8(r.title);
            info.description = QStringLiteral("%1 (%2)").arg(info.title, patterns);
            info.filter = dialogFilterEntry(info.title, info.patterns);
            info.readable = true;
            info.writable = r.writable;
            list.push_back(info);
        }
        return list;
    }();
    return formats;
}

bool isReadablePictureName(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix.isEmpty())
        return false;
    const QString pattern = QStringLiteral("*.") + suffix;
    for (const FormatInfo &f : pictureFormats())
        if (f.readable && f.patterns.contains(pattern))
            return true;
    return false;
}

QString openDialogFilter()
{
    // The open dialog lists the formats in its own order.
    static const char *const order[] = {"tiff", "gif",  "jpeg", "pcx", "bmp", "ico",  "cur",  "png",  "tga",
                                        "ppm",  "wbmp", "dcx",  "raw", "psd", "heif", "avif", "webp", "jxl"};
    QStringList all, entries;
    for (const char *name : order)
        for (const FormatInfo &f : pictureFormats())
            if (f.name == QLatin1String(name)) {
                all += f.patterns;
                entries << f.filter;
            }
    QStringList list;
    list << dialogFilterEntry(kAllPicturesTitle, all);
    list << dialogFilterEntry(kAllFilesTitle, {QStringLiteral("*.*")});
    list += entries;
    return list.join(QStringLiteral(";;"));
}

QString saveDialogFilter()
{
    QStringList list;
    for (const FormatInfo &f : pictureFormats())
        if (f.writable)
            list << f.filter;
    return list.join(QStringLiteral(";;"));
}

QString defaultSaveFilter()
{
    for (const FormatInfo &f : pictureFormats())
        if (f.name == QLatin1String("jpeg"))
            return f.filter;
    return {};
}

QString dialogFilterEntry(const QString &title, const QStringList &patterns)
{
    return QStringLiteral("%1 (%2)").arg(title, patterns.join(QLatin1Char(' ')));
}

QString formatFilterEntry(const QString &formatName, const QStringList &patterns)
{
    for (const FormatInfo &f : pictureFormats())
        if (f.name == formatName)
            return dialogFilterEntry(f.title, patterns.isEmpty() ? f.patterns : patterns);
    return {};
}

const FormatInfo *formatForFilter(const QString &filter)
{
    for (const FormatInfo &f : pictureFormats())
        if (f.filter == filter || f.description == filter)
            return &f;
    return nullptr;
}

} // namespace platform
