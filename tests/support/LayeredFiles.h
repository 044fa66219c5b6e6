#pragma once
// Layered template pictures for the import tests, made here: a picture built from
// a few layers (an opaque card with a transparent window and an ornament), written
// as a PNG with alpha or as a Photoshop file with its layer records and the
// flattened composite that readers use.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

namespace testsupport {

// The layers of a template: 0 an opaque coloured card with a transparent oval
// window, 1 a half-transparent ornament strip. ARGB32, w × h each.
std::vector<QImage> templateLayers(int w, int h, unsigned seed = 1);

// The layers drawn over each other (source over) on a transparent ground.
QImage flattenLayers(const std::vector<QImage> &layers);

// A version-1 Photoshop file (RGB, 8 bits): one layer record per layer with its
// four channels, then the composite as R, G, B and transparency, uncompressed.
QByteArray makeLayeredPsd(const std::vector<QImage> &layers);

// Writes flattenLayers(layers) as PNG (with alpha) or makeLayeredPsd(layers) to
// `path` by its extension; false on failure.
bool writeLayeredFile(const std::vector<QImage> &layers, const QString &path);

// A folder of templates to import: `names` (".png" or ".psd") in `dir`, number i
// made from templateLayers(w, h, i + 1). False when one could not be written.
bool writeLayeredFolder(const QString &dir, const QStringList &names, int w, int h);

// Every file and link below `root`, as sorted paths relative to it.
QStringList filesBelow(const QString &root);

} // namespace testsupport
