#pragma once
// Ready-made looks of the calendar editor, headless: the eight design styles
// of the style chooser and the forty templates of the template dialog, each
// a change of the editor's settings (EditorSettings) and nothing else — the
// page is then made by the ordinary preview. A preset leaves every value it
// does not name as it was.
//
// Also the one way a page outside the editor is described for the generator:
// settings from a style index or a preset, then fillGeneratorInfo.
#include "calendar/CalendarWizard.h"
#include "calendar/EditorComposition.h"

#include <QString>
#include <QStringList>

namespace calendar {

inline constexpr int kDesignStyleCount = 8;
inline constexpr int kTemplateGroupCount = 4, kTemplatesPerGroup = 10;

// The editor's standard role-font colours: work days, month names and the
// title black, weekends red; the title without style. Faces stay.
void applyStandardFonts(EditorSettings &s);

// Design style k (0..7), as the style chooser's button k + 1 sets it. File
// names are taken below `root` (the program folder, with a trailing '/').
// An index out of range changes nothing.
void ApplyDesignStyle(EditorSettings &s, int k, const QString &root);

// The template group of the dialog's orientation and kind: 0 landscape year,
// 1 portrait year, 2 landscape month, 3 portrait month.
int templateGroup(bool landscape, bool year);

// The template of the dialog's choice: the weekdays horizontal, row
// (group, templateIndex) when a thumbnail is selected (0..9), then the two
// emphasis options (month names bold italic or plain; the title bold when
// asked, else as the row left it). The kind is not changed here.
void ApplyTemplatePreset(EditorSettings &s, const TemplateChoice &c, const QString &root);

// Every file the presets name, relative to the program folder ("SFrames/15.bmp").
QStringList presetFiles();

// The catalogue folder of the style chooser's eight pictures ("01.jpg" … "08.jpg").
inline const QString kStylePreviewFolder = QStringLiteral("CalendarStyles");
QString stylePreviewFile(int k); // relative name of style k's picture

// Settings for generation style 0..14 (year layouts 0..7, month layouts 8..14).
void setGenerationStyle(EditorSettings &s, int style);

// The editor's settings of a template: the group's kind, the preset applied
// to the editor's defaults (and `bold…` the dialog's two options).
EditorSettings templateSettings(int group, int t, const QString &root, bool boldItalicMonths = false,
                                bool boldTitle = false);

} // namespace calendar
