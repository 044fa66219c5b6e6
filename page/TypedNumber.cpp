/*
 * Reads a whole number from typed text and limits it to a control's range; correctedNumberText
 * builds on typedNumber and rewrites the text only when limiting changed the value.
 */
#include "page/TypedNumber.h"

#include <QRegularExpression>
#include <algorithm>

namespace page {

std::optional<int> typedNumber(const QString &text, const ControlRange &range)
{
    static const QRegularExpression kWhole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = text.trimmed();
    if (!kWhole.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok) // more digits than fit: the sign tells which bound
        return t.startsWith(QLatin1Char('-')) ? range.min : range.max;
    // Limited in 64 bits before narrowing: with a range of 0 to 100, "5000000000" gives 100.
    return int(std::clamp<qlonglong>(v, range.min, range.max));
}

QString correctedNumberText(const QString &text, const ControlRange &range)
{
    const std::optional<int> v = typedNumber(text, range);
    bool ok = false;
    const qlonglong typed = text.trimmed().toLongLong(&ok);
    // An in-range "+5" or "007" keeps its spelling; digits too long to convert leave ok false and
    // become the bound.
    if (!v || (ok && typed == *v))
        return text;
    return QString::number(*v);
}

} // namespace page
