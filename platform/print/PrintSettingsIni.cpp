/*
 * Carries print settings to and from the text entries of one ini section. Reading begins with a
 * copy of the caller's defaults and replaces a field only when its entry makes sense, while
 * writing puts out the whole set. Both directions must keep the same key names and text forms, or
 * saved choices silently fall back to defaults on the next read.
 */
#include "PrintSettingsIni.h"

#include <cmath>

namespace platform::print {

namespace {

const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");

double readCm(const IniFile &ini, const QString &section, const char *key, double def)
{
    bool ok = false;
    const double v = ini.readString(section, QLatin1String(key)).toDouble(&ok);
    return ok && std::isfinite(v) && v >= 0 ? v : def;
}

bool readYesNo(const IniFile &ini, const QString &section, const char *key, bool def)
{
    const QString v = ini.readString(section, QLatin1String(key));
    // The match is exact, so "yes" or "1" gives the default.
    return v == kYes ? true : v == kNo ? false : def;
}

} // namespace

PrintSettings readPrintSettings(const IniFile &ini, const QString &section, const PrintSettings &defaults)
{
    PrintSettings s = defaults;
    s.size = sizeByKey(ini.readString(section, QStringLiteral("Size"))).value_or(defaults.size);
    s.customWidthCm = readCm(ini, section, "Width", defaults.customWidthCm);
    s.customHeightCm = readCm(ini, section, "Height", defaults.customHeightCm);
    s.crop = readYesNo(ini, section, "Crop", defaults.crop);
    s.position = positionByKey(ini.readString(section, QStringLiteral("Position"))).value_or(defaults.position);
    s.offsetXCm = readCm(ini, section, "Left", defaults.offsetXCm);
    s.offsetYCm = readCm(ini, section, "Top", defaults.offsetYCm);
    s.marginCm = readCm(ini, section, "Margins", defaults.marginCm);
    s.fillSheet = readYesNo(ini, section, "Several", defaults.fillSheet);
    return s;
}

void writePrintSettings(IniFile &ini, const QString &section, const PrintSettings &s)
{
    const auto cm = [](double v) { return QString::number(v, 'g', 6); };
    ini.writeString(section, QStringLiteral("Size"), QLatin1String(sizeChoice(s.size).key));
    ini.writeString(section, QStringLiteral("Width"), cm(s.customWidthCm));
    ini.writeString(section, QStringLiteral("Height"), cm(s.customHeightCm));
    ini.writeString(section, QStringLiteral("Crop"), s.crop ? kYes : kNo);
    ini.writeString(section, QStringLiteral("Position"), positionKey(s.position));
    ini.writeString(section, QStringLiteral("Left"), cm(s.offsetXCm));
    ini.writeString(section, QStringLiteral("Top"), cm(s.offsetYCm));
    ini.writeString(section, QStringLiteral("Margins"), cm(s.marginCm));
    ini.writeString(section, QStringLiteral("Several"), s.fillSheet ? kYes : kNo);
}

} // namespace platform::print
