/*
 * Follows a TIFF's layout with three reads: the 8-byte header gives the byte order and the
 * directory's offset, two bytes there give the entry count, and the 12-byte entries follow.
 * Numbers go through u16 and u32, which carry the byte order. A short read at any stage ends in
 * nullopt, so entries are unpacked only from complete bytes.
 */
#include "platform/codec/TiffDirectory.h"

namespace platform::codec {

QByteArray readFileAt(QFile &file, qint64 pos, qint64 n)
{
    if (pos < 0 || n < 0 || !file.seek(pos))
        return {};
    return file.read(n);
}

std::optional<std::vector<TiffEntry>> readFirstTiffDirectory(QFile &file)
{
    const QByteArray head = readFileAt(file, 0, 8);
    if (head.size() < 8 || (head[0] != 'I' && head[0] != 'M'))
        return std::nullopt;
    const bool little = head[0] == 'I';
    auto u16 = [little](const QByteArray &b, int at) {
        const unsigned a = uchar(b[at]), c = uchar(b[at + 1]);
        return std::uint16_t(little ? (a | (c << 8)) : ((a << 8) | c));
    };
    auto u32 = [&](const QByteArray &b, int at) {
        const std::uint32_t a = u16(b, at), c = u16(b, at + 2);
        return little ? (a | (c << 16)) : ((a << 16) | c);
    };
    if (u16(head, 2) != 42)
        return std::nullopt;
    const std::uint32_t ifd = u32(head, 4);
    const QByteArray countBytes = readFileAt(file, ifd, 2);
    if (countBytes.size() < 2)
        return std::nullopt;
    const int count = u16(countBytes, 0);
    const QByteArray bytes = readFileAt(file, qint64(ifd) + 2, qint64(count) * 12);
    if (bytes.size() < count * 12)
        return std::nullopt;
    std::vector<TiffEntry> entries(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int at = i * 12;
        TiffEntry &e = entries[size_t(i)];
        e.tag = u16(bytes, at);
        e.type = u16(bytes, at + 2);
        e.count = u32(bytes, at + 4);
        e.offset = u32(bytes, at + 8);
        // A SHORT fills the first two bytes of the four-byte field. Big-endian 00 08 00 00 is the
        // value 8, while the same bytes as a LONG give 0x00080000.
        e.value = e.type == 3 ? u16(bytes, at + 8) : e.offset;
    }
    return entries;
}

} // namespace platform::codec
