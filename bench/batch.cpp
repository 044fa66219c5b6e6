// Throughput of `kadrion-cli batch` over a folder of generated photos against the
// plain loop of one `kadrion-cli` process per photo that a shell script would run,
// for the same one-photo command. Prints photos per second (best of several runs)
// for: the loop, batch with child processes (--processes), batch on threads, and
// each against the loop. Every output is checked to be byte-identical to the loop's.
// Run: build/bin/bench_batch [--runs N] [--photos N] [--width W --height H] [--jobs N]
//      [--command "op bcs --brightness 12"]
#include "platform/codec/PictureIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

// Smooth shading with grain, different for every photo.
QImage makePhoto(int w, int h, unsigned seed)
{
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar *p = img.scanLine(y);
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 28) - 8;
            const double fx = double(x) / w, fy = double(y) / h;
            const double wave = std::sin(fx * 23.0 + std::sin(fy * 7.0 + seed % 5) * 3.0) * 40.0;
            p[3 * x] = uchar(std::clamp(int(90 + 100 * fx + wave) + grain, 0, 255));
            p[3 * x + 1] = uchar(std::clamp(int(70 + 120 * fy - wave / 2) + grain, 0, 255));
            p[3 * x + 2] = uchar(std::clamp(int(140 + 60 * std::cos(fx * 9.0 + fy * 5.0)) + grain, 0, 255));
        }
    }
    return img;
}

bool run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Best wall time in seconds of `job`, the output folder emptied before each run.
double best(int runs, const QString &outDir, const std::function<bool()> &job)
{
    double seconds = std::numeric_limits<double>::infinity();
    for (int i = 0; i < runs; ++i) {
        QDir(outDir).removeRecursively();
        QDir().mkpath(outDir);
        QElapsedTimer t;
        t.start();
        if (!job())
            return -1;
        seconds = std::min(seconds, t.nsecsElapsed() / 1e9);
    }
    return seconds;
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 3, photos = 64, width = 1600, height = 1067, jobs = QThread::idealThreadCount();
    QString command = QStringLiteral("op bcs --brightness 12 --contrast 8");
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs"))
            runs = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--photos"))
            photos = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--width"))
            width = std::max(16, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--height"))
            height = std::max(16, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--jobs"))
            jobs = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--command"))
            command = args[i + 1];
    }
    const QString cli = QCoreApplication::applicationDirPath() + QStringLiteral("/kadrion-cli");
    const QStringList commandArgs = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);

    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in"));
    QDir().mkpath(in);
    QStringList names;
    for (int i = 0; i < photos; ++i) {
        const QString name = QStringLiteral("photo%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        const QString error = platform::writePicture(makePhoto(width, height, unsigned(i + 1)), in + "/" + name);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", error.toUtf8().constData());
            return 1;
        }
        names << name;
    }
    std::printf("%d photos %d x %d JPEG, \"%s\", %d workers, best of %d runs\n", photos, width, height,
                command.toUtf8().constData(), jobs, runs);

    const QString loopOut = dir.filePath(QStringLiteral("loop")), procOut = dir.filePath(QStringLiteral("processes")),
                  threadOut = dir.filePath(QStringLiteral("threads"));
    const double loop = best(runs, loopOut, [&] {
        for (const QString &name : names)
            if (!run(cli, commandArgs + QStringList{in + "/" + name, loopOut + "/" + name}))
                return false;
        return true;
    });
    const QStringList batch{QStringLiteral("batch"), QStringLiteral("--jobs"), QString::number(jobs)};
    const double processes = best(runs, procOut, [&] {
        return run(cli, batch + QStringList{QStringLiteral("--processes"), QStringLiteral("--")} + commandArgs
                            + QStringList{in, procOut});
    });
    const double threads = best(runs, threadOut, [&] {
        return run(cli, batch + QStringList{QStringLiteral("--")} + commandArgs + QStringList{in, threadOut});
    });
    if (loop < 0 || processes < 0 || threads < 0) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    int different = 0;
    for (const QString &name : names) {
        const QByteArray expected = bytesOf(loopOut + "/" + name);
        different += expected.isEmpty() || bytesOf(procOut + "/" + name) != expected
                     || bytesOf(threadOut + "/" + name) != expected;
    }

    std::printf("%-28s %10s %10s %10s\n", "", "seconds", "photos/s", "vs loop");
    auto row = [&](const char *label, double s) {
        std::printf("%-28s %10.2f %10.1f %9.2fx\n", label, s, photos / s, loop / s);
    };
    row("one process per photo, loop", loop);
    row("batch --processes", processes);
    row("batch (threads)", threads);
    if (different) {
        std::printf("%d outputs differ from the loop's\n", different);
        return 1;
    }
    std::printf("all outputs byte-identical to the loop's\n");
    return 0;
}
