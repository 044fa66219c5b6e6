#pragma once
// Toolbar and zoom-bar icons, drawn as simple line pictures by our own code
// (crisp at any screen density: each size is painted, never scaled).
#include <QIcon>

namespace shell {

enum class IconKind { Open, Save, Print, Send, Process, Text, Calendar, Zoom100, Fit };
QIcon drawnIcon(IconKind kind);

} // namespace shell
