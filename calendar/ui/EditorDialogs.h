#pragma once
// EditorDialogs: the calendar editor's own dialogs, each made once as a child
// of the editor on first use and reused — the page frame and the photo frame
// chooser (TFrama), the button effect (TEButos), the role-font chooser
// (TFontBrowser), the general font settings (TGenFonta), the style chooser
// (TKindBrowser) and the mask chooser (TMaska). Each call runs one dialog
// modally on the values it is given; it never reads the editor's controls.
#include <QString>

class QWidget;

namespace platform {
class LayeredCanvas;
}

namespace calendar {

struct EditorSettings;
struct RoleFont;
class TFrama;
class TEButos;
class TFontBrowser;
class TGenFonta;
class TKindBrowser;
class TMaska;

class EditorDialogs {
public:
    explicit EditorDialogs(QWidget &editor) : m_editor(editor) {}

    TFrama &frame();
    TEButos &button();
    TFontBrowser &fontBrowser();
    TGenFonta &generalFonts();
    TKindBrowser &kindBrowser();
    TMaska &mask();

    // "Рамка календаря" on the canvas; `percent` is the thickness it starts
    // from and, on OK, the one used.
    void framePage(platform::LayeredCanvas &canvas, int &percent);
    // "Выбрать рамку": true with the chosen tile and thickness on OK.
    bool chooseFrameTile(QString &tile, int &percent);
    void buttonEffect(platform::LayeredCanvas &canvas);
    // true and `font` changed on OK.
    bool editRoleFont(RoleFont &font);
    // "Настройка шрифтов": true and the four fonts of `s` changed on OK.
    bool editFonts(EditorSettings &s);
    // The design style picked (0..7), -1 when closed without one.
    int chooseStyle();
    // `file` becomes the mask picked; unchanged on cancel.
    void chooseMask(QString &file);

private:
    template <typename Dialog>
    Dialog &dialog();
    // At the editor's right edge, so that the page stays in sight.
    void placeAtRightEdge(QWidget &d) const;

    QWidget &m_editor;
};

} // namespace calendar
