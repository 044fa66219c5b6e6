// An A4 page at 300 dpi (2480 × 3508): year calendar style 0 with its title,
// generated and flattened as the calendar editor's preview does it (text
// anti-aliasing level 4).
#include "GuiBenchMain.h"
#include "calendar/CalendarPresets.h"
#include "calendar/uGeneratorCalendar.h"
#include "platform/view/LayeredCanvas.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

void fillInfo(calendar::TInfoOfGen &info, int style, bool vertical)
{
    calendar::EditorSettings s;
    calendar::setGenerationStyle(s, style);
    s.yearText = QStringLiteral("2027");
    s.verticalWeekdays = vertical;
    s.title = calendar::TitleMode::Custom;
    s.titleText = QStringLiteral("Календарь 2027");
    s.monthNameFont.color = 0xFF000080;
    calendar::fillGeneratorInfo(s, QSize(2480, 3508), info);
}

void BM_YearStyle0A4(benchmark::State &state)
{
    calendar::TInfoOfGen info;
    fillInfo(info, 0, state.range(0) != 0);
    platform::LayeredCanvas canvas;
    calendar::GeneratorCalendar generator(&canvas);
    for (auto _ : state) {
        canvas.ClearLayers();
        generator.Generate(info);
        canvas.FlattenLayers();
        benchmark::DoNotOptimize(canvas.Document().constBits());
    }
}
BENCHMARK(BM_YearStyle0A4)->Arg(0)->Arg(1)->ArgName("vertical")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runGuiBenchmarks(argc, argv);
}
