#pragma once
// Colour profiles and tagged files for the colour tests, and Little CMS's own tools
// as the reference conversion.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace testsupport {

// The bytes of a Little CMS profile (a cmsHPROFILE, left open), and of Little CMS's own sRGB profile.
QByteArray savedProfile(void *profile);
QByteArray lcmsSrgbProfile();

// Built from their published white point, primaries and transfer.
QByteArray adobeRgbProfile();  // "Adobe RGB (1998)": D65, gamma 563/256
QByteArray displayP3Profile(); // "Display P3": D65, the sRGB curve
// A CMYK input profile (CMYK to Lab through a table) whose colours differ from the plain formula's.
QByteArray cmykProfile();

// The JPEG with its ICC markers replaced by `icc` in chunks of at most `chunk` bytes,
// the last chunk first when `reversed`.
QByteArray jpegWithProfile(const QByteArray &jpeg, const QByteArray &icc, int chunk = 65519, bool reversed = false);
// A CMYK JPEG (with Adobe's marker, so 255 is no ink) of a smooth picture, carrying `icc` when given.
QByteArray cmykJpeg(int w, int h, const QByteArray &icc);

// An 8-bit CMYK TIFF (0 is no ink) of a smooth picture carrying `icc`; false when it cannot be written.
bool writeCmykTiff(const QString &path, int w, int h, const QByteArray &icc);

// The PNG with its colour chunks (sRGB, iCCP, gAMA, cHRM) replaced by `chunks` (type, data).
QByteArray pngWithChunks(const QByteArray &png, const QList<QPair<QByteArray, QByteArray>> &chunks);
QByteArray iccpData(const QByteArray &icc);

// Runs a Little CMS tool from PATH; false when it is absent or fails.
bool hasTool(const QString &tool);
bool runTool(const QString &tool, const QStringList &args, const QByteArray &input = {}, QByteArray *output = nullptr);
// The 8-bit RGB pixels of `rgb888` taken to sRGB by transicc (relative colorimetric,
// black-point compensation) from the profile file `iccPath`, as an RGB888 picture.
QImage transiccToSrgb(const QImage &rgb888, const QString &iccPath);

bool writeBytes(const QString &path, const QByteArray &bytes);

} // namespace testsupport
