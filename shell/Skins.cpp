#include "shell/Skins.h"

namespace shell {

std::vector<QStringList> skinColumns(const QStringList &names, int perColumn)
{
    std::vector<QStringList> columns;
    if (perColumn <= 0)
        perColumn = kSkinsPerColumn;
    for (int i = 0; i < names.size(); ++i) {
        if (i % perColumn == 0)
            columns.emplace_back();
        columns.back() << names[i];
    }
    return columns;
}

} // namespace shell
