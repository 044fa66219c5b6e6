#pragma once
// The proportion a selection is held to: width:height in whole parts (3:2),
// or a height per width where no small whole numbers give it (the golden
// section). Free when it has neither. It does not place rectangles; it only
// says which sizes have the proportion.
#include <QSize>

namespace platform {

struct Proportion {
    int across = 0;      // width parts, > 0 together with `down` for a whole-part ratio
    int down = 0;        // height parts
    double perWidth = 0; // height per width when there are no parts; 0 with no parts is free

    bool hasParts() const { return across > 0 && down > 0; }
    bool isFree() const { return !hasParts() && perWidth <= 0; }
    double heightPerWidth() const { return hasParts() ? double(down) / across : (perWidth > 0 ? perWidth : 0); }
};

// The size of `ratio` whose width is nearest `width`, no larger than `room`
// (each side taken as at least 1). With parts the size is k·across × k·down,
// k ≥ 1 rounded to nearest; where not even one such k fits, and for a ratio
// without parts, the height is round(width × ratio), halves to even, with
// staying inside winning over the ratio when the room is too low. A free ratio
// gives `width` × room height clipped to the room.
QSize sizeInRatio(const Proportion &ratio, int width, const QSize &room);

// The largest size of `ratio` that fits in `room`.
inline QSize largestInRatio(const Proportion &ratio, const QSize &room)
{
    return sizeInRatio(ratio, room.width(), room);
}

} // namespace platform
