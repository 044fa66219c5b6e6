#pragma once
// Picture builders and comparisons for tests.
#include <QColor>
#include <QImage>
#include <QString>

namespace testsupport {

// A w × h picture of one colour (RGB888 unless a format is given).
QImage filled(int w, int h, QRgb color, QImage::Format format = QImage::Format_RGB888);

// A w × h ARGB32 picture of one colour (alpha from `color`).
inline QImage solid(int w, int h, QRgb color)
{
    return filled(w, h, color, QImage::Format_ARGB32);
}

// A deterministic colourful test photo (gradients and blocks), RGB888.
QImage samplePhoto(int w, int h, unsigned seed = 1);

// Largest per-channel difference; -1 when sizes differ.
int maxChannelDiff(const QImage &a, const QImage &b);

// True when every channel is within tolerance; on failure writes both pictures
// into the test output folder under name + "-actual.png" / "-expected.png".
bool compareImages(const QImage &actual, const QImage &expected, int tolerance, const QString &name);

// A fresh empty folder under the build's test output folder, private to the running test.
QString scratchDir(const QString &name);

// Writes `image` as PNG data under any file name (the readers go by content), creating
// the folder: exact pixels for fixtures that must carry a catalogue name such as
// "card.jpg" or "card.jpg.jpeg". False when it cannot be written.
bool writeExactPicture(const QImage &image, const QString &path);

// The folder of the built programs (build/bin).
QString binDir();

} // namespace testsupport
