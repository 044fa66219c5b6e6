#include "calendar/PersonalDates.h"

#include "calendar/EventFileLines.h"
#include "calendar/IcsReader.h"
#include "platform/files/TextList.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace calendar {

bool PersonalDate::OccursOn(const QDate &date) const
{
    if (!date.isValid() || date.month() != Month || date.day() != Day)
        return false;
    if (!Yearly)
        return date.year() == Year;
    if (Until.isValid() && date > Until)
        return false;
    if (FirstYear == 0)
        return true;
    const int y = date.year();
    if (y < FirstYear || (y - FirstYear) % Interval != 0)
        return false;
    if (Count > 0) {
        // COUNT counts the years in which the date exists (29 February).
        int n = 0;
        for (int k = FirstYear; k <= y; k += Interval)
            n += QDate::isValid(k, Month, Day) ? 1 : 0;
        return n <= Count;
    }
    return true;
}

void PersonalDates::Add(IcsEvent e)
{
    m_events.push_back(std::move(e));
}

QStringList PersonalDates::TextsOn(const QDate &date) const
{
    return TextsIn(date, date).at(0);
}

std::vector<QStringList> PersonalDates::TextsIn(const QDate &from, const QDate &to) const
{
    std::vector<QStringList> out(size_t(std::max<qint64>(1, from.daysTo(to) + 1)));
    for (size_t i = 0; i < out.size(); ++i) {
        const QDate day = from.addDays(qint64(i));
        for (const PersonalDate &d : m_dates)
            if (d.OccursOn(day))
                out[i] << d.Text;
    }
    for (const IcsEvent &e : m_events) {
        if (!e.Recurs()) {
            // Most events happen once: no iterator for them.
            const QDate d = e.Start.LocalDate();
            if (d >= from && d <= to)
                out[size_t(from.daysTo(d))] << e.Text;
            continue;
        }
        e.ForEachIn(from, to, [&](const QDate &d) { out[size_t(from.daysTo(d))] << e.Text; });
    }
    return out;
}

namespace {

PersonalDatesFile parseList(const QString &text, const QString &file)
{
    static const QRegularExpression rx(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})(?:\\.(\\d{4}))?(?:\\s+(.*))?$"));
    auto dates = std::make_shared<PersonalDates>();
    PersonalDatesFile out;
    for (const auto &[n, raw] : splitEventFileLines(text)) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QRegularExpressionMatch m = rx.match(line);
        if (!m.hasMatch()) {
            out.error = eventFileWhere(file, n) + QStringLiteral("ожидается «ДД.ММ[.ГГГГ] текст», а не «%1»").arg(line);
            return out;
        }
        PersonalDate d;
        d.Day = m.captured(1).toInt();
        d.Month = m.captured(2).toInt();
        d.Text = m.captured(4).trimmed();
        const bool hasYear = !m.captured(3).isEmpty();
        // Without a year the date must exist in some year (29.02 in leap years).
        const bool exists = hasYear
                                ? QDate::isValid(m.captured(3).toInt(), d.Month, d.Day) && m.captured(3).toInt() >= 1
                                : QDate::isValid(2000, d.Month, d.Day);
        if (!exists) {
            out.error = eventFileWhere(file, n)
                        + QStringLiteral("такой даты нет: «%1»").arg(line.section(QLatin1Char(' '), 0, 0));
            return out;
        }
        if (hasYear) {
            d.Year = m.captured(3).toInt();
        } else {
            d.Yearly = true;
        }
        dates->Add(d);
    }
    out.dates = dates;
    return out;
}

} // namespace

PersonalDatesFile ParsePersonalDates(const QByteArray &bytes, const QString &fileName)
{
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    const QString text = platform::decodeText(b);
    const bool ics = text.trimmed().startsWith(QLatin1String("BEGIN:VCALENDAR"), Qt::CaseInsensitive)
                     || QFileInfo(fileName).suffix().compare(QLatin1String("ics"), Qt::CaseInsensitive) == 0;
    return ics ? parseIcs(text, fileName) : parseList(text, fileName);
}

PersonalDatesFile LoadPersonalDates(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        PersonalDatesFile out;
        out.error = QStringLiteral("Не удалось открыть файл событий «%1»: %2").arg(path, f.errorString());
        return out;
    }
    return ParsePersonalDates(f.readAll(), path);
}

} // namespace calendar
