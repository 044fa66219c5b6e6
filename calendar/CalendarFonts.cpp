#include "calendar/CalendarFonts.h"

#include <algorithm>

namespace calendar {

const std::vector<NamedColour> &standardFontColours()
{
    static const std::vector<NamedColour> list = {
        {QStringLiteral("Чёрный"), 0xFF000000},          {QStringLiteral("Тёмно-бордовый"), 0xFF800000},
        {QStringLiteral("Зелёный"), 0xFF008000},         {QStringLiteral("Оливковый"), 0xFF808000},
        {QStringLiteral("Тёмно-синий"), 0xFF000080},     {QStringLiteral("Пурпурный"), 0xFF800080},
        {QStringLiteral("Сине-зелёный"), 0xFF008080},    {QStringLiteral("Серый"), 0xFF808080},
        {QStringLiteral("Серебристый"), 0xFFC0C0C0},     {QStringLiteral("Красный"), 0xFFFF0000},
        {QStringLiteral("Ярко-зелёный"), 0xFF00FF00},    {QStringLiteral("Жёлтый"), 0xFFFFFF00},
        {QStringLiteral("Синий"), 0xFF0000FF},           {QStringLiteral("Фуксия"), 0xFFFF00FF},
        {QStringLiteral("Голубой"), 0xFF00FFFF},         {QStringLiteral("Белый"), 0xFFFFFFFF},
        {QStringLiteral("Денежно-зелёный"), 0xFFC0DCC0}, {QStringLiteral("Небесно-голубой"), 0xFFA6CAF0},
        {QStringLiteral("Кремовый"), 0xFFFFFBF0},        {QStringLiteral("Средне-серый"), 0xFFA0A0A4},
        {QStringLiteral("Default"), 0xFF000000},
    };
    return list;
}

QStringList sortedFaces(QStringList faces)
{
    faces.removeDuplicates();
    std::sort(faces.begin(), faces.end(),
              [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    return faces;
}

FontBrowserModel::FontBrowserModel(const QStringList &faces)
    : m_faces(sortedFaces(faces)), m_colours(standardFontColours())
{
    m_selected = int(m_faces.indexOf(QStringLiteral("Arial")));
    m_sampleFace = m_selected >= 0 ? m_faces[m_selected] : QString();
}

void FontBrowserModel::Open(const RoleFont &f)
{
    const QRgb c = f.color | 0xFF000000u;
    auto it = std::find_if(m_colours.begin(), m_colours.end(), [c](const NamedColour &n) { return n.rgb == c; });
    if (it == m_colours.end()) {
        m_colours.push_back({QStringLiteral("#%1").arg(c & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper(), c});
        it = m_colours.end() - 1;
    }
    m_colour = int(it - m_colours.begin());
    if (const int i = int(m_faces.indexOf(f.face)); i >= 0)
        m_selected = i;
    // With nothing selected in the list the font keeps its own face.
    m_sampleFace = f.face;
    m_sampleStyle = f.style;
}

void FontBrowserModel::FormActivate()
{
    if (m_selected >= 0)
        m_sampleFace = m_faces[m_selected];
    // The boxes show the sample's style as it is; opening the dialog changes no style.
    m_bold = m_sampleStyle & fsBold;
    m_italic = m_sampleStyle & fsItalic;
    m_underline = m_sampleStyle & fsUnderline;
}

void FontBrowserModel::RealFontClick(int index)
{
    if (index < 0 || index >= m_faces.size())
        return;
    m_selected = index;
    m_sampleFace = m_faces[index];
}

void FontBrowserModel::toggle(TFontStyles bit, bool on)
{
    m_sampleStyle = on ? TFontStyles(m_sampleStyle | bit) : TFontStyles(m_sampleStyle & ~bit);
}

void FontBrowserModel::BoldItClick(bool checked)
{
    m_bold = checked;
    toggle(fsBold, checked);
}

void FontBrowserModel::ItaItClick(bool checked)
{
    m_italic = checked;
    toggle(fsItalic, checked);
}

void FontBrowserModel::UnderItClick(bool checked)
{
    m_underline = checked;
    toggle(fsUnderline, checked);
}

void FontBrowserModel::ColorItChange(int index)
{
    if (index >= 0 && index < int(m_colours.size()))
        m_colour = index;
}

RoleFont FontBrowserModel::Result() const
{
    RoleFont f;
    f.face = m_sampleFace;
    f.style = m_sampleStyle;
    f.color = m_colours[size_t(m_colour)].rgb;
    return f;
}

GeneralFontsModel::GeneralFontsModel(const QStringList &faces) : m_faces(sortedFaces(faces)) {}

void GeneralFontsModel::FormActivate(const RoleFont &workDay)
{
    m_sampleFace = workDay.face;
}

void GeneralFontsModel::RealFontClick(int index)
{
    if (index < 0 || index >= m_faces.size())
        return;
    m_selected = index;
    m_sampleFace = m_faces[index];
}

void GeneralFontsModel::Button1Click(EditorSettings &s) const
{
    s.monthNameFont.style = m_monthCur ? TFontStyles(fsBold | fsItalic) : TFontStyles(0);
    s.titleFont.style = m_headCur ? TFontStyles(fsBold) : TFontStyles(0);
    for (RoleFont *f : {&s.workDayFont, &s.weekendFont, &s.monthNameFont, &s.titleFont})
        f->face = m_sampleFace;
}

} // namespace calendar
