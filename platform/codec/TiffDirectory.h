#pragma once
// The first directory of a TIFF file, read entry by entry from the file (no decoding):
// enough for the header reader's size and the profile reader's ICC tag.
#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::codec {

struct TiffEntry {
    std::uint16_t tag = 0, type = 0;
    std::uint32_t count = 0;
    std::uint32_t offset = 0; // the value field as a LONG: where the data is when it does not fit
    std::uint32_t value = 0;  // the value itself for one SHORT or LONG
};

// `n` bytes at `pos`; shorter (or empty) at the end of the file or for a bad position.
QByteArray readFileAt(QFile &file, qint64 pos, qint64 n);

// The entries of the first directory; nullopt when the file is no TIFF or is cut inside them.
std::optional<std::vector<TiffEntry>> readFirstTiffDirectory(QFile &file);

} // namespace platform::codec
