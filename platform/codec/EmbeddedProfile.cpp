/*
 * Gets the raw ICC profile out of a picture file by walking its headers, with the format name
 * choosing the route. PNG chunks and the TIFF directory are read here at explicit offsets, while
 * the other formats go to their own codec's reader, by path or by open file. A missing, malformed
 * or cut-short profile gives an empty array in the PNG and TIFF walks, so the caller cannot tell
 * these cases apart.
 */
#include "platform/codec/EmbeddedProfile.h"
#include "platform/codec/CodecCommon.h"
#include "platform/codec/TiffDirectory.h"

#include <algorithm>
#include <cstdint>

#include <zlib.h>

namespace platform::codec {

namespace {

// No real profile comes near this; a larger claim is damage.
constexpr qint64 kMaxProfile = 16 << 20;

std::uint32_t be32(const QByteArray &b, int at)
{
    // The uchar casts stop bytes from 0x80 up being sign-extended; the caller must ensure that at
    // + 3 is inside b.
    return (std::uint32_t(uchar(b[at])) << 24) | (std::uint32_t(uchar(b[at + 1])) << 16)
           | (std::uint32_t(uchar(b[at + 2])) << 8) | uchar(b[at + 3]);
}

// zlib data inflated, at most kMaxProfile bytes; empty on damage.
QByteArray inflateProfile(const QByteArray &packed)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return {};
    QByteArray out;
    char buffer[16384];
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.constData()));
    z.avail_in = uInt(packed.size());
    int rc = Z_OK;
    while (rc == Z_OK && out.size() <= kMaxProfile) {
        z.next_out = reinterpret_cast<Bytef *>(buffer);
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0)
            break; // the stream ends before its end mark
    }
    inflateEnd(&z);
    // Leaving the loop by the size cap, an error or a cut-off stream leaves rc different from
    // Z_STREAM_END, so partial output is dropped.
    return rc == Z_STREAM_END ? out : QByteArray();
}

// The chunks before the first IDAT: iCCP's profile, none after an sRGB chunk.
QByteArray pngProfile(QFile &file)
{
    qint64 pos = 8;
    for (int chunks = 0; chunks < 4096; ++chunks) {
        const QByteArray head = readFileAt(file, pos, 8);
        if (head.size() < 8)
            return {};
        const qint64 length = be32(head, 0);
        const QByteArray type = head.mid(4, 4);
        if (type == "IDAT" || type == "IEND" || type == "sRGB")
            return {};
        if (type == "iCCP") {
            if (length > kMaxProfile)
                return {};
            const QByteArray data = readFileAt(file, pos + 8, length);
            const qsizetype nameEnd = data.indexOf('\0');
            // The name takes 1 to 79 bytes, then come a NUL and a zero method byte. With the name
            // "icc", nameEnd is 3, the method is at 4 and the stream starts at 5. The size test
            // must precede data[nameEnd + 1].
            if (data.size() < length || nameEnd < 1 || nameEnd > 79 || nameEnd + 2 > data.size() || data[nameEnd + 1])
                return {};
            return inflateProfile(data.mid(nameEnd + 2));
        }
        // Length, type and CRC take 12 bytes besides the data: a 13-byte IHDR at 8 leads to 33.
        pos += 12 + length;
    }
    return {};
}

// The ICC tag (34675) of the first directory.
QByteArray tiffProfile(QFile &file)
{
    const auto entries = readFirstTiffDirectory(file);
    if (!entries)
        return {};
    for (const TiffEntry &e : *entries) {
        if (e.tag != 34675)
            continue;
        // Types 1 and 7 are single bytes, so count is the length in bytes. Up to 4 bytes would sit
        // in the entry itself, not at an offset.
        if (e.count <= 4 || e.count > kMaxProfile || (e.type != 7 && e.type != 1))
            return {};
        const QByteArray icc = readFileAt(file, e.offset, e.count);
        return icc.size() == qsizetype(e.count) ? icc : QByteArray();
    }
    return {};
}

} // namespace

QByteArray readEmbeddedProfile(QFile &file, const QString &format)
{
    // A file opened from its descriptor (platform/files/RegularFile) has no name; the descriptor leads to it.
    const QString name =
        file.fileName().isEmpty() ? QStringLiteral("/proc/self/fd/%1").arg(file.handle()) : file.fileName();
    if (format == QLatin1String("jpeg"))
        return readJpegProfile(name);
    if (format == QLatin1String("png"))
        return pngProfile(file);
    if (format == QLatin1String("tiff"))
        return tiffProfile(file);
    if (format == QLatin1String("heif") || format == QLatin1String("avif"))
        return heifFileProfile(name);
    // These readers take the open file, so it is rewound first.
    if ((format == QLatin1String("webp") || format == QLatin1String("jxl")) && file.seek(0))
        return format == QLatin1String("webp") ? webpFileProfile(file) : jxlFileProfile(file);
    return {};
}

} // namespace platform::codec
