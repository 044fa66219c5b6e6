#include "platform/view/SkinCatalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace platform {

QStringList listSkins(const QString &folder)
{
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    QStringList names;
    const QFileInfoList subs = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &d : subs)
        if (QFileInfo(QDir(d.absoluteFilePath()).filePath(QStringLiteral("Options.dat"))).isFile())
            names << d.fileName();
    const QFileInfoList files = dir.entryInfoList(QDir::Files);
    for (const QFileInfo &f : files)
        if (f.suffix().compare(QLatin1String("asz"), Qt::CaseInsensitive) == 0 && !f.completeBaseName().isEmpty())
            names << f.completeBaseName();
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

QString skinFile(const QString &folder, const QString &name)
{
    // A name with a separator would point outside the skin folder.
    if (folder.isEmpty() || name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == QLatin1String(".")
        || name == QLatin1String(".."))
        return {};
    const QDir dir(folder);
    const QString options = dir.filePath(name + QStringLiteral("/Options.dat"));
    if (QFileInfo(options).isFile())
        return options;
    const QFileInfoList files = dir.entryInfoList(QDir::Files);
    for (const QFileInfo &f : files)
        if (f.completeBaseName() == name && f.suffix().compare(QLatin1String("asz"), Qt::CaseInsensitive) == 0)
            return f.absoluteFilePath();
    return {};
}

QString readSkinStyleSheet(const QString &folder, const QString &name, QString *error)
{
    const QString path = skinFile(folder, name);
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("Оформление «%1» не найдено").arg(name);
        return {};
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), f.errorString());
        return {};
    }
    if (error)
        error->clear();
    return QString::fromUtf8(f.readAll());
}

} // namespace platform
