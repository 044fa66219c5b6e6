#pragma once
// `--memory MB`: the memory budget of commands that run pictures in parallel
// (batch, calendar-set), and what one photo of a batch is counted at.
#include "Args.h"

#include <QString>
#include <cstdint>

namespace cli {

Option memoryOption();
// The budget in bytes: --memory when given, else platform::defaultMemoryBudget().
std::int64_t memoryBudgetOption(const Args &a);

// A batch photo holds its picture, the result and a 32-bit working copy at most
// (3 + 3 + 4 bytes a pixel, counted as 12 to leave room for the codec's buffers).
constexpr std::int64_t kBatchBytesPerPixel = 12;
// What a batch photo is counted at, from its header; 0 when the header cannot be read
// (the command then fails at once).
std::int64_t batchJobBytes(const QString &path);

} // namespace cli
