#include "decoration/Clips.h"

#include "decoration/DecorationTexts.h"
#include "decoration/ShapeFiles.h"
#include "platform/view/LayeredCanvas.h"

#include <algorithm>

namespace decoration {

int clipOpacity(int clipTR)
{
    return 255 - std::clamp(clipTR, kClipTRMin, kClipTRMax);
}

int addDecoration(platform::LayeredCanvas &stack, const QImage &picture)
{
    if (picture.isNull())
        return -1;
    platform::BitmapLayer &photo = stack.background();
    photo.selectable = false;
    photo.locked = true;
    const int i = stack.addLayer();
    stack.setPicture(i, picture.hasAlphaChannel() ? picture.convertToFormat(QImage::Format_ARGB32)
                                                  : picture.convertToFormat(QImage::Format_RGB888));
    platform::BitmapLayer &layer = stack.layer(i);
    layer.setPosition(QPoint(0, 0));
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
        if (d.position)
            layer.setPosition(*d.position);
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
