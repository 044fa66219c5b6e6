// Picture operations of the text area: the Gaussian blur of text shadows.
#include "OpRegistry.h"
#include "RowStreamOf.h"
#include "platform/raster/filters/WindowStream.h"
#include "text/GaussianBlur.h"

#include <cmath>
#include <memory>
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

// A photo from the banded path: each row blurred once as it comes, the columns over a window of rows.
const cli::RowStreamOf gaussianBlurRows{
    "gaussian-blur", [](const cli::OpParams &p, int w, int h) {
        const auto passes = std::make_shared<text::GaussianBlurPasses>(radiusParam(p));
        return cli::rowsOf(std::make_unique<platform::raster::WindowStream>(
            w, h, passes->reach(),
            [passes, w](uchar *rows, qsizetype stride, int count) { passes->blurRows(rows, stride, w, count); },
            [passes, w, h](const uchar *window, qsizetype stride, int first, int y0, int count, uchar *out,
                           qsizetype outStride) {
                passes->blurColumns(window, stride, first, w, h, y0, count, out, outStride);
            }));
    }};

} // namespace
