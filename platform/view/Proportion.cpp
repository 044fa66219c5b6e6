/*
 * Turns a wanted width and a proportion into a whole-pixel size inside the room, stepping by whole
 * multiples of the parts where one fits.
 */
#include "platform/view/Proportion.h"

#include "platform/Arith.h"

#include <algorithm>
#include <cmath>

namespace platform {

QSize sizeInRatio(const Proportion &ratio, int width, const QSize &room)
{
    const int maxW = std::max(1, room.width());
    const int maxH = std::max(1, room.height());
    if (ratio.hasParts()) {
        const int most = std::min(maxW / ratio.across, maxH / ratio.down);
        if (most >= 1) {
            // For 3:2, width 100 and room 90×90, most is 30, so k drops from 33 to 30: 90×60.
            const int k = std::clamp(roundi(double(width) / ratio.across), 1, most);
            return QSize(k * ratio.across, k * ratio.down);
        }
    }
    const double r = ratio.heightPerWidth();
    if (r <= 0)
        return QSize(std::clamp(width, 1, maxW), maxH);
    const int w = std::clamp(std::min(width, int(std::floor(maxH / r + 1e-9))), 1, maxW);
    return QSize(w, std::clamp(roundi(w * r), 1, maxH));
}

} // namespace platform
