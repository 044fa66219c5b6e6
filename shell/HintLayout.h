#pragma once
// How the status bar's hint panel (panel 0) lays out a hint: it keeps its 620
// pixels and takes what the bar leaves beside the size and zoom panels; a hint
// still wider wraps at spaces onto a second line, and only a hint longer than two
// lines ends in "…". Widths are in logical pixels.
#include <QFontMetrics>
#include <QString>
#include <QStringList>

namespace shell {

inline constexpr int kHintPanelWidth = 620;
inline constexpr int kHintMaxLines = 2;

// The width of panel 0 in a bar `barWidth` wide whose other panels (with their
// spacing) take `otherPanelsWidth`; never below kHintPanelWidth.
int hintPanelWidth(int barWidth, int otherPanelsWidth);

// `text` broken at spaces into at most kHintMaxLines lines no wider than `width`;
// the last line is elided when the rest does not fit, as is a single word wider
// than the panel. An empty text gives no lines.
QStringList hintLines(const QString &text, const QFontMetrics &metrics, int width);

} // namespace shell
