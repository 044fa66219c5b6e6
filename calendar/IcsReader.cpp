#include "calendar/IcsReader.h"

#include "calendar/EventFileLines.h"

#include <QHash>
#include <libical/ical.h>
#include <optional>

namespace calendar {

namespace {

// An event as read, before the versions of its UID are resolved.
struct ReadEvent {
    IcsEvent event;
    QString uid; // empty: stands alone
    int sequence = 0;
    bool cancelled = false;
    std::optional<IcsMoment> recurrenceId;
};

// The lines of one VEVENT block (BEGIN:VEVENT excluded, END:VEVENT included).
struct Block {
    int beginLine = 0;
    std::vector<std::pair<int, QString>> lines;
};

QString propertyName(const QString &line)
{
    int end = 0;
    while (end < line.size() && line[end] != QLatin1Char(';') && line[end] != QLatin1Char(':'))
        ++end;
    return line.left(end).trimmed().toUpper();
}

QString propertyValue(const QString &line)
{
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('"'))
            quoted = !quoted;
        else if (line[i] == QLatin1Char(':') && !quoted)
            return line.mid(i + 1).trimmed();
    }
    return {};
}

bool validMoment(const icaltimetype &t)
{
    return !icaltime_is_null_time(t) && t.year >= 1 && QDate::isValid(t.year, t.month, t.day)
           && (t.is_date || (t.hour < 24 && t.minute < 60 && t.second < 61));
}

IcsMoment moment(const icaltimetype &t)
{
    IcsMoment m;
    m.Date = QDate(t.year, t.month, t.day);
    m.Seconds = t.is_date ? -1 : t.hour * 3600 + t.minute * 60 + std::min(t.second, 59);
    m.Utc = icaltime_is_utc(t);
    return m;
}

// The numbers of a rule must be numbers; libical reads "COUNT=x" as no limit.
bool ruleNumbersValid(const QString &rule)
{
    for (const QString &part : rule.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString key = part.section(QLatin1Char('='), 0, 0).trimmed().toUpper();
        if (key != QLatin1String("COUNT") && key != QLatin1String("INTERVAL"))
            continue;
        bool ok = false;
        if (part.section(QLatin1Char('='), 1).trimmed().toInt(&ok) < 1 || !ok)
            return false;
    }
    return true;
}

class Reader {
public:
    explicit Reader(const QString &file) : m_file(file) {}

    void read(const Block &b)
    {
        // The event's own properties (not its alarms'), each with its line.
        std::vector<std::pair<QString, int>> own;
        QByteArray text = "BEGIN:VEVENT\r\n";
        int depth = 0;
        for (const auto &[n, line] : b.lines) {
            const QString name = propertyName(line);
            if (name == QLatin1String("BEGIN"))
                ++depth;
            else if (name == QLatin1String("END"))
                --depth;
            else if (depth == 0)
                own.emplace_back(name, n);
            text += line.toUtf8();
            text += "\r\n";
        }
        auto lineOf = [&](const char *name) {
            for (const auto &[p, n] : own)
                if (p == QLatin1String(name))
                    return n;
            return b.beginLine;
        };
        icalcomponent *c = icalparser_parse_string(text.constData());
        if (!c || icalcomponent_isa(c) != ICAL_VEVENT_COMPONENT) {
            skip(b.beginLine, QStringLiteral("событие не прочитано"));
        } else if (icalcomponent_count_errors(c) > 0) {
            skip(brokenLine(b), QStringLiteral("строка события не прочитана"));
        } else {
            take(c, b, lineOf);
        }
        if (c)
            icalcomponent_free(c);
    }

    void skip(int line, const QString &why)
    {
        m_warnings << eventFileWhere(m_file, line) + why + QStringLiteral(", ") + QString::fromUtf8(kIcsEventSkipped);
    }

    // The versions resolved, in file order.
    std::shared_ptr<PersonalDates> finish()
    {
        QHash<QString, size_t> master;   // UID → the winning version
        QHash<QString, size_t> override; // UID + RECURRENCE-ID → the winning version
        auto win = [&](QHash<QString, size_t> &table, const QString &key, size_t i) {
            const auto it = table.find(key);
            if (it == table.end() || m_read[*it].sequence <= m_read[i].sequence)
                table.insert(key, i);
        };
        auto overrideKey = [](const ReadEvent &r) {
            return r.uid + QLatin1Char('\n') + r.recurrenceId->Date.toString(Qt::ISODate) + QLatin1Char('T')
                   + QString::number(r.recurrenceId->Seconds);
        };
        for (size_t i = 0; i < m_read.size(); ++i) {
            if (m_read[i].uid.isEmpty())
                continue;
            if (m_read[i].recurrenceId)
                win(override, overrideKey(m_read[i]), i);
            else
                win(master, m_read[i].uid, i);
        }
        std::vector<bool> keep(m_read.size(), false);
        for (size_t i = 0; i < m_read.size(); ++i) {
            ReadEvent &r = m_read[i];
            if (r.uid.isEmpty())
                keep[i] = !r.cancelled;
            else if (!r.recurrenceId)
                keep[i] = master.value(r.uid) == i && !r.cancelled;
        }
        for (auto it = override.cbegin(); it != override.cend(); ++it) {
            const ReadEvent &r = m_read[*it];
            const auto m = master.constFind(r.uid);
            if (m != master.cend()) {
                if (m_read[*m].cancelled)
                    continue; // the whole series is off
                m_read[*m].event.Removed.push_back(*r.recurrenceId);
            }
            keep[*it] = !r.cancelled;
        }
        auto dates = std::make_shared<PersonalDates>();
        for (size_t i = 0; i < m_read.size(); ++i)
            if (keep[i])
                dates->Add(std::move(m_read[i].event));
        m_read.clear();
        return dates;
    }

    QStringList takeWarnings() { return std::move(m_warnings); }

private:
    // The first line of the block libical does not accept on its own.
    int brokenLine(const Block &b) const
    {
        for (const auto &[n, line] : b.lines) {
            const QString name = propertyName(line);
            if (name == QLatin1String("BEGIN") || name == QLatin1String("END"))
                continue;
            icalproperty *p = icalproperty_new_from_string(line.toUtf8().constData());
            const bool bad = !p || icalproperty_isa(p) == ICAL_XLICERROR_PROPERTY
                             || icalproperty_get_first_parameter(p, ICAL_XLICERRORTYPE_PARAMETER);
            if (p)
                icalproperty_free(p);
            if (bad)
                return n;
        }
        return b.beginLine;
    }

    template <typename LineOf>
    void take(icalcomponent *c, const Block &b, const LineOf &lineOf)
    {
        ReadEvent r;
        icalproperty *start = icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY);
        if (!start) {
            skip(b.beginLine, QStringLiteral("у события нет DTSTART"));
            return;
        }
        const icaltimetype t = icalproperty_get_dtstart(start);
        if (!validMoment(t)) {
            const int n = lineOf("DTSTART");
            skip(n, QStringLiteral("неверная дата DTSTART «%1»").arg(propertyValue(lineText(b, n))));
            return;
        }
        r.event.Start = moment(t);
        for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_RRULE_PROPERTY)) {
            struct icalrecurrencetype rule = icalproperty_get_rrule(p);
            const QString written = QString::fromUtf8(icalproperty_get_value_as_string(p));
            if (rule.freq == ICAL_NO_RECURRENCE || !ruleNumbersValid(written)) {
                skip(lineOf("RRULE"), QStringLiteral("неверное правило повторения «%1»").arg(written));
                return;
            }
            char *text = icalrecurrencetype_as_string_r(&rule);
            r.event.Rules << QByteArray(text);
            icalmemory_free_buffer(text);
        }
        for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY)) {
            const icaltimetype e = icalproperty_get_exdate(p);
            if (validMoment(e))
                r.event.Removed.push_back(moment(e));
        }
        for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype d = icalproperty_get_rdate(p);
            const icaltimetype e = icaltime_is_null_time(d.time) ? d.period.start : d.time;
            if (validMoment(e))
                r.event.Extra.push_back(moment(e));
        }
        if (icalproperty *p = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) {
            const icaltimetype id = icalproperty_get_recurrenceid(p);
            if (!validMoment(id)) {
                skip(lineOf("RECURRENCE-ID"), QStringLiteral("неверная дата RECURRENCE-ID"));
                return;
            }
            r.recurrenceId = moment(id);
        }
        if (const char *uid = icalcomponent_get_uid(c))
            r.uid = QString::fromUtf8(uid);
        if (icalcomponent_get_first_property(c, ICAL_SEQUENCE_PROPERTY))
            r.sequence = icalcomponent_get_sequence(c);
        r.cancelled = icalcomponent_get_status(c) == ICAL_STATUS_CANCELLED;
        if (const char *summary = icalcomponent_get_summary(c))
            r.event.Text = QString::fromUtf8(summary).simplified();
        m_read.push_back(std::move(r));
    }

    static QString lineText(const Block &b, int n)
    {
        for (const auto &[k, line] : b.lines)
            if (k == n)
                return line;
        return {};
    }

    QString m_file;
    std::vector<ReadEvent> m_read;
    QStringList m_warnings;
};

bool isLine(const QString &line, const char *text)
{
    return line.trimmed().compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
}

} // namespace

PersonalDatesFile parseIcs(const QString &text, const QString &file)
{
    PersonalDatesFile out;
    // Unfold: a line starting with a space or a tab continues the previous one.
    std::vector<std::pair<int, QString>> logical;
    for (auto &[n, raw] : splitEventFileLines(text)) {
        if (!logical.empty() && (raw.startsWith(QLatin1Char(' ')) || raw.startsWith(QLatin1Char('\t'))))
            logical.back().second += QStringView(raw).mid(1);
        else
            logical.emplace_back(n, std::move(raw));
    }
    Reader reader(file);
    bool sawCalendar = false;
    std::optional<Block> event;
    int depth = 0; // components open inside the event (VALARM…)
    for (auto &[n, line] : logical) {
        if (line.trimmed().isEmpty())
            continue;
        if (!sawCalendar) {
            if (!isLine(line, "BEGIN:VCALENDAR")) {
                out.error = eventFileWhere(file, n) + QStringLiteral("файл ICS должен начинаться с BEGIN:VCALENDAR");
                return out;
            }
            sawCalendar = true;
            continue;
        }
        if (isLine(line, "BEGIN:VEVENT")) {
            if (event)
                reader.skip(event->beginLine, QStringLiteral("событие не закрыто строкой END:VEVENT"));
            event = Block{n, {}};
            depth = 0;
            continue;
        }
        if (event) {
            const QString name = propertyName(line);
            const bool ends = name == QLatin1String("END") && depth == 0;
            depth += name == QLatin1String("BEGIN") ? 1 : name == QLatin1String("END") ? -1 : 0;
            event->lines.emplace_back(n, std::move(line));
            if (ends) {
                if (isLine(event->lines.back().second, "END:VEVENT"))
                    reader.read(*event);
                else
                    reader.skip(event->beginLine, QStringLiteral("событие не закрыто строкой END:VEVENT"));
                event.reset();
            }
            continue;
        }
        if (isLine(line, "END:VEVENT")) {
            reader.skip(n, QStringLiteral("END:VEVENT без BEGIN:VEVENT"));
            continue;
        }
        if (propertyValue(line).isNull() || propertyName(line).isEmpty()) {
            out.error =
                eventFileWhere(file, n) + QStringLiteral("строка не похожа на строку ICS: «%1»").arg(line.left(60));
            return out;
        }
    }
    if (!sawCalendar) {
        out.error = QStringLiteral("Файл событий «%1» пуст").arg(file);
        return out;
    }
    if (event)
        reader.skip(event->beginLine, QStringLiteral("событие не закрыто строкой END:VEVENT"));
    out.dates = reader.finish();
    out.warnings = reader.takeWarnings();
    return out;
}

} // namespace calendar
