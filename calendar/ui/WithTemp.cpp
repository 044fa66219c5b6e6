/*
 * Walks the user through three tabs and hands the result over as a TemplateChoice. Reaching the
 * third tab, by the button or by its header, runs enterTab, which loads the thumbnails and turns
 * the "next" button into the "create" button. The caption of that button is the dialog's only
 * record of this state: nextOrCreate and the double click both test it before accepting. restart()
 * has to run before a new use, since nothing else sets the caption back.
 */
#include "calendar/ui/WithTemp.h"

#include "calendar/EditorComposition.h"

#include "platform/files/AppPaths.h"
#include "platform/widgets/ThumbnailGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace calendar {

namespace {
const QStringList kTemplatePatterns{QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.bmp"),
                                    QStringLiteral("*.png")};
}

// Builds the tabs in the order enterTab counts on. The radios exclude each other by parent widget,
// so the year/month pair on `settings` and the orientation pair on `templ` stay independent.
TTemplas::TTemplas(const QDate &today, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Templas"));
    setWindowTitle(QStringLiteral("Создание календаря"));
    setModal(true);
    resize(640, 520);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("TeTabs"));

    auto *size = new QWidget;
    auto *sizeLayout = new QVBoxLayout(size);
    sizeLayout->addWidget(new QLabel(QStringLiteral("Выберите формат календаря:"), size));
    m_cndForm = new QListWidget(size);
    m_cndForm->setObjectName(QStringLiteral("CndForm"));
    for (const QString &n : templateFormatNames())
        m_cndForm->addItem(n);
    // kBlankFormat serves as a row number here, so it has to match the order of
    // templateFormatNames().
    m_cndForm->setCurrentRow(kBlankFormat);
    sizeLayout->addWidget(m_cndForm);
    m_tabs->addTab(size, QStringLiteral("Размер"));

    auto *settings = new QWidget;
    auto *set = new QVBoxLayout(settings);
    m_kindYear = new QRadioButton(QStringLiteral("Календарь на год"), settings);
    m_kindYear->setObjectName(QStringLiteral("KindYear"));
    m_kindYear->setChecked(true);
    m_kindMonth = new QRadioButton(QStringLiteral("Календарь на месяц"), settings);
    m_kindMonth->setObjectName(QStringLiteral("KindMonth"));
    m_yearBase = new QComboBox(settings);
    m_yearBase->setObjectName(QStringLiteral("YearBase"));
    // Years outside the offered list can be typed, which is why choice() passes on the text and
    // not an index.
    m_yearBase->setEditable(true);
    m_yearBase->addItems(yearChoices(today));
    // Comes after addItems(), which makes the first item current in an empty box and would
    // otherwise decide the text.
    m_yearBase->setEditText(QString::number(defaultCalendarYear(today)));
    m_monthBase = new QComboBox(settings);
    m_monthBase->setObjectName(QStringLiteral("MonthBase"));
    m_monthBase->addItems(monthNames());
    m_monthsCur = new QCheckBox(QStringLiteral("Выделять названия месяцев жирным шрифтом и курсивом"), settings);
    m_monthsCur->setObjectName(QStringLiteral("MonthsCur"));
    m_headCur = new QCheckBox(QStringLiteral("Выделять название календаря жирным шрифтом"), settings);
    m_headCur->setObjectName(QStringLiteral("HeadCur"));
    set->addWidget(m_kindYear);
    set->addWidget(m_kindMonth);
    auto *ym = new QHBoxLayout;
    ym->addWidget(new QLabel(QStringLiteral("Год:"), settings));
    ym->addWidget(m_yearBase);
    ym->addWidget(new QLabel(QStringLiteral("Месяц:"), settings));
    ym->addWidget(m_monthBase);
    ym->addStretch();
    set->addLayout(ym);
    set->addWidget(m_monthsCur);
    set->addWidget(m_headCur);
    set->addStretch();
    m_tabs->addTab(settings, QStringLiteral("Настройки"));

    auto *templ = new QWidget;
    auto *tl = new QVBoxLayout(templ);
    auto *orient = new QHBoxLayout;
    orient->addWidget(new QLabel(QStringLiteral("Ориентация страницы:"), templ));
    m_booka = new QRadioButton(QStringLiteral("Книжная"), templ);
    m_booka->setObjectName(QStringLiteral("Booka"));
    m_albuma = new QRadioButton(QStringLiteral("Альбомная"), templ);
    m_albuma->setObjectName(QStringLiteral("Albuma"));
    m_albuma->setChecked(true);
    orient->addWidget(m_booka);
    orient->addWidget(m_albuma);
    orient->addStretch();
    tl->addLayout(orient);
    m_tempView = new platform::ThumbnailGrid(templ);
    m_tempView->setObjectName(QStringLiteral("TempView"));
    m_tempView->setCellSize(QSize(120, 125));
    m_tempView->setBackgroundColor(Qt::white);
    m_tempView->setSelectionColor(Qt::red);
    m_tempView->setSelectionWidth(3);
    m_tempView->setShowCaptions(false);
    tl->addWidget(m_tempView);
    m_tabs->addTab(templ, QStringLiteral("Шаблон"));

    m_createCnd = new QPushButton(kNextCaption, this);
    m_createCnd->setObjectName(QStringLiteral("CreateCnd"));
    m_createCnd->setDefault(true);
    auto *editor = new QPushButton(QStringLiteral("Редактор календарей"), this);
    editor->setObjectName(QStringLiteral("EditorButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(editor);
    buttons->addStretch();
    buttons->addWidget(m_createCnd);
    auto *root = new QVBoxLayout(this);
    root->addWidget(m_tabs);
    root->addLayout(buttons);

    connect(m_kindYear, &QRadioButton::toggled, this, &TTemplas::showKind);
    connect(m_createCnd, &QPushButton::clicked, this, &TTemplas::nextOrCreate);
    // The editor button closes the dialog as rejected, so the caller can tell it from a finished
    // choice by the result of the dialog.
    connect(editor, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_tabs, &QTabWidget::currentChanged, this, &TTemplas::enterTab);
    // clicked comes once for a user's click, where toggled would come from both radios and load
    // the folder twice. The calendar kind needs no such connection: it sits on another tab, and
    // coming back to the templates runs enterTab.
    connect(m_booka, &QRadioButton::clicked, this, &TTemplas::fillTemplates);
    connect(m_albuma, &QRadioButton::clicked, this, &TTemplas::fillTemplates);
    connect(m_tempView, &platform::ThumbnailGrid::doubleClicked, this, [this] {
        if (m_createCnd->text() == kCreateCaption)
            accept();
    });
    // m_kindYear was checked before its signal was connected, so the month list has to be set to
    // its first state by hand.
    showKind();
}

void TTemplas::restart()
{
    // When this changes the tab it runs enterTab(0), which returns at once and leaves the caption
    // alone; hence the line below.
    m_tabs->setCurrentIndex(0);
    m_createCnd->setText(kNextCaption);
}

void TTemplas::showKind()
{
    // A disabled list keeps its index, so choice() still reports a month for a year calendar;
    // `year` tells whether it counts.
    m_monthBase->setEnabled(m_kindMonth->isChecked());
}

void TTemplas::nextOrCreate()
{
    // Tested before moving on, so the click that opens the last tab doesn't also accept; that
    // takes a second click.
    if (m_createCnd->text() == kCreateCaption) {
        accept();
        return;
    }
    // With three tabs the index goes 0, 1, 2 and is held at 2.
    m_tabs->setCurrentIndex(std::min(m_tabs->currentIndex() + 1, m_tabs->count() - 1)); // runs enterTab
}

void TTemplas::enterTab(int index)
{
    // 2 is the place of the template tab in the constructor's addTab() order; moving or inserting
    // a tab means changing it too.
    if (index != 2)
        return;
    // Loaded on every entry, because the kind may have changed on the second tab since the last
    // one.
    fillTemplates();
    m_createCnd->setText(kCreateCaption);
}

void TTemplas::fillTemplates()
{
    m_tempView->clear();
    // Orientation and kind together pick the folder, so this has to run again when either changes.
    m_tempView->fillFromFolder(platform::dataPath(templateFolder(m_albuma->isChecked(), m_kindYear->isChecked())),
                               kTemplatePatterns);
    for (int i = 0; i < m_tempView->count(); ++i)
        m_tempView->setCaption(i, QString());
}

TemplateChoice TTemplas::choice() const
{
    TemplateChoice c;
    // currentRow() is -1 when no row is current; the blank format then stands in.
    c.format = m_cndForm->currentRow() < 0 ? kBlankFormat : m_cndForm->currentRow();
    c.year = m_kindYear->isChecked();
    // Handed over as typed, with no check that it is a number; that is left to the receiver.
    c.yearText = m_yearBase->currentText();
    // Counted from 0, so the first month is 0; a list without a current item (-1) gives 0 as well.
    c.month = std::max(0, m_monthBase->currentIndex());
    c.boldItalicMonths = m_monthsCur->isChecked();
    c.boldTitle = m_headCur->isChecked();
    c.landscape = m_albuma->isChecked();
    // A position in the grid as last filled, so it means something only together with the folder
    // that filled it.
    c.templateIndex = m_tempView->selectedIndex();
    return c;
}

} // namespace calendar
