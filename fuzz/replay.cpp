// Replays stored fuzz inputs (the seed corpus and every crash reproducer) through
// a target, twice each: a crash fails the run, and so does an input whose two
// results differ (uninitialised memory reaching a picture).
//   fuzz_replay TARGET DIR...
#include "FuzzTargets.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: fuzz_replay TARGET DIR...\n");
        return 2;
    }
    fuzz::initialise(&argc, &argv);
    const fuzz::Target *t = fuzz::findTarget(argv[1]);
    if (!t) {
        std::fprintf(stderr, "no fuzz target %s\n", argv[1]);
        return 2;
    }
    int files = 0, unstable = 0;
    for (int i = 2; i < argc; ++i) {
        QDirIterator it(QString::fromLocal8Bit(argv[i]), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QByteArray input = f.readAll();
            const QByteArray a = t->run(input);
            const QByteArray b = t->run(input);
            ++files;
            if (a != b) {
                ++unstable;
                std::fprintf(stderr, "unstable result: %s\n", qPrintable(f.fileName()));
            }
        }
    }
    std::printf("%s: %d inputs replayed, %d unstable\n", t->name, files, unstable);
    return unstable == 0 ? 0 : 1;
}
