#pragma once
// Scaling a picture to a new width × height.
//
// Pure functions returning a new picture. Formats: RGB888, RGB32 and
// Grayscale8 are kept; ARGB32 is kept and filtered premultiplied (so that
// transparent pixels do not bleed their colour); anything else is converted to
// RGB888 (ARGB32 with alpha). A null picture or a non-positive size gives null.
//
// The kernel filters are separable: one pass along rows, one along columns,
// each with a precomputed table of taps in 14-bit fixed point; when shrinking
// the kernel is widened by the scale so every source pixel counts. Pixel
// centres are aligned ((i + 0.5) · in / out - 0.5). An axis whose size does not
// change is copied as it is, so a same-size "resample" changes nothing.
// Memory: source, one intermediate, result.
#include <QImage>
#include <QString>
#include <array>
#include <functional>
#include <memory>

namespace platform::raster {

// The filters of the resize window, in its list order.
enum class ResampleFilter {
    Bilinear, // triangle, radius 1
    Bicubic,  // Catmull-Rom cubic (a = -0.5), radius 2: sharp, little ringing
    Mitchell, // Mitchell-Netravali B = C = 1/3, radius 2
    Hermite,  // 2|x|³ - 3|x|² + 1, radius 1
    Bell,     // quadratic bell, radius 1.5
    BSpline,  // cubic B-spline, radius 2: smooth, blurs a little
    None,     // nearest pixel, no filtering
};
inline constexpr std::array<ResampleFilter, 7> kResampleFilters = {
    ResampleFilter::Bilinear, ResampleFilter::Bicubic, ResampleFilter::Mitchell, ResampleFilter::Hermite,
    ResampleFilter::Bell,     ResampleFilter::BSpline, ResampleFilter::None};

QImage resample(const QImage &picture, int width, int height, ResampleFilter filter);

// The resamplers a layer can carry.
enum class Resampler {
    Nearest, // nearest pixel
    Draft,   // fast smoothing: box averaging along an axis that shrinks, linear along one that grows
    Linear,  // linear (triangle) on both axes, widened when shrinking
};

QImage stretch(const QImage &picture, int width, int height, Resampler resampler);

// resample() of a 24-bit picture that arrives row by row, for jobs that never
// hold the whole picture: source rows go in from the top, and every output row
// comes out as soon as the source rows it needs have arrived. The bytes are
// resample()'s. Holds a few dozen rows.
class StreamResampler {
public:
    // Null for a bad size, or a scaling that resample() does columns first (its
    // bytes would differ). The second form is stretch()'s.
    static std::unique_ptr<StreamResampler> create(int inWidth, int inHeight, int outWidth, int outHeight,
                                                   ResampleFilter filter);
    static std::unique_ptr<StreamResampler> create(int inWidth, int inHeight, int outWidth, int outHeight,
                                                   Resampler resampler);
    ~StreamResampler();
    int width() const;
    int height() const;
    // The next `count` source rows (3 bytes a pixel, `stride` apart); `take`
    // gets each finished output row (width() × 3 bytes), top to bottom.
    void push(const uchar *rows, qsizetype stride, int count, const std::function<void(const uchar *row)> &take);

private:
    struct State;
    explicit StreamResampler(std::unique_ptr<State> state);
    static std::unique_ptr<StreamResampler> createNearest(int inW, int inH, int outW, int outH);
    static std::unique_ptr<StreamResampler> createKernels(int inW, int inH, int outW, int outH, int kx, int ky);
    std::unique_ptr<State> m;
};

// Stable lower-case names for the command line and settings:
// "bilinear", "bicubic", "mitchell", "hermite", "bell", "bspline", "none";
// "nearest", "draft", "linear". Parsing returns false for an unknown name.
QString filterName(ResampleFilter f);
bool parseFilter(const QString &name, ResampleFilter *out);
QString resamplerName(Resampler r);
bool parseResampler(const QString &name, Resampler *out);

} // namespace platform::raster
