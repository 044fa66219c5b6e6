#include "shell/Settings.h"

#include "platform/files/FileNames.h"
#include "platform/files/SettingsFile.h"
#include "platform/files/TextList.h"

#include <algorithm>
#include <unistd.h>

namespace shell {

namespace {

std::optional<int> toInt(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

StartupSettings readStartupSettings(const platform::IniFile &ini)
{
    StartupSettings s;
    const auto read = [&](const char *key) { return ini.readString(kBaseSection, QString::fromLatin1(key)); };

    const QString window = read("Window");
    if (window == QLatin1String("Max")) {
        s.window = StartWindow::Maximized;
    } else if (window == QLatin1String("Custom")) {
        const auto left = toInt(read("Left"));
        const auto top = toInt(read("Top"));
        const auto width = toInt(read("Width"));
        const auto height = toInt(read("Height"));
        // A broken size falls back to the designed one rather than a window nobody can see.
        if (left && top && width && height && *width > 0 && *height > 0) {
            s.window = StartWindow::Custom;
            s.position = QPoint(*left, *top);
            s.size = QSize(*width, *height);
        }
    }

    s.color = platform::colorFromText(read("Color"));
    s.panelLeft = read("Panel") == QLatin1String("Left");
    s.saveProp = read("SaveProp") != QLatin1String("No");
    const QString skinable = read("Skinable");
    if (skinable == QLatin1String("Yes"))
        s.skinsOn = true;
    else if (skinable == QLatin1String("No"))
        s.skinsOn = false;
    s.skin = read("Skin");
    return s;
}

qint64 readUndoBudget(const platform::IniFile &ini, qint64 physicalMemory)
{
    const auto mb = toInt(ini.readString(kBaseSection, QStringLiteral("UndoMemoryMB")));
    if (mb && *mb >= 0)
        return qint64(*mb) << 20;
    return physicalMemory > 0 ? std::min(kDefaultUndoBudget, physicalMemory / 4) : kDefaultUndoBudget;
}

qint64 physicalMemoryBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && pageSize > 0 ? qint64(pages) * pageSize : 0;
}

void writeCloseSettings(platform::IniFile &ini, const CloseSettings &s)
{
    const auto write = [&](const char *key, const QString &value) {
        ini.writeString(kBaseSection, QString::fromLatin1(key), value);
    };
    switch (s.state) {
    case WindowStateAtClose::Maximized:
        write("Window", QStringLiteral("Max"));
        break;
    case WindowStateAtClose::Normal:
        write("Window", QStringLiteral("Custom"));
        write("Left", QString::number(s.position.x()));
        write("Top", QString::number(s.position.y()));
        write("Width", QString::number(s.size.width()));
        write("Height", QString::number(s.size.height()));
        break;
    case WindowStateAtClose::Minimized:
        break;
    }
    write("Color", platform::colorToText(s.color));
    write("Skin", s.skin);
    write("Panel", s.panelLeft ? QStringLiteral("Left") : QStringLiteral("Right"));
    write("SaveProp", s.saveProp ? QStringLiteral("Yes") : QStringLiteral("No"));
    write("Skinable", s.skinsOn ? QStringLiteral("Yes") : QStringLiteral("No"));
}

QStringList loadRecentList(const QString &path)
{
    QStringList names = platform::readPathList(path, kMaxRecent);
    names.removeAll(QString());
    // A device or FIFO here would flood or stall the thumbnail reader at every start.
    names.removeIf([](const QString &name) {
        if (platform::pathKind(name) != platform::PathKind::NotRegular)
            return false;
        platform::logSettingsProblem(
            QStringLiteral("%1 убран из недавних: это не обычный файл").arg(platform::shownFileName(name)));
        return true;
    });
    return names;
}

QString saveRecentList(const QString &path, const QStringList &names)
{
    return platform::writePathList(path, names.mid(0, kMaxRecent));
}

bool AddRecentPhoto(QStringList &list, const QString &fileName)
{
    if (fileName.isEmpty() || list.contains(fileName, Qt::CaseSensitive))
        return false;
    list.prepend(fileName);
    while (list.size() > kMaxRecent)
        list.removeLast();
    return true;
}

} // namespace shell
