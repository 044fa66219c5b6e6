#pragma once
// The numeric controls of the Edit and Effects pages: object name, range and
// start value, one row each. The pages build their sliders from these rows and
// kadrion-cli checks its options against the same rows, so both agree.
#include "page/ControlRange.h"

namespace editing {

using ControlRange = page::ControlRange;

namespace controls {
// Edit page: every slider starts at 0, and 0 changes nothing.
inline constexpr ControlRange EBrid{"EBrid", -100, 100, 0};
inline constexpr ControlRange ECont{"ECont", -100, 100, 0};
inline constexpr ControlRange ESat{"ESat", -100, 100, 0};
inline constexpr ControlRange EHue{"EHue", -180, 180, 0};
inline constexpr ControlRange ELight{"ELight", -30, 30, 0};
inline constexpr ControlRange ERed{"ERed", -35, 35, 0};
inline constexpr ControlRange EGreen{"EGreen", -35, 35, 0};
inline constexpr ControlRange EBlue{"EBlue", -35, 35, 0};
inline constexpr ControlRange ALV{"ALV", -180, 180, 0};

// Effects page: sliders keep their positions between uses.
inline constexpr ControlRange SepSat{"SepSat", 10, 90, 50};
inline constexpr ControlRange CHue{"CHue", 0, 359, 180};
inline constexpr ControlRange Liq{"Liq", 1, 200, 100};
inline constexpr ControlRange CSat{"CSat", 1, 99, 50};
inline constexpr ControlRange WAmp{"WAmp", 1, 30, 10};
inline constexpr ControlRange WLen{"WLen", 1, 150, 110};
inline constexpr ControlRange WPhase{"WPhase", 0, 359, 100};
inline constexpr ControlRange AkvaSize{"AkvaSize", 1, 12, 3};
inline constexpr ControlRange AquaSharp{"AquaSharp", 1, 100, 20};
inline constexpr ControlRange AquaSat{"AquaSat", -50, 50, 0};
inline constexpr ControlRange ColCount{"ColCount", 2, 30, 3};
inline constexpr ControlRange MosEl{"MosEl", 1, 50, 25};
inline constexpr ControlRange MosCont{"MosCont", 0, 10, 1};

// Resize window: whole pixels up to the largest picture the readers accept.
inline constexpr ControlRange DW{"DW", 1, 30000, 0};
inline constexpr ControlRange DH{"DH", 1, 30000, 0};

// JPEG optimiser.
inline constexpr ControlRange Compress{"Compress", 1, 100, 80};
inline constexpr ControlRange Smooth{"Smooth", 0, 100, 0};
} // namespace controls

} // namespace editing
