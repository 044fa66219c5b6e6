#pragma once
// The rules of the calendar editor's two font dialogs, headless: the per-role
// chooser (TFontBrowser, "Выбор шрифта") and the general settings (TGenFonta,
// "Общие настройки шрифтов"). Each model holds exactly what its dialog shows
// — the face list and its selection, the sample's face and style, the check
// boxes, the colour list — and one method per handler; the dialogs only
// mirror it. Both keep their state from one opening to the next.
#include "calendar/EditorComposition.h"

#include <QRgb>
#include <QString>
#include <QStringList>
#include <vector>

namespace calendar {

inline const QString kFontBrowserCaption = QStringLiteral("Выбор шрифта");
inline const QString kGeneralFontsCaption = QStringLiteral("Общие настройки шрифтов");
inline const QString kFontSample = QStringLiteral("Шрифт отображется нормально");
inline const QString kMonthCurCaption = QStringLiteral("Выделять названия месяцев жирным шрифтом и курсивом");
inline const QString kHeadCurCaption = QStringLiteral("Выделять название календаря жирным шрифтом");

// An entry of the colour list: the name shown and the opaque colour.
struct NamedColour {
    QString name;
    QRgb rgb;
};
// The standard sixteen colours, the four extended ones and "Default" (black).
const std::vector<NamedColour> &standardFontColours();

// Sorted, without duplicates.
QStringList sortedFaces(QStringList faces);

class FontBrowserModel {
public:
    // `faces`: the installed faces; "Arial" is selected when present.
    explicit FontBrowserModel(const QStringList &faces = {});

    // Steps before the dialog shows for role font `f`: its colour selected
    // (a colour not in the list gets an entry of its own, named by its code),
    // the list on its face when there is one (else it keeps its selection),
    // the sample in its face and style.
    void Open(const RoleFont &f);
    // The dialog shows: the sample takes the selected face (if the list has a
    // selection); the check boxes show the sample's style.
    void FormActivate();
    void RealFontClick(int index);
    void BoldItClick(bool checked);
    void ItaItClick(bool checked);
    void UnderItClick(bool checked);
    void ColorItChange(int index);
    // "ОК": the font with the chosen colour, the sample's face and style.
    RoleFont Result() const;

    const QStringList &faces() const { return m_faces; }
    int selectedFace() const { return m_selected; }
    QString sampleFace() const { return m_sampleFace; }
    TFontStyles sampleStyle() const { return m_sampleStyle; }
    bool bold() const { return m_bold; }
    bool italic() const { return m_italic; }
    bool underline() const { return m_underline; }
    const std::vector<NamedColour> &colours() const { return m_colours; }
    int colourIndex() const { return m_colour; }

private:
    void toggle(TFontStyles bit, bool on);

    QStringList m_faces;
    int m_selected = -1;
    QString m_sampleFace;
    TFontStyles m_sampleStyle = 0;
    bool m_bold = false, m_italic = false, m_underline = false;
    std::vector<NamedColour> m_colours;
    int m_colour = 0;
};

class GeneralFontsModel {
public:
    explicit GeneralFontsModel(const QStringList &faces = {});

    // The sample takes the work-day font's face; the list selection and the boxes stay.
    void FormActivate(const RoleFont &workDay);
    void RealFontClick(int index);
    void setMonthCur(bool on) { m_monthCur = on; }
    void setHeadCur(bool on) { m_headCur = on; }
    // "ОК": month names bold italic or plain, the title bold or plain, the
    // sample's face on all four fonts; colours and other styles stay.
    void Button1Click(EditorSettings &s) const;

    const QStringList &faces() const { return m_faces; }
    int selectedFace() const { return m_selected; }
    QString sampleFace() const { return m_sampleFace; }
    bool monthCur() const { return m_monthCur; }
    bool headCur() const { return m_headCur; }

private:
    QStringList m_faces;
    int m_selected = -1;
    QString m_sampleFace = QStringLiteral("Arial");
    bool m_monthCur = true;
    bool m_headCur = false;
};

} // namespace calendar
