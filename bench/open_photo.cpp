// Opening a large photo in the main window, as the user does: read on the worker,
// document, view, fit, every page told. Prints the wall time of each open and
// the process's peak memory (VmHWM), for the goal "24 MP under 0.4 s and 200 MiB".
//
//   bench_open_photo [PHOTO.jpg] [--runs N]
// Without a photo, a 6000 × 4000 one is made (smooth shapes and fine noise).
// Not a Google Benchmark: the peak memory of one process is the measure.
#include "platform/codec/PictureIO.h"
#include "platform/files/AppPaths.h"
#include "shell/ui/Main.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

long statusKiB(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').value(0).toLong();
    return -1;
}

QString makePhoto(const QString &path)
{
    QImage img(6000, 4000, QImage::Format_RGB888);
    quint32 seed = 7;
    for (int y = 0; y < img.height(); ++y) {
        uchar *row = img.scanLine(y);
        for (int x = 0; x < img.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = int(seed >> 28) - 8;
            const double a = std::sin(x * 0.0021) * std::cos(y * 0.0033), b = std::sin((x + y) * 0.0012);
            row[3 * x] = uchar(std::clamp(int(128 + 90 * a) + noise, 0, 255));
            row[3 * x + 1] = uchar(std::clamp(int(128 + 80 * b) + noise, 0, 255));
            row[3 * x + 2] = uchar(std::clamp(int(128 + 60 * a * b) + noise, 0, 255));
        }
    }
    return platform::writePicture(img, path);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QString photo;
    int runs = 3;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else
            photo = args[i];
    }
    const QString root = QDir::tempPath() + QStringLiteral("/kadrion-bench-open");
    for (const char *d : {"data", "settings", "home"})
        QDir(root).mkpath(QLatin1String(d));
    platform::setPathOverrides(root + "/data/", root + "/settings/", root + "/home/");
    if (photo.isEmpty()) {
        photo = root + QStringLiteral("/photo-24mp.jpg");
        if (!QFileInfo::exists(photo)) {
            const QString err = makePhoto(photo);
            if (!err.isEmpty()) {
                std::fprintf(stderr, "%s\n", err.toUtf8().constData());
                return 1;
            }
        }
    }
    shell::TForm1 form;
    form.resize(1400, 900);
    form.show();
    QApplication::processEvents();
    const long before = statusKiB("VmRSS:");
    std::vector<double> times;
    long firstPeak = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        // The same file again is a new open: the document has no unsaved change.
        if (!form.openPhotoFile(photo, false)) {
            std::fprintf(stderr, "open failed\n");
            return 1;
        }
        form.repaint();
        QApplication::processEvents();
        times.push_back(t.nsecsElapsed() / 1e9);
        if (r == 0)
            firstPeak = statusKiB("VmHWM:");
    }
    const std::vector<double> sorted = [&] {
        auto s = times;
        std::sort(s.begin(), s.end());
        return s;
    }();
    std::printf("photo %s\n", QFile::encodeName(photo).constData());
    std::printf("open: first %.3f s, median %.3f s of %d\n", times.front(), sorted[sorted.size() / 2], runs);
    // The first open is the goal's; later ones replace a photo already held.
    std::printf(
        "memory: window before open %ld MiB, peak after the first open %ld MiB, after all %ld MiB, now %ld MiB\n",
        before / 1024, firstPeak / 1024, statusKiB("VmHWM:") / 1024, statusKiB("VmRSS:") / 1024);
    return 0;
}
