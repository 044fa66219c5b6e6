#pragma once
// The calendar editor's zoom box without its widget: the zoom follows the
// text while it is typed, as soon as the text names a zoom (the box then shows
// that zoom, the caret before its "%"); a text that names none stays while the
// user types, and the box shows the current zoom again once the user leaves it
// (focus elsewhere, or Enter). It neither owns the canvas nor knows the combo box.
#include <QString>

namespace platform {
class LayeredCanvas;
}

namespace calendar {

class EditorZoomBox {
public:
    explicit EditorZoomBox(platform::LayeredCanvas &canvas);

    QString text() const { return m_text; }
    int caret() const { return m_caret; }

    void type(const QString &text); // the box's text changed under the user's hands
    void leave();                   // focus left the box, or Enter was pressed in it
    void showZoom();                // the zoom changed elsewhere (fit, 100 %, wheel, preview)

private:
    platform::LayeredCanvas &m_canvas;
    QString m_text;
    int m_caret = 0;
};

} // namespace calendar
