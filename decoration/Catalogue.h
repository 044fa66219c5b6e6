#pragma once
// The decoration catalogue read from disk: catalogue folders → groups → entries
// (a picture and, for templates, its mask). Headless and stateless: every call
// reads the folders again, so files added by an import show up on the next call.
// It does not cache, make thumbnails or decide which entry is selected.
//
// A catalogue lives under one or more roots (the shipped one beside the
// executable, platform::dataDir(); a per-user one may follow). Each kind has one
// folder per root ("Cards", "TempFrames", ...); a grouped kind has one
// sub-folder per group. Folder and file names are matched without regard to
// letter case, so "cards/Новые/X.JPG" is found as "Cards/Новые/x.jpg" would be.
//
// Order: roots in the order given; inside one folder, names sorted without regard
// to case (the file system's own order is not stable across systems).
#include <QString>
#include <QStringList>
#include <vector>

namespace decoration {

enum class CatalogueKind {
    Cards,      // greeting-card templates, grouped; mask = picture + ".jpeg"
    TempFrames, // frame templates, grouped; mask = picture + ".jpeg"
    SFrames,    // frame-generator tiles
    Custom,     // collage templates; mask = "InMask/" + file name beside it
    Masks,      // mask pictures
    Decor,      // clip-art decorations, grouped
    Textures,   // border textures
};

// Where a template's mask is found.
enum class MaskRule {
    None,       // the entry is the whole thing
    AppendJpeg, // full file name + ".jpeg" ("a.jpg" -> "a.jpg.jpeg")
    InMask,     // same file name in the "InMask" sub-folder of the picture's folder
};

// One row of the catalogue table.
struct CatalogueFolder {
    CatalogueKind kind;
    QString folder;       // relative to a root: "Cards"
    QStringList patterns; // file patterns listed ("*.jpg"; "*.*" for every readable picture)
    bool grouped;         // one sub-folder per group
    MaskRule mask;
};

// Every catalogue kind, in the order of CatalogueKind.
const std::vector<CatalogueFolder> &catalogueFolders();
const CatalogueFolder &catalogueFolder(CatalogueKind kind);

// The shipped catalogue only: { platform::dataDir() }.
QStringList shippedCatalogueRoots();

// What the pages list: the shipped catalogue, then the per-user one
// (platform::userDataDir(), where imports go when the shipped one cannot be
// written) when that is another folder and exists.
QStringList catalogueRoots();

// The group names inside one folder: sub-folders whose names are longer than two
// characters and have no extension (no '.'), sorted without regard to case.
// A missing folder gives an empty list.
QStringList catalogueGroupNames(const QString &folder);

struct CatalogueGroup {
    QString name;        // as the first root spells it; the caption of its grid
    QStringList folders; // the group's folder under every root that has it, roots' order
};

// The groups of a grouped kind over all roots; a name found under two roots
// (letter case ignored) is one group with two folders. Roots' order first, then
// each root's sorted names. Empty for a kind that is not grouped or has no folder.
std::vector<CatalogueGroup> ListCatalogueGroups(CatalogueKind kind, const QStringList &roots);

struct CatalogueEntry {
    QString picture; // full path of the listed picture
    QString mask;    // full path of its mask by the kind's rule (resolved for case when it
                     // exists; the expected path when it does not); empty for MaskRule::None
    bool hasMask() const;
};

// The entries of a kind: for a grouped kind those of group `group` (empty: the
// pictures that lie directly in the kind's folder, which is what a kind without
// groups lists too; a group name with a path separator lists nothing). Only files that match the kind's patterns and
// have the extension of a readable picture format (letter case ignored) are entries, so a mask "a.jpg.jpeg", a
// descriptor ".INI" or a text file never is. Missing folders give nothing and no error.
std::vector<CatalogueEntry> listCatalogue(CatalogueKind kind, const QStringList &roots, const QString &group = {});

// The same as plain paths, for a grid.
QStringList cataloguePictures(CatalogueKind kind, const QStringList &roots, const QString &group = {});

// The files of one folder as a grid lists them (plain readable pictures matching
// `patterns`, sorted by name without regard to case). A missing folder gives none.
QStringList catalogueFiles(const QString &folder, const QStringList &patterns);

// The mask of a picture by `rule`, resolved for letter case when it exists.
QString catalogueMaskPath(const QString &picture, MaskRule rule);

// `relative` ('/'-separated) under `base`, each component matched without regard to
// letter case when the exact spelling is absent. The exact join when nothing matches.
QString resolveCatalogueName(const QString &base, const QString &relative);

} // namespace decoration
