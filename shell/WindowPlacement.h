#pragma once
// Where the main window opens: the saved place and size, kept on the screens that
// exist now. A size larger than the screen (a hand-edited or damaged Conf.ini) would
// give a window nobody can use and that never paints.
#include <QList>
#include <QRect>

namespace shell {

// `wanted`: the saved frame position and client size; `screens`: the available
// geometry of each screen, the primary one first. The result lies on the screen
// the window overlapped most (the primary one when none), no larger than it.
// Without screens the wanted rectangle comes back unchanged.
QRect placeWindow(const QRect &wanted, const QList<QRect> &screens);

// The designed size centred on the primary screen, shrunk to fit it.
QRect centredWindow(const QSize &size, const QList<QRect> &screens);

} // namespace shell
