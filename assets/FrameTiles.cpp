// Frame tiles: square pictures whose top row is the frame's outer edge and whose
// bottom row touches the photo. Each row is one step across a moulding profile,
// lit from the upper left; along a row the material (grain, ornament) repeats
// with the tile's width so that strips of tiles join without a seam.
#include "Catalogue.h"
#include "Noise.h"

#include <QDir>
#include <array>
#include <cmath>

namespace assets {

namespace {

constexpr double kPi = 3.14159265358979323846;

enum class Material { Wood, Gold, Silver, Paint, Bronze };
enum class Shape { Round, Cove, Flat, Ramp, Bead, Step };

// A profile lists its segments in rising t, and each one must end where the next begins, because
// heightAt returns 0 for a t that no segment covers. Round, Cove and Bead add to or subtract from
// base, while Ramp and Step take height as an absolute level. Flat ignores height.
struct Segment {
    double t0, t1; // across the moulding, 0 = outer edge, 1 = photo
    Shape shape;
    double height; // relative height of the bump, depth of the cove, or end height of a ramp
    double base = 0;
};

// The table in specs() fills this by position, so the order of the fields matters. To set grain, a
// row has to give ornament first, if only as 0.
struct TileSpec {
    int number;
    int size;
    Material material;
    QRgb dark, light; // the material's two tones
    std::vector<Segment> profile;
    int ornament = 0;   // beads along the flat part: repeats per tile (0 = none)
    double grain = 1.0; // wood grain strength
};

// Returns the height from the first segment that contains t. Both ends are inclusive, so at a
// shared boundary the earlier segment wins.
double heightAt(const std::vector<Segment> &profile, double t)
{
    for (const Segment &s : profile) {
        if (t < s.t0 || t > s.t1)
            continue;
        // u runs from 0 to 1 within the segment; the floor of 1e-9 prevents a division by zero for
        // a segment of no width.
        const double u = (t - s.t0) / std::max(1e-9, s.t1 - s.t0);
        switch (s.shape) {
        case Shape::Round:
            return s.base + s.height * std::sin(u * kPi);
        case Shape::Cove:
            return s.base - s.height * std::sin(u * kPi);
        case Shape::Flat:
            return s.base;
        case Shape::Ramp:
            return s.base + (s.height - s.base) * smooth(u);
        case Shape::Bead:
            // Half an ellipse, with steeper sides than the sine of Round: at u = 0.1 it already
            // reaches 0.6 of the height, where the sine gives 0.31. The max keeps rounding from
            // passing a negative number to the root.
            return s.base + s.height * std::sqrt(std::max(0.0, 1 - (2 * u - 1) * (2 * u - 1)));
        case Shape::Step:
            return u < 0.5 ? s.base : s.height;
        }
    }
    return 0;
}

QImage render(const TileSpec &spec)
{
    const int S = spec.size;
    QImage img(S, S, QImage::Format_RGB888);
    // Both seeds come from the tile number alone, so moving a row in the table leaves its seeds
    // alone but renumbering it changes them. Tile 1 gets 138 and 980.
    const PeriodicNoise grainNoise(std::uint64_t(spec.number) * 131 + 7);
    const PeriodicNoise fine(std::uint64_t(spec.number) * 977 + 3);
    // Light from the upper left and in front.
    const double lx = -0.35, ly = -0.65, lz = 0.68;
    for (int y = 0; y < S; ++y) {
        uchar *row = img.scanLine(y);
        const double t = (y + 0.5) / S;
        const double dt = 1.0 / S;
        for (int x = 0; x < S; ++x) {
            const double u = double(x) / S; // 0..1 along the moulding, wraps
            // Ornament: rounded beads along the flattest middle band.
            double orn = 0, ornSlopeX = 0;
            // The band is fixed and does not follow the profile. It lies inside the flat part of
            // classic(), 0.35 to 0.70, so moving that part means moving these limits too.
            if (spec.ornament > 0 && t > 0.38 && t < 0.68) {
                const double v = (t - 0.38) / 0.30;
                const double across = std::sin(v * kPi);
                // The ornament count must be a whole number for the cosine to close at the tile's
                // edge. Six beads on 96 pixels repeat every 16 pixels.
                const double phase = u * spec.ornament * 2 * kPi;
                orn = 0.22 * across * (0.5 + 0.5 * std::cos(phase));
                // The derivative of orn per pixel along x, exaggerated six times. With 6 beads on
                // 96 pixels it peaks at about 0.26.
                ornSlopeX = -0.22 * across * 0.5 * std::sin(phase) * spec.ornament * 2 * kPi / S * 6;
            }
            // Heights are sampled one row to either side. The clamps matter at the first and last
            // row, where t - dt or t + dt leaves 0..1 and heightAt would report a false drop to 0.
            const double h0 = heightAt(spec.profile, std::max(0.0, t - dt)) + orn;
            const double h1 = heightAt(spec.profile, std::min(1.0, t + dt)) + orn;
            const double slopeY = (h1 - h0) / (2 * dt) * 0.32; // rising toward the photo faces up
            const double nx = -ornSlopeX, ny = -slopeY, nz = 1.0;
            const double nl = std::sqrt(nx * nx + ny * ny + nz * nz);
            // Flat ground has the normal (0, 0, 1) and gives 0.68. Faces turned away from the
            // light stop at 0 instead of going negative.
            const double lambert = std::max(0.0, (nx * lx + ny * ly + nz * lz) / nl);

            QRgb base = 0;
            double specular = 0;
            switch (spec.material) {
            case Material::Wood: {
                const double g = grainNoise.fbm(u, t, 4, 16, 3);
                // Five ring cycles cross the moulding, and the noise g bends them. The sway term
                // makes exactly one cycle per tile width, so it joins at the seam.
                const double rings = 0.5 + 0.5 * std::sin((t * 5 + g * 1.6) * 2 * kPi + 0.6 * std::sin(u * 2 * kPi));
                // grain scales only the ring contrast: 0.6 cuts its swing from 0.45 to 0.27.
                const double tone = clamp01(0.35 + spec.grain * 0.45 * rings + 0.2 * fine.fbm(u, t, 16, 32, 2));
                base = mix(spec.dark, spec.light, tone);
                specular = std::pow(lambert, 18) * 0.18;
                break;
            }
            case Material::Gold:
            case Material::Silver:
            case Material::Bronze: {
                const double tone = clamp01(0.55 + 0.25 * (fine.fbm(u, t, 16, 32, 2) - 0.5));
                base = mix(spec.dark, spec.light, tone);
                // A lower exponent spreads the highlight over more angles, so metal gets a broad,
                // strong sheen, while paint with 30 keeps a narrow one.
                specular = std::pow(lambert, 10) * 0.75;
                break;
            }
            case Material::Paint:
                base = mix(spec.dark, spec.light, 0.5 + 0.06 * (fine.fbm(u, t, 16, 32, 2) - 0.5));
                specular = std::pow(lambert, 30) * 0.25;
                break;
            }
            // The 0.30 is ambient light that keeps shadowed faces visible. Flat ground comes to
            // 0.30 + 0.85 * 0.68, about 0.88.
            double light = 0.30 + 0.85 * lambert;
            // Outer edge and the rabbet next to the photo read as thin dark lines.
            if (y == 0 || y >= S - 2)
                light *= 0.55;
            QRgb c = shade(base, light);
            // The warm highlight goes on after shading, so the darkening of the edge rows does not
            // weaken it.
            c = mix(c, qRgb(255, 250, 235), specular);
            row[3 * x + 0] = uchar(qRed(c));
            row[3 * x + 1] = uchar(qGreen(c));
            row[3 * x + 2] = uchar(qBlue(c));
        }
    }
    return img;
}

// All parts share base 0.3, so they meet without a jump: the round peaks at 0.8, the cove dips to
// 0.05, and the last ramp falls to 0 at the photo.
std::vector<Segment> classic()
{
    return {{0.00, 0.12, Shape::Round, 0.5, 0.3},
            {0.12, 0.35, Shape::Cove, 0.25, 0.3},
            {0.35, 0.70, Shape::Flat, 0, 0.3},
            {0.70, 0.86, Shape::Bead, 0.25, 0.3},
            {0.86, 1.00, Shape::Ramp, 0.0, 0.3}};
}
// One wide cove sinks from 0.6 to 0.1 at t = 0.44, then a small bead rises to 0.8 before the ramp.
std::vector<Segment> scoop()
{
    return {{0.00, 0.08, Shape::Round, 0.3, 0.6},
            {0.08, 0.80, Shape::Cove, 0.5, 0.6},
            {0.80, 0.92, Shape::Bead, 0.2, 0.6},
            {0.92, 1.00, Shape::Ramp, 0.1, 0.6}};
}
std::vector<Segment> flatBevel()
{
    return {
        {0.00, 0.10, Shape::Ramp, 0.6, 0.0}, {0.10, 0.85, Shape::Flat, 0, 0.6}, {0.85, 1.00, Shape::Ramp, 0.0, 0.6}};
}
// The cove dips to -0.1, which is harmless because render uses only differences of height.
std::vector<Segment> roundHeavy()
{
    return {{0.00, 0.60, Shape::Round, 0.8, 0.1},
            {0.60, 0.78, Shape::Cove, 0.2, 0.1},
            {0.78, 0.92, Shape::Bead, 0.3, 0.1},
            {0.92, 1.00, Shape::Ramp, 0.0, 0.1}};
}
std::vector<Segment> reeded()
{
    std::vector<Segment> p;
    p.push_back({0.0, 0.1, Shape::Round, 0.4, 0.2});
    // Six beads of width 0.13 fill 0.10 to 0.88, where the closing ramp starts. Changing the count
    // or the width means moving that ramp as well.
    for (int i = 0; i < 6; ++i)
        p.push_back({0.1 + i * 0.13, 0.1 + (i + 1) * 0.13, Shape::Bead, 0.18, 0.2});
    p.push_back({0.88, 1.0, Shape::Ramp, 0.0, 0.2});
    return p;
}

const std::vector<TileSpec> &specs()
{
    const QRgb oakD = qRgb(120, 78, 40), oakL = qRgb(196, 150, 96);
    const QRgb walD = qRgb(58, 36, 22), walL = qRgb(126, 86, 54);
    const QRgb mahD = qRgb(86, 28, 18), mahL = qRgb(160, 70, 44);
    const QRgb cheD = qRgb(110, 44, 26), cheL = qRgb(186, 98, 62);
    const QRgb pinD = qRgb(170, 126, 70), pinL = qRgb(232, 200, 146);
    const QRgb ebD = qRgb(20, 16, 14), ebL = qRgb(60, 48, 40);
    const QRgb goldD = qRgb(150, 108, 30), goldL = qRgb(240, 204, 96);
    const QRgb silD = qRgb(130, 132, 140), silL = qRgb(226, 228, 234);
    const QRgb brD = qRgb(110, 70, 36), brL = qRgb(196, 140, 80);
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. Numbers are keys, not positions: they skip 25 and jump from 26 to 110.
    static const std::vector<TileSpec> list = {
        {1, 96, Material::Wood, oakD, oakL, classic()},
        {2, 96, Material::Gold, goldD, goldL, classic(), 6},
        {3, 64, Material::Wood, pinD, pinL, flatBevel()},
        {4, 96, Material::Silver, silD, silL, scoop()},
        {5, 96, Material::Paint, qRgb(236, 234, 226), qRgb(250, 248, 240), classic()},
        {6, 80, Material::Wood, walD, walL, roundHeavy()},
        {7, 96, Material::Bronze, brD, brL, reeded()},
        {8, 96, Material::Wood, walD, walL, classic()},
        {9, 96, Material::Silver, silD, silL, classic(), 8},
        {10, 80, Material::Paint, qRgb(226, 226, 222), qRgb(250, 250, 246), classic()},
        {11, 64, Material::Wood, ebD, ebL, flatBevel(), 0, 0.6},
        {12, 96, Material::Gold, goldD, goldL, scoop()},
        {13, 96, Material::Paint, qRgb(30, 60, 110), qRgb(44, 82, 140), classic()},
        {14, 96, Material::Paint, qRgb(40, 96, 60), qRgb(58, 124, 80), roundHeavy()},
        {15, 96, Material::Paint, qRgb(12, 12, 14), qRgb(34, 34, 38), classic()},
        {16, 128, Material::Wood, mahD, mahL, classic(), 8},
        {17, 96, Material::Wood, cheD, cheL, reeded()},
        {18, 128, Material::Gold, goldD, goldL, roundHeavy(), 4},
        {19, 64, Material::Silver, silD, silL, flatBevel()},
        {20, 96, Material::Paint, qRgb(128, 26, 30), qRgb(168, 40, 44), scoop()},
        {21, 96, Material::Wood, oakD, oakL, reeded()},
        {22, 96, Material::Bronze, brD, brL, classic(), 6},
        {23, 128, Material::Gold, goldD, goldL, classic(), 8},
        {24, 80, Material::Paint, qRgb(214, 200, 170), qRgb(240, 230, 206), scoop()},
        {26, 128, Material::Silver, silD, silL, roundHeavy(), 8},
        {110, 96, Material::Wood, cheD, cheL, scoop()},
    };
    return list;
}

} // namespace

// Renders anew on each call; an unknown number gives a null image.
QImage frameTile(int index)
{
    for (const TileSpec &s : specs())
        if (s.number == index)
            return render(s);
    return {};
}

// Writes every tile in table order and stops at the first error, leaving the files already written
// in place. An empty result means success.
QString makeFrameTiles(const QString &root)
{
    for (const TileSpec &s : specs()) {
        // Numbers are padded to at least two digits, giving 01.bmp but 110.bmp.
        const QString err =
            save(render(s), root + QStringLiteral("/SFrames/%1.bmp").arg(s.number, 2, 10, QLatin1Char('0')));
        if (!err.isEmpty())
            return err;
    }
    return {};
}

} // namespace assets
