#pragma once
// Storage of the mosaic's rasters: a vector whose growth leaves new elements
// uninitialised, and a fill spread over the cores. A 24-megapixel photo at scale 2 is
// close to 300 MB; clearing it on one thread (and taking every page fault there)
// would cost more than painting it.
#include "platform/raster/Parallel.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace editing::detail {

template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <typename U>
    UninitialisedAllocator(const UninitialisedAllocator<U> &) noexcept
    {
    }
    template <typename U>
    void construct(U *p) noexcept
    {
        ::new (static_cast<void *>(p)) U; // default-initialise: no zeroing
    }
    template <typename U, typename... Args>
    void construct(U *p, Args &&...args)
    {
        ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }
};

template <typename T>
using Buffer = std::vector<T, UninitialisedAllocator<T>>;

// Resizes to n elements, all set to `value`, filling in parallel.
template <typename T>
void assignParallel(Buffer<T> &buffer, std::size_t n, T value)
{
    buffer.resize(n);
    constexpr std::size_t kChunk = std::size_t(1) << 20;
    const std::size_t chunks = (n + kChunk - 1) / kChunk;
    platform::parallelRows(
        int(chunks),
        [&](int c0, int c1) {
            const std::size_t a = std::size_t(c0) * kChunk, b = std::min(n, std::size_t(c1) * kChunk);
            std::fill(buffer.data() + a, buffer.data() + b, value);
        },
        1);
}

} // namespace editing::detail
