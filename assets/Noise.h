#pragma once
// Seeded, platform-independent randomness for the generated catalogue: the same
// seed gives the same pictures on every machine (no std distributions).
#include <QColor>
#include <QImage>
#include <cmath>
#include <cstdint>
#include <vector>

namespace assets {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); } // [0, 1)
    double range(double a, double b) { return a + (b - a) * uniform(); }
    int below(int n) { return int(uniform() * n); }

private:
    std::uint64_t m_state;
};

// Value noise over the unit square that wraps at its edges, so textures made from it tile.
// (u, v) in [0, 1); `fx`, `fy` lattice cells across the square (whole numbers).
class PeriodicNoise {
public:
    explicit PeriodicNoise(std::uint64_t seed) : m_seed(seed) {}
    double at(double u, double v, int fx, int fy, std::uint64_t salt = 0) const; // [0, 1]
    // Fractal sum of octaves, each doubling the cells; [0, 1].
    double fbm(double u, double v, int fx, int fy, int octaves, double persistence = 0.5) const;

private:
    double lattice(int x, int y, std::uint64_t salt) const;
    std::uint64_t m_seed;
};

inline double smooth(double t)
{
    return t * t * (3 - 2 * t);
}
inline double clamp01(double v)
{
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline int clamp255(double v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : int(v + 0.5));
}
inline QRgb mix(QRgb a, QRgb b, double t)
{
    t = clamp01(t);
    return qRgb(clamp255(qRed(a) + (qRed(b) - qRed(a)) * t), clamp255(qGreen(a) + (qGreen(b) - qGreen(a)) * t),
                clamp255(qBlue(a) + (qBlue(b) - qBlue(a)) * t));
}
inline QRgb shade(QRgb c, double f)
{
    return qRgb(clamp255(qRed(c) * f), clamp255(qGreen(c) * f), clamp255(qBlue(c) * f));
}

} // namespace assets
