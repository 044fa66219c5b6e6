// kadrion-cli import: a folder of ".psd" / ".png" pictures into the catalogue, as the
// window "Импорт шаблонов" does it.
#include "CliCommand.h"
#include "TemplateKindOption.h"
#include "decoration/DecorationTexts.h"
#include "decoration/ImpTemp.h"
#include "platform/files/FileNames.h"
#include "platform/files/RegularFile.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

static const ArgSpec &importSpec()
{
    static const ArgSpec spec{"import",
                              {templateKindOption().asRequired(), text("group", "NAME"), flag("sequence"),
                               whole("quality", decoration::kMinImportQuality, decoration::kMaxImportQuality, 80),
                               text("root", "DIR"), positional("FOLDER")}};
    return spec;
}

static int runImport(const QStringList &args)
{
    using namespace decoration;
    const Args a(args, importSpec());
    if (const QString problem = a.problem(); !problem.isEmpty()) {
        printError(problem);
        return 2;
    }
    const TemplateKind kind = templateKinds()[size_t(a.choice(QStringLiteral("kind")))].kind;
    if (!a.problems().isEmpty()) {
        printError(a.problems().first());
        return 2;
    }
    const QString folder = a.positional()[0];
    if (!platform::isFolder(folder)) {
        printError(QStringLiteral("Папка \"%1\" не найдена.").arg(QDir::toNativeSeparators(folder)));
        return 2;
    }
    ImportSettings s;
    s.kind = kind;
    // Without --group the folder's own name is the group, as in the window.
    s.group = a.value(QStringLiteral("group"), suggestedGroupName(platform::absoluteFileName(folder)));
    s.naming = a.has(QStringLiteral("sequence")) ? ImportNaming::Sequence : ImportNaming::Keep;
    // The range is the import window's rule, checked after the group name as there.
    bool okQuality = false;
    s.quality = a.intValue(QStringLiteral("quality"), 80, &okQuality);
    if (!okQuality) {
        printError(texts::kImportQualityRange);
        return 2;
    }
    if (const QString problem = importSettingsProblem(s); !problem.isEmpty()) {
        printError(problem);
        return 2;
    }
    const QStringList files = importSourceFiles(folder);
    if (files.isEmpty()) {
        printError(texts::kImportNoFiles);
        return 1;
    }
    const QString root = a.value(QStringLiteral("root"), importCatalogueRoot());
    const ImportReport r = importTemplates(root, folder, files, s);
    if (r.refused) {
        printError(r.errors.value(0));
        return 2;
    }
    for (const QString &path : r.written)
        printLine(QDir::toNativeSeparators(path));
    for (const QString &e : r.errors)
        printError(e);
    return r.errors.isEmpty() ? 0 : 1;
}

static CliCommand reg{"import", &importSpec, "import .psd/.png templates into the catalogue", &runImport};

} // namespace cli
