#include "platform/codec/EmbeddedProfile.h"
#include "platform/codec/CodecCommon.h"

#include <algorithm>
#include <cstdint>

#include <zlib.h>

namespace platform::codec {

namespace {

// No real profile comes near this; a larger claim is damage.
constexpr qint64 kMaxProfile = 16 << 20;

QByteArray readAt(QFile &file, qint64 pos, qint64 n)
{
    if (pos < 0 || n < 0 || !file.seek(pos))
        return {};
    return file.read(n);
}

std::uint32_t be32(const QByteArray &b, int at)
{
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
    return rc == Z_STREAM_END ? out : QByteArray();
}

// The chunks before the first IDAT: iCCP's profile, none after an sRGB chunk.
QByteArray pngProfile(QFile &file)
{
    qint64 pos = 8;
    for (int chunks = 0; chunks < 4096; ++chunks) {
        const QByteArray head = readAt(file, pos, 8);
        if (head.size() < 8)
            return {};
        const qint64 length = be32(head, 0);
        const QByteArray type = head.mid(4, 4);
        if (type == "IDAT" || type == "IEND" || type == "sRGB")
            return {};
        if (type == "iCCP") {
            if (length > kMaxProfile)
                return {};
            const QByteArray data = readAt(file, pos + 8, length);
            const qsizetype nameEnd = data.indexOf('\0');
            if (data.size() < length || nameEnd < 1 || nameEnd > 79 || nameEnd + 2 > data.size() || data[nameEnd + 1])
                return {};
            return inflateProfile(data.mid(nameEnd + 2));
        }
        pos += 12 + length;
    }
    return {};
}

// The ICC tag (34675) of the first directory.
QByteArray tiffProfile(QFile &file)
{
    const QByteArray head = readAt(file, 0, 8);
    if (head.size() < 8 || (head[0] != 'I' && head[0] != 'M'))
        return {};
    const bool little = head[0] == 'I';
    auto u16 = [little](const QByteArray &b, int at) {
        const unsigned a = uchar(b[at]), c = uchar(b[at + 1]);
        return little ? (a | (c << 8)) : ((a << 8) | c);
    };
    auto u32 = [&](const QByteArray &b, int at) {
        const std::uint32_t a = u16(b, at), c = u16(b, at + 2);
        return little ? (a | (c << 16)) : ((a << 16) | c);
    };
    if (u16(head, 2) != 42)
        return {};
    const std::uint32_t ifd = u32(head, 4);
    const QByteArray countBytes = readAt(file, ifd, 2);
    if (countBytes.size() < 2)
        return {};
    const int count = int(u16(countBytes, 0));
    const QByteArray entries = readAt(file, qint64(ifd) + 2, qint64(count) * 12);
    if (entries.size() < count * 12)
        return {};
    for (int i = 0; i < count; ++i) {
        const int at = i * 12;
        if (u16(entries, at) != 34675)
            continue;
        const std::uint32_t n = u32(entries, at + 4);
        if (n <= 4 || n > kMaxProfile || (u16(entries, at + 2) != 7 && u16(entries, at + 2) != 1))
            return {};
        const QByteArray icc = readAt(file, u32(entries, at + 8), n);
        return icc.size() == qsizetype(n) ? icc : QByteArray();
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
    if ((format == QLatin1String("webp") || format == QLatin1String("jxl")) && file.seek(0))
        return format == QLatin1String("webp") ? webpFileProfile(file) : jxlFileProfile(file);
    return {};
}

} // namespace platform::codec
