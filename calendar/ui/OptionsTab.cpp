/*
 * Turns the layout, title and holiday controls into fields of EditorSettings and back. read() and
 * write() mirror each other and rely on the combo boxes' entry order; the official days are the
 * exception, held by the tab without a control and only read out.
 */
#include "calendar/ui/OptionsTab.h"

#include "calendar/ui/NamedControls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace calendar {

namespace {

// The range also limits values set by code: with 0 to 100, setValue(120) gives 100.
QSpinBox *spin(QWidget *parent, const char *name, int lo, int hi)
{
    auto *s = named(new QSpinBox(parent), name);
    s->setRange(lo, hi);
    return s;
}

} // namespace

OptionsTab::OptionsTab(QWidget *parent) : QWidget(parent)
{
    m_orientWeek = named(new QComboBox(this), "OrientWeek");
    // Entry 0 must stay the vertical one, since read() and write() map verticalWeekdays to index
    // 0.
    m_orientWeek->addItems({QStringLiteral("Вертикальная"), QStringLiteral("Горизонтальная")});
    m_betweenMonthHor = spin(this, "BetweenMonthHor", 0, 100);
    m_otstupCalendar = spin(this, "OtstupCalendar", 0, 100);
    m_visibleHead = named(new QRadioButton(QStringLiteral("Не показывать"), this), "VisibleHead");
    m_headYear = named(new QRadioButton(QStringLiteral("Выводить только год"), this), "HeadYear");
    m_headText = named(new QRadioButton(QStringLiteral("Произвольная надпись"), this), "HeadText");
    m_nameCalendar = named(new QLineEdit(this), "NameCalendar");
    m_headK = spin(this, "HeadK", kHeadKMin, kHeadKMax);
    m_headPosa = named(new QComboBox(this), "HeadPosa");
    // In TitlePosition's order.
    m_headPosa->addItems(
        {QStringLiteral("По правой стороне"), QStringLiteral("По левой стороне"), QStringLiteral("По центру")});

    m_holidayRule = named(new QComboBox(this), "HolidayRule");
    // Filled in the order of holidayRules(), so an entry's index is also the rule's index in that
    // list.
    for (const HolidayRuleInfo &r : holidayRules())
        m_holidayRule->addItem(r.caption);

    auto *ol = new QFormLayout(this);
    ol->addRow(QStringLiteral("Дни недели:"), m_orientWeek);
    ol->addRow(QStringLiteral("Между месяцами:"), m_betweenMonthHor);
    ol->addRow(QStringLiteral("Отступ от края:"), m_otstupCalendar);
    auto *head = new QGroupBox(QStringLiteral("Заголовок"), this);
    auto *hl = new QFormLayout(head);
    hl->addRow(m_visibleHead);
    hl->addRow(m_headYear);
    hl->addRow(m_headText);
    hl->addRow(m_nameCalendar);
    hl->addRow(QStringLiteral("Размер, %:"), m_headK);
    hl->addRow(QStringLiteral("Положение:"), m_headPosa);
    ol->addRow(head);
    ol->addRow(QStringLiteral("Праздники:"), m_holidayRule);
    // One change of mode fires twice, for the button going off and the one going on; showTitleMode
    // only looks at the current state, so the repeat does no harm.
    for (QRadioButton *r : {m_visibleHead, m_headYear, m_headText})
        connect(r, &QRadioButton::toggled, this, &OptionsTab::showTitleMode);
}

void OptionsTab::read(EditorSettings &s) const
{
    s.verticalWeekdays = m_orientWeek->currentIndex() == 0;
    s.spacing = m_betweenMonthHor->value();
    s.margin = m_otstupCalendar->value();
    // The buttons share a parent and exclude each other; with none checked the title counts as
    // hidden.
    s.title = m_headText->isChecked()   ? TitleMode::Custom
              : m_headYear->isChecked() ? TitleMode::YearOnly
                                        : TitleMode::Hidden;
    s.titleText = m_nameCalendar->text();
    s.headK = m_headK->value();
    // A combo box without a selection reports -1, which the clamp turns into 0, the first entry.
    s.titlePosition = TitlePosition(std::clamp(m_headPosa->currentIndex(), 0, 2));
    // The same clamp for the rules: with four of them, indexes stay within 0 to 3. The list must
    // hold at least one.
    s.holidays =
        holidayRules()[size_t(std::clamp(m_holidayRule->currentIndex(), 0, int(holidayRules().size()) - 1))].rule;
    s.officialDays = m_officialDays;
}

void OptionsTab::write(const EditorSettings &s)
{
    m_orientWeek->setCurrentIndex(s.verticalWeekdays ? 0 : 1);
    m_betweenMonthHor->setValue(s.spacing);
    m_otstupCalendar->setValue(s.margin);
    (s.title == TitleMode::Custom     ? m_headText
     : s.title == TitleMode::YearOnly ? m_headYear
                                      : m_visibleHead)
        ->setChecked(true);
    // Written in every title mode, so a custom text survives while the title is hidden or shows
    // the year.
    m_nameCalendar->setText(s.titleText);
    m_headK->setValue(s.headK);
    m_headPosa->setCurrentIndex(int(s.titlePosition));
    // Looked up by rule, not by position; a rule missing from the list leaves the selection as it
    // was.
    for (size_t i = 0; i < holidayRules().size(); ++i)
        if (holidayRules()[i].rule == s.holidays)
            m_holidayRule->setCurrentIndex(int(i));
    // Needed even though the buttons are connected: checking one that is already checked emits no
    // toggled signal.
    showTitleMode();
}

// A percentage outside kHeadKMin to kHeadKMax is drawn to the nearer limit by the spin box.
void OptionsTab::setHeadK(int percent)
{
    m_headK->setValue(percent);
}

// Disabling the field keeps its text, and read() still returns it.
void OptionsTab::showTitleMode()
{
    m_nameCalendar->setEnabled(m_headText->isChecked());
}

} // namespace calendar
