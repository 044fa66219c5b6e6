#include "calendar/ui/EditorDialogs.h"

#include "calendar/CalendarPresets.h"
#include "calendar/ui/AllFontos.h"
#include "calendar/ui/BrowseKind.h"
#include "calendar/ui/ButEf.h"
#include "calendar/ui/FontSela.h"
#include "calendar/ui/Fram.h"
#include "calendar/ui/MainUnit.h"
#include "platform/files/AppPaths.h"
#include "platform/view/LayeredCanvas.h"

namespace calendar {

namespace {

template <typename Dialog>
Dialog &dialogOf(TMainForm &editor)
{
    if (auto *d = editor.findChild<Dialog *>(QString(), Qt::FindDirectChildrenOnly))
        return *d;
    return *new Dialog(&editor);
}

RoleFont &roleFont(EditorSettings &s, RoleFontKind kind)
{
    switch (kind) {
    case RoleFontKind::WorkDay: return s.workDayFont;
    case RoleFontKind::Weekend: return s.weekendFont;
    case RoleFontKind::MonthName: return s.monthNameFont;
    case RoleFontKind::Title: break;
    }
    return s.titleFont;
}

// At the editor's right edge, so that the page stays in sight.
void placeAtRightEdge(TMainForm &editor, QWidget &d)
{
    const QRect g = editor.geometry();
    d.move(g.right() - d.width() - 20, g.top() + 80);
}

void pageFrame(TMainForm &editor)
{
    TFrama &d = frameDialog(editor);
    EditorSettings s = editor.readControls();
    d.setFraming(&editor.canvas());
    d.setDal(s.photo.framePercent);
    placeAtRightEdge(editor, d);
    if (d.exec() == QDialog::Accepted) {
        s = editor.readControls();
        s.photo.framePercent = d.Dal();
        editor.writeControls(s);
    }
}

bool chooseTile(TMainForm &editor)
{
    TFrama &d = frameDialog(editor);
    EditorSettings s = editor.readControls();
    d.setChoosing();
    d.setDal(s.photo.framePercent);
    d.selectTile(s.photo.frameTile);
    placeAtRightEdge(editor, d);
    if (d.exec() != QDialog::Accepted)
        return false;
    s.photo.frameTile = d.PhotoFrame();
    s.photo.framePercent = d.Dal();
    editor.writeControls(s);
    return true;
}

void buttonEffect(TMainForm &editor)
{
    TEButos &d = buttonDialog(editor);
    d.setCanvas(&editor.canvas());
    d.exec();
}

bool editRoleFont(TMainForm &editor, RoleFontKind kind)
{
    EditorSettings s = editor.readControls();
    if (!fontBrowser(editor).editFont(roleFont(s, kind)))
        return false;
    editor.writeControls(s);
    return true;
}

void generalFonts(TMainForm &editor)
{
    EditorSettings s = editor.readControls();
    if (generalFontsDialog(editor).editFonts(s))
        editor.writeControls(s);
}

void chooseStyle(TMainForm &editor)
{
    TKindBrowser &d = kindBrowser(editor);
    if (d.exec() != QDialog::Accepted || d.chosen() < 0)
        return;
    EditorSettings s = editor.readControls();
    ApplyDesignStyle(s, d.chosen(), platform::dataDir());
    editor.writeControls(s);
    editor.Button1Click();
}

void templatePreset(TMainForm &editor, const TemplateChoice &c)
{
    EditorSettings s = editor.readControls();
    ApplyTemplatePreset(s, c, platform::dataDir());
    editor.writeControls(s);
}

} // namespace

TFrama &frameDialog(TMainForm &editor)
{
    return dialogOf<TFrama>(editor);
}

TEButos &buttonDialog(TMainForm &editor)
{
    return dialogOf<TEButos>(editor);
}

TFontBrowser &fontBrowser(TMainForm &editor)
{
    return dialogOf<TFontBrowser>(editor);
}

TGenFonta &generalFontsDialog(TMainForm &editor)
{
    return dialogOf<TGenFonta>(editor);
}

TKindBrowser &kindBrowser(TMainForm &editor)
{
    return dialogOf<TKindBrowser>(editor);
}

void installEditorDialogs()
{
    EditorExtensions &x = editorExtensions();
    x.pageFrameDialog = pageFrame;
    x.chooseFrameTile = chooseTile;
    x.buttonEffectDialog = buttonEffect;
    x.roleFontDialog = editRoleFont;
    x.fontsDialog = generalFonts;
    x.styleChooser = chooseStyle;
    x.applyTemplatePreset = templatePreset;
}

} // namespace calendar
