#include "calendar/OfficialDays.h"

#include "platform/files/FileNames.h"
#include "platform/files/RegularFile.h"
#include "platform/files/TextList.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace calendar {

void OfficialDays::Set(const QDate &date, bool dayOff)
{
    m_days.insert(date, dayOff);
    m_years.insert(date.year());
}

std::optional<bool> OfficialDays::IsDayOff(const QDate &date) const
{
    if (!date.isValid() || !CoversYear(date.year()))
        return std::nullopt;
    const auto it = m_days.constFind(date);
    if (it != m_days.constEnd())
        return *it;
    return date.dayOfWeek() >= 6;
}

OfficialDaysFile ParseOfficialDays(const QByteArray &bytes, const QString &fileName)
{
    static const QRegularExpression rx(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})\\s+(\\S+)(?:\\s.*)?$"));
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    QString text = platform::decodeText(b);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    auto days = std::make_shared<OfficialDays>();
    OfficialDaysFile out;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QString at =
            QStringLiteral("Файл производственного календаря «%1», строка %2: ").arg(fileName).arg(i + 1);
        const QRegularExpressionMatch m = rx.match(line);
        if (!m.hasMatch()) {
            out.error =
                at + QStringLiteral("ожидается «ГГГГ-ММ-ДД выходной» или «ГГГГ-ММ-ДД рабочий», а не «%1»").arg(line);
            return out;
        }
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!d.isValid() || d.year() < 1) {
            out.error = at + QStringLiteral("такой даты нет: «%1»").arg(line.section(QLatin1Char(' '), 0, 0));
            return out;
        }
        const QString kind = m.captured(4).toLower();
        if (kind == QStringLiteral("выходной") || kind == QLatin1String("off")) {
            days->Set(d, true);
        } else if (kind == QStringLiteral("рабочий") || kind == QLatin1String("work")) {
            days->Set(d, false);
        } else {
            out.error =
                at + QStringLiteral("вид дня «%1» не понятен: нужен «выходной» или «рабочий»").arg(m.captured(4));
            return out;
        }
    }
    out.days = days;
    return out;
}

OfficialDaysFile LoadOfficialDays(const QString &path)
{
    QString cause;
    const QByteArray bytes = platform::readRegularFile(path, platform::kLargestTextFile, cause);
    if (!cause.isEmpty()) {
        OfficialDaysFile out;
        out.error = QStringLiteral("Не удалось открыть файл производственного календаря «%1»: %2")
                        .arg(platform::shownFileName(path), cause);
        return out;
    }
    return ParseOfficialDays(bytes, path);
}

OfficialDaysFile LoadOfficialDaysIfPresent(const QString &path)
{
    if (!QFileInfo::exists(path))
        return {};
    return LoadOfficialDays(path);
}

QString transfersNotice(HolidayRule rule, const OfficialDays *official, int year)
{
    if (rule != HolidayRule::Law || (official && official->CoversYear(year)))
        return {};
    return kNoTransfersText.arg(year);
}

} // namespace calendar
