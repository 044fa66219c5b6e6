/*
 * Strict parsing of comma-separated integers: a wrong count or a single bad number rejects the
 * whole text.
 */
#include "RectText.h"

#include <QStringList>

namespace cli {

std::optional<std::array<int, 4>> readFourNumbers(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    std::array<int, 4> v{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[size_t(i)] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return v;
}

std::optional<QRect> readEdges(const QString &text)
{
    const auto v = readFourNumbers(text);
    if (!v)
        return std::nullopt;
    // "10,20,110,70" gives corner (10, 20) and size 100x50; edges in reverse order give a negative
    // size.
    return QRect(QPoint((*v)[0], (*v)[1]), QSize((*v)[2] - (*v)[0], (*v)[3] - (*v)[1]));
}

} // namespace cli
