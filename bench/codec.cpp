// JPEG decode and encode of a generated 24-megapixel photo at quality 90, timed
// against libjpeg-turbo's own djpeg and cjpeg on the same files in the same run.
// Prints each time (best of several runs) and the ratio ours / theirs; the goal
// is a ratio of at most 1.15. PPM read and write times follow, for reference.
// Run: build/bin/bench_codec [--runs N] [--width W --height H] [--keep DIR]
#include "platform/codec/PictureIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

// Smooth shading, soft edges and a little grain: entropy close to a real photo.
QImage makePhoto(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    std::uint32_t seed = 7;
    for (int y = 0; y < h; ++y) {
        uchar *p = img.scanLine(y);
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 28) - 8;
            const double fx = double(x) / w, fy = double(y) / h;
            const double wave = std::sin(fx * 37.0 + std::sin(fy * 11.0) * 3.0) * 40.0;
            const bool disc = (fx - 0.6) * (fx - 0.6) + (fy - 0.4) * (fy - 0.4) < 0.04;
            const int r = int(90 + 100 * fx + wave) + grain + (disc ? 60 : 0);
            const int g = int(70 + 120 * fy - wave / 2) + grain;
            const int b = int(140 + 60 * std::cos(fx * 9.0 + fy * 5.0)) + grain - (disc ? 50 : 0);
            p[3 * x] = uchar(std::clamp(r, 0, 255));
            p[3 * x + 1] = uchar(std::clamp(g, 0, 255));
            p[3 * x + 2] = uchar(std::clamp(b, 0, 255));
        }
    }
    return img;
}

// Best time of each of two jobs, run in turns so that a busy moment of the
// machine falls on both alike.
bool bestOfPair(int runs, const std::function<bool()> &ours, const std::function<bool()> &theirs, double *oursMs,
                double *theirsMs)
{
    *oursMs = *theirsMs = std::numeric_limits<double>::infinity();
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if (!ours())
            return false;
        *oursMs = std::min(*oursMs, double(t.nsecsElapsed()) / 1e6);
        t.restart();
        if (!theirs())
            return false;
        *theirsMs = std::min(*theirsMs, double(t.nsecsElapsed()) / 1e6);
    }
    return true;
}

bool runTool(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(tool, args);
    return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 7, width = 6000, height = 4000;
    QString keep; // --keep DIR leaves the generated files there
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs"))
            runs = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--width"))
            width = std::max(16, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--height"))
            height = std::max(16, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--keep"))
            keep = args[i + 1];
    }
    const QString djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    const QString cjpeg = QStandardPaths::findExecutable(QStringLiteral("cjpeg"));
    if (djpeg.isEmpty() || cjpeg.isEmpty()) {
        std::fprintf(stderr, "djpeg/cjpeg not found (Debian package libjpeg-turbo-progs)\n");
        return 2;
    }
    QTemporaryDir dir;
    const QDir out(keep.isEmpty() ? dir.path() : keep);
    const QString jpg = out.filePath(QStringLiteral("photo.jpg")), ppm = out.filePath(QStringLiteral("photo.ppm"));
    const QImage photo = makePhoto(width, height);
    platform::WriteOptions q90;
    q90.jpegQuality = 90;
    QString error;
    if (!(error = platform::writePicture(photo, jpg, q90)).isEmpty()
        || !(error = platform::writePicture(photo, ppm)).isEmpty()) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 1;
    }
    std::printf("picture %d x %d (%.1f MP), JPEG q90 %.1f MB, best of %d runs\n", width, height,
                width * double(height) / 1e6, QFile(jpg).size() / 1e6, runs);

    double oursDecode = 0, theirsDecode = 0, oursEncode = 0, theirsEncode = 0;
    const bool ran = bestOfPair(
                         runs, [&] { return platform::readPicture(jpg).ok(); },
                         [&] {
                             return runTool(djpeg, {QStringLiteral("-outfile"), QProcess::nullDevice(), jpg});
                         },
                         &oursDecode, &theirsDecode)
                     && bestOfPair(
                         runs,
                         [&] {
                             QString e;
                             return !platform::encodePicture(photo, QStringLiteral("jpeg"), q90, &e).isEmpty();
                         },
                         [&] {
                             return runTool(cjpeg, {QStringLiteral("-quality"), QStringLiteral("90"),
                                                    QStringLiteral("-outfile"), QProcess::nullDevice(), ppm});
                         },
                         &oursEncode, &theirsEncode);
    if (!ran) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    const double decodeRatio = oursDecode / theirsDecode, encodeRatio = oursEncode / theirsEncode;
    std::printf("%-8s %12s %12s %8s\n", "", "ours ms", "libjpeg ms", "ratio");
    std::printf("%-8s %12.1f %12.1f %8.3f\n", "decode", oursDecode, theirsDecode, decodeRatio);
    std::printf("%-8s %12.1f %12.1f %8.3f\n", "encode", oursEncode, theirsEncode, encodeRatio);
    // PPM through our own row-by-row codec, for reference (no peer and no goal here).
    double ppmRead = std::numeric_limits<double>::infinity(), ppmWrite = ppmRead;
    const QString ppmOut = out.filePath(QStringLiteral("copy.ppm"));
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const bool readOk = platform::readPicture(ppm).ok();
        ppmRead = std::min(ppmRead, double(t.nsecsElapsed()) / 1e6);
        t.restart();
        const bool writeOk = platform::writePicture(photo, ppmOut).isEmpty();
        ppmWrite = std::min(ppmWrite, double(t.nsecsElapsed()) / 1e6);
        if (!readOk || !writeOk) {
            std::fprintf(stderr, "a PPM run failed\n");
            return 1;
        }
    }
    std::printf("%-8s %12.1f\n%-8s %12.1f\n", "ppm read", ppmRead, "ppm write", ppmWrite);
    const bool met = decodeRatio <= 1.15 && encodeRatio <= 1.15;
    std::printf("goal ratio <= 1.15: %s\n", met ? "met" : "MISSED");
    return met ? 0 : 3;
}
