#pragma once
// The 24-megapixel photo (6000 × 4000) the benches time their operations on:
// smooth gradients with a soft pattern, like a photo rather than noise.
#include <QImage>
#include <cmath>

namespace bench {

constexpr int kPhotoWidth = 6000;
constexpr int kPhotoHeight = 4000;

inline const QImage &photo24()
{
    static const QImage img = [] {
        QImage p(kPhotoWidth, kPhotoHeight, QImage::Format_RGB888);
        for (int y = 0; y < kPhotoHeight; ++y) {
            uchar *line = p.scanLine(y);
            for (int x = 0; x < kPhotoWidth; ++x, line += 3) {
                line[0] = uchar(x * 255 / (kPhotoWidth - 1));
                line[1] = uchar(y * 255 / (kPhotoHeight - 1));
                line[2] = uchar(128 + 100 * std::sin(x * 0.003) * std::cos(y * 0.004));
            }
        }
        return p;
    }();
    return img;
}

} // namespace bench
