#pragma once
// The generated 24-megapixel photo (6000 × 4000) the benchmarks share: smooth
// gradients with a soft pattern, like a photo rather than noise. Made once a run.
#include <QImage>
#include <cmath>

namespace bench {

constexpr int kPhotoW = 6000;
constexpr int kPhotoH = 4000;

inline const QImage &photo24()
{
    static const QImage img = [] {
        QImage p(kPhotoW, kPhotoH, QImage::Format_RGB888);
        for (int y = 0; y < kPhotoH; ++y) {
            uchar *line = p.scanLine(y);
            for (int x = 0; x < kPhotoW; ++x, line += 3) {
                line[0] = uchar(x * 255 / (kPhotoW - 1));
                line[1] = uchar(y * 255 / (kPhotoH - 1));
                line[2] = uchar(128 + 100 * std::sin(x * 0.003) * std::cos(y * 0.004));
            }
        }
        return p;
    }();
    return img;
}

} // namespace bench
