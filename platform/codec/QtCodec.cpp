// BMP, ICO, CUR, PBM/PGM/PPM and TIFF through Qt's readers and writers.
// Qt's readers return a partial picture for some truncated files, so the
// headers are checked here first: declared size against the limits, and the
// data the header promises against what the file holds.
#include "platform/codec/CodecCommon.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <cctype>

namespace platform::codec {

namespace {

QString checkBmp(const QByteArray &bytes)
{
    ByteReader r(bytes);
    if (r.u8() != 'B' || r.u8() != 'M')
        return corruptText(QStringLiteral("нет подписи BMP"));
    r.skip(8);
    const std::uint32_t offBits = r.u32le();
    const std::uint32_t headerSize = r.u32le();
    std::int64_t w = 0, h = 0;
    int bpp = 0;
    std::uint32_t compression = 0;
    if (headerSize == 12) {
        w = r.u16le();
        h = r.u16le();
        r.u16le();
        bpp = r.u16le();
    } else if (headerSize >= 16 && headerSize <= 1024) {
        w = std::int32_t(r.u32le());
        h = std::int32_t(r.u32le());
        r.u16le();
        bpp = r.u16le();
        if (headerSize >= 20)
            compression = r.u32le();
    } else {
        return corruptText(QStringLiteral("неверный заголовок BMP"));
    }
    if (r.overrun())
        return truncatedText();
    h = h < 0 ? -h : h;
    if (w <= 0 || h <= 0)
        return corruptText(QStringLiteral("неверные размеры в заголовке BMP"));
    const QString sizeError = checkPictureSize(w, h);
    if (!sizeError.isEmpty())
        return sizeError;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return corruptText(QStringLiteral("неверная глубина цвета BMP"));
    if (offBits < 14 + headerSize || offBits > bytes.size())
        return offBits > bytes.size() ? truncatedText() : corruptText(QStringLiteral("неверное смещение данных BMP"));
    if (compression == 0 || compression == 3 || compression == 6) {
        const std::int64_t rowBytes = ((w * bpp + 31) / 32) * 4;
        if (std::int64_t(offBits) + rowBytes * h > bytes.size())
            return truncatedText();
    } else if (compression == 1 || compression == 2) {
        // Run-length data: must reach its end-of-picture code inside the file.
        ByteReader d(bytes);
        d.seek(offBits);
        for (;;) {
            const int count = d.u8(), code = d.u8();
            if (d.overrun())
                return truncatedText();
            if (count != 0)
                continue;
            if (code == 1)
                break;
            if (code == 0)
                continue;
            if (code == 2) {
                d.skip(2);
            } else {
                const std::int64_t n = compression == 1 ? code : (code + 1) / 2;
                d.skip(n + (n & 1));
            }
            if (d.overrun())
                return truncatedText();
        }
    } else {
        return QStringLiteral("сжатие BMP %1 не поддерживается").arg(compression);
    }
    return {};
}

QString checkIco(const QByteArray &bytes)
{
    ByteReader r(bytes);
    r.u16le();
    r.u16le();
    const int count = r.u16le();
    if (r.overrun())
        return truncatedText();
    if (count == 0)
        return corruptText(QStringLiteral("в файле значка нет изображений"));
    for (int i = 0; i < count; ++i) {
        r.skip(8);
        const std::uint32_t length = r.u32le(), offset = r.u32le();
        if (r.overrun())
            return truncatedText();
        if (length < 16 || std::int64_t(offset) < 6 + 16 * std::int64_t(count))
            return corruptText(QStringLiteral("неверный каталог значка"));
        if (std::int64_t(offset) + length > bytes.size())
            return truncatedText();
        ByteReader img(reinterpret_cast<const uchar *>(bytes.constData()) + offset, length);
        uchar sig[4] = {};
        img.bytes(sig, 4);
        if (std::memcmp(sig, "\x89PNG", 4) == 0)
            continue;
        img.seek(4);
        const std::int64_t w = std::int32_t(img.u32le()), h = std::int32_t(img.u32le());
        if (w <= 0 || w > 1024 || h <= 0 || h > 2048)
            return corruptText(QStringLiteral("неверный размер изображения в значке"));
    }
    return {};
}

// Binary PNM: the data must be all there. Plain (text) PNM is read by Qt, which
// fails on a missing number.
QString checkPnm(const QByteArray &bytes)
{
    const char kind = bytes.size() > 1 ? bytes[1] : 0;
    qsizetype p = 2;
    auto number = [&](std::int64_t *out) {
        for (;;) {
            while (p < bytes.size() && std::isspace(uchar(bytes[p])))
                ++p;
            if (p < bytes.size() && bytes[p] == '#') {
                while (p < bytes.size() && bytes[p] != '\n' && bytes[p] != '\r')
                    ++p;
                continue;
            }
            break;
        }
        std::int64_t v = 0;
        int digits = 0;
        while (p < bytes.size() && std::isdigit(uchar(bytes[p])) && digits < 12) {
            v = v * 10 + (bytes[p++] - '0');
            ++digits;
        }
        *out = v;
        return digits > 0 && digits < 12;
    };
    std::int64_t w = 0, h = 0, maxval = 1;
    if (!number(&w) || !number(&h))
        return truncatedText();
    if (kind != '1' && kind != '4' && !number(&maxval))
        return truncatedText();
    if (w <= 0 || h <= 0 || maxval <= 0 || maxval > 65535)
        return corruptText(QStringLiteral("неверный заголовок PNM"));
    const QString sizeError = checkPictureSize(w, h);
    if (!sizeError.isEmpty())
        return sizeError;
    if (kind >= '4' && kind <= '6') {
        const std::int64_t sample = maxval > 255 ? 2 : 1;
        const std::int64_t need = kind == '4' ? (w + 7) / 8 * h : kind == '5' ? w * h * sample : w * h * 3 * sample;
        if (p + 1 + need > bytes.size())
            return truncatedText();
    }
    return {};
}

} // namespace

DecodeResult decodeWithQt(const QByteArray &data, const char *format)
{
    const QByteArray fmt(format);
    QString headerError;
    if (fmt == "bmp")
        headerError = checkBmp(data);
    else if (fmt == "ico" || fmt == "cur")
        headerError = checkIco(data);
    else if (fmt == "pbm" || fmt == "pgm" || fmt == "ppm")
        headerError = checkPnm(data);
    if (!headerError.isEmpty())
        return fail(headerError);

    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, fmt == "cur" ? QByteArray("ico") : fmt);
    reader.setAutoTransform(fmt == "tiff");
    if ((fmt == "ico" || fmt == "cur") && reader.imageCount() > 1) {
        // Icons hold several sizes: take the largest.
        int best = 0;
        std::int64_t bestArea = -1;
        for (int i = 0; i < reader.imageCount() && i < 256; ++i) {
            if (!reader.jumpToImage(i))
                break;
            const QSize s = reader.size();
            if (std::int64_t(s.width()) * s.height() > bestArea) {
                bestArea = std::int64_t(s.width()) * s.height();
                best = i;
            }
        }
        reader.jumpToImage(best);
    }
    const QSize size = reader.size();
    if (size.isValid()) {
        const QString sizeError = checkPictureSize(size.width(), size.height());
        if (!sizeError.isEmpty())
            return fail(sizeError);
    } else if (fmt == "tiff") {
        // TIFF's size is always known from its first directory; none means a broken file.
        return fail(corruptText(QStringLiteral("ошибка TIFF: %1").arg(reader.errorString())));
    }
    QImage image = reader.read();
    if (image.isNull())
        return fail(corruptText(reader.errorString()));
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    if (image.isNull())
        return fail(noMemoryText());
    return {std::move(image), {}};
}

QByteArray encodeWithQt(const QImage &source, const char *format, QString *error)
{
    if (source.isNull()) {
        *error = QStringLiteral("пустое изображение");
        return {};
    }
    const QByteArray fmt(format);
    QImage image = source;
    if (fmt == "pgm") {
        image = source.convertToFormat(QImage::Format_Grayscale8);
    } else if (fmt == "pbm") {
        image = source.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    } else if (fmt == "ico") {
        // Icons hold at most 256 × 256.
        if (image.width() > 256 || image.height() > 256)
            image = image.scaled(256, 256, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        image = image.convertToFormat(QImage::Format_ARGB32);
    } else if (fmt == "ppm") {
        image = source.convertToFormat(QImage::Format_RGB888);
    } else if (fmt == "bmp") {
        image = source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, fmt);
    if (fmt == "tiff")
        writer.setCompression(1); // LZW: lossless and much smaller
    if (!writer.write(image)) {
        *error = writer.errorString();
        return {};
    }
    return out;
}

} // namespace platform::codec
