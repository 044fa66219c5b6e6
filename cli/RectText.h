#pragma once
// The one reader of rectangles typed as four whole numbers "a,b,c,d" (spaces
// around each number allowed). What the four mean is the caller's: edges
// (left, top, right, bottom) or a corner and a size; so is the wording of the
// complaint when the text is not four numbers.
#include <QRect>
#include <QString>
#include <array>
#include <optional>

namespace cli {

// The four numbers, or nothing when the text is not exactly four whole numbers.
std::optional<std::array<int, 4>> readFourNumbers(const QString &text);

// "l,t,r,b" with right and bottom exclusive: QRect(l, t, r - l, b - t).
std::optional<QRect> readEdges(const QString &text);

} // namespace cli
