// libFuzzer entry for one target, chosen at build time (KADRION_FUZZ_TARGET).
#include "FuzzTargets.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

static const fuzz::Target *g_target = nullptr;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::initialise(argc, argv);
    g_target = fuzz::findTarget(KADRION_FUZZ_TARGET);
    if (!g_target) {
        std::fprintf(stderr, "no fuzz target %s\n", KADRION_FUZZ_TARGET);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    g_target->run(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
