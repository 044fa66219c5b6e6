// kadrion-cli templates: list the templates of one kind, delete one, or delete a
// group, as the window "Менеджер шаблонов" does it.
#include "CliCommand.h"
#include "TemplateKindOption.h"
#include "decoration/Catalogue.h"
#include "decoration/DecorationTexts.h"
#include "decoration/ManTempa.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

namespace {

void listKind(decoration::TemplateKind kind, const QStringList &roots, const QString &group, bool hasGroup)
{
    using namespace decoration;
    if (!templateKindInfo(kind).grouped) {
        for (const QString &p : managerTemplates(kind, roots, {}))
            printLine(QDir::toNativeSeparators(p));
        return;
    }
    const QStringList groups = hasGroup ? QStringList{group} : managerGroups(kind, roots);
    for (const QString &g : groups)
        for (const QString &p : managerTemplates(kind, roots, g))
            printLine(g + QLatin1Char('\t') + QDir::toNativeSeparators(p));
}

// FILE as the user gave it: a path, or a file name in the group's folder(s).
QString templatePath(decoration::TemplateKind kind, const QStringList &roots, const QString &group, const QString &file)
{
    if (file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')))
        return QFileInfo(QDir::fromNativeSeparators(file)).absoluteFilePath();
    const QStringList listed = decoration::managerTemplates(kind, roots, group);
    for (const QString &p : listed)
        if (QFileInfo(p).fileName() == file)
            return p;
    for (const QString &p : listed)
        if (QFileInfo(p).fileName().compare(file, Qt::CaseInsensitive) == 0)
            return p;
    return file;
}

} // namespace

static const ArgSpec &templatesSpec()
{
    static const ArgSpec spec{"templates",
                              {text("root", "DIR"), templateKindOption().asRequired(), text("group", "NAME"),
                               flag("list").asRequired().orWithNext(), text("delete", "FILE").orWithNext(),
                               text("delete-group", "NAME")}};
    return spec;
}

static int runTemplates(const QStringList &args)
{
    using namespace decoration;
    const Args a(args, templatesSpec());
    if (!a.error().isEmpty()) {
        printError(a.error());
        return 2;
    }
    if (const QString unknown = a.unknownOption(); !unknown.isEmpty()) {
        printError(unknown);
        return 2;
    }
    // Exactly one of the three actions.
    const int actions = int(a.has(QStringLiteral("list"))) + int(a.has(QStringLiteral("delete")))
                        + int(a.has(QStringLiteral("delete-group")));
    if (!a.positional().isEmpty() || !a.has(QStringLiteral("kind")) || actions != 1) {
        printError(templatesSpec().usage());
        return 2;
    }
    const TemplateKind kind = templateKinds()[size_t(a.choice(QStringLiteral("kind")))].kind;
    if (!a.problems().isEmpty()) {
        printError(a.problems().first());
        return 2;
    }
    const QStringList roots =
        a.has(QStringLiteral("root")) ? QStringList{a.value(QStringLiteral("root"))} : catalogueRoots();
    const QString group = a.value(QStringLiteral("group"));

    if (a.has(QStringLiteral("list"))) {
        listKind(kind, roots, group, a.has(QStringLiteral("group")));
        return 0;
    }
    if (a.has(QStringLiteral("delete"))) {
        const QString path = templatePath(kind, roots, group, a.value(QStringLiteral("delete")));
        if (const QString error = deleteTemplate(kind, roots, group, path); !error.isEmpty()) {
            printError(error);
            return 1;
        }
        printLine(QDir::toNativeSeparators(path));
        return 0;
    }
    if (!templateKindInfo(kind).grouped) {
        printError(QStringLiteral("--delete-group: this kind of template has no groups"));
        return 2;
    }
    const GroupDeletion r = deleteTemplateGroup(kind, roots, a.value(QStringLiteral("delete-group")));
    if (!r.error.isEmpty()) {
        printError(r.error);
        return 1;
    }
    printLine(r.removed
                  ? texts::kGroupDeleted
                  : QStringLiteral("Удалено файлов: %1; папка группы оставлена: в ней есть вложенная папка или ссылка.")
                        .arg(r.filesDeleted));
    return 0;
}

static CliCommand reg{"templates", &templatesSpec, "list or delete catalogue templates", &runTemplates};

} // namespace cli
