#include "calendar/EditorZoomBox.h"

#include "platform/view/LayeredCanvas.h"

namespace calendar {

EditorZoomBox::EditorZoomBox(platform::LayeredCanvas &canvas) : m_canvas(canvas)
{
    showZoom();
}

void EditorZoomBox::type(const QString &text)
{
    if (m_canvas.ZoomFromText(text)) {
        showZoom();
        return;
    }
    // Half-typed or wrong: left as it is until the user leaves the box.
    m_text = text;
    m_caret = int(text.size());
}

void EditorZoomBox::leave()
{
    showZoom();
}

void EditorZoomBox::showZoom()
{
    m_text = m_canvas.ScaleText();
    m_caret = m_canvas.ScaleCaret();
}

} // namespace calendar
