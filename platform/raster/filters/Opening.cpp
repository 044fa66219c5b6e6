#include "Opening.h"

#include "Separable.h"

#include <algorithm>
#include <vector>

namespace platform::raster {

namespace {

using detail::Sample;

// Running min (or max) over the window [i - before, i + after] in O(1) per sample
// (van Herk / Gil–Werman: prefix and suffix extremes inside blocks of the window's length).
template <bool IsMin>
detail::LineFilter extremeFilter(int before, int after)
{
    return [before, after](const Sample *in, Sample *out, int n, int lanes) {
        const int win = before + after + 1;
        const int len = n + win - 1; // the line padded with its edge samples
        thread_local std::vector<Sample> pad, g, hSuf;
        pad.resize(static_cast<size_t>(len) * lanes);
        g.resize(pad.size());
        hSuf.resize(pad.size());
        auto pick = [](Sample a, Sample b) {
            if constexpr (IsMin)
                return a < b ? a : b;
            else
                return a > b ? a : b;
        };
        for (int j = 0; j < len; ++j) {
            const Sample *s = in + static_cast<size_t>(std::clamp(j - before, 0, n - 1)) * lanes;
            std::copy(s, s + lanes, pad.begin() + static_cast<size_t>(j) * lanes);
        }
        for (int j = 0; j < len; ++j) {
            Sample *gj = g.data() + static_cast<size_t>(j) * lanes;
            const Sample *pj = pad.data() + static_cast<size_t>(j) * lanes;
            if (j % win == 0) {
                std::copy(pj, pj + lanes, gj);
            } else {
                const Sample *prev = gj - lanes;
                for (int k = 0; k < lanes; ++k)
                    gj[k] = pick(prev[k], pj[k]);
            }
        }
        for (int j = len - 1; j >= 0; --j) {
            Sample *hj = hSuf.data() + static_cast<size_t>(j) * lanes;
            const Sample *pj = pad.data() + static_cast<size_t>(j) * lanes;
            if (j == len - 1 || (j + 1) % win == 0) {
                std::copy(pj, pj + lanes, hj);
            } else {
                const Sample *next = hj + lanes;
                for (int k = 0; k < lanes; ++k)
                    hj[k] = pick(next[k], pj[k]);
            }
        }
        for (int i = 0; i < n; ++i) {
            const Sample *a = hSuf.data() + static_cast<size_t>(i) * lanes;
            const Sample *b = g.data() + static_cast<size_t>(i + win - 1) * lanes;
            Sample *o = out + static_cast<size_t>(i) * lanes;
            for (int k = 0; k < lanes; ++k)
                o[k] = pick(a[k], b[k]);
        }
    };
}

} // namespace

void opening(QImage &img, const OpeningParams &p)
{
    if (p.size <= 1 || img.isNull())
        return;
    detail::toFilterFormat(img);
    const int size = std::min(p.size, 255);
    const int before = (size - 1) / 2, after = size / 2;
    const auto erode = extremeFilter<true>(before, after);
    if (!img.isDetached()) { // shared with the caller's copy: erode into a new picture rather than copy first
        QImage out(img.size(), img.format());
        if (out.isNull())
            return;
        detail::runSeparable(img, detail::planeOf(out), erode, erode);
        img = out;
    } else {
        detail::runSeparable(detail::planeOf(img), erode, erode);
    }
    const detail::Plane plane = detail::planeOf(img);
    const auto dilate = extremeFilter<false>(after, before);
    detail::runSeparable(plane, dilate, dilate);
}

int openingReach(const OpeningParams &p)
{
    // The erosion reaches (size - 1) / 2 up and size / 2 down, the dilation the other way round.
    return p.size <= 1 ? 0 : std::min(p.size, 255) - 1;
}

void opening(QImage &img, const OpeningParams &p, const Selection &selection)
{
    withinSelectionInPlace(img, selection, [&](QImage &i) { opening(i, p); });
}

} // namespace platform::raster
