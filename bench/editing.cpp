// Editing on a generated 24-megapixel photo (6000 × 4000): each Effects tab's
// preview, each Edit tab's preview and each menu command, once as the bare
// operation and once through the page contract (restore, preview or step,
// commit) over the page environment without a window. The pair shows what the
// page adds to the operation's own time; the goal is under 10 %.
#include "editing/Adjust.h"
#include "editing/Effects.h"
#include "editing/MenuCommands.h"
#include "page/PreviewHelper.h"
#include "tests/support/FakePageEnvironment.h"

#include "BenchPictures.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

using bench::photo24;

// The scratch picture's stand-in: light with dark strokes.
QImage scratches()
{
    QImage s(1024, 768, QImage::Format_RGB888);
    s.fill(Qt::white);
    for (int x = 0; x < s.width(); x += 37)
        for (int y = 0; y < s.height(); ++y)
            s.setPixel(x, y, qRgb(0, 0, 0));
    return s;
}

editing::EffectParams tabParams(int tab)
{
    editing::EffectParams p;
    p.tab = editing::EffectTab(tab);
    if (p.tab == editing::EffectTab::OldPhoto) { // everything on: the slowest form
        p.Carap = true;
        p.BorderFader = true;
        p.scratches = scratches();
    }
    p.Toner = true;
    return p;
}

const char *tabName(int tab)
{
    return editing::kEffectTabNames[size_t(tab)];
}

void BM_EffectTab(benchmark::State &state)
{
    const editing::EffectParams p = tabParams(int(state.range(0)));
    for (auto _ : state) {
        QImage out = editing::applyEffect(photo24(), p);
        benchmark::DoNotOptimize(out.constBits());
    }
    state.SetLabel(tabName(int(state.range(0))));
}

void BM_EffectTabPreview(benchmark::State &state)
{
    const editing::EffectParams p = tabParams(int(state.range(0)));
    testsupport::FakePageEnvironment env;
    env.open(photo24());
    page::PreviewHelper steps(env);
    for (auto _ : state) {
        steps.preview([&p](const QImage &source, const page::PageEnvironment::Progress &progress) {
            return editing::applyEffect(source, p, progress);
        });
        benchmark::DoNotOptimize(env.displayedPicture().constBits());
    }
    state.SetLabel(tabName(int(state.range(0))));
}

BENCHMARK(BM_EffectTab)->DenseRange(0, editing::kEffectTabCount - 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EffectTabPreview)
    ->DenseRange(0, editing::kEffectTabCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

editing::EditParams editParams(int tab)
{
    editing::EditParams p;
    p.tab = editing::EditTab(tab);
    p.EBrid = 30;
    p.ECont = 20;
    p.ESat = 40;
    p.EHue = 45;
    p.ELight = 10;
    p.ERed = 20;
    p.EGreen = -10;
    p.EBlue = 5;
    p.ALV = 20;
    return p;
}

void BM_EditTab(benchmark::State &state)
{
    const editing::EditParams p = editParams(int(state.range(0)));
    for (auto _ : state) {
        QImage out = editing::editPhoto(photo24(), p);
        benchmark::DoNotOptimize(out.constBits());
    }
}

void BM_EditTabPreview(benchmark::State &state)
{
    const editing::EditParams p = editParams(int(state.range(0)));
    testsupport::FakePageEnvironment env;
    env.open(photo24());
    page::PreviewHelper steps(env);
    for (auto _ : state) {
        steps.preview([&p](const QImage &source, const page::PageEnvironment::Progress &) {
            return editing::editPhoto(source, p);
        });
        benchmark::DoNotOptimize(env.displayedPicture().constBits());
    }
}

BENCHMARK(BM_EditTab)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EditTabPreview)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MenuCommand(benchmark::State &state)
{
    const editing::MenuEffectRow &row = editing::kMenuEffects[size_t(state.range(0))];
    for (auto _ : state) {
        QImage out = editing::menuEffect(photo24(), row.effect);
        benchmark::DoNotOptimize(out.constBits());
    }
    state.SetLabel(row.name);
}

// The command as the menu runs it: one step and a commit on the document.
void BM_MenuCommandStep(benchmark::State &state)
{
    const editing::MenuEffectRow &row = editing::kMenuEffects[size_t(state.range(0))];
    testsupport::FakePageEnvironment env;
    for (auto _ : state) {
        state.PauseTiming();
        env.open(photo24()); // the photo as it was, every time (the shadow grows it)
        state.ResumeTiming();
        editing::runMenuEffect(env, row.effect);
        benchmark::DoNotOptimize(env.committedPicture().constBits());
    }
    state.SetLabel(row.name);
}

BENCHMARK(BM_MenuCommand)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MenuCommandStep)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
