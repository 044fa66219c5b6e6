#pragma once
// The colour profile of JPEG files: read from the APP2 chunks that libjpeg kept with
// the header, and our sRGB one written into every JPEG we make.
#include "platform/colour/ColorProfile.h"

#include <QByteArray>
#include <cstdio>

#include <jpeglib.h>

namespace platform::codec {

// The profile from the APP2 markers saved while reading the header, its chunks joined in
// their numbered order; empty when there is none or the chunks do not fit together.
QByteArray jpegIccProfile(j_decompress_ptr cinfo);

// The conversion of CMYK rows through their profile (Adobe's inverted CMYK when
// `inverted`); null without a usable CMYK profile.
inline colour::SrgbConversion cmykConversion(const QByteArray &icc, bool inverted)
{
    return colour::SrgbConversion(icc, inverted ? colour::PixelLayout::InvertedCmyk32 : colour::PixelLayout::Cmyk32);
}

// Our sRGB profile as an APP2 marker; right after jpeg_start_compress, inside its error frame.
void writeSrgbTag(j_compress_ptr cinfo);

} // namespace platform::codec
