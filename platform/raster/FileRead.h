#pragma once
// Reading a part of an open file by its offset, for stages that read their source themselves.
#include <QtGlobal>

namespace platform::raster {

// Reads `size` bytes at `offset` of `fd` into `data` (safe on several threads at once);
// false when the file ends first or the read fails.
bool readFileAt(int fd, uchar *data, qint64 size, qint64 offset);

} // namespace platform::raster
