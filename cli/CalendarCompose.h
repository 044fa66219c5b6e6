#pragma once
// The page-composition options of `kadrion-cli calendar`: background,
// underlay and photo, read into the calendar editor's composition parameters
// so that the command and the editor compose a page through one function.
#include "calendar/EditorComposition.h"

#include <QImage>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace cli {

class Args;
struct Option;

// The options the calendar command takes for the composition, in usage order.
std::vector<Option> compositionOptions();

struct CalendarComposition {
    calendar::CompositionParams params;
    QImage photo; // null without --photo
    calendar::LoadedBackground loaded;
    QImage pageFrameTile; // --page-frame: the frame dialog's tile around the finished page
};

// The composition values of the editor's settings (background, underlay, photo).
calendar::CompositionParams compositionOf(const calendar::EditorSettings &s);

// Reads the options over the values already in `out.params` (each option
// given replaces its value). Returns 0 when they are sound, else the exit
// code after printing the message (2 for a malformed value, 1 for a file that
// cannot be read — photo, background or frame tile — or a file background
// without a file).
int readComposition(const Args &a, CalendarComposition &out);

// Paints, inserts and flattens, printing the photo's notices (the page is
// still made); the "Photo" record of the layout is set on `layout` when a
// photo was inserted. With a page frame the flat page is then framed as the
// editor's frame dialog frames it (thickness the photo frame's percent of the
// page width; the page grows by twice that on each axis).
void composeFromOptions(platform::LayeredCanvas &canvas, const calendar::TRect &photoRect, const CalendarComposition &c,
                        QJsonObject &layout);

} // namespace cli
