#include "shell/WindowKeys.h"

namespace shell {

bool keyGoesToPage(int key, KeyFocus focus, const QList<int> &pageKeys)
{
    return focus != KeyFocus::TextField && pageKeys.contains(key);
}

} // namespace shell
