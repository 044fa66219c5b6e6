/*
 * Copies the ICC profile that libjpeg joined from a file's markers, and writes the shared sRGB
 * profile into files being compressed.
 */
#include "platform/codec/JpegColour.h"

#include <cstdlib>

namespace platform::codec {

QByteArray jpegIccProfile(j_decompress_ptr cinfo)
{
    JOCTET *data = nullptr;
    unsigned int size = 0;
    if (!jpeg_read_icc_profile(cinfo, &data, &size) || !data)
        return {};
    QByteArray icc(reinterpret_cast<const char *>(data), qsizetype(size));
    // The joined buffer was allocated by libjpeg with malloc and belongs to the caller.
    std::free(data);
    return icc;
}

void writeSrgbTag(j_compress_ptr cinfo)
{
    const QByteArray &icc = colour::srgbProfile();
    if (!icc.isEmpty())
        jpeg_write_icc_profile(cinfo, reinterpret_cast<const JOCTET *>(icc.constData()), unsigned(icc.size()));
}

} // namespace platform::codec
