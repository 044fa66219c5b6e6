// Binary PBM and plain PGM/PPM through Qt's reader; BMP, PBM and TIFF through
// Qt's writers. Qt's reader returns a partial picture for some truncated
// files, so the header is checked here first: declared size against the limits,
// and the data the header promises against what the file holds.
#include "platform/codec/CodecCommon.h"
#include "platform/colour/ColorProfile.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <cctype>

namespace platform::codec {

namespace {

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
    if (fmt == "pbm" || fmt == "pgm" || fmt == "ppm")
        headerError = checkPnm(data);
    else
        headerError = QStringLiteral("формат «%1» читается не здесь").arg(QString::fromLatin1(fmt));
    if (!headerError.isEmpty())
        return fail(headerError);

    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, fmt);
    const QSize size = reader.size();
    if (size.isValid()) {
        const QString sizeError = checkPictureSize(size.width(), size.height());
        if (!sizeError.isEmpty())
            return fail(sizeError);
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
    } else if (fmt == "ppm") {
        image = source.convertToFormat(QImage::Format_RGB888);
    } else if (fmt == "bmp") {
        image = source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, fmt);
    if (fmt == "tiff") {
        image.setColorSpace(QColorSpace::fromIccProfile(colour::srgbProfile())); // written as its ICC tag
        writer.setCompression(1);                                                // LZW: lossless and much smaller
        silenceTiffGlobalHandlers();
    }
    if (!writer.write(image)) {
        *error = writer.errorString();
        return {};
    }
    return out;
}

} // namespace platform::codec
