#pragma once
// Colour texts of the settings files: a standard colour name ("clWhite",
// "clBtnFace", …), "$" + eight hex digits 00BBGGRR, or a decimal integer.
// A colour value here is the system form 0x00BBGGRR (red in the low byte);
// system colours (clBtnFace, …) are 0xFF000000 | index (0x80000000 | index is read too).
#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

namespace platform {

using SystemColor = std::uint32_t; // 0x00BBGGRR, or 0xFF0000nn for a system colour

// Parses a colour text; nullopt when it is not valid colour text.
std::optional<SystemColor> colorFromText(const QString &text);
// The name when the colour has one, else "$00BBGGRR".
QString colorToText(SystemColor color);

// Resolves a system colour index to its RGB value (a fixed light palette).
SystemColor resolveSystemColor(SystemColor color);
// Opaque ARGB 0xFFRRGGBB from a system-form colour (red and blue exchanged).
std::uint32_t colorToArgb(SystemColor color);
QColor toQColor(SystemColor color);
SystemColor fromQColor(const QColor &c);

} // namespace platform
