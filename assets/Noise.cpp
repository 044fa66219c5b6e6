#include "Noise.h"

namespace assets {

double PeriodicNoise::lattice(int x, int y, std::uint64_t salt) const
{
    std::uint64_t h = (m_seed + salt * 0x632BE59BD9B4E019ull) ^ (std::uint64_t(std::uint32_t(x)) * 0x9E3779B1ull)
                      ^ (std::uint64_t(std::uint32_t(y)) << 32);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return double(h >> 11) * (1.0 / 9007199254740992.0);
}

double PeriodicNoise::at(double u, double v, int fx, int fy, std::uint64_t salt) const
{
    fx = fx < 1 ? 1 : fx;
    fy = fy < 1 ? 1 : fy;
    const double x = u * fx, y = v * fy;
    const double flx = std::floor(x), fly = std::floor(y);
    const int ix = int(flx), iy = int(fly);
    const double tx = smooth(x - flx), ty = smooth(y - fly);
    auto wrap = [](int a, int p) { return ((a % p) + p) % p; };
    const int x0 = wrap(ix, fx), x1 = wrap(ix + 1, fx), y0 = wrap(iy, fy), y1 = wrap(iy + 1, fy);
    const double a = lattice(x0, y0, salt), b = lattice(x1, y0, salt), c = lattice(x0, y1, salt),
                 d = lattice(x1, y1, salt);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

double PeriodicNoise::fbm(double u, double v, int fx, int fy, int octaves, double persistence) const
{
    double sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * at(u, v, fx << o, fy << o, std::uint64_t(o) + 1);
        norm += amp;
        amp *= persistence;
    }
    return sum / norm;
}

} // namespace assets
