#include "calendar/ui/EditorDialogs.h"

#include "calendar/ui/AllFontos.h"
#include "calendar/ui/BrowseKind.h"
#include "calendar/ui/ButEf.h"
#include "calendar/ui/FontSela.h"
#include "calendar/ui/Fram.h"
#include "calendar/ui/Maska.h"

namespace calendar {

template <typename Dialog>
Dialog &EditorDialogs::dialog()
{
    if (auto *d = m_editor.findChild<Dialog *>(QString(), Qt::FindDirectChildrenOnly))
        return *d;
    return *new Dialog(&m_editor);
}

TFrama &EditorDialogs::frame()
{
    return dialog<TFrama>();
}

TEButos &EditorDialogs::button()
{
    return dialog<TEButos>();
}

TFontBrowser &EditorDialogs::fontBrowser()
{
    return dialog<TFontBrowser>();
}

TGenFonta &EditorDialogs::generalFonts()
{
    return dialog<TGenFonta>();
}

TKindBrowser &EditorDialogs::kindBrowser()
{
    return dialog<TKindBrowser>();
}

TMaska &EditorDialogs::mask()
{
    return dialog<TMaska>();
}

void EditorDialogs::placeAtRightEdge(QWidget &d) const
{
    const QRect g = m_editor.geometry();
    d.move(g.right() - d.width() - 20, g.top() + 80);
}

void EditorDialogs::framePage(platform::LayeredCanvas &canvas, int &percent)
{
    TFrama &d = frame();
    d.setFraming(&canvas);
    d.setDal(percent);
    placeAtRightEdge(d);
    if (d.exec() == QDialog::Accepted)
        percent = d.Dal();
}

bool EditorDialogs::chooseFrameTile(QString &tile, int &percent)
{
    TFrama &d = frame();
    d.setChoosing();
    d.setDal(percent);
    d.selectTile(tile);
    placeAtRightEdge(d);
    if (d.exec() != QDialog::Accepted)
        return false;
    tile = d.PhotoFrame();
    percent = d.Dal();
    return true;
}

void EditorDialogs::buttonEffect(platform::LayeredCanvas &canvas)
{
    TEButos &d = button();
    d.setCanvas(&canvas);
    d.exec();
}

bool EditorDialogs::editRoleFont(RoleFont &font)
{
    return fontBrowser().editFont(font);
}

bool EditorDialogs::editFonts(EditorSettings &s)
{
    return generalFonts().editFonts(s);
}

int EditorDialogs::chooseStyle()
{
    TKindBrowser &d = kindBrowser();
    return d.exec() == QDialog::Accepted ? d.chosen() : -1;
}

void EditorDialogs::chooseMask(QString &file)
{
    TMaska &d = mask();
    d.setMaskFile(file);
    placeAtRightEdge(d);
    d.exec();
    file = d.MaskFile();
}

} // namespace calendar
