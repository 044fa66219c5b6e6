#include "decoration/Clips.h"

#include "decoration/DecorationTexts.h"
#include "decoration/ShapeFiles.h"
#include "platform/view/LayeredCanvas.h"

#include <algorithm>

namespace decoration {

namespace {

constexpr int kStepDivisor = 20;
constexpr int kMinStep = 8;

} // namespace

int clipOpacity(int clipTR)
{
    return 255 - std::clamp(clipTR, kClipTRMin, kClipTRMax);
}

QPoint nextDecorationPosition(const platform::LayeredCanvas &stack, const QSize &size)
{
    if (stack.count() <= 1)
        return {0, 0};
    const QSize photo = stack.background().picture.size();
    const int step = std::max(kMinStep, std::min(photo.width(), photo.height()) / kStepDivisor);
    const QPoint last = stack.layer(stack.count() - 1).position();
    const QPoint next = last + QPoint(step, step);
    if (next.x() + size.width() <= photo.width() && next.y() + size.height() <= photo.height())
        return next;
    return last == QPoint(0, 0) ? QPoint(step, step) : QPoint(0, 0);
}

int addDecoration(platform::LayeredCanvas &stack, const QImage &picture)
{
    if (picture.isNull())
        return -1;
    const QPoint position = nextDecorationPosition(stack, picture.size());
    platform::BitmapLayer &photo = stack.background();
    photo.selectable = false;
    photo.locked = true;
    const int i = stack.addLayer();
    stack.setPicture(i, picture.hasAlphaChannel() ? picture.convertToFormat(QImage::Format_ARGB32)
                                                  : picture.convertToFormat(QImage::Format_RGB888));
    platform::BitmapLayer &layer = stack.layer(i);
    layer.setPosition(position);
    layer.boxShown = true;
    layer.locked = false;
    layer.selectable = true;
    stack.touch();
    return i;
}

bool setCurrentDecorationTransparency(platform::LayeredCanvas &stack, int clipTR)
{
    if (stack.current() <= 0 || stack.current() >= stack.count())
        return false;
    stack.currentLayer().opacity = clipOpacity(clipTR);
    stack.touch();
    return true;
}

QImage loadDecoration(const QString &path, QString *error)
{
    return readShapePicture(path, texts::kClipUnreadable, error);
}

ClipsResult flattenDecorations(const QImage &photo, const std::vector<PlacedDecoration> &decorations,
                               std::optional<int> clipTR)
{
    ClipsResult r;
    if (photo.isNull())
        return r;
    platform::LayeredCanvas stack;
    stack.setPicture(0, photo.format() == QImage::Format_RGB888 ? photo : photo.convertToFormat(QImage::Format_RGB888));
    for (const PlacedDecoration &d : decorations) {
        const int i = addDecoration(stack, d.picture);
        if (i < 0)
            continue;
        platform::BitmapLayer &layer = stack.layer(i);
        layer.setPosition(d.position.value_or(QPoint(0, 0)));
        if (d.size && !d.size->isEmpty())
            layer.setSize(*d.size);
        ++r.layers;
    }
    if (clipTR && r.layers > 0)
        setCurrentDecorationTransparency(stack, *clipTR);
    r.picture = stack.flatten();
    return r;
}

} // namespace decoration
