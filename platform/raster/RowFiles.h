#pragma once
// Parts of open files by their offset, and the unnamed temporary file a stage
// keeps source rows in when they are too many for memory.
#include <QtGlobal>

namespace platform::raster {

// Reads `size` bytes at `offset` of `fd` into `data` (safe on several threads at once);
// false when the file ends first or the read fails.
bool readFileAt(int fd, uchar *data, qint64 size, qint64 offset);
// Writes `size` bytes at `offset`; false when the write fails (a full disk).
bool writeFileAt(int fd, const uchar *data, qint64 size, qint64 offset);

// An open file in the temporary folder with no name (nothing is left behind,
// however the process ends), when the folder has room for `size` bytes and some
// to spare; null otherwise.
class UnnamedFile {
public:
    explicit UnnamedFile(qint64 size);
    ~UnnamedFile();
    UnnamedFile(const UnnamedFile &) = delete;
    UnnamedFile &operator=(const UnnamedFile &) = delete;
    explicit operator bool() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    void close();

private:
    int m_fd = -1;
};

} // namespace platform::raster
