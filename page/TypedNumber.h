#pragma once
// Whole numbers typed into a page's number boxes. A slider beside such a box
// limits itself, but the text keeps what was typed; these give the value the
// box stands for and the text it shows once the user leaves it.
#include "page/ControlRange.h"

#include <QString>
#include <optional>

namespace page {

// The value of `text` within `range`: a whole number (a sign and blanks around
// it allowed, any number of digits) limited to the nearest bound; nullopt when
// the text is not a whole number.
std::optional<int> typedNumber(const QString &text, const ControlRange &range);

// The text a box shows on leaving it: the nearest bound when `text` is a whole
// number outside `range`, otherwise `text` as typed (a bad number is reported
// by whoever reads it).
QString correctedNumberText(const QString &text, const ControlRange &range);

} // namespace page
