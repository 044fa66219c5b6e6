#pragma once
// Every command of the main window's menus and toolbar, one row each, in menu
// order. createActions() builds the actions from this table and
// updateActions() enables them; a window of another area is one row here.
// A row without a handler is a command whose window is not built yet: its
// action exists and stays disabled.
#include "shell/ui/Icons.h"

#include <QKeySequence>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace shell {

class TForm1;

enum class CommandPlace {
    File,
    Image,
    Flip,
    Decor,
    View,
    Panel,
    Skin,
    Help, // menus (Flip, Panel, Skin are sub-menus)
    Toolbar,
};

enum class CommandEnabling {
    Always,
    Photo,     // only while the displayed picture is wider than 2 pixels
    AfterOpen, // toolbar buttons: from the first opened photo on
    History,   // undo and redo: the document decides
};

struct CommandInfo {
    QString objectName; // the action's object name; empty for a separator
    QString caption;
    CommandPlace place = CommandPlace::File;
    CommandEnabling enabling = CommandEnabling::Always;
    std::function<void(TForm1 &)> handler;
    QKeySequence shortcut = {};
    std::optional<IconKind> icon = {};
    QString toolTip = {};
    QString group = {}; // checkable, exclusive within the group
};

// The rows, built once per window (handlers may keep their window alive).
std::vector<CommandInfo> commandTable();

} // namespace shell
