// A 12-month set on A4 at 300 dpi (2480 × 3508, month style 8 with the title,
// week numbers and a 12-megapixel photo), written as one PDF; the second case
// also writes the twelve pages as JPEG pictures. As many months are made at once
// as memory allows; peak memory is for /usr/bin/time -v.
#include "GuiBenchMain.h"
#include "calendar/CalendarPresets.h"
#include "calendar/CalendarSet.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <thread>

namespace {

QImage makePhoto(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar *line = img.scanLine(y);
        for (int x = 0; x < w; ++x) {
            line[3 * x] = uchar((x * 255) / w);
            line[3 * x + 1] = uchar((y * 255) / h);
            line[3 * x + 2] = uchar(((x ^ y) >> 3) & 0xFF);
        }
    }
    return img;
}

void fillInfo(calendar::TInfoOfGen &info)
{
    calendar::EditorSettings s;
    calendar::setGenerationStyle(s, 8);
    s.yearText = QStringLiteral("2027");
    s.title = calendar::TitleMode::YearOnly;
    s.titleFont.color = 0xFF1A2A4A;
    s.weekendFont.color = 0xFFD01818;
    s.monthNameFont.color = 0xFF1F3F8F;
    calendar::fillGeneratorInfo(s, QSize(2480, 3508), info);
    info.Presentation->WeekNumbers = true;
}

void BM_CalendarSetA4(benchmark::State &state)
{
    calendar::TInfoOfGen info;
    fillInfo(info);
    const QImage photo = makePhoto(4000, 3000);
    QTemporaryDir dir;
    calendar::CalendarSetOptions o;
    o.page = &info;
    o.photo = photo;
    o.pdfPath = dir.filePath(QStringLiteral("set.pdf"));
    if (state.range(0) != 0) {
        o.picturesDir = dir.path();
        o.picturesFormat = QStringLiteral("jpg");
    }
    for (auto _ : state) {
        const calendar::CalendarSetResult r = calendar::MakeCalendarSet(o);
        if (!r.ok())
            state.SkipWithError(r.error.toStdString().c_str());
    }
    state.counters["cores"] = double(std::thread::hardware_concurrency());
}
BENCHMARK(BM_CalendarSetA4)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("pictures")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return bench::runGuiBenchmarks(argc, argv);
}
