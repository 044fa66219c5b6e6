#pragma once
// The side-panel pages: mode -> factory, made from the page types of the mode
// rows (ModeRows.h).
#include <functional>
#include <vector>

class QWidget;
namespace page {
class ModePage;
class PageEnvironment;
} // namespace page

namespace shell {

struct PageRow {
    int mode;
    std::function<page::ModePage *(page::PageEnvironment &env, QWidget *parent)> make;
};

// A row for every mode but the Open page (mode 0), which belongs to the main window.
const std::vector<PageRow> &pageTable();

} // namespace shell
