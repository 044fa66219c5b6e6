#pragma once
// Layout of the skin menu "Варианты оформления". The names come from
// platform::listSkins; menus have no column breaks in Qt, so the menu is laid out
// from skinColumns(): a new column every 12 items.
#include <QString>
#include <QStringList>
#include <vector>

namespace shell {

inline constexpr int kSkinsPerColumn = 12;

// Splits the names into columns of `perColumn`: 13 names give 12 + 1.
std::vector<QStringList> skinColumns(const QStringList &names, int perColumn = kSkinsPerColumn);

} // namespace shell
