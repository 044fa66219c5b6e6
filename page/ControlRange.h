#pragma once
// One numeric control of a page: its object name, range and start value. Pages
// keep their controls as tables of these; the slider rows are built from them
// and kadrion-cli checks its options against the same rows.
namespace page {

struct ControlRange {
    const char *name; // the control's object name, and the command-line option after "--"
    int min;
    int max;
    int start;
    bool contains(int v) const { return v >= min && v <= max; }
};

} // namespace page
