#include "shell/Modes.h"

#include "shell/PhotoDocument.h"

#include <algorithm>

namespace shell {

const std::array<ModeInfo, kModeCount> &modes()
{
    static const std::array<ModeInfo, kModeCount> table = [] {
        std::array<ModeInfo, kModeCount> t;
        int id = 0;
        forEachModeRow([&t, &id](auto, const ModeRow &row) {
            t[size_t(id)] = {id, QString::fromUtf8(row.caption), QString::fromUtf8(row.pageName),
                             QString::fromUtf8(row.pageCaption), QString::fromUtf8(row.hint)};
            ++id;
        });
        return t;
    }();
    return table;
}

const std::array<ChooserEntry, kChooserCount> &chooserEntries()
{
    static const std::array<ChooserEntry, kChooserCount> table = [] {
        std::array<ChooserEntry, kChooserCount> t;
        int mode = 0;
        forEachModeRow([&t, &mode](auto, const ModeRow &row) {
            if (row.chooserSlot != kNowhere)
                t[size_t(row.chooserSlot)] = {QString::fromUtf8(row.caption), ChooserAction::Mode, mode};
            ++mode;
        });
        forEachChooserExtra([&t](auto, const ChooserExtraRow &row) {
            t[size_t(row.chooserSlot)] = {QString::fromUtf8(row.caption), row.action, -1};
        });
        return t;
    }();
    return table;
}

const std::vector<ModeCommandEntry> &modeCommandEntries()
{
    static const std::vector<ModeCommandEntry> table = [] {
        std::vector<std::pair<int, ModeCommandEntry>> slotted;
        int mode = 0;
        forEachModeRow([&slotted, &mode](auto, const ModeRow &row) {
            if (row.menuSlot != kNowhere)
                slotted.push_back(
                    {row.menuSlot, {QString::fromUtf8(row.menuName), QString::fromUtf8(row.menuCaption), mode}});
            ++mode;
        });
        std::sort(slotted.begin(), slotted.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        std::vector<ModeCommandEntry> t;
        for (const auto &s : slotted)
            t.push_back(s.second);
        return t;
    }();
    return table;
}

ChooserOutcome chooserOutcome(int selectedIndex, int currentMode)
{
    if (selectedIndex < 0 || selectedIndex >= kChooserCount)
        return {ChooserAction::Mode, currentMode};
    const ChooserEntry &e = chooserEntries()[size_t(selectedIndex)];
    return {e.action, e.action == ChooserAction::Mode ? e.mode : currentMode};
}

QString switchModeDocument(PhotoDocument &doc, int enteringMode)
{
    PhotoView &view = doc.view();
    doc.setTemplatePreviewActive(false);
    if (view.layerCount() > 1) {
        doc.removePreviews();
        view.setMouseModeNone();
    }
    view.removeSelection();
    doc.RestoreCommittedPicture();

    if (enteringMode < 0 || enteringMode >= kModeCount)
        return {};
    if (enteringMode == ModeOpen && doc.displayedPicture().width() <= kOpenHintMinWidth)
        return {};
    return modes()[size_t(enteringMode)].hint;
}

} // namespace shell
