#pragma once
// What the two dialogs that start a calendar compute, headless: the
// new-calendar wizard's page size in points or millimetres with its paper
// presets, orientation, proportional preview and memory estimate
// (NewCalendarModel, one method per handler of the dialog), and the template
// dialog's formats, kinds and catalogue folders (TemplateChoice). The dialogs
// only show this state and forward their controls' changes.
//
// All rounding is to the nearest integer with halves to even.
#include <QDate>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace calendar {

// --- the new-calendar wizard ("Новый календарь") ---------------------------

inline constexpr int kWizardFormatCount = 7;
// `Shabl` in its list order; 0 is the user's own size.
const std::array<QString, kWizardFormatCount> &wizardFormatNames();
// Landscape millimetres of formats 1..6 (width the longer side); 0 × 0 for 0.
QSize wizardFormatMillimetres(int format);

inline constexpr int kMinSide = 20, kMaxSide = 32000; // the size fields, in their unit
inline constexpr int kMinResolution = 1, kMaxResolution = 1600;

int mmToPixels(int mm, int dpi); // round(mm / 25.4 × dpi)
int pixelsToMm(int px, int dpi); // round(px × 25.4 / dpi)
// round(w × h × 4 / 1024) kilobytes, in 64 bits.
std::int64_t memoryEstimateKb(std::int64_t width, std::int64_t height);
// The white page rectangle `SP` inside its 289 × 305 frame at (344, 8).
QRect pagePreviewRect(int shownWidth, int shownHeight);

enum class SizeUnit { Pixels, Millimetres }; // "Точек", "Миллиметров"
inline const QString kUnitPixels = QStringLiteral("Точек");
inline const QString kUnitMillimetres = QStringLiteral("Миллиметров");

class NewCalendarModel {
public:
    NewCalendarModel(); // 1600 × 1200 points at 300 dpi, "Вариант пользователя", landscape

    int format() const { return m_format; }
    SizeUnit unit() const { return m_unit; }
    int shownWidth() const { return m_shownW; } // in the unit
    int shownHeight() const { return m_shownH; }
    int resolution() const { return m_dpi; }
    bool landscape() const { return m_landscape; } // `Alba` checked; else `Book`
    int calendarWidth() const { return m_calW; }   // pixels, as known so far
    int calendarHeight() const { return m_calH; }
    std::int64_t memoryKb() const { return memoryEstimateKb(m_calW, m_calH); }
    QRect previewRect() const { return pagePreviewRect(m_shownW, m_shownH); }

    void formatChanged(int format);        // `ShablChange`
    void unitChanged(SizeUnit unit);       // `CEPChange`
    void sizeTyped(int width, int height); // `Edit1Change`, `Edit2Change` and the timer
    void resolutionChanged(int dpi);       // `Edit3Change`
    void portraitClicked();                // `BookClick`
    void landscapeClicked();               // `AlbaClick`
    // The page the editor makes after "Создать проект".
    QSize result() const;

private:
    void perev(); // shown size → pixels, then the orientation check

    int m_format = 0;
    SizeUnit m_unit = SizeUnit::Pixels;
    int m_shownW = 1600, m_shownH = 1200;
    int m_dpi = 300;
    bool m_landscape = true;
    int m_calW = 1600, m_calH = 1200;
};

// --- the template dialog ("Создание календаря") ----------------------------

inline constexpr int kTemplateFormatCount = 7;
const std::array<QString, kTemplateFormatCount> &templateFormatNames(); // `CndForm`
// Upright pixel sizes of the formats; the last one, "1600 x 1200 точек", too.
QSize templateFormatPixels(int format);
inline constexpr int kBlankFormat = 6; // "1600 x 1200 точек"

// Catalogue folder of the template thumbnails, relative to the program folder.
QString templateFolder(bool landscape, bool year);

const QStringList &monthNames(); // "Январь" … "Декабрь"
// The years a calendar may be chosen for on `today`: "2005" … today's year + 10.
QStringList yearChoices(const QDate &today);
inline constexpr int kFirstYearChoice = 2005;
inline constexpr int kYearsAhead = 10;

// What the template dialog hands to the editor on OK.
struct TemplateChoice {
    int format = kBlankFormat;
    bool year = true;                          // "Календарь на год"
    QString yearText = QStringLiteral("2009"); // the dialog sets the year of its day
    int month = 0;                             // 0..11
    bool boldItalicMonths = false; // "Выделять названия месяцев жирным шрифтом и курсивом"
    bool boldTitle = false; // "Выделять название календаря жирным шрифтом"
    bool landscape = true;  // "Альбомная"
    int templateIndex = -1; // selected thumbnail, -1 none
};

} // namespace calendar
