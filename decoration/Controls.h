#pragma once
// The sliders of the accentuation, border and decorations pages: object name,
// range and start value, one row each. The pages build their sliders from these.
#include "decoration/Clips.h"
#include "page/ControlRange.h"

namespace decoration::controls {

inline constexpr page::ControlRange AccWidth{"AccWidth", 1, 100, 25};
// Border widths in 1/400 of the photo's width.
inline constexpr page::ControlRange BRTop{"BRTop", 5, 95, 30};
inline constexpr page::ControlRange BRBot{"BRBot", 5, 95, 30};
inline constexpr page::ControlRange BRR{"BRR", 5, 95, 30};
inline constexpr page::ControlRange BRL{"BRL", 5, 95, 30};
// Frame thickness in percent of the photo's width.
inline constexpr page::ControlRange FWid{"FWid", 1, 25, 7};
inline constexpr page::ControlRange ClipTR{"ClipTR", kClipTRMin, kClipTRMax, kClipTRDefault};

} // namespace decoration::controls
