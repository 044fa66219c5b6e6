#pragma once
// The print choices in a section of Conf.ini. Unknown or broken values read as the
// caller's defaults, one key at a time; the window and the calendar editor each keep
// their own section.
#include "PrintLayout.h"
#include "platform/files/IniFile.h"

namespace platform::print {

// The settings file the choices are kept in (platform::settingsPath of it).
inline const QString kPrintSettingsFile = QStringLiteral("Conf.ini");

// Keys: "Size" (kPrintSizes' keys), "Width", "Height" (cm), "Crop" (Yes/No), "Position"
// (kPrintPositions' keys), "Left", "Top", "Margins" (cm), "Several" (Yes/No).
PrintSettings readPrintSettings(const IniFile &ini, const QString &section, const PrintSettings &defaults);
void writePrintSettings(IniFile &ini, const QString &section, const PrintSettings &s);

} // namespace platform::print
