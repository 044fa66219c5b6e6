#pragma once
// An 8-bit selection over a picture and the way every colour operation is
// limited to it.
//
// A Selection is a mask of the picture's size: 0 = not selected, 255 = fully
// selected, values between blend softly. An empty Selection (default, or after
// clear()) means "no selection": operations then act on the whole picture.
// It does not know about any picture, window or mouse; the caller keeps it
// beside the picture it belongs to.
//
// Limiting an operation: run it on the whole picture (or a copy), then blend
// the result with the original by the mask:
//     out = original + (result − original) × m / 255, rounded to nearest,
// on every 8-bit channel (RGB888, ARGB32 incl. alpha, Grayscale8). Only
// operations that keep size and format can be limited; see withinSelection().
// Memory: original + result + the mask (a third of an RGB888 picture).
#include <QImage>
#include <QRect>
#include <QSize>
#include <utility>

namespace platform::raster {

class Selection {
public:
    Selection() = default; // empty: nothing selected, i.e. the whole picture counts

    // A selection of `pictureSize` holding the pixels of `rect` (clipped to
    // the picture) at 255, the rest 0. Rectangles given as (left, top, right,
    // bottom) with right/bottom exclusive map to QRect(QPoint(l, t), QSize(r − l, b − t)).
    static Selection rectangle(QSize pictureSize, const QRect &rect);
    // Adopts a mask; converted to Grayscale8 when needed.
    static Selection fromMask(const QImage &mask);

    bool isEmpty() const { return m_mask.isNull(); }
    QSize size() const { return m_mask.size(); }
    const QImage &mask() const { return m_mask; } // Format_Grayscale8, null when empty
    int value(int x, int y) const;                // 0..255; 255 when empty (whole picture)

    // Every value v becomes 255 − v. An empty selection stays empty.
    void invert();
    // Softens the edges: the mask is smoothed (three box passes, approximately
    // Gaussian) so that a hard edge turns into a ramp about `radius` pixels wide,
    // centred on the old edge, monotone across it. radius < 1 changes nothing.
    void feather(double radius);
    // Removes the selection (becomes empty).
    void clear() { m_mask = QImage(); }

private:
    explicit Selection(QImage mask) : m_mask(std::move(mask)) {}
    QImage m_mask;
};

// Blends `result` toward `original` by the selection, in place (formula above).
// Nothing happens when the selection is empty. Returns false, leaving `result`
// as it is, when sizes or formats of the three do not match (a size-changing
// operation cannot be limited to a selection).
bool limitToSelection(QImage &result, const QImage &original, const Selection &selection);

// Runs `op` (QImage op(const QImage &)) on `picture` and keeps its effect only
// inside the selection. With an empty selection it is simply op(picture). When
// the operation changed the format (e.g. RGB32 in, RGB888 out) the original is
// converted to the result's format for the blend.
template <typename Op>
QImage withinSelection(const QImage &picture, const Selection &selection, Op &&op)
{
    QImage result = std::forward<Op>(op)(picture);
    if (selection.isEmpty())
        return result;
    if (result.format() == picture.format())
        limitToSelection(result, picture, selection);
    else
        limitToSelection(result, picture.convertToFormat(result.format()), selection);
    return result;
}

// In-place form for operations of the shape void op(QImage &): keeps the
// original only when a selection is set. It is shared, not copied: the
// operation's first write detaches `picture` (or it filters into a new
// picture), so the original is kept without an extra picture-sized copy.
template <typename Op>
void withinSelectionInPlace(QImage &picture, const Selection &selection, Op &&op)
{
    if (selection.isEmpty()) {
        std::forward<Op>(op)(picture);
        return;
    }
    const QImage original = picture;
    std::forward<Op>(op)(picture);
    limitToSelection(picture, original, selection);
}

} // namespace platform::raster
