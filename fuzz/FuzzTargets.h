#pragma once
// The inputs we parse from outside, one entry per fuzz target. Each target takes
// raw bytes and returns a fingerprint of what it made (pixels for decoders), so
// the replay can check that decoding the same bytes twice gives the same result.
#include <QByteArray>
#include <functional>
#include <vector>

namespace fuzz {

struct Target {
    const char *name;
    std::function<QByteArray(const QByteArray &input)> run;
};

const std::vector<Target> &targets();
const Target *findTarget(const char *name);

// Sets up what the targets need (an application object for Qt's image plugins).
void initialise(int *argc, char ***argv);

} // namespace fuzz
