#pragma once
// Toolbar and zoom-bar icons, drawn as simple line pictures by our own code
// (crisp at any screen density: each size is painted, never scaled).
#include <QIcon>

namespace shell {

enum class IconKind { Open, Save, Print, Send, Process, Text, Calendar, Zoom100, Fit };
// `onDark`: for a dark background (a dark skin), with light outlines.
QIcon drawnIcon(IconKind kind, bool onDark = false);

} // namespace shell
