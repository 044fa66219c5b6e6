#pragma once
// The skins in a folder. A skin is either a sub-folder that holds "Options.dat"
// (named after the folder) or a file ending ".asz" (named after the file
// without its extension). For this program both hold a Qt style sheet text.
#include <QString>
#include <QStringList>

namespace platform {

// The skin names found in `folder`, sorted alphabetically without regard to case.
// A missing folder gives an empty list. A name found both ways is listed once.
QStringList listSkins(const QString &folder);

// The file that holds the skin's style sheet ("<folder>/<name>/Options.dat" first,
// then "<folder>/<name>.asz"); empty when there is no such skin.
QString skinFile(const QString &folder, const QString &name);

// The style sheet of a skin; empty with `error` set when it cannot be read.
QString readSkinStyleSheet(const QString &folder, const QString &name, QString *error = nullptr);

} // namespace platform
