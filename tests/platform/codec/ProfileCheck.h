#pragma once
// Compares a colour profile handed back by a reader with a textbook RGB space.
#include <QByteArray>
#include <QString>
#include <iterator>
#include <lcms2.h>

namespace codectest {

inline const cmsCIExyYTRIPLE kBt709Primaries{{0.64, 0.33, 1}, {0.30, 0.60, 1}, {0.15, 0.06, 1}};
inline const cmsCIExyYTRIPLE kP3Primaries{{0.680, 0.320, 1}, {0.265, 0.690, 1}, {0.150, 0.060, 1}};
inline const cmsCIExyYTRIPLE kBt2020Primaries{{0.708, 0.292, 1}, {0.170, 0.797, 1}, {0.131, 0.046, 1}};

// The largest colour difference (ΔE) over a few colours between `icc` and the D65 space
// of `primaries` with the sRGB curve (or linear light); -1 when `icc` does not open.
inline double largestDeltaE(const QByteArray &icc, const cmsCIExyYTRIPLE &primaries, bool linear = false)
{
    cmsHPROFILE ours = cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size()));
    if (!ours)
        return -1;
    const cmsCIExyY d65{0.3127, 0.3290, 1.0};
    const double srgbCurve[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
    cmsToneCurve *curve = linear ? cmsBuildGamma(nullptr, 1.0) : cmsBuildParametricToneCurve(nullptr, 4, srgbCurve);
    cmsToneCurve *curves[3] = {curve, curve, curve};
    cmsHPROFILE textbook = cmsCreateRGBProfile(&d65, &primaries, curves);
    cmsFreeToneCurve(curve);
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM a = cmsCreateTransform(ours, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsHTRANSFORM b = cmsCreateTransform(textbook, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    const unsigned char rgb[][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {200, 100, 50}, {64, 64, 64}};
    double worst = a && b ? 0 : 1000;
    for (size_t i = 0; a && b && i < std::size(rgb); ++i) {
        cmsCIELab x, y;
        cmsDoTransform(a, rgb[i], &x, 1);
        cmsDoTransform(b, rgb[i], &y, 1);
        worst = std::max(worst, cmsDeltaE(&x, &y));
    }
    if (a)
        cmsDeleteTransform(a);
    if (b)
        cmsDeleteTransform(b);
    cmsCloseProfile(lab);
    cmsCloseProfile(textbook);
    cmsCloseProfile(ours);
    return worst;
}

// The profile's description, empty when it has none or does not open.
inline QString profileDescription(const QByteArray &icc)
{
    cmsHPROFILE p = cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size()));
    if (!p)
        return {};
    char name[256] = {};
    cmsGetProfileInfoASCII(p, cmsInfoDescription, "en", "US", name, sizeof name);
    cmsCloseProfile(p);
    return QString::fromLatin1(name);
}

} // namespace codectest
