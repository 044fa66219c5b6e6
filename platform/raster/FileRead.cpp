/*
 * Loops over pread, which may return fewer bytes than asked for and leaves the descriptor's own
 * position alone.
 */
#include "FileRead.h"

#include <unistd.h>

namespace platform::raster {

bool readFileAt(int fd, uchar *data, qint64 size, qint64 offset)
{
    for (qint64 done = 0; done < size;) {
        const ssize_t n = ::pread(fd, data + done, size_t(size - done), off_t(offset + done));
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace platform::raster
