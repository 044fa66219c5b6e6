#pragma once
// Where a key pressed in the main window goes. A page may claim keys for the
// whole window (ModePage::windowKeys): such a key reaches the shown page wherever
// the focus is, on the view or on a control of the side panel, except in a text
// field, where the key edits the text. Every other key goes to the focused control.
#include <QList>

namespace shell {

// What holds the focus when the key is pressed.
enum class KeyFocus { TextField, OtherControl };

// True when the key goes to the shown page rather than to the focused control.
bool keyGoesToPage(int key, KeyFocus focus, const QList<int> &pageKeys);

} // namespace shell
