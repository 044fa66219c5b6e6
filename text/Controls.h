#pragma once
// The number controls of the text window: object name, range and start value
// (the start values are TextLayerProps' defaults), one row each.
#include "page/ControlRange.h"

namespace text::controls {

inline constexpr page::ControlRange LayerOpacity{"LayerOpacity", 0, 255, 255};
inline constexpr page::ControlRange Ratios{"Ratios", -50, 50, 0};
inline constexpr page::ControlRange SC{"SC", 1, 7, 3};
inline constexpr page::ControlRange ShadPos{"ShadPos", 1, 7, 3};
// The font size box (points): a typed size outside the range becomes the nearest bound on leaving the box.
inline constexpr page::ControlRange FoSize{"FoSize", 1, 1000, 30};

} // namespace text::controls
