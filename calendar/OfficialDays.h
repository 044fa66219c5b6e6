#pragma once
// OfficialDays: the published production calendar — for each year it lists,
// the official days off on weekdays (holidays and days moved onto weekdays) and
// the working days on weekends (the Saturdays worked in exchange). A page that
// uses it takes its days off from it for the years it covers and keeps its
// holiday rule (HolidayManager) for the others; without it the rule alone.
//
// The file is plain text, one date a line: "YYYY-MM-DD выходной" or
// "YYYY-MM-DD рабочий" (also "off" and "work"), anything after that is a
// comment; blank lines and lines starting with '#' are skipped. UTF-8, or
// Windows-1251 when not valid UTF-8. The program ships "OfficialDays.txt"
// beside the executable; the user may edit it or give another file.
#include "calendar/uHolidayManager.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

namespace calendar {

inline const QString kOfficialDaysFileName = QStringLiteral("OfficialDays.txt");

class OfficialDays {
public:
    void Set(const QDate &date, bool dayOff);
    bool CoversYear(int year) const { return m_years.contains(year); }
    // For a year the file covers: listed days as listed, other days off on
    // Saturday and Sunday only. Nothing for a year it does not cover.
    std::optional<bool> IsDayOff(const QDate &date) const;
    int Count() const { return int(m_days.size()); }

private:
    QHash<QDate, bool> m_days; // date -> day off
    QSet<int> m_years;
};

struct OfficialDaysFile {
    std::shared_ptr<const OfficialDays> days; // set on success
    QString error;                            // Russian, names the file and the line
    bool ok() const { return error.isEmpty() && days; }
};

OfficialDaysFile LoadOfficialDays(const QString &path);
// The file at `path` when it exists; nothing (and no error) when it does not.
OfficialDaysFile LoadOfficialDaysIfPresent(const QString &path);

// A page made by the law for a year the official days do not list (%1: the year).
inline const QString kNoTransfersText =
    QStringLiteral("Переносы выходных на %1 год не заданы: показаны праздники по Трудовому кодексу");
// kNoTransfersText for `year` when `rule` is the law and `official` (may be null) does not cover it; else empty.
QString transfersNotice(HolidayRule rule, const OfficialDays *official, int year);
OfficialDaysFile ParseOfficialDays(const QByteArray &bytes, const QString &fileName);

} // namespace calendar
