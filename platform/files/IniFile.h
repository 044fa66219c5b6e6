#pragma once
// An INI file as the settings of this program use it.
// - Sections and keys are found regardless of letter case; values are kept and
//   compared exactly.
// - A missing key reads as the caller's default.
// - Writing an existing key keeps its place; new keys go to the end of their
//   section, in the order written; new sections go to the end of the file.
// - Comments, blank lines and unknown sections survive a rewrite.
// - Read as UTF-8, or as Windows-1251 when the bytes are not valid UTF-8;
//   written as UTF-8 with CR LF line ends, atomically (SafeFile).
// It does not escape or unquote anything: a value is the text after the first '='.
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

class IniFile {
public:
    IniFile() = default;
    explicit IniFile(const QString &path) { load(path); }

    // Loads the file; a missing or unreadable file gives an empty document
    // (returns false, the document still usable).
    bool load(const QString &path);
    void loadFromText(const QByteArray &bytes);

    // Writes the document to the path it was loaded from (or `path`).
    // Returns an empty string on success, else the error message.
    QString save(const QString &path = {}) const;
    QByteArray toText() const;

    QString readString(const QString &section, const QString &key, const QString &def = {}) const;
    int readInteger(const QString &section, const QString &key, int def) const;
    bool hasKey(const QString &section, const QString &key) const;
    bool hasSection(const QString &section) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void eraseSection(const QString &section);
    void deleteKey(const QString &section, const QString &key);

    const QString &path() const { return m_path; }

private:
    struct Line {
        enum Kind { Other, Section, Entry } kind = Other;
        QString text;  // the whole line for Other; the name for Section/Entry
        QString value; // for Entry
    };
    int findSection(const QString &section) const;
    int findEntry(int sectionLine, const QString &key) const;
    int sectionEnd(int sectionLine) const;

    QString m_path;
    std::vector<Line> m_lines;
};

} // namespace platform
