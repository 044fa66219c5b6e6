#pragma once
// The editor's controls carry the object names that settings and tests find
// them by; this gives a freshly made widget its name in the same expression.
#include <QObject>
#include <QString>

namespace calendar {

template <typename Widget>
Widget *named(Widget *w, const char *objectName)
{
    w->setObjectName(QString::fromLatin1(objectName));
    return w;
}

} // namespace calendar
