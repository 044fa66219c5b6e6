#pragma once
// Small builders shared by the editing pages and windows: a captioned slider
// made from a row of editing/Controls.h, check boxes, buttons, framed panels,
// tab pages, and the windows made once as children of the main window.
#include "editing/Controls.h"
#include "page/PageEnvironment.h"

#include <QList>
#include <QString>
#include <QWidget>

class QBoxLayout;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSlider;
class QVBoxLayout;

namespace editing {

class RowTabs;

// Adds "caption" and a horizontal slider with the row's range and start value,
// its object name the row's name, its value shown beside it. `left` and `right`
// (optional) are the captions at the slider's two ends.
QSlider *addSlider(QBoxLayout *layout, const ControlRange &range, const QString &caption,
                   const QString &left = {}, const QString &right = {});

// The end captions of these sliders (made by addSlider with `left` and `right`)
// take one width per side, so that the sliders line up under each other.
void alignSliderEnds(const QList<QSlider *> &sliders);

QPushButton *addButton(QBoxLayout *layout, const char *objectName, const QString &caption, bool bold = false);
QCheckBox *addCheck(QBoxLayout *layout, const char *objectName, const QString &caption, bool checked = false);
// A framed, centred text ("Идёт обработка...", the sizes under the JPEG views).
QLabel *addPanel(QBoxLayout *layout, const char *objectName, const QString &text = {});
// The row of a window's buttons, right-aligned.
QHBoxLayout *addButtonRow(QBoxLayout *layout);
// A new page of `tabs` with its column.
QVBoxLayout *addTabPage(RowTabs *tabs, const QString &caption);

// The window of type Window (constructed from the environment and a parent),
// made on first use as a child of the main window and reused, shown modally.
// Without a window (no dialog parent) nothing is shown.
template <typename Window>
void execWindow(page::PageEnvironment &env)
{
    QWidget *parent = env.dialogParent();
    if (!parent)
        return;
    Window *w = parent->findChild<Window *>(QString(), Qt::FindDirectChildrenOnly);
    if (!w)
        w = new Window(env, parent);
    w->exec();
}

} // namespace editing
