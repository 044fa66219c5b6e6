#pragma once
// The tab pages of the card page as the catalogue gives them: one per card group,
// captioned with the group's folder name, and which one is shown. It reads the
// group folders and nothing else; the page builds the tabs and their grids.
#include <QString>
#include <QStringList>

namespace decoration {

struct CardTabs {
    QStringList captions; // the card groups' names, in the catalogue's order
    int current = -1;     // the tab shown; -1 without groups
};

// The card groups under `roots`. The tab shown is `shown` when a group of that
// name (letter case ignored) still exists, so a re-read keeps the group on screen;
// otherwise "Универсальные" when there is one, otherwise the first.
CardTabs cardTabs(const QStringList &roots, const QString &shown = {});

} // namespace decoration
