#include "calendar/uMonthsAndDaysName.h"

namespace calendar {

static arrayNames fromUtf8(std::initializer_list<const char *> texts)
{
    arrayNames out;
    for (const char *t : texts)
        out.push_back(QString::fromUtf8(t));
    return out;
}

ManagerLocationNames::ManagerLocationNames()
    : m_dayNames(fromUtf8({"Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота", "Воскресенье"})),
      m_monthNames(fromUtf8({"Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль", "Август", "Сентябрь",
                             "Октябрь", "Ноябрь", "Декабрь"})),
      m_shortDayNames(fromUtf8({"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"})),
      m_shortMonthNames(fromUtf8({"Янв", "Фев", "Мар", "Апр", "Май", "Июн", "Июл", "Авг", "Сен", "Окт", "Ноя", "Дек"}))
{
}

static QString at(const arrayNames &names, int index)
{
    return index >= 0 && index < int(names.size()) ? names[size_t(index)] : QString();
}

static void put(arrayNames &names, int index, const QString &text)
{
    if (index >= 0 && index < int(names.size()))
        names[size_t(index)] = text;
}

QString ManagerLocationNames::GetMonthName(int index) const
{
    return at(m_monthNames, index);
}

QString ManagerLocationNames::GetShortDayName(int index) const
{
    return at(m_shortDayNames, index);
}

void ManagerLocationNames::SetDayName(int index, const QString &text)
{
    put(m_dayNames, index, text);
}

void ManagerLocationNames::SetMonthName(int index, const QString &text)
{
    put(m_monthNames, index, text);
}

void ManagerLocationNames::SetShortDayName(int index, const QString &text)
{
    put(m_shortDayNames, index, text);
}

void ManagerLocationNames::SetShortMonthName(int index, const QString &text)
{
    put(m_shortMonthNames, index, text);
}

} // namespace calendar
