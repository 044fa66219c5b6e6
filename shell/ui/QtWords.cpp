#include "shell/ui/QtWords.h"

#include <cstring>

namespace shell {

namespace {

struct Word {
    const char *context;
    const char *source;
    const char *russian;
};

constexpr Word kWords[] = {
    {"QAbstractFileIconProvider", "Folder", "Папка"},
    {"QAbstractFileIconProvider", "Drive", "Диск"},
    {"QAbstractFileIconProvider", "File", "Файл"},
    {"QAbstractFileIconProvider", "Shortcut", "Ярлык"},
    {"QAbstractFileIconProvider", "Alias", "Псевдоним"},
    {"QAbstractFileIconProvider", "Unknown", "Неизвестно"},
    {"QFileSystemModel", "Folder", "Папка"},
    {"QFileSystemModel", "Drive", "Диск"},
    {"QFileSystemModel", "File", "Файл"},
};

} // namespace

QString QtWords::translate(const char *context, const char *sourceText, const char *, int) const
{
    if (!context || !sourceText)
        return {};
    for (const Word &w : kWords)
        if (std::strcmp(w.context, context) == 0 && std::strcmp(w.source, sourceText) == 0)
            return QString::fromUtf8(w.russian);
    return {};
}

} // namespace shell
