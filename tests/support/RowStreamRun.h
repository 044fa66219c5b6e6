#pragma once
// Feeds an RGB888 picture to a row stage (width(), height(), push(rows, stride,
// count, take)) `chunk` rows at a time, as a decoder would, and collects the rows
// it gives out. Rows given beyond its height, or too few, leave the result null.
#include <QImage>
#include <algorithm>
#include <cstring>
#include <vector>

namespace testsupport {

// With `handBands` each chunk is a band of its own given away through pushBand, and
// every buffer given back is scribbled over and used for a later band: a stage that
// gives back a band it still reads shows in its rows.
template <class Stage>
QImage runRowStream(Stage &stage, const QImage &source, int chunk, bool handBands = false)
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
    const qsizetype rowBytes = qsizetype(in.width()) * 3;
    std::vector<std::vector<uchar>> givenBack;
    for (int y = 0; y < in.height(); y += chunk) {
        const int count = std::min(chunk, in.height() - y);
        constexpr bool takesBands = requires
        {
            stage.pushBand(std::vector<uchar>(), rowBytes, count, take);
        };
        if (!handBands || !takesBands) {
            stage.push(in.constScanLine(y), in.bytesPerLine(), count, take);
            continue;
        }
        std::vector<uchar> band;
        if (!givenBack.empty()) {
            band.swap(givenBack.back());
            givenBack.pop_back();
        }
        band.resize(size_t(rowBytes) * size_t(count));
        for (int r = 0; r < count; ++r)
            std::memcpy(band.data() + r * rowBytes, in.constScanLine(y + r), size_t(rowBytes));
        if constexpr (takesBands) {
            std::vector<uchar> back = stage.pushBand(std::move(band), rowBytes, count, take);
            std::fill(back.begin(), back.end(), uchar(0xab));
            if (back.capacity() > 0)
                givenBack.push_back(std::move(back));
        }
    }
    return overflow || taken != out.height() ? QImage() : out;
}

} // namespace testsupport
