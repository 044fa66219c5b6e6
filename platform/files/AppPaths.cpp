#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <mutex>
#include <unistd.h>

namespace platform {

namespace {

struct Overrides {
    QString data, settings, home, userData;
};

Overrides &overrides()
{
    static Overrides o;
    return o;
}

QString withSlash(QString dir)
{
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

bool canWriteFolder(const QString &dir)
{
    return ::access(QFile::encodeName(dir).constData(), W_OK) == 0;
}

} // namespace

QString dataDirFor(const QString &exeDir)
{
    const QString installed = QDir::cleanPath(exeDir + QStringLiteral("/../share/kadrion"));
    if (QFileInfo(installed).isDir())
        return withSlash(installed);
    return withSlash(exeDir);
}

QString dataDir()
{
    if (!overrides().data.isEmpty())
        return withSlash(overrides().data);
    return dataDirFor(QCoreApplication::applicationDirPath());
}

QString settingsDir()
{
    if (!overrides().settings.isEmpty())
        return withSlash(overrides().settings);
    static QString decided;
    static std::once_flag once;
    std::call_once(once, [] {
        const QString beside = dataDir();
        const QFileInfo conf(beside + QStringLiteral("Conf.ini"));
        if (canWriteFolder(beside) && (!conf.exists() || conf.isWritable())) {
            decided = beside;
            return;
        }
        // An installed copy: keep the settings in the user's configuration folder.
        QString dir =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Kadrion");
        QDir().mkpath(dir);
        decided = withSlash(dir);
    });
    return decided;
}

QString userHome()
{
    QString dir = overrides().home;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/KadrionHome");
    QDir().mkpath(dir);
    return withSlash(dir);
}

QString userDataDir()
{
    if (!overrides().userData.isEmpty())
        return withSlash(overrides().userData);
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                     + QStringLiteral("/Kadrion"));
}

QString writableDataDir()
{
    const QString data = dataDir();
    return canWriteFolder(data) ? data : userDataDir();
}

static QString joined(const QString &base, QString relative)
{
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    return base + relative;
}

QString dataPath(const QString &relative)
{
    return joined(dataDir(), relative);
}

QString settingsPath(const QString &relative)
{
    return joined(settingsDir(), relative);
}

QStringList dataFolders(const QString &relative)
{
    QStringList folders{joined(dataDir(), relative)};
    const QString own = joined(userDataDir(), relative);
    if (QFileInfo(own).isDir() && QFileInfo(own).canonicalFilePath() != QFileInfo(folders.front()).canonicalFilePath())
        folders << own;
    return folders;
}

void setPathOverrides(const QString &data, const QString &settings, const QString &home, const QString &userData)
{
    overrides() = {data, settings, home, userData};
}

} // namespace platform
