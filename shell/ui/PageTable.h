#pragma once
// The side-panel pages: mode -> factory. Adding a page is one row here; a
// mode without a row shows an empty page.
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

// Rows for modes 1..10; the Open page (mode 0) belongs to the main window.
const std::vector<PageRow> &pageTable();

} // namespace shell
