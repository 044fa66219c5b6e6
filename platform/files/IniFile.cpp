#include "IniFile.h"
#include "SafeFile.h"
#include "SettingsFile.h"
#include "TextList.h"

#include <QFile>

namespace platform {

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool IniFile::load(const QString &path)
{
    m_path = path;
    m_lines.clear();
    const std::optional<QByteArray> bytes = readSettingsFile(path, 256 * 1024 * 1024);
    if (!bytes)
        return false;
    loadFromText(*bytes);
    return true;
}

void IniFile::loadFromText(const QByteArray &bytes)
{
    m_lines.clear();
    const QStringList lines = textListFromBytes(bytes, 10'000'000);
    m_lines.reserve(lines.size());
    for (const QString &raw : lines) {
        const QString t = raw.trimmed();
        Line line;
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            line.kind = Line::Section;
            line.text = t.mid(1, t.size() - 2).trimmed();
        } else if (!t.isEmpty() && !t.startsWith(QLatin1Char(';')) && !t.startsWith(QLatin1Char('#'))
                   && t.contains(QLatin1Char('='))) {
            const qsizetype eq = t.indexOf(QLatin1Char('='));
            line.kind = Line::Entry;
            line.text = t.left(eq).trimmed();
            line.value = t.mid(eq + 1).trimmed();
            if (line.text.isEmpty()) {
                line.kind = Line::Other;
                line.text = raw;
                line.value.clear();
            }
        } else {
            line.text = raw;
        }
        m_lines.push_back(std::move(line));
    }
}

QByteArray IniFile::toText() const
{
    QByteArray out;
    for (const Line &l : m_lines) {
        switch (l.kind) {
        case Line::Section:
            out += '[' + l.text.toUtf8() + ']';
            break;
        case Line::Entry:
            out += l.text.toUtf8() + '=' + l.value.toUtf8();
            break;
        case Line::Other:
            out += l.text.toUtf8();
            break;
        }
        out += "\r\n";
    }
    return out;
}

QString IniFile::save(const QString &path) const
{
    const QString target = path.isEmpty() ? m_path : path;
    if (target.isEmpty())
        return QStringLiteral("Не указано имя файла настроек");
    return writeFileSafely(target, toText());
}

int IniFile::findSection(const QString &section) const
{
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Line::Section && sameName(m_lines[i].text, section))
            return int(i);
    return -1;
}

int IniFile::sectionEnd(int sectionLine) const
{
    size_t i = size_t(sectionLine) + 1;
    while (i < m_lines.size() && m_lines[i].kind != Line::Section)
        ++i;
    return int(i);
}

int IniFile::findEntry(int sectionLine, const QString &key) const
{
    if (sectionLine < 0)
        return -1;
    const int end = sectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i)
        if (m_lines[size_t(i)].kind == Line::Entry && sameName(m_lines[size_t(i)].text, key))
            return i;
    return -1;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const int e = findEntry(findSection(section), key);
    return e < 0 ? def : m_lines[size_t(e)].value;
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    const QString v = readString(section, key);
    bool ok = false;
    int n = v.toInt(&ok);
    if (!ok && v.startsWith(QLatin1Char('$')))
        n = int(v.mid(1).toUInt(&ok, 16));
    return ok ? n : def;
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    return findEntry(findSection(section), key) >= 0;
}

bool IniFile::hasSection(const QString &section) const
{
    return findSection(section) >= 0;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Line &l : m_lines)
        if (l.kind == Line::Section)
            out << l.text;
    return out;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    const int s = findSection(section);
    if (s < 0)
        return out;
    const int end = sectionEnd(s);
    for (int i = s + 1; i < end; ++i)
        if (m_lines[size_t(i)].kind == Line::Entry)
            out << m_lines[size_t(i)].text;
    return out;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // Values are single-line; a line break would split the entry on the next read.
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    int s = findSection(section);
    if (s < 0) {
        m_lines.push_back({Line::Section, section, {}});
        m_lines.push_back({Line::Entry, key, v});
        return;
    }
    const int e = findEntry(s, key);
    if (e >= 0) {
        m_lines[size_t(e)].value = v;
        return;
    }
    // Append after the section's last entry, before trailing blank lines or comments.
    int insertAt = sectionEnd(s);
    while (insertAt - 1 > s && m_lines[size_t(insertAt - 1)].kind == Line::Other)
        --insertAt;
    m_lines.insert(m_lines.begin() + insertAt, Line{Line::Entry, key, v});
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::eraseSection(const QString &section)
{
    const int s = findSection(section);
    if (s < 0)
        return;
    m_lines.erase(m_lines.begin() + s, m_lines.begin() + sectionEnd(s));
}

void IniFile::deleteKey(const QString &section, const QString &key)
{
    const int e = findEntry(findSection(section), key);
    if (e >= 0)
        m_lines.erase(m_lines.begin() + e);
}

} // namespace platform
