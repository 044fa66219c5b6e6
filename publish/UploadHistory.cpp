#include "UploadHistory.h"

#include "PrivateFiles.h"

#include "platform/files/AppPaths.h"
#include "platform/files/IniFile.h"

#include <QFileInfo>

namespace publish {

namespace {

const QString kFileName = QStringLiteral("FileName");

// Selection and deletion search the same sections as recording, so that an
// entry in any recorded section can be found and freed.
std::vector<int> allSections()
{
    std::vector<int> s;
    s.reserve(UploadHistory::kLastSection + 2);
    for (int i = 0; i <= UploadHistory::kLastSection; ++i)
        s.push_back(i);
    s.push_back(UploadHistory::kOverflowSection);
    return s;
}

} // namespace

QString defaultHistoryPath()
{
    return platform::userHome() + QStringLiteral("Conf.ini");
}

UploadHistory::UploadHistory(QString path) : m_path(std::move(path)) {}

std::vector<HistoryEntry> UploadHistory::entries() const
{
    const platform::IniFile ini(m_path);
    std::vector<HistoryEntry> out;
    for (int s : allSections()) {
        const QString sec = QString::number(s);
        if (!ini.hasKey(sec, kFileName))
            continue;
        HistoryEntry e;
        e.section = s;
        e.fileName = ini.readString(sec, kFileName);
        if (!QFileInfo::exists(e.fileName))
            continue;
        e.caption = ini.readString(sec, QStringLiteral("Caption"));
        e.links.page = ini.readString(sec, QStringLiteral("Url"));
        e.links.full = ini.readString(sec, QStringLiteral("Max"));
        e.links.size240 = ini.readString(sec, QStringLiteral("Size240"));
        e.links.size150 = ini.readString(sec, QStringLiteral("Size150"));
        out.push_back(std::move(e));
    }
    return out;
}

int UploadHistory::freeSection() const
{
    const platform::IniFile ini(m_path);
    for (int s = 0; s <= kLastSection; ++s)
        if (!ini.hasKey(QString::number(s), kFileName))
            return s;
    return kOverflowSection;
}

int UploadHistory::record(const QString &fileName, const QString &caption, const UploadLinks &links, QString *error)
{
    platform::IniFile ini(m_path);
    // A section still naming this file is stale (its copy was removed and the
    // name came round again); left in place it would show the old caption and
    // link for the new upload.
    for (int s : allSections()) {
        const QString sec = QString::number(s);
        if (ini.hasKey(sec, kFileName) && ini.readString(sec, kFileName) == fileName)
            ini.deleteKey(sec, kFileName);
    }
    int section = kOverflowSection;
    for (int s = 0; s <= kLastSection; ++s)
        if (!ini.hasKey(QString::number(s), kFileName)) {
            section = s;
            break;
        }
    const QString sec = QString::number(section);
    // A reused section keeps its old keys; dropping them first writes the new
    // entry's keys in their usual order (FileName first).
    for (const QString &key : ini.keys(sec))
        ini.deleteKey(sec, key);
    ini.writeString(sec, kFileName, fileName);
    ini.writeString(sec, QStringLiteral("Caption"), caption);
    ini.writeString(sec, QStringLiteral("Url"), links.page.trimmed());
    ini.writeString(sec, QStringLiteral("Max"), links.full);
    ini.writeString(sec, QStringLiteral("Size240"), links.size240);
    ini.writeString(sec, QStringLiteral("Size150"), links.size150);
    QString err = makePrivate(m_path);
    if (err.isEmpty())
        err = ini.save(m_path);
    if (!err.isEmpty()) {
        if (error)
            *error = err;
        return -1;
    }
    return section;
}

QString UploadHistory::urlOf(const QString &fileName) const
{
    const platform::IniFile ini(m_path);
    for (int s : allSections()) {
        const QString sec = QString::number(s);
        if (ini.hasKey(sec, kFileName) && ini.readString(sec, kFileName) == fileName)
            return ini.readString(sec, QStringLiteral("Url"));
    }
    return {};
}

QString UploadHistory::remove(const QString &fileName)
{
    platform::IniFile ini(m_path);
    bool changed = false;
    for (int s : allSections()) {
        const QString sec = QString::number(s);
        if (ini.hasKey(sec, kFileName) && ini.readString(sec, kFileName) == fileName) {
            ini.deleteKey(sec, kFileName);
            changed = true;
        }
    }
    return changed ? ini.save(m_path) : QString();
}

} // namespace publish
