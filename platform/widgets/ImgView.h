#pragma once
// ImgView: the widget that shows a LayeredCanvas. The document is centred
// while it is smaller than the view and scrolls when it is larger; the
// selection frame is drawn with its eight handles, and dragging it moves or
// resizes the selected layer through the canvas (and so through the owning
// window's resize hook). The wheel zooms within the canvas's wheel floor.
// All state lives in the canvas; this class only maps mouse and paint events.
#include "platform/view/LayeredCanvas.h"

#include <QAbstractScrollArea>
#include <QColor>

namespace platform {

class ImgView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ImgView(QWidget *parent = nullptr);

    LayeredCanvas &canvas() { return *m_canvas; }
    const LayeredCanvas &canvas() const { return *m_canvas; }

    void setBackgroundColor(const QColor &c);
    QColor backgroundColor() const { return m_background; }
    // The calendar editor selects none on a press that hits no layer; the text editor keeps the selection.
    void setSelectNoneOnEmptyPress(bool on) { m_selectNoneOnEmpty = on; }

    static constexpr int kHandleSize = 7; // view pixels

signals:
    void layerPressed(platform::BitmapLayer *layer);
    void emptyPressed();
    void dragFinished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void canvasChanged();
    void updateScrollBars();
    QRectF frameViewRect() const;
    static ShiftState shiftState(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons);

    LayeredCanvas *m_canvas;
    QColor m_background{128, 128, 128};
    bool m_selectNoneOnEmpty = false;
    QRectF m_lastFrameRect;
    bool m_syncingBars = false;
};

} // namespace platform
