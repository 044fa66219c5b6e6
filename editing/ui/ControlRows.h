#pragma once
// Small builders shared by the editing pages: a captioned slider made from a
// row of editing/Controls.h, and the buttons under a page's tabs.
#include "editing/Controls.h"

#include <QString>

class QBoxLayout;
class QPushButton;
class QSlider;
class QWidget;

namespace editing {

// Adds "caption" and a horizontal slider with the row's range and start value,
// its object name the row's name, its value shown beside it. `left` and `right`
// (optional) are the captions at the slider's two ends.
QSlider *addSlider(QBoxLayout *layout, const ControlRange &range, const QString &caption,
                   const QString &left = {}, const QString &right = {});

QPushButton *addButton(QBoxLayout *layout, const char *objectName, const QString &caption, bool bold = false);

} // namespace editing
