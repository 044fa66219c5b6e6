#pragma once
// The calendar editor gives its flattened page back to the main window: one
// undoable step, and the new page, of its own size, shown whole.
#include <QImage>

namespace page {
class PageEnvironment;
}

namespace calendar {

void handBackCalendar(page::PageEnvironment &env, const QImage &flattened);

} // namespace calendar
