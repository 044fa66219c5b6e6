#pragma once
// Where the program's files are.
// - dataDir(): where the catalogue folders live. An installed copy has them in
//   `../share/kadrion/` from its executable (prefix/bin, prefix/share/kadrion);
//   a copy run from its build or unpacked folder has them beside the executable.
// - settingsDir(): where Conf.ini and Recent.lst go — in the data folder when it
//   can be written, else the per-user configuration folder (…/.config/Kadrion).
// - userHome(): the per-user folder `KadrionHome` in the application-data folder.
// - writableDataDir(): where the program adds to its catalogue (imported templates):
//   the data folder when it can be written, else the per-user data folder
//   (…/.local/share/Kadrion); dataFolders() lists both for reading.
// Tests may point them elsewhere with setPathOverrides.
#include <QString>
#include <QStringList>

namespace platform {

QString dataDir();                         // with a trailing '/'
QString settingsDir();                     // with a trailing '/'
QString userHome();                        // with a trailing '/'; created on demand
QString dataPath(const QString &relative); // dataDir() + relative, '\' turned into '/'
QString settingsPath(const QString &relative);

QString userDataDir();     // with a trailing '/'; not created here
QString writableDataDir(); // with a trailing '/'
// The catalogue folder `relative` in the data folder, then the user's own one when that
// is another folder and exists: what the program shows is both.
QStringList dataFolders(const QString &relative);

// The data folder for an executable in `exeDir`: `exeDir/../share/kadrion/` when that
// folder exists, else `exeDir` itself; with a trailing '/'.
QString dataDirFor(const QString &exeDir);

void setPathOverrides(const QString &dataDir, const QString &settingsDir, const QString &userHome,
                      const QString &userDataDir = {});

} // namespace platform
