#pragma once
// The side panel's modes, the chooser's functions and the mode commands of the
// "Оформление" menu as tables, all built from the rows of ModeRows.h, and the
// headless part of the mode switch. Menus, pages and tests iterate the tables.
#include "shell/ModeRows.h"

#include <QString>
#include <array>
#include <vector>

namespace shell {

class PhotoDocument;

struct ModeInfo {
    int id;              // index in Moda, also the page index of GoldTabs
    QString caption;     // Moda item
    QString pageName;    // object name of the page
    QString pageCaption; // never shown
    QString hint;        // status text set on entry
};

// Names of the modes the code refers to; the value is the row's position in ModeRows.h.
enum Mode : int {
    ModeOpen = 0,
    ModeEdit,
    ModeEffects,
    ModeCards,
    ModeFrames,
    ModeFrameGenerator,
    ModeAccent,
    ModeCollages,
    ModeMasks,
    ModeBorders,
    ModeClips,
};
static_assert(ModeClips < kModeCount, "a named mode without its row");

const std::array<ModeInfo, kModeCount> &modes();

// The hint of mode 0 appears only when a photo wider than this is shown.
inline constexpr int kOpenHintMinWidth = 5;

struct ChooserEntry {
    QString caption;
    ChooserAction action;
    int mode; // for ChooserAction::Mode, -1 otherwise
};
const std::array<ChooserEntry, kChooserCount> &chooserEntries();

// A command of "Оформление" that enters a mode, in menu order.
struct ModeCommandEntry {
    QString objectName;
    QString caption;
    int mode;
};
const std::vector<ModeCommandEntry> &modeCommandEntries();

// Deferred switch after the chooser: what index s leads to. An index outside
// the table re-enters `currentMode`.
struct ChooserOutcome {
    ChooserAction action = ChooserAction::Mode;
    int mode = 0;
};
ChooserOutcome chooserOutcome(int selectedIndex, int currentMode);

// Mode switch, the steps that touch the document once the page being left had
// its say: clear the template flag, drop previews and the selection, show
// CommittedPicture. Returns the hint to show, or a null string when the status
// bar keeps its text.
QString switchModeDocument(PhotoDocument &doc, int enteringMode);

} // namespace shell
