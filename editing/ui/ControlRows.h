#pragma once
// Small builders shared by the editing pages and windows: check boxes, buttons,
// framed panels, tab pages, and the windows made once as children of the main
// window. The sliders are page::SliderRow's.
#include "page/PageEnvironment.h"

#include <QString>
#include <QWidget>
#include <functional>

class QBoxLayout;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
namespace page {
class RowTabs;
}

namespace editing {

QPushButton *addButton(QBoxLayout *layout, const char *objectName, const QString &caption);
QCheckBox *addCheck(QBoxLayout *layout, const char *objectName, const QString &caption, bool checked = false);
// A framed, centred text ("Идёт обработка...", the sizes under the JPEG views).
QLabel *addPanel(QBoxLayout *layout, const char *objectName, const QString &text = {});
// The row of a window's buttons, right-aligned.
QHBoxLayout *addButtonRow(QBoxLayout *layout);
// A new page of `tabs` with its column.
QVBoxLayout *addTabPage(page::RowTabs *tabs, const QString &caption);

// The window of type Window (constructed from the environment and a parent),
// made on first use as a child of the main window and reused, shown modally.
// Without a window (no dialog parent) nothing is shown. `prepare` runs before each showing.
template <typename Window>
void execWindow(page::PageEnvironment &env, const std::function<void(Window &)> &prepare = {})
{
    QWidget *parent = env.dialogParent();
    if (!parent)
        return;
    Window *w = parent->findChild<Window *>(QString(), Qt::FindDirectChildrenOnly);
    if (!w)
        w = new Window(env, parent);
    if (prepare)
        prepare(*w);
    w->exec();
}

} // namespace editing
