#include "calendar/CalendarWizard.h"

#include "calendar/uMonthsAndDaysName.h"
#include "platform/Arith.h"

#include <algorithm>
#include <utility>

namespace calendar {

const std::array<QString, kWizardFormatCount> &wizardFormatNames()
{
    static const std::array<QString, kWizardFormatCount> names{
        QStringLiteral("Вариант пользователя"),   QStringLiteral("Лист A4 (210 x 297 мм)"),
        QStringLiteral("Лист B5 (176 x 250 мм)"), QStringLiteral("Фото 9 x 13 см"),
        QStringLiteral("Фото 10 x 15 см"),        QStringLiteral("Фото 15 x 21 см"),
        QStringLiteral("Фото 20 x 30 см"),
    };
    return names;
}

QSize wizardFormatMillimetres(int format)
{
    static const QSize mm[kWizardFormatCount] = {{0, 0},     {297, 210}, {250, 176}, {130, 90},
                                                 {150, 100}, {210, 150}, {300, 200}};
    return format >= 0 && format < kWizardFormatCount ? mm[format] : QSize(0, 0);
}

int mmToPixels(int mm, int dpi)
{
    return platform::roundi(mm / 25.4 * dpi);
}

int pixelsToMm(int px, int dpi)
{
    return dpi > 0 ? platform::roundi(px * 25.4 / dpi) : 0;
}

std::int64_t memoryEstimateKb(std::int64_t width, std::int64_t height)
{
    // w × h × 4 / 1024 = w × h / 256: an exact division in integers, halves to even.
    const std::int64_t n = width * height, q = n / 256, r = n % 256;
    return q + ((r > 128 || (r == 128 && (q & 1))) ? 1 : 0);
}

QRect pagePreviewRect(int w, int h)
{
    if (w <= 0 || h <= 0)
        return {};
    const double x = double(w) / h;
    if (x >= 0.95) {
        const int height = platform::roundi(257 / x);
        return QRect(360, platform::roundi((305 - height) / 2.0) + 8, 257, height);
    }
    const int width = platform::roundi(x * 270);
    return QRect(platform::roundi((289 - width) / 2.0) + 344, 27, width, 270);
}

NewCalendarModel::NewCalendarModel()
{
    perev();
}

void NewCalendarModel::perev()
{
    if (m_unit == SizeUnit::Pixels) {
        m_calW = m_shownW;
        m_calH = m_shownH;
    } else {
        m_calW = mmToPixels(m_shownW, m_dpi);
        m_calH = mmToPixels(m_shownH, m_dpi);
    }
    if (m_calW < m_calH)
        m_landscape = false;
    else if (m_calH < m_calW)
        m_landscape = true;
}

void NewCalendarModel::formatChanged(int format)
{
    m_format = std::clamp(format, 0, kWizardFormatCount - 1);
    if (m_format > 0) {
        const QSize mm = wizardFormatMillimetres(m_format);
        m_calW = mmToPixels(mm.width(), m_dpi);
        m_calH = mmToPixels(mm.height(), m_dpi);
    }
    m_unit = SizeUnit::Millimetres;
    sizeTyped(pixelsToMm(m_calW, m_dpi), pixelsToMm(m_calH, m_dpi));
}

void NewCalendarModel::unitChanged(SizeUnit unit)
{
    m_unit = unit;
    if (unit == SizeUnit::Pixels)
        sizeTyped(m_calW, m_calH);
    else
        sizeTyped(pixelsToMm(m_calW, m_dpi), pixelsToMm(m_calH, m_dpi));
}

void NewCalendarModel::sizeTyped(int width, int height)
{
    m_shownW = std::clamp(width, kMinSide, kMaxSide);
    m_shownH = std::clamp(height, kMinSide, kMaxSide);
    perev();
}

void NewCalendarModel::resolutionChanged(int dpi)
{
    m_dpi = std::clamp(dpi, kMinResolution, kMaxResolution);
    perev();
}

void NewCalendarModel::portraitClicked()
{
    m_landscape = false; // the button itself; a square page keeps it
    if (m_shownW > m_shownH)
        sizeTyped(m_shownH, m_shownW);
}

void NewCalendarModel::landscapeClicked()
{
    m_landscape = true;
    if (m_shownH > m_shownW)
        sizeTyped(m_shownH, m_shownW);
}

QSize NewCalendarModel::result() const
{
    if (m_unit == SizeUnit::Pixels)
        return QSize(m_shownW, m_shownH);
    return QSize(m_calW, m_calH);
}

const std::array<QString, kTemplateFormatCount> &templateFormatNames()
{
    static const std::array<QString, kTemplateFormatCount> names{
        QStringLiteral("Лист A4 (210 x 297 мм)"), QStringLiteral("Лист B5 (176 x 250 мм)"),
        QStringLiteral("Фото 9 x 13 см"),         QStringLiteral("Фото 10 x 15 см"),
        QStringLiteral("Фото 15 x 21 см"),        QStringLiteral("Фото 20 x 30 см"),
        QStringLiteral("1600 x 1200 точек"),
    };
    return names;
}

QSize templateFormatPixels(int format)
{
    static const QSize px[kTemplateFormatCount] = {{2480, 3508}, {2079, 2953}, {1063, 1535}, {1181, 1772},
                                                   {1772, 2480}, {2362, 3543}, {1200, 1600}};
    return px[std::clamp(format, 0, kTemplateFormatCount - 1)];
}

QString templateFolder(bool landscape, bool year)
{
    return QStringLiteral("Templates/%1/%2/")
        .arg(year ? QStringLiteral("Year") : QStringLiteral("Month"),
             landscape ? QStringLiteral("Hor") : QStringLiteral("Vert"));
}

const QStringList &monthNames()
{
    static const QStringList names = [] {
        QStringList l;
        const ManagerLocationNames n;
        for (const QString &m : n.MonthNames())
            l << m;
        return l;
    }();
    return names;
}

QStringList yearChoices(const QDate &today)
{
    QStringList l;
    for (int y = kFirstYearChoice; y <= today.year() + kYearsAhead; ++y)
        l << QString::number(y);
    return l;
}

} // namespace calendar
