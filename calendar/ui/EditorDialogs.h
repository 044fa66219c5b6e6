#pragma once
// Plugs the calendar editor's dialogs into it: the page frame and the photo
// frame chooser (TFrama), the button effect (TEButos), the role-font chooser
// (TFontBrowser), the general font settings (TGenFonta), the style chooser
// (TKindBrowser) and the template designs. Each dialog is made once, as a
// child of the editor, and reused.
namespace calendar {

class TMainForm;
class TFrama;
class TEButos;
class TFontBrowser;
class TGenFonta;
class TKindBrowser;

// Registers them in editorExtensions(); harmless to call again.
void installEditorDialogs();

// The editor's dialog of each kind (made on first use).
TFrama &frameDialog(TMainForm &editor);
TEButos &buttonDialog(TMainForm &editor);
TFontBrowser &fontBrowser(TMainForm &editor);
TGenFonta &generalFontsDialog(TMainForm &editor);
TKindBrowser &kindBrowser(TMainForm &editor);

} // namespace calendar
