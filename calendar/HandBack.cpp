#include "calendar/HandBack.h"

#include "calendar/CalendarTexts.h"
#include "page/PageEnvironment.h"

namespace calendar {

void handBackCalendar(page::PageEnvironment &env, const QImage &flattened)
{
    env.takeWorkspaceResult(flattened, texts::kUndoCalendar);
    env.fitToWindow();
}

} // namespace calendar
