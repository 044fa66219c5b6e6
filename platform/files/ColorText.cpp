#include "ColorText.h"

#include <array>

namespace platform {

namespace {

struct NamedColor {
    const char *name;
    SystemColor value;
};

constexpr SystemColor kSys = 0xFF000000u;

// Writing picks the first entry with a value, so primary names come first.
constexpr std::array<NamedColor, 53> kNames{{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clLtGray", 0xC0C0C0},
    {"clDkGray", 0x808080},
    {"clScrollBar", kSys | 0},
    {"clBackground", kSys | 1},
    {"clActiveCaption", kSys | 2},
    {"clInactiveCaption", kSys | 3},
    {"clMenu", kSys | 4},
    {"clWindow", kSys | 5},
    {"clWindowFrame", kSys | 6},
    {"clMenuText", kSys | 7},
    {"clWindowText", kSys | 8},
    {"clCaptionText", kSys | 9},
    {"clActiveBorder", kSys | 10},
    {"clInactiveBorder", kSys | 11},
    {"clAppWorkSpace", kSys | 12},
    {"clHighlight", kSys | 13},
    {"clHighlightText", kSys | 14},
    {"clBtnFace", kSys | 15},
    {"clBtnShadow", kSys | 16},
    {"clGrayText", kSys | 17},
    {"clBtnText", kSys | 18},
    {"clInactiveCaptionText", kSys | 19},
    {"clBtnHighlight", kSys | 20},
    {"cl3DDkShadow", kSys | 21},
    {"cl3DLight", kSys | 22},
    {"clInfoText", kSys | 23},
    {"clInfoBk", kSys | 24},
    {"clHotLight", kSys | 26},
    {"clGradientActiveCaption", kSys | 27},
    {"clGradientInactiveCaption", kSys | 28},
    {"clMenuHighlight", kSys | 29},
    {"clMenuBar", kSys | 30},
    {"clNone", 0x1FFFFFFF},
}};

// A light desktop palette for the system colours, as 0x00BBGGRR.
constexpr std::array<SystemColor, 31> kSystemPalette{{
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000, 0xB4B4B4,
    0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969,
    0xE3E3E3, 0x000000, 0xE1FFFF, 0xFFFFFF, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0,
}};

bool isSystem(SystemColor c)
{
    return (c & 0xFF000000u) == kSys || (c & 0xFF000000u) == 0x80000000u;
}

} // namespace

std::optional<SystemColor> colorFromText(const QString &textIn)
{
    const QString text = textIn.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    for (const NamedColor &n : kNames)
        if (text.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return n.value;
    bool ok = false;
    if (text.startsWith(QLatin1Char('$'))) {
        const qulonglong v = text.mid(1).toULongLong(&ok, 16);
        if (ok && v <= 0xFFFFFFFFull && text.size() > 1)
            return SystemColor(v);
        return std::nullopt;
    }
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const qulonglong v = text.mid(2).toULongLong(&ok, 16);
        if (ok && v <= 0xFFFFFFFFull)
            return SystemColor(v);
        return std::nullopt;
    }
    const qlonglong v = text.toLongLong(&ok, 10);
    if (ok && v >= INT32_MIN && v <= 0xFFFFFFFFll)
        return SystemColor(std::uint32_t(std::int64_t(v)));
    return std::nullopt;
}

QString colorToText(SystemColor color)
{
    if ((color & 0xFF000000u) == 0x80000000u)
        color = kSys | (color & 0xFFu);
    for (const NamedColor &n : kNames)
        if (n.value == color)
            return QLatin1String(n.name);
    return QStringLiteral("$%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

SystemColor resolveSystemColor(SystemColor color)
{
    if (isSystem(color)) {
        const std::uint32_t idx = color & 0xFFu;
        return idx < kSystemPalette.size() ? kSystemPalette[idx] : 0xF0F0F0;
    }
    return color & 0x00FFFFFFu;
}

std::uint32_t colorToArgb(SystemColor color)
{
    const SystemColor c = resolveSystemColor(color);
    const std::uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

QColor toQColor(SystemColor color)
{
    return QColor::fromRgb(colorToArgb(color));
}

SystemColor fromQColor(const QColor &c)
{
    return SystemColor(c.red()) | (SystemColor(c.green()) << 8) | (SystemColor(c.blue()) << 16);
}

} // namespace platform
