// The banded JPEG path on a generated photo without a colour profile, with an sRGB
// one (nothing to convert) and with a Display P3 one (every band converted to sRGB):
// best time of several runs and the peak memory each job adds, with the ratios to the
// untagged file; then readPicture of each, whole. Goals: sRGB within 2 % of untagged
// in time and memory; P3 within 10 % in memory.
// Run: build/bin/bench_colour_banded [--runs N]
#include "BenchPictures.h"
#include "platform/codec/PictureIO.h"
#include "platform/colour/ColorProfile.h"

#include <QColorSpace>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

// A line of /proc/self/status ("VmHWM:", the peak since the last reset, or "VmRSS:"), in MiB.
long statusMiB(const QByteArray &key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong() / 1024;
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
    const QStringList args = app.arguments();
    const qsizetype runsAt = args.indexOf(QStringLiteral("--runs"));
    const int runs = runsAt > 0 && runsAt + 1 < args.size() ? std::max(1, args[runsAt + 1].toInt()) : 5;
    const int width = bench::kPhotoW, height = bench::kPhotoH;
    QTemporaryDir dir;
    struct Variant {
        const char *name;
        QColorSpace space;
        QString path;
        double ms = std::numeric_limits<double>::infinity();
        double readMs = std::numeric_limits<double>::infinity(); // readPicture, the whole picture
        long mib = 0;
    } variants[] = {
        {"no profile", QColorSpace()},
        {"sRGB profile", QColorSpace::fromIccProfile(platform::colour::srgbProfile())},
        {"Display P3 profile", QColorSpace(QColorSpace::DisplayP3)},
    };
    {
        QImage photo = bench::photo24();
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
            const long before = statusMiB("VmRSS:"); // the generated photo stays resident
            QElapsedTimer t;
            t.start();
            const auto result = platform::transcodeJpegInBands(v.path, out, options);
            if (!result || !result->isEmpty()) {
                std::fprintf(stderr, "%s: %s\n", v.name, result ? qPrintable(*result) : "declined");
                return 1;
            }
            v.ms = std::min(v.ms, double(t.nsecsElapsed()) / 1e6);
            const long used = statusMiB("VmHWM:") - before;
            v.mib = run == 0 ? used : std::min(v.mib, used);
            t.restart();
            if (!platform::readPicture(v.path).ok())
                return 1;
            v.readMs = std::min(v.readMs, double(t.nsecsElapsed()) / 1e6);
        }
    std::printf("banded JPEG to JPEG, %d x %d (%.1f MP), q90, best of %d runs\n", width, height,
                width * double(height) / 1e6, runs);
    std::printf("%-20s %10s %8s %10s %8s %10s %8s\n", "input", "ms", "ratio", "job MiB", "ratio", "read ms", "ratio");
    for (const Variant &v : variants)
        std::printf("%-20s %10.1f %8.2f %10ld %8.2f %10.1f %8.2f\n", v.name, v.ms, v.ms / variants[0].ms, v.mib,
                    double(v.mib) / double(std::max(1L, variants[0].mib)), v.readMs, v.readMs / variants[0].readMs);
    return 0;
}
