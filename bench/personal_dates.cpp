// Reading a personal dates ICS file of N events and marking a year of month
// pages from it: one-off events, yearly birthdays, weekly and monthly series
// with exceptions and moved instances. The time should grow linearly with N;
// the peak resident size of the process is reported as peak_MiB.
#include "calendar/PersonalDates.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

QByteArray icsOf(int events)
{
    QByteArray out = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//RU\r\n";
    out.reserve(qsizetype(events) * 120);
    for (int i = 0; i < events; ++i) {
        const QByteArray day = QByteArray::number(1 + i % 28).rightJustified(2, '0');
        const QByteArray month = QByteArray::number(1 + i / 28 % 12).rightJustified(2, '0');
        out += "BEGIN:VEVENT\r\nUID:e" + QByteArray::number(i) + "\r\n";
        switch (i % 20) {
        case 0:
            out += "DTSTART:2027" + month + day + "T190000\r\nRRULE:FREQ=WEEKLY;COUNT=30\r\nEXDATE:2027" + month + day
                   + "T190000\r\n";
            break;
        case 1:
            out += "DTSTART;VALUE=DATE:2026" + month + day + "\r\nRRULE:FREQ=MONTHLY;BYDAY=-1FR\r\n";
            break;
        case 2:
        case 3:
        case 4:
        case 5:
            out +=
                "DTSTART;VALUE=DATE:19" + QByteArray::number(50 + i % 50) + month + day + "\r\nRRULE:FREQ=YEARLY\r\n";
            break;
        default:
            out += "DTSTART;VALUE=DATE:2027" + month + day + "\r\n";
        }
        out += "SUMMARY:Событие " + QByteArray::number(i) + "\r\nEND:VEVENT\r\n";
    }
    return out + "END:VCALENDAR\r\n";
}

void BM_ReadAndMarkYear(benchmark::State &state)
{
    const QByteArray ics = icsOf(int(state.range(0)));
    for (auto _ : state) {
        const calendar::PersonalDatesFile f = calendar::ParsePersonalDates(ics, QStringLiteral("bench.ics"));
        qsizetype marked = 0;
        for (int m = 1; m <= 12; ++m) {
            const QDate first(2027, m, 1);
            for (const QStringList &day : f.dates->TextsIn(first, first.addMonths(1).addDays(-1)))
                marked += day.size();
        }
        benchmark::DoNotOptimize(marked);
        state.counters["marked"] = double(marked);
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["peak_MiB"] = double(u.ru_maxrss) / 1024.0;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadAndMarkYear)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
