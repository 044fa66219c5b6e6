/*
 * Supplies the --memory option and the byte counts that parallel commands budget with.
 */
#include "MemoryOption.h"

#include "platform/codec/PictureIO.h"
#include "platform/raster/Cpus.h"

namespace cli {

Option memoryOption()
{
    return whole("memory", 16, 1 << 24, 0).showing(QStringLiteral("MB"));
}

std::int64_t memoryBudgetOption(const Args &a)
{
    // Widened before the shift, because 4096 MB already exceeds 32 bits.
    if (a.has(QStringLiteral("memory")))
        return std::int64_t(a.whole(QStringLiteral("memory"))) << 20;
    return platform::defaultMemoryBudget();
}

std::int64_t batchJobBytes(const QString &path)
{
    const platform::PictureHeader h = platform::readPictureHeader(path);
    // A 4000 x 3000 photo counts as 144,000,000 bytes.
    return h.ok() ? kBatchBytesPerPixel * h.width * std::int64_t(h.height) : 0;
}

} // namespace cli
