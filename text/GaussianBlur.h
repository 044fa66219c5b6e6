#pragma once
// Separable Gaussian blur of a 32-bit picture, in place: every row is blurred,
// then every column. Used for the soft shadows of the styled text renderer and
// for whole photos from the command line.
//
// The kernel is computed once per call and trimmed to the taps that still
// matter for 8-bit data. Red, green and blue are blurred (64-bit sums, results
// truncated and cut to 0..255, edge pixels repeated beyond the ends); alpha is
// never read and every pixel comes out with alpha 255.
//
// Which blur to use: this one where the result must follow the text shadows'
// exact kernel and truncation (the styled text renderer and what is compared
// with it); platform::raster::blur (platform/raster/filters/Blur.h) for photo
// effects and page operations, where speed at large radii matters more and
// alpha and selections are honoured.
#include <QImage>
#include <vector>

namespace text {

constexpr int kMaxKernelSize = 100;

struct GaussianKernel {
    int Size = 1;                               // half-width after trimming, 1..100
    float Weights[2 * kMaxKernelSize + 1] = {}; // w(-100) .. w(100); only w(-Size) .. w(Size) are used
    float weight(int j) const { return Weights[j + kMaxKernelSize]; }
};

// Fills `kernel` for a real radius: w(j) = exp(-(j / radius)^2 / 2), normalised
// over all 201 taps, trimmed from the outside while the dropped tails weigh less
// than granularity / (2 × maximum), then normalised again over the taps kept.
// A radius that is not above 0 (or not a number) gives the identity kernel.
void MakeGaussianKernel(GaussianKernel &kernel, double radius, double maxData, double granularity);

// Blurs `bitmap` in place with the kernel for `radius` (maximum 255, granularity 1).
// Format_ARGB32, Format_RGB32 and Format_ARGB32_Premultiplied are worked on as
// they are, and Format_RGB888 (photos) too, with the same values in its three
// bytes; any other format is converted to Format_ARGB32 first. A picture
// without pixels is left unchanged. Rows and columns are spread over the cores;
// the result does not depend on the number of cores.
void GaussianBlur(QImage &bitmap, double radius);

// The two passes of GaussianBlur apart, on RGB888 rows, for a picture that comes
// a band of rows at a time: every row blurred once as it comes, then result rows
// made from the rows `reach()` above and below them. The bytes are GaussianBlur's.
class GaussianBlurPasses {
public:
    explicit GaussianBlurPasses(double radius);
    int reach() const { return m_reach; }
    // Rows [0, count) in place.
    void blurRows(uchar *rows, qsizetype stride, int width, int count) const;
    // Result rows [y0, y0 + count) of a picture `height` rows tall into `out`, from
    // row-blurred rows held from picture row `windowFirst` on.
    void blurColumns(const uchar *window, qsizetype stride, int windowFirst, int width, int height, int y0, int count,
                     uchar *out, qsizetype outStride) const;

private:
    int m_reach = 1;
    std::vector<double> m_taps; // w(-reach) … w(reach)
    bool m_fused = false;       // sums that cannot round: the faster passes
};

} // namespace text
