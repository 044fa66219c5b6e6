#pragma once
// The status-bar texts of the picture size and zoom.
#include <QSize>
#include <QString>

namespace shell {

// The fit zoom itself is platform::fitZoom (platform/view/ViewGeometry.h).
// "1600 x 1200"; empty for an empty picture (at most 1 × 1).
QString pictureSizeText(QSize picture);
// "Масштаб: 49%", the zoom rounded with halves to even.
QString zoomText(double zoom);
int zoomSliderPosition(double zoom); // rounded, clamped to the slider's 1..800

inline constexpr int kZoomMin = 1;
inline constexpr int kZoomMax = 800;
inline constexpr int kZoomStart = 50;

bool isEmptyPicture(QSize picture); // at most 1 × 1

} // namespace shell
