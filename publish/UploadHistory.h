#pragma once
// The upload history "Conf.ini" in KadrionHome: one section per upload, named
// 0..1000 (5000 once those are all taken). A section without "FileName" is free.
#include <QString>
#include <QStringList>
#include <vector>

namespace publish {

struct UploadLinks {
    QString page;    // "Url"
    QString full;    // "Max"
    QString size240; // "Size240"
    QString size150; // "Size150"
};

struct HistoryEntry {
    int section = -1;
    QString fileName;
    QString caption;
    UploadLinks links;
};

class UploadHistory {
public:
    static constexpr int kLastSection = 1000;
    static constexpr int kOverflowSection = 5000;

    explicit UploadHistory(QString path);

    // Entries of sections 0..1000 and 5000 whose file still exists, in section order.
    std::vector<HistoryEntry> entries() const;
    // The lowest free section 0..1000, or 5000 when all are taken.
    int freeSection() const;
    // Records an upload in the lowest free section; returns it, or -1 with `error` set.
    int record(const QString &fileName, const QString &caption, const UploadLinks &links, QString *error = nullptr);
    // The page link recorded for a file; empty when none.
    QString urlOf(const QString &fileName) const;
    // Frees every section recording this file (the JPEG itself stays). Empty string on success.
    QString remove(const QString &fileName);

    const QString &path() const { return m_path; }

private:
    QString m_path;
};

// The history of the current user (KadrionHome/Conf.ini).
QString defaultHistoryPath();

} // namespace publish
