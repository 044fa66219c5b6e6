#pragma once
// Where the program's files are.
// - dataDir(): the folder of the executable, where the catalogue folders live.
// - settingsDir(): where Conf.ini and Recent.lst go — beside the executable when
//   that folder can be written, else the per-user configuration folder.
// - userHome(): the per-user folder `KadrionHome` in the application-data folder.
// Tests may point all three elsewhere with setOverrides.
#include <QString>

namespace platform {

QString dataDir();      // with a trailing '/'
QString settingsDir();  // with a trailing '/'
QString userHome();     // with a trailing '/'; created on demand
QString dataPath(const QString &relative);     // dataDir() + relative, '\' turned into '/'
QString settingsPath(const QString &relative);

void setPathOverrides(const QString &dataDir, const QString &settingsDir, const QString &userHome);

} // namespace platform
