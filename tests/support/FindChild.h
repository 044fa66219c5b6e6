#pragma once
// A control of a window or page by its object name; a missing one fails the test.
#include <QObject>
#include <QString>
#include <gtest/gtest.h>

namespace testsupport {

template <typename T>
T *child(QObject &parent, const char *name)
{
    T *w = parent.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

} // namespace testsupport
