#pragma once
// Template import: a folder of layered pictures (".psd" composites, ".png" with
// transparency) becomes cards, frames, masks or decorations of the catalogue.
// Headless; the window "Импорт шаблонов" and `kadrion-cli import` call the same
// functions. Nothing here shows a message: problems come back as Russian texts.
//
// Files written per source picture, by kind (output name N, group G):
//   cards        Cards/G/N.jpg (quality as chosen) and Cards/G/N.jpg.jpeg (the mask)
//   frames       TempFrames/G/N.jpg and TempFrames/G/N.jpg.jpeg — frames go into a
//                group because the frame page lists only the groups of "TempFrames"
//   masks        Masks/N.jpg (no group, no mask file)
//   decorations  Decor/G/N.png with its transparency
// The mask is the picture's alpha as a grey JPEG of quality 70: opaque white (the
// template covers the photo), transparent black (the photo shows through).
// A group folder the import creates gets an empty hidden file ".imported", so
// that the manager tells it from a shipped group even inside the program's folder.
// Existing files of the same name are replaced; nothing is ever written outside
// the catalogue root, and a target that is a link is refused, not written through.
#include "decoration/Catalogue.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace decoration {

// In the order of the `TempKind` combo boxes of both windows.
enum class TemplateKind { Cards, Frames, Masks, Decorations };

struct TemplateKindInfo {
    TemplateKind kind;
    QString caption; // the combo box item: "Открытки"
    QString cliName; // kadrion-cli --kind: "cards"
    CatalogueKind catalogue;
    bool grouped;      // written into and managed by group
    bool writesMask;   // N.jpg.jpeg beside N.jpg
    QString extension; // of the written picture: ".jpg" or ".png"
};

const std::vector<TemplateKindInfo> &templateKinds();
const TemplateKindInfo &templateKindInfo(TemplateKind kind);
std::optional<TemplateKind> templateKindByCliName(const QString &name);

// `NPast` keeps the source's name, `NList` numbers the files "Template0", "Template1", ...
enum class ImportNaming { Keep, Sequence };

inline constexpr int kMaskJpegQuality = 70;
inline const QString kImportedGroupMarker = QStringLiteral(".imported");
inline constexpr int kMinImportQuality = 20;
inline constexpr int kMaxImportQuality = 100;

struct ImportSettings {
    TemplateKind kind = TemplateKind::Cards;
    QString group; // `TempName`; unused for masks
    ImportNaming naming = ImportNaming::Keep;
    int quality = 80; // `JPEGComp`, 20..100; JPEG pictures only
};

// Why `name` cannot name one folder inside another: empty after trimming, a "/" or
// "\", a control character, "." or "..". Empty when it can.
QString folderNameProblem(const QString &name);

// Why `name` cannot be a group folder, or an empty string when it can. The name is
// typed by the user and becomes a folder name, so it must be one plain component:
// not empty after trimming, no "/" or "\", no control characters, not "..", no
// trailing dot or blank, not a reserved device name (CON, NUL, COM1, ...), and one
// the catalogue lists as a group (longer than two characters, no dot).
QString groupNameProblem(const QString &name);

// The "*.psd" and "*.png" files of `folder` (plain files, letter case ignored),
// as file names sorted without regard to case: the list `FLB` shows.
QStringList importSourceFiles(const QString &folder);

// The group a folder suggests: its last path component ("/a/b/Осень/" -> "Осень").
QString suggestedGroupName(const QString &folder);

// Output name of the source file number `index`: the file name without its
// extension, or "Template" + index.
QString importOutputName(const QString &sourceFile, int index, ImportNaming naming);

// The folder the import writes into under `root` (case-insensitive match of
// existing folders); not created here.
QString importTargetFolder(const QString &root, const ImportSettings &s);

// Where the program adds templates: the catalogue beside the program when it can
// be written, else the per-user one (platform::writableDataDir()).
QString importCatalogueRoot();

// Checks made before anything is written: the group name (kinds with groups) and
// the quality. Empty when the import may start.
QString importSettingsProblem(const ImportSettings &s);

struct ImportedFile {
    QString source;      // full path
    QImage picture;      // as loaded (ARGB32 with alpha or RGB888); null when unreadable
    QStringList written; // full paths, in writing order
    QString error;       // empty when every file of this source was written
};

struct ImportReport {
    QStringList written;  // every file written
    QStringList errors;   // one text per failed source (or the one refusal)
    int imported = 0;     // sources written completely
    bool refused = false; // nothing was tried: the settings or the target were refused
};

// Imports `files` (names inside `folder`, in list order) into the catalogue under
// `root`. The settings and the target folder are checked first: a refusal writes
// nothing. A source that cannot be read or written is reported and the rest go on.
// `afterFile` runs after every source (index, result), e.g. to step a progress bar.
ImportReport importTemplates(const QString &root, const QString &folder, const QStringList &files,
                             const ImportSettings &s,
                             const std::function<void(int, const ImportedFile &)> &afterFile = {});

// What the import window says when an import ends without errors:
// "Импортировано шаблонов: 3 в группу «Мои открытки»" (masks name their kind).
QString importSummary(const ImportReport &report, const ImportSettings &s);

// The grey and white squares painted under a picture with transparency.
void paintChequeredGround(QPainter &p, const QRect &area);

// The mask of a template picture: its alpha channel as a grey picture
// (Format_Grayscale8); all white for a picture without alpha.
QImage alphaMask(const QImage &picture);

// True when `path` lies inside `root` once both are resolved (links followed):
// the one test every write and delete of the import and the manager passes.
bool isInsideCatalogue(const QString &path, const QString &root);

} // namespace decoration
