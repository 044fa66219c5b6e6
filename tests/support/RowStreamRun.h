#pragma once
// Feeds an RGB888 picture to a row stage (width(), height(), push(rows, stride,
// count, take)) `chunk` rows at a time, as a decoder would, and collects the rows
// it gives out. Rows given beyond its height, or too few, leave the result null.
#include <QImage>
#include <algorithm>
#include <cstring>

namespace testsupport {

template <class Stage>
QImage runRowStream(Stage &stage, const QImage &source, int chunk)
{
    const QImage in = source.convertToFormat(QImage::Format_RGB888);
    QImage out(stage.width(), stage.height(), QImage::Format_RGB888);
    int taken = 0;
    bool overflow = false;
    const auto take = [&](const uchar *row) {
        if (taken >= out.height()) {
            overflow = true;
            return;
        }
        std::memcpy(out.scanLine(taken++), row, size_t(out.width()) * 3);
    };
    for (int y = 0; y < in.height(); y += chunk)
        stage.push(in.constScanLine(y), in.bytesPerLine(), std::min(chunk, in.height() - y), take);
    return overflow || taken != out.height() ? QImage() : out;
}

} // namespace testsupport
