#include "calendar/PersonalDates.h"

#include "calendar/EventFileLines.h"
#include "calendar/IcsReader.h"
#include "platform/files/FileNames.h"
#include "platform/files/RegularFile.h"
#include "platform/files/TextList.h"
#include "platform/raster/Parallel.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <map>
#include <mutex>

namespace calendar {

namespace {
constexpr qsizetype kUtf8Probe = 1 << 20;
constexpr size_t kCachedYears = 8;
} // namespace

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

QStringList PersonalDates::TextsOn(const QDate &date) const
{
    return TextsIn(date, date).at(0);
}

struct PersonalDates::YearCache {
    std::mutex lock;
    std::map<int, std::shared_ptr<const YearHits>> years;
};

void PersonalDates::SetEvents(std::vector<IcsEvent> events)
{
    m_events = std::move(events);
    m_years = std::make_shared<YearCache>();
}

std::shared_ptr<const PersonalDates::YearHits> PersonalDates::hitsIn(int year) const
{
    {
        const std::lock_guard<std::mutex> guard(m_years->lock);
        const auto it = m_years->years.find(year);
        if (it != m_years->years.end())
            return it->second;
    }
    // Events in stretches over the cores, each stretch's hits in file order.
    const QDate from(year, 1, 1), to(year, 12, 31);
    std::mutex lock;
    std::vector<std::pair<int, YearHits>> stretches;
    platform::parallelRows(
        int(m_events.size()),
        [&](int first, int last) {
            YearHits hits;
            for (int i = first; i < last; ++i) {
                const IcsEvent &e = m_events[size_t(i)];
                if (!e.Recurs()) {
                    // Most events happen once: no iterator for them.
                    const QDate d = e.Start.LocalDate();
                    if (d >= from && d <= to)
                        hits.emplace_back(int(from.daysTo(d)), i);
                    continue;
                }
                e.ForEachIn(from, to, [&](const QDate &d) { hits.emplace_back(int(from.daysTo(d)), i); });
            }
            const std::lock_guard<std::mutex> guard(lock);
            stretches.emplace_back(first, std::move(hits));
        },
        1024);
    std::sort(stretches.begin(), stretches.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    auto all = std::make_shared<YearHits>();
    for (const auto &[first, hits] : stretches)
        all->insert(all->end(), hits.begin(), hits.end());
    const std::lock_guard<std::mutex> guard(m_years->lock);
    if (m_years->years.size() >= kCachedYears)
        m_years->years.clear();
    m_years->years.emplace(year, all);
    return all;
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
    if (m_events.empty())
        return out;
    for (int year = from.year(); year <= to.year(); ++year) {
        const qint64 offset = from.daysTo(QDate(year, 1, 1));
        for (const auto &[day, i] : *hitsIn(year)) {
            const qint64 at = offset + day;
            if (at >= 0 && at < qint64(out.size()))
                out[size_t(at)] << QString::fromUtf8(m_events[size_t(i)].Text);
        }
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
    const bool ics = b.trimmed().left(15).compare("BEGIN:VCALENDAR", Qt::CaseInsensitive) == 0
                     || QFileInfo(fileName).suffix().compare(QLatin1String("ics"), Qt::CaseInsensitive) == 0;
    if (!ics)
        return parseList(platform::decodeText(b), fileName);
    // A big calendar is read as it is; only one that is not UTF-8 is converted.
    QStringDecoder utf8(QStringDecoder::Utf8);
    for (qsizetype at = 0; at < b.size() && !utf8.hasError(); at += kUtf8Probe)
        (void)utf8.decode(QByteArrayView(b).sliced(at, std::min(kUtf8Probe, b.size() - at)));
    return parseIcs(utf8.hasError() ? platform::decodeText(b).toUtf8() : b, fileName);
}

PersonalDatesFile LoadPersonalDates(const QString &path)
{
    QString cause;
    const QByteArray bytes = platform::readRegularFile(path, platform::kLargestTextFile, cause);
    if (!cause.isEmpty()) {
        PersonalDatesFile out;
        out.error =
            QStringLiteral("Не удалось открыть файл событий «%1»: %2").arg(platform::shownFileName(path), cause);
        return out;
    }
    return ParsePersonalDates(bytes, path);
}

} // namespace calendar
