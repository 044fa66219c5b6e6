#include "calendar/PersonalDates.h"

#include "platform/files/TextList.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>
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

QStringList PersonalDates::TextsOn(const QDate &date) const
{
    QStringList out;
    for (const PersonalDate &d : m_dates)
        if (d.OccursOn(date))
            out << d.Text;
    return out;
}

namespace {

QString where(const QString &file, int line)
{
    return QStringLiteral("Файл событий «%1», строка %2: ").arg(file).arg(line);
}

// Lines with their 1-based numbers; CR LF, LF and CR all end a line.
std::vector<std::pair<int, QString>> splitLines(const QString &text)
{
    std::vector<std::pair<int, QString>> lines;
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList parts = t.split(QLatin1Char('\n'));
    for (int i = 0; i < parts.size(); ++i)
        lines.emplace_back(i + 1, parts[i]);
    return lines;
}

PersonalDatesFile parseList(const QString &text, const QString &file)
{
    static const QRegularExpression rx(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})(?:\\.(\\d{4}))?(?:\\s+(.*))?$"));
    auto dates = std::make_shared<PersonalDates>();
    PersonalDatesFile out;
    for (const auto &[n, raw] : splitLines(text)) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QRegularExpressionMatch m = rx.match(line);
        if (!m.hasMatch()) {
            out.error = where(file, n) + QStringLiteral("ожидается «ДД.ММ[.ГГГГ] текст», а не «%1»").arg(line);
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
            out.error =
                where(file, n) + QStringLiteral("такой даты нет: «%1»").arg(line.section(QLatin1Char(' '), 0, 0));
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

QString unescapeText(const QString &v)
{
    QString out;
    out.reserve(v.size());
    for (int i = 0; i < v.size(); ++i) {
        if (v[i] == QLatin1Char('\\') && i + 1 < v.size()) {
            const QChar c = v[++i];
            out += (c == QLatin1Char('n') || c == QLatin1Char('N')) ? QLatin1Char(' ') : c;
        } else {
            out += v[i];
        }
    }
    return out.simplified();
}

struct Property {
    QString name;   // upper case
    QString params; // upper case, after the name's ';'
    QString value;
};

// NAME;PARAM=…;PARAM="…:…":VALUE — the first colon outside quotes ends the parameters.
bool splitProperty(const QString &line, Property &p)
{
    bool quoted = false;
    int colon = -1;
    for (int i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('"'))
            quoted = !quoted;
        else if (line[i] == QLatin1Char(':') && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon < 0)
        return false;
    const QString head = line.left(colon);
    const int semi = head.indexOf(QLatin1Char(';'));
    p.name = (semi < 0 ? head : head.left(semi)).trimmed().toUpper();
    p.params = semi < 0 ? QString() : head.mid(semi + 1).toUpper();
    p.value = line.mid(colon + 1).trimmed();
    return !p.name.isEmpty();
}

// DATE (20270315) or DATE-TIME (20270315T180000[Z]); UTC times give the local date.
QDate parseIcsDate(const QString &value)
{
    static const QRegularExpression rx(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})(?:T(\\d{2})(\\d{2})(\\d{2})(Z)?)?$"));
    const QRegularExpressionMatch m = rx.match(value);
    if (!m.hasMatch())
        return {};
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid() || d.year() < 1)
        return {};
    if (m.captured(4).isEmpty())
        return d;
    const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!t.isValid())
        return {};
    if (m.captured(7).isEmpty())
        return d; // floating or TZID time: the day as written
    return QDateTime(d, t, Qt::UTC).toLocalTime().date();
}

PersonalDatesFile parseIcs(const QString &text, const QString &file)
{
    PersonalDatesFile out;
    auto dates = std::make_shared<PersonalDates>();
    // Unfold: a line starting with a space or a tab continues the previous one.
    std::vector<std::pair<int, QString>> logical;
    for (const auto &[n, raw] : splitLines(text)) {
        if (!logical.empty() && (raw.startsWith(QLatin1Char(' ')) || raw.startsWith(QLatin1Char('\t'))))
            logical.back().second += raw.mid(1);
        else
            logical.emplace_back(n, raw);
    }
    bool inEvent = false;
    int nested = 0; // depth of components inside the event (VALARM…), whose properties are not the event's
    int eventLine = 0, startLine = 0;
    QString start, summary, rrule;
    int rruleLine = 0;
    bool sawCalendar = false;
    for (const auto &[n, line] : logical) {
        if (line.trimmed().isEmpty())
            continue;
        Property p;
        if (!splitProperty(line, p)) {
            out.error = where(file, n) + QStringLiteral("строка не похожа на строку ICS: «%1»").arg(line.left(60));
            return out;
        }
        if (!sawCalendar) {
            if (p.name != QLatin1String("BEGIN") || p.value.toUpper() != QLatin1String("VCALENDAR")) {
                out.error = where(file, n) + QStringLiteral("файл ICS должен начинаться с BEGIN:VCALENDAR");
                return out;
            }
            sawCalendar = true;
            continue;
        }
        const QString value = p.value.toUpper();
        if (p.name == QLatin1String("BEGIN") && value == QLatin1String("VEVENT")) {
            if (inEvent) {
                out.error =
                    where(file, n) + QStringLiteral("BEGIN:VEVENT внутри другого события (строка %1)").arg(eventLine);
                return out;
            }
            inEvent = true;
            nested = 0;
            eventLine = n;
            start.clear();
            summary.clear();
            rrule.clear();
            continue;
        }
        if (p.name == QLatin1String("END") && value == QLatin1String("VEVENT")) {
            if (!inEvent) {
                out.error = where(file, n) + QStringLiteral("END:VEVENT без BEGIN:VEVENT");
                return out;
            }
            inEvent = false;
            if (start.isEmpty()) {
                out.error = where(file, eventLine) + QStringLiteral("у события нет DTSTART");
                return out;
            }
            const QDate d = parseIcsDate(start);
            if (!d.isValid()) {
                out.error = where(file, startLine) + QStringLiteral("неверная дата DTSTART «%1»").arg(start);
                return out;
            }
            PersonalDate e;
            e.Month = d.month();
            e.Day = d.day();
            e.Text = summary;
            e.Year = d.year();
            if (!rrule.isEmpty()) {
                QString freq;
                int interval = 1, count = 0;
                QDate until;
                bool bad = false;
                for (const QString &part : rrule.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                    const QString key = part.section(QLatin1Char('='), 0, 0).trimmed().toUpper();
                    const QString val = part.section(QLatin1Char('='), 1).trimmed();
                    bool okNum = true;
                    if (key == QLatin1String("FREQ"))
                        freq = val.toUpper();
                    else if (key == QLatin1String("INTERVAL"))
                        interval = val.toInt(&okNum);
                    else if (key == QLatin1String("COUNT"))
                        count = val.toInt(&okNum);
                    else if (key == QLatin1String("UNTIL"))
                        okNum = (until = parseIcsDate(val)).isValid();
                    bad = bad || !okNum || interval < 1 || count < 0;
                }
                if (bad || freq.isEmpty()) {
                    out.error = where(file, rruleLine) + QStringLiteral("неверное правило повторения «%1»").arg(rrule);
                    return out;
                }
                if (freq == QLatin1String("YEARLY")) {
                    e.Yearly = true;
                    e.FirstYear = d.year();
                    e.Year = 0;
                    e.Interval = interval;
                    e.Count = count;
                    e.Until = until;
                } else {
                    out.warnings << where(file, rruleLine)
                                        + QStringLiteral(
                                              "повторение FREQ=%1 не поддерживается, событие показано один раз")
                                              .arg(freq);
                }
            }
            dates->Add(e);
            continue;
        }
        if (!inEvent)
            continue;
        if (p.name == QLatin1String("BEGIN")) {
            ++nested;
            continue;
        }
        if (p.name == QLatin1String("END")) {
            nested = std::max(0, nested - 1);
            continue;
        }
        if (nested > 0)
            continue;
        if (p.name == QLatin1String("DTSTART")) {
            start = p.value;
            startLine = n;
        } else if (p.name == QLatin1String("SUMMARY")) {
            summary = unescapeText(p.value);
        } else if (p.name == QLatin1String("RRULE")) {
            rrule = p.value;
            rruleLine = n;
        }
    }
    if (!sawCalendar) {
        out.error = QStringLiteral("Файл событий «%1» пуст").arg(file);
        return out;
    }
    if (inEvent) {
        out.error = where(file, eventLine) + QStringLiteral("событие не закрыто строкой END:VEVENT");
        return out;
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
