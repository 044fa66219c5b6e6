#include "calendar/IcsReader.h"

#include "calendar/EventFileLines.h"
#include "platform/raster/Parallel.h"

#include <QByteArrayView>
#include <algorithm>
#include <libical/ical.h>
#include <mutex>
#include <optional>

namespace calendar {

namespace {

// Where one VEVENT lies in the file: the bytes after BEGIN:VEVENT up to and
// including END:VEVENT, and the number of the BEGIN:VEVENT line.
struct Span {
    qsizetype begin = 0, end = 0;
    int beginLine = 0;
};

// What resolves the versions of a UID; kept beside the events, dropped after.
struct Version {
    QByteArray uid; // empty: stands alone
    int sequence = 0;
    bool read = false; // false: broken and skipped
    bool cancelled = false;
    std::optional<IcsMoment> recurrenceId;
};

struct Warning {
    int line;
    QString text;
};

QByteArray propertyName(QByteArrayView line)
{
    qsizetype end = 0;
    while (end < line.size() && line[end] != ';' && line[end] != ':')
        ++end;
    return line.first(end).trimmed().toByteArray().toUpper();
}

// The first colon outside quotes ends the parameters; -1 when there is none.
qsizetype colonAt(QByteArrayView line)
{
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return -1;
}

QByteArray propertyValue(QByteArrayView line)
{
    const qsizetype colon = colonAt(line);
    return colon < 0 ? QByteArray() : line.sliced(colon + 1).trimmed().toByteArray();
}

bool isLine(QByteArrayView line, const char *text)
{
    return line.trimmed().compare(QByteArrayView(text), Qt::CaseInsensitive) == 0;
}

// Calls `fn(lineNumber, logicalLine, offsetAfterIt)` for each unfolded line of
// `bytes`, the first being line `firstLine`, until it returns false; CR LF, LF
// and CR end a line, and a line starting with a space or a tab continues the one before.
template <typename Fn>
void forEachLine(QByteArrayView bytes, int firstLine, Fn &&fn)
{
    QByteArray pending;
    int pendingLine = 0;
    qsizetype pendingBegin = -1, pendingEnd = 0;
    bool folded = false;
    int n = firstLine;
    qsizetype i = 0;
    const qsizetype size = bytes.size();
    auto flush = [&](qsizetype next) {
        if (pendingBegin < 0)
            return true;
        const QByteArrayView line =
            folded ? QByteArrayView(pending) : bytes.sliced(pendingBegin, pendingEnd - pendingBegin);
        return fn(pendingLine, line, next);
    };
    while (i <= size) {
        qsizetype e = i;
        while (e < size && bytes[e] != '\n' && bytes[e] != '\r')
            ++e;
        qsizetype next = e;
        if (next < size)
            next += (bytes[next] == '\r' && next + 1 < size && bytes[next + 1] == '\n') ? 2 : 1;
        if (e == size && i == size)
            break;
        const QByteArrayView physical = bytes.sliced(i, e - i);
        if (pendingBegin >= 0 && !physical.isEmpty() && (physical[0] == ' ' || physical[0] == '\t')) {
            if (!folded) {
                pending = bytes.sliced(pendingBegin, pendingEnd - pendingBegin).toByteArray();
                folded = true;
            }
            pending += physical.sliced(1);
        } else {
            if (!flush(i))
                return;
            pendingBegin = i;
            pendingEnd = e;
            pendingLine = n;
            folded = false;
        }
        ++n;
        i = next;
        if (e == size)
            break;
    }
    flush(size);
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
bool ruleNumbersValid(const QByteArray &rule)
{
    for (const QByteArray &part : rule.split(';')) {
        const qsizetype eq = part.indexOf('=');
        const QByteArray key = part.left(eq).trimmed().toUpper();
        if (key != "COUNT" && key != "INTERVAL")
            continue;
        bool ok = false;
        if (part.mid(eq + 1).trimmed().toInt(&ok) < 1 || !ok)
            return false;
    }
    return true;
}

// Reads the events of one stretch of spans; runs on several threads at once,
// each with its own.
class EventReader {
public:
    EventReader(QByteArrayView file, const QString &name, std::vector<IcsEvent> &events, std::vector<Version> &versions)
        : m_file(file), m_name(name), m_events(events), m_versions(versions)
    {
    }

    void read(size_t i, const Span &s)
    {
        const QByteArrayView block = m_file.sliced(s.begin, s.end - s.begin);
        QByteArray text;
        text.reserve(block.size() + 16);
        text += "BEGIN:VEVENT\r\n";
        text += block;
        icalcomponent *c = icalparser_parse_string(text.constData());
        if (!c || icalcomponent_isa(c) != ICAL_VEVENT_COMPONENT)
            skip(s.beginLine, QStringLiteral("событие не прочитано"));
        else if (icalcomponent_count_errors(c) > 0)
            skip(brokenLine(block, s.beginLine), QStringLiteral("строка события не прочитана"));
        else
            take(c, i, block, s.beginLine);
        if (c)
            icalcomponent_free(c);
    }

    std::vector<Warning> &warnings() { return m_warnings; }

private:
    void skip(int line, const QString &why)
    {
        m_warnings.push_back(
            {line, eventFileWhere(m_name, line) + why + QStringLiteral(", ") + QString::fromUtf8(kIcsEventSkipped)});
    }

    // The line of the event's own property `name` (not its alarms'), else the event's.
    static std::pair<int, QByteArray> lineOf(QByteArrayView block, int beginLine, const char *name)
    {
        std::pair<int, QByteArray> found{beginLine, {}};
        int depth = 0;
        forEachLine(block, beginLine + 1, [&](int n, QByteArrayView line, qsizetype) {
            const QByteArray p = propertyName(line);
            if (p == "BEGIN")
                ++depth;
            else if (p == "END")
                --depth;
            else if (depth == 0 && p == name) {
                found = {n, line.toByteArray()};
                return false;
            }
            return true;
        });
        return found;
    }

    // The first line of the block libical does not accept on its own.
    static int brokenLine(QByteArrayView block, int beginLine)
    {
        int bad = beginLine;
        forEachLine(block, beginLine + 1, [&](int n, QByteArrayView line, qsizetype) {
            const QByteArray name = propertyName(line);
            if (name == "BEGIN" || name == "END")
                return true;
            icalproperty *p = icalproperty_new_from_string(line.toByteArray().constData());
            const bool broken = !p || icalproperty_isa(p) == ICAL_XLICERROR_PROPERTY
                                || icalproperty_get_first_parameter(p, ICAL_XLICERRORTYPE_PARAMETER);
            if (p)
                icalproperty_free(p);
            if (broken)
                bad = n;
            return !broken;
        });
        return bad;
    }

    void take(icalcomponent *c, size_t i, QByteArrayView block, int beginLine)
    {
        IcsEvent e;
        Version v;
        icalproperty *start = icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY);
        if (!start) {
            skip(beginLine, QStringLiteral("у события нет DTSTART"));
            return;
        }
        const icaltimetype t = icalproperty_get_dtstart(start);
        if (!validMoment(t)) {
            const auto [n, line] = lineOf(block, beginLine, "DTSTART");
            skip(n, QStringLiteral("неверная дата DTSTART «%1»").arg(QString::fromUtf8(propertyValue(line))));
            return;
        }
        e.Start = moment(t);
        for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_RRULE_PROPERTY)) {
            struct icalrecurrencetype rule = icalproperty_get_rrule(p);
            const QByteArray written(icalproperty_get_value_as_string(p));
            if (rule.freq == ICAL_NO_RECURRENCE || !ruleNumbersValid(written)) {
                skip(lineOf(block, beginLine, "RRULE").first,
                     QStringLiteral("неверное правило повторения «%1»").arg(QString::fromUtf8(written)));
                return;
            }
            char *text = icalrecurrencetype_as_string_r(&rule);
            // Files repeat the same few rules: share one copy.
            if (m_lastRule != text)
                m_lastRule = QByteArray(text);
            e.Rules << m_lastRule;
            icalmemory_free_buffer(text);
        }
        for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY)) {
            const icaltimetype x = icalproperty_get_exdate(p);
            if (validMoment(x))
                e.Removed.push_back(moment(x));
        }
        for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype d = icalproperty_get_rdate(p);
            const icaltimetype x = icaltime_is_null_time(d.time) ? d.period.start : d.time;
            if (validMoment(x))
                e.Extra.push_back(moment(x));
        }
        if (icalproperty *p = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) {
            const icaltimetype id = icalproperty_get_recurrenceid(p);
            if (!validMoment(id)) {
                skip(lineOf(block, beginLine, "RECURRENCE-ID").first, QStringLiteral("неверная дата RECURRENCE-ID"));
                return;
            }
            v.recurrenceId = moment(id);
        }
        if (const char *uid = icalcomponent_get_uid(c))
            v.uid = QByteArray(uid);
        if (icalcomponent_get_first_property(c, ICAL_SEQUENCE_PROPERTY))
            v.sequence = icalcomponent_get_sequence(c);
        v.cancelled = icalcomponent_get_status(c) == ICAL_STATUS_CANCELLED;
        v.read = true;
        if (const char *summary = icalcomponent_get_summary(c))
            e.Text = QByteArray(summary).simplified();
        m_events[i] = std::move(e);
        m_versions[i] = std::move(v);
    }

    QByteArrayView m_file;
    const QString &m_name;
    std::vector<IcsEvent> &m_events;
    std::vector<Version> &m_versions;
    std::vector<Warning> m_warnings;
    QByteArray m_lastRule;
};

// Which events count once the versions of each UID are resolved: the highest
// SEQUENCE of a UID (and of each RECURRENCE-ID) wins, cancelled ones drop out,
// and an override removes the instance it replaces from its series.
std::vector<bool> resolveVersions(std::vector<IcsEvent> &events, const std::vector<Version> &versions)
{
    const size_t n = versions.size();
    auto keyOf = [&](size_t i) {
        const Version &v = versions[i];
        size_t h = qHash(v.uid);
        if (v.recurrenceId)
            h = qHashMulti(h, v.recurrenceId->Date.toJulianDay(), v.recurrenceId->Seconds);
        return h;
    };
    auto same = [&](size_t a, size_t b) {
        const Version &x = versions[a], &y = versions[b];
        return x.uid == y.uid && x.recurrenceId.has_value() == y.recurrenceId.has_value()
               && (!x.recurrenceId
                   || (x.recurrenceId->Date == y.recurrenceId->Date
                       && x.recurrenceId->Seconds == y.recurrenceId->Seconds));
    };
    std::vector<std::pair<size_t, size_t>> order; // (key, index) of the events with a UID
    order.reserve(n);
    for (size_t i = 0; i < n; ++i)
        if (versions[i].read && !versions[i].uid.isEmpty())
            order.emplace_back(keyOf(i), i);
    std::sort(order.begin(), order.end());
    std::vector<bool> keep(n, false);
    for (size_t i = 0; i < n; ++i)
        keep[i] = versions[i].read && versions[i].uid.isEmpty() && !versions[i].cancelled;
    std::vector<size_t> masterOf; // winning master per UID hash, looked up below
    std::vector<std::pair<size_t, size_t>> masters;
    std::vector<size_t> overrides;
    for (size_t a = 0; a < order.size();) {
        size_t b = a;
        while (b < order.size() && order[b].first == order[a].first)
            ++b;
        // Equal hashes: split by the real key, then pick the highest SEQUENCE (the later on a tie).
        std::vector<bool> done(b - a, false);
        for (size_t k = a; k < b; ++k) {
            if (done[k - a])
                continue;
            size_t best = order[k].second;
            for (size_t j = k; j < b; ++j)
                if (!done[j - a] && same(order[k].second, order[j].second)) {
                    done[j - a] = true;
                    const size_t c = order[j].second;
                    if (versions[c].sequence > versions[best].sequence
                        || (versions[c].sequence == versions[best].sequence && c > best))
                        best = c;
                }
            if (versions[best].recurrenceId)
                overrides.push_back(best);
            else
                masters.emplace_back(qHash(versions[best].uid), best);
        }
        a = b;
    }
    std::sort(masters.begin(), masters.end());
    auto findMaster = [&](const QByteArray &uid) -> std::optional<size_t> {
        const size_t h = qHash(uid);
        for (auto it = std::lower_bound(masters.begin(), masters.end(), std::make_pair(h, size_t(0)));
             it != masters.end() && it->first == h; ++it)
            if (versions[it->second].uid == uid)
                return it->second;
        return std::nullopt;
    };
    for (const auto &[h, m] : masters)
        keep[m] = !versions[m].cancelled;
    for (const size_t o : overrides) {
        if (const std::optional<size_t> m = findMaster(versions[o].uid)) {
            if (versions[*m].cancelled)
                continue; // the whole series is off
            events[*m].Removed.push_back(*versions[o].recurrenceId);
        }
        keep[o] = !versions[o].cancelled;
    }
    return keep;
}

} // namespace

PersonalDatesFile parseIcs(const QByteArray &utf8, const QString &file)
{
    PersonalDatesFile out;
    std::vector<Warning> warnings;
    auto skip = [&](int line, const QString &why) {
        warnings.push_back(
            {line, eventFileWhere(file, line) + why + QStringLiteral(", ") + QString::fromUtf8(kIcsEventSkipped)});
    };
    // First the structure, serially: where each event lies.
    std::vector<Span> spans;
    bool sawCalendar = false;
    std::optional<Span> event;
    int depth = 0; // components open inside the event (VALARM…)
    forEachLine(utf8, 1, [&](int n, QByteArrayView line, qsizetype next) {
        if (line.trimmed().isEmpty())
            return true;
        if (!sawCalendar) {
            if (!isLine(line, "BEGIN:VCALENDAR")) {
                out.error = eventFileWhere(file, n) + QStringLiteral("файл ICS должен начинаться с BEGIN:VCALENDAR");
                return false;
            }
            sawCalendar = true;
            return true;
        }
        if (isLine(line, "BEGIN:VEVENT")) {
            if (event)
                skip(event->beginLine, QStringLiteral("событие не закрыто строкой END:VEVENT"));
            event = Span{next, next, n};
            depth = 0;
            return true;
        }
        if (event) {
            const QByteArray name = propertyName(line);
            const bool ends = name == "END" && depth == 0;
            depth += name == "BEGIN" ? 1 : name == "END" ? -1 : 0;
            if (ends) {
                if (isLine(line, "END:VEVENT")) {
                    event->end = next;
                    spans.push_back(*event);
                } else {
                    skip(event->beginLine, QStringLiteral("событие не закрыто строкой END:VEVENT"));
                }
                event.reset();
            }
            return true;
        }
        if (isLine(line, "END:VEVENT")) {
            skip(n, QStringLiteral("END:VEVENT без BEGIN:VEVENT"));
            return true;
        }
        if (propertyName(line).isEmpty() || colonAt(line) < 0) {
            out.error = eventFileWhere(file, n)
                        + QStringLiteral("строка не похожа на строку ICS: «%1»").arg(QString::fromUtf8(line).left(60));
            return false;
        }
        return true;
    });
    if (!out.error.isEmpty())
        return out;
    if (!sawCalendar) {
        out.error = QStringLiteral("Файл событий «%1» пуст").arg(file);
        return out;
    }
    if (event)
        skip(event->beginLine, QStringLiteral("событие не закрыто строкой END:VEVENT"));

    // Then the events themselves, spread over the cores; each keeps its slot, so file order stays.
    std::vector<IcsEvent> events(spans.size());
    std::vector<Version> versions(spans.size());
    std::mutex lock;
    platform::parallelRows(
        int(spans.size()),
        [&](int first, int last) {
            EventReader reader(utf8, file, events, versions);
            for (int i = first; i < last; ++i)
                reader.read(size_t(i), spans[size_t(i)]);
            const std::lock_guard<std::mutex> guard(lock);
            for (Warning &w : reader.warnings())
                warnings.push_back(std::move(w));
        },
        256);
    spans = {};
    const std::vector<bool> keep = resolveVersions(events, versions);
    versions = {};
    size_t kept = 0;
    for (size_t i = 0; i < events.size(); ++i)
        if (keep[i] && kept++ != i)
            events[kept - 1] = std::move(events[i]);
    events.resize(kept);
    auto dates = std::make_shared<PersonalDates>();
    dates->SetEvents(std::move(events));
    std::stable_sort(warnings.begin(), warnings.end(),
                     [](const Warning &a, const Warning &b) { return a.line < b.line; });
    for (Warning &w : warnings)
        out.warnings << std::move(w.text);
    out.dates = dates;
    return out;
}

} // namespace calendar
