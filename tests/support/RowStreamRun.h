#pragma once
// Feeds an RGB888 picture to a row stage (width(), height(), push(rows, stride,
// count, take)) `chunk` rows at a time, as a decoder would, or lets it read the
// picture from a file, and collects the rows it gives out. Rows given beyond its
// height, or too few, leave the result null.
#include <QImage>
#include <algorithm>
#include <cstring>
#include <vector>

namespace testsupport {

// The rows a stage gives out, in a picture of its size.
class RowsTaken {
public:
    RowsTaken(int width, int height) : m_out(width, height, QImage::Format_RGB888) {}
    void take(const uchar *row)
    {
        if (m_taken >= m_out.height()) {
            m_overflow = true;
            return;
        }
        std::memcpy(m_out.scanLine(m_taken++), row, size_t(m_out.width()) * 3);
    }
    // Null unless exactly every row came.
    QImage picture() const { return m_overflow || m_taken != m_out.height() ? QImage() : m_out; }

private:
    QImage m_out;
    int m_taken = 0;
    bool m_overflow = false;
};

// The stage reads its source itself (row y at offset + y * rowBytes of `fd`);
// null as well when it refuses the file.
template <class Stage>
QImage runRowStreamFromFile(Stage &stage, int fd, qint64 offset, qsizetype rowBytes)
{
    RowsTaken rows(stage.width(), stage.height());
    if (!stage.pushFromFile(fd, offset, rowBytes, [&](const uchar *row) { rows.take(row); }))
        return {};
    return rows.picture();
}

// With `handBands` each chunk is a band of its own given away through pushBand, and
// every buffer given back is scribbled over and used for a later band: a stage that
// gives back a band it still reads shows in its rows.
template <class Stage>
QImage runRowStream(Stage &stage, const QImage &source, int chunk, bool handBands = false)
{
    const QImage in = source.convertToFormat(QImage::Format_RGB888);
    RowsTaken rows(stage.width(), stage.height());
    const auto take = [&](const uchar *row) { rows.take(row); };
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
    return rows.picture();
}

} // namespace testsupport
