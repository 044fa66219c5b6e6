#pragma once
// The generators of the shipped catalogue. Each writes one folder (or file) under
// `root` (the folder beside the executable) and returns an error text or "".
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

namespace assets {

struct Generator {
    const char *name; // what it makes, for messages and for `kadrion-assets --only NAME`
    std::function<QString(const QString &root)> run;
};

const std::vector<Generator> &generators();

// Writes a picture (by extension), creating the folder; error text or "".
QString save(const QImage &image, const QString &path, int jpegQuality = 92);

QString makeFrameTiles(const QString &root);        // SFrames
QString makeTextures(const QString &root);          // Textures
QString makeBacks(const QString &root);             // Backs
QString makeMasks(const QString &root);             // Masks
QString makeDecor(const QString &root);             // Decor
QString makeScratches(const QString &root);         // M12.png
QString makeCards(const QString &root);             // Cards/<group>/*.jpg + masks
QString makeTempFrames(const QString &root);        // TempFrames/<group>/*.jpg + masks
QString makeCollages(const QString &root);          // Custom/*.jpg, Custom/InMask/*.jpg, Custom/*.INI
QString makeFunc(const QString &root);              // Func/*.jpg, one per chooser function
QString makeTextStyles(const QString &root);        // TextStyles/*, the eight style previews
QString makeCalendarTemplates(const QString &root); // Templates/{Year,Month}/{Hor,Vert}/*
QString makeCalendarStyles(const QString &root);    // CalendarStyles/*, the style chooser's eight pictures

// The desktop icons, apart from the catalogue: `root`/hicolor/<n>x<n>/apps/<kAppId>.png
// (`kadrion-assets --icons ROOT`); they are installed into the icon theme, not the data folder.
inline constexpr const char *kAppId = "org.kadrion.Kadrion";
const std::vector<int> &iconSizes();
QString makeIcons(const QString &root);

// Pieces shared by several generators.
QImage frameTile(int index);         // the SFrames tile with that number (1..26, 110)
QImage texture(int index, int size); // seamless texture 1..10

} // namespace assets
