// The banded JPEG path on a generated photo without a colour profile, with an sRGB
// one (nothing to convert) and with a Display P3 one (every band converted to sRGB):
// best time of several runs and the peak memory of each, with the ratios to the
// untagged file. Goals: sRGB within 2 % of untagged; P3 within 10 % in memory.
// Run: build/bin/bench_colour_banded [--runs N] [--width W --height H]
#include "platform/codec/PictureIO.h"
#include "platform/colour/ColorProfile.h"

#include <QColorSpace>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

QImage makePhoto(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    std::uint32_t seed = 11;
    for (int y = 0; y < h; ++y) {
        uchar *p = img.scanLine(y);
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 28) - 8;
            const double fx = double(x) / w, fy = double(y) / h;
            const double wave = std::sin(fx * 29.0 + std::sin(fy * 13.0) * 3.0) * 40.0;
            p[3 * x] = uchar(std::clamp(int(80 + 120 * fx + wave) + grain, 0, 255));
            p[3 * x + 1] = uchar(std::clamp(int(60 + 140 * fy - wave / 2) + grain, 0, 255));
            p[3 * x + 2] = uchar(std::clamp(int(150 + 70 * std::cos(fx * 7.0 + fy * 5.0)) + grain, 0, 255));
        }
    }
    return img;
}

// Peak resident memory since the last reset, in MiB.
long peakMiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong() / 1024;
    return -1;
}

void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 5, width = 6000, height = 4000;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs"))
            runs = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--width"))
            width = std::max(16, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--height"))
            height = std::max(16, args[i + 1].toInt());
    }
    QTemporaryDir dir;
    struct Variant {
        const char *name;
        QColorSpace space;
        QString path;
        double ms = std::numeric_limits<double>::infinity();
        long mib = 0;
    } variants[] = {
        {"no profile", QColorSpace()},
        {"sRGB profile", QColorSpace::fromIccProfile(platform::colour::srgbProfile())},
        {"Display P3 profile", QColorSpace(QColorSpace::DisplayP3)},
    };
    {
        QImage photo = makePhoto(width, height);
        for (Variant &v : variants) {
            v.path = dir.filePath(QString::fromLatin1(v.name).replace(QLatin1Char(' '), QLatin1Char('-')) + ".jpg");
            photo.setColorSpace(v.space);
            QImageWriter writer(v.path, "jpeg");
            writer.setQuality(92);
            if (!writer.write(photo)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(v.path));
                return 1;
            }
        }
    }
    const QString out = dir.filePath(QStringLiteral("out.jpg"));
    platform::WriteOptions options;
    options.jpegQuality = 90;
    // Runs in turns, so that a busy moment of the machine falls on every variant alike.
    for (int run = 0; run < runs; ++run)
        for (Variant &v : variants) {
            resetPeak();
            QElapsedTimer t;
            t.start();
            const auto result = platform::transcodeJpegInBands(v.path, out, options);
            if (!result || !result->isEmpty()) {
                std::fprintf(stderr, "%s: %s\n", v.name, result ? qPrintable(*result) : "declined");
                return 1;
            }
            v.ms = std::min(v.ms, double(t.nsecsElapsed()) / 1e6);
            v.mib = run == 0 ? peakMiB() : std::min(v.mib, peakMiB());
        }
    std::printf("banded JPEG to JPEG, %d x %d (%.1f MP), q90, best of %d runs\n", width, height,
                width * double(height) / 1e6, runs);
    std::printf("%-20s %10s %8s %10s %8s\n", "input", "ms", "ratio", "peak MiB", "ratio");
    for (const Variant &v : variants)
        std::printf("%-20s %10.1f %8.2f %10ld %8.2f\n", v.name, v.ms, v.ms / variants[0].ms, v.mib,
                    double(v.mib) / double(std::max(1L, variants[0].mib)));
    return 0;
}
