#include "calendar/ui/BasicTab.h"

#include "calendar/CalendarWizard.h"
#include "calendar/uGeneratorCalendar.h"
#include "calendar/ui/NamedControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace calendar {

namespace {

// The role fonts in RoleFontKind's order: the button, its caption and the setting it edits.
const struct {
    RoleFontKind kind;
    const char *name;
    const char *caption;
    RoleFont EditorSettings::*font;
} kRoleFonts[] = {{RoleFontKind::WorkDay, "Button2", "Рабочие дни", &EditorSettings::workDayFont},
                  {RoleFontKind::Weekend, "Button3", "Выходные дни", &EditorSettings::weekendFont},
                  {RoleFontKind::MonthName, "FontHeadCalendarT", "Названия месяцев", &EditorSettings::monthNameFont},
                  {RoleFontKind::Title, "FontHeadMonthT", "Заголовок календаря", &EditorSettings::titleFont}};

} // namespace

BasicTab::BasicTab(const QDate &today, QWidget *parent) : QWidget(parent)
{
    m_kindYear = named(new QRadioButton(QStringLiteral("Календарь на год"), this), "KindYear");
    m_kindMonth = named(new QRadioButton(QStringLiteral("Календарь на месяц"), this), "KindMonth");
    m_yearBase = named(new QComboBox(this), "YearBase");
    m_yearBase->setEditable(true);
    m_yearBase->addItems(yearChoices(today));
    m_monthBase = named(new QComboBox(this), "MonthBase");
    m_monthBase->addItems(monthNames());
    m_comboBox1 = named(new QComboBox(this), "ComboBox1");
    m_comboBox3 = named(new QComboBox(this), "ComboBox3");
    for (const CalendarStyleInfo &st : CalendarStyles())
        (st.kind == 0 ? m_comboBox1 : m_comboBox3)->addItem(QString::fromUtf8(st.name));
    auto *style = named(new QPushButton(QStringLiteral("Стиль оформления"), this), "Button8");
    m_podCnd = named(new QCheckBox(QStringLiteral("Подложка календаря"), this), "PodCnd");
    m_podOpa = named(new QSpinBox(this), "PodOpa");
    m_podOpa->setRange(1, 100);

    auto *bl = new QVBoxLayout(this);
    auto *kind = new QGroupBox(QStringLiteral("Тип календаря"), this);
    auto *kl = new QVBoxLayout(kind);
    kl->addWidget(m_kindYear);
    kl->addWidget(m_kindMonth);
    auto *dates = new QFormLayout;
    dates->addRow(QStringLiteral("Год:"), m_yearBase);
    dates->addRow(QStringLiteral("Месяц:"), m_monthBase);
    kl->addLayout(dates);
    bl->addWidget(kind);
    auto *layoutBox = new QGroupBox(QStringLiteral("Вид календаря"), this);
    auto *ll = new QVBoxLayout(layoutBox);
    ll->addWidget(m_comboBox1);
    ll->addWidget(m_comboBox3);
    ll->addWidget(style);
    auto *under = new QHBoxLayout;
    under->addWidget(m_podCnd);
    under->addWidget(m_podOpa);
    ll->addLayout(under);
    bl->addWidget(layoutBox);
    auto *fonts = new QGroupBox(QStringLiteral("Шрифты"), this);
    auto *fl = new QGridLayout(fonts);
    int i = 0;
    for (const auto &rf : kRoleFonts) {
        auto *b = named(new QPushButton(QString::fromUtf8(rf.caption), fonts), rf.name);
        connect(b, &QPushButton::clicked, this, [this, k = rf.kind] { emit roleFontRequested(k); });
        fl->addWidget(b, i / 2, i % 2);
        ++i;
    }
    bl->addWidget(fonts);
    bl->addStretch();

    connect(m_kindYear, &QRadioButton::toggled, this, &BasicTab::showKind);
    connect(m_podCnd, &QCheckBox::toggled, m_podOpa, &QSpinBox::setEnabled);
    connect(style, &QPushButton::clicked, this, &BasicTab::styleRequested);
}

void BasicTab::read(EditorSettings &s) const
{
    s.monthKind = m_kindMonth->isChecked();
    s.yearText = m_yearBase->currentText();
    s.monthIndex = std::max(0, m_monthBase->currentIndex());
    s.yearLayout = m_comboBox1->currentIndex();
    s.monthLayout = m_comboBox3->currentIndex();
    s.underlay = m_podCnd->isChecked();
    s.underlayOpacity = m_podOpa->value();
    for (const auto &rf : kRoleFonts)
        s.*rf.font = m_fonts[int(rf.kind)];
}

void BasicTab::write(const EditorSettings &s)
{
    setDate(!s.monthKind, s.yearText, s.monthIndex);
    m_comboBox1->setCurrentIndex(s.yearLayout);
    m_comboBox3->setCurrentIndex(s.monthLayout);
    m_podCnd->setChecked(s.underlay);
    m_podOpa->setValue(s.underlayOpacity);
    m_podOpa->setEnabled(s.underlay);
    for (const auto &rf : kRoleFonts)
        m_fonts[int(rf.kind)] = s.*rf.font;
}

void BasicTab::setDate(bool yearKind, const QString &yearText, int monthIndex)
{
    m_yearBase->setEditText(yearText);
    m_monthBase->setCurrentIndex(std::clamp(monthIndex, 0, 11));
    (yearKind ? m_kindYear : m_kindMonth)->setChecked(true);
    showKind();
}

void BasicTab::showKind()
{
    const bool month = m_kindMonth->isChecked();
    m_monthBase->setEnabled(month);
    m_comboBox3->setVisible(month);
    m_comboBox1->setVisible(!month);
}

} // namespace calendar
