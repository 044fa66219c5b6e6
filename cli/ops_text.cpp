// Picture operations of the text area: the Gaussian blur of text shadows.
#include "OpRegistry.h"
#include "RowStreamOf.h"
#include "platform/raster/filters/WindowStream.h"
#include "text/GaussianBlur.h"

#include <cmath>
#include <stdexcept>

namespace {

double radiusParam(const cli::OpParams &p)
{
    const double radius = p.real(QStringLiteral("radius"));
    if (!std::isfinite(radius) || radius < 0)
        throw std::invalid_argument("--radius must be a number of at least 0");
    return radius;
}

QImage runGaussianBlur(QImage in, const cli::OpParams &p)
{
    const double radius = radiusParam(p);
    // A photo is blurred in its own 24-bit rows (the same values as in 32 bits);
    // the blur makes every pixel opaque, so a picture with alpha keeps 32 bits.
    const bool alpha = in.hasAlphaChannel();
    QImage out = std::move(in); // the runner's picture, ours alone: blurred in place
    out.convertTo(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    text::GaussianBlur(out, radius);
    return out;
}

const cli::OpRegistration gaussianBlur{
    {QStringLiteral("gaussian-blur"),
     QStringLiteral("separable Gaussian blur of red, green and blue (alpha becomes opaque)"),
     {{QStringLiteral("radius"), QStringLiteral("0..1000 pixels (sigma)"), QStringLiteral("5")}},
     &runGaussianBlur}};

// A photo from the banded path is blurred over a window of rows: the kernel's half-width above and below.
const cli::RowStreamOf gaussianBlurRows{"gaussian-blur", [](const cli::OpParams &p, int w, int h) {
                                            const double radius = radiusParam(p);
                                            text::GaussianKernel kernel;
                                            text::MakeGaussianKernel(kernel, radius, 255, 1);
                                            return cli::rowsOf(std::make_unique<platform::raster::WindowStream>(
                                                w, h, kernel.Size, [radius](const QImage &window) {
                                                    QImage rows = window; // shared: the blur detaches before it writes
                                                    text::GaussianBlur(rows, radius);
                                                    return rows;
                                                }));
                                        }};

} // namespace
