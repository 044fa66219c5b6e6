// The card preview on a 24-megapixel photo (6000 × 4000) in the photo view, offscreen:
// how long the preview takes to build and paint first, and the frame time of dragging
// the photo layer under the card (a mouse move and the repaint it causes). A move
// repaints only where the layer was and is; the full repaint is measured beside it.
#include "decoration/TemplatePreview.h"
#include "platform/raster/Composite.h"
#include "platform/view/LayeredCanvas.h"
#include "platform/widgets/LayeredImageView.h"

#include "BenchPictures.h"
#include <QApplication>

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int kW = bench::kPhotoW;
constexpr int kH = bench::kPhotoH;
using bench::photo24;

// A card of the shipped size, opaque but for an oval window.
const decoration::LoadedTemplate &card()
{
    static const decoration::LoadedTemplate t = [] {
        decoration::LoadedTemplate c;
        c.kind = decoration::TemplateKind::Card;
        QImage pic(2400, 1800, QImage::Format_ARGB32);
        pic.fill(qRgb(200, 90, 40));
        QImage mask(pic.size(), QImage::Format_RGB888);
        mask.fill(Qt::white);
        {
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(Qt::black);
            p.drawEllipse(QRect(300, 200, 1200, 1200));
        }
        platform::raster::ApplyMaskAlpha(pic, mask);
        c.picture = pic;
        return c;
    }();
    return t;
}

struct Preview {
    platform::LayeredImageView view;
    Preview()
    {
        view.resize(1280, 800);
        view.show();
        decoration::buildTemplateLayers(view.layers(), photo24(), card());
        view.setMouseMode(platform::LayeredImageView::MouseMode::MoveResizeLayers);
        view.setKeepProportions(true);
        view.refresh();
        view.fitToWindow();
        QApplication::processEvents();
    }
    QPoint photoCentre() const
    {
        return view.pictureToViewport(QPointF(view.layers().layer(decoration::kPhotoLayer).rect().center())).toPoint();
    }
    void send(QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
    {
        QWidget *v = view.viewport();
        QMouseEvent e(type, at, v->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(v, &e);
    }
};

void BM_CardPreviewFirstPaint(benchmark::State &state)
{
    platform::LayeredImageView view;
    view.resize(1280, 800);
    view.show();
    card();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        const QImage photo = photo24().copy(); // a new picture: no view cache to reuse
        state.ResumeTiming();
        decoration::buildTemplateLayers(view.layers(), photo, card());
        view.refresh();
        view.fitToWindow();
        view.viewport()->repaint();
    }
}
BENCHMARK(BM_CardPreviewFirstPaint)->Unit(benchmark::kMillisecond);

// "Применить": the preview flattened into the card's size.
void BM_CardApply(benchmark::State &state)
{
    platform::LayeredCanvas stack;
    decoration::buildTemplateLayers(stack, photo24(), card());
    for (auto _ : state) {
        QImage merged = decoration::flattenTemplate(stack);
        benchmark::DoNotOptimize(merged.constBits());
    }
}
BENCHMARK(BM_CardApply)->Unit(benchmark::kMillisecond);

// One mouse move of a drag and the repaint it asks for.
void BM_DragPhotoLayer(benchmark::State &state)
{
    Preview p;
    const QPoint start = p.photoCentre();
    p.send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        const QPoint at = start + QPoint(step % 40 - 20, (step * 3) % 30 - 15);
        ++step;
        p.send(QEvent::MouseMove, at, Qt::LeftButton);
        QApplication::processEvents(); // the pending partial repaint
    }
    p.send(QEvent::MouseButtonRelease, start, Qt::NoButton);
}
BENCHMARK(BM_DragPhotoLayer)->Unit(benchmark::kMillisecond);

// Resizing from the bottom-right grip with the proportions kept: quick scaling while it lasts.
void BM_ResizePhotoLayer(benchmark::State &state)
{
    Preview p;
    const QRect r = p.view.layers().layer(decoration::kPhotoLayer).rect();
    const QPoint grip = p.view.pictureToViewport(QPointF(r.right() + 1, r.bottom() + 1)).toPoint();
    p.send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        p.send(QEvent::MouseMove, grip + QPoint(-(step % 60), -(step % 60)), Qt::LeftButton);
        ++step;
        QApplication::processEvents();
    }
    p.send(QEvent::MouseButtonRelease, grip, Qt::NoButton);
}
BENCHMARK(BM_ResizePhotoLayer)->Unit(benchmark::kMillisecond);

// For comparison: the whole view painted again through the event loop, as a move
// that repainted everything would.
void BM_FullRepaintOfThePreview(benchmark::State &state)
{
    Preview p;
    for (auto _ : state) {
        p.view.viewport()->update();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FullRepaintOfThePreview)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
