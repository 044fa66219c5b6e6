#pragma once
// Lines of a personal dates file and the head of its messages, shared by the
// plain list and the ICS reader.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace calendar {

inline QString eventFileWhere(const QString &file, int line)
{
    return QStringLiteral("Файл событий «%1», строка %2: ").arg(file).arg(line);
}

// Lines with their 1-based numbers; CR LF, LF and CR all end a line.
inline std::vector<std::pair<int, QString>> splitEventFileLines(const QString &text)
{
    std::vector<std::pair<int, QString>> lines;
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList parts = t.split(QLatin1Char('\n'));
    lines.reserve(size_t(parts.size()));
    for (int i = 0; i < parts.size(); ++i)
        lines.emplace_back(i + 1, parts[i]);
    return lines;
}

} // namespace calendar
