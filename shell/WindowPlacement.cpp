#include "shell/WindowPlacement.h"

#include <algorithm>

namespace shell {

namespace {

qint64 overlapArea(const QRect &a, const QRect &b)
{
    const QRect i = a.intersected(b);
    return i.isEmpty() ? 0 : qint64(i.width()) * i.height();
}

QSize fitSize(const QSize &size, const QRect &screen)
{
    return QSize(std::clamp(size.width(), 1, std::max(1, screen.width())),
                 std::clamp(size.height(), 1, std::max(1, screen.height())));
}

} // namespace

QRect centredWindow(const QSize &size, const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return QRect(QPoint(0, 0), size);
    const QRect screen = screens.front();
    QRect r(QPoint(0, 0), fitSize(size, screen));
    r.moveCenter(screen.center());
    return r;
}

QRect placeWindow(const QRect &wanted, const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return wanted;
    const QSize size(std::max(1, wanted.width()), std::max(1, wanted.height()));
    // QRect's own arithmetic overflows near INT_MAX; work in 64 bits until clamped.
    const qint64 right = qint64(wanted.x()) + size.width(), bottom = qint64(wanted.y()) + size.height();
    const QRect bounded(QPoint(wanted.x(), wanted.y()),
                        QPoint(int(std::min<qint64>(right, INT_MAX / 2)), int(std::min<qint64>(bottom, INT_MAX / 2))));
    const auto best = std::max_element(screens.begin(), screens.end(), [&](const QRect &a, const QRect &b) {
        return overlapArea(bounded, a) < overlapArea(bounded, b);
    });
    if (overlapArea(bounded, *best) == 0)
        return centredWindow(size, screens);
    const QRect screen = *best;
    QRect r(wanted.topLeft(), fitSize(size, screen));
    r.moveLeft(std::clamp(r.left(), screen.left(), screen.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), screen.top(), screen.bottom() - r.height() + 1));
    return r;
}

} // namespace shell
