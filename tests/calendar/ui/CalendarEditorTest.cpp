// The calendar editor window, its wizard and its template dialog offscreen:
// defaults, the template start and its cancel path, the hand-back, the
// dialogs' steps.
#include "calendar/CalendarTexts.h"
#include "calendar/HandBack.h"
#include "calendar/ui/CMStart.h"
#include "calendar/ui/MainUnit.h"
#include "calendar/ui/WithTemp.h"
#include "platform/files/AppPaths.h"
#include "platform/files/IniFile.h"
#include "platform/view/LayeredCanvas.h"
#include "platform/widgets/PrintWindow.h"
#include "tests/support/FakePageEnvironment.h"
#include "tests/support/FindChild.h"
#include "tests/support/TestImages.h"
#include "tests/support/UrlSink.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>
#include <optional>

using namespace calendar;

namespace {

using testsupport::child;

const QDate kToday(2027, 1, 2); // the editor's day in these tests

struct EditorFixture : ::testing::Test {
    TMainForm form{nullptr, kToday};
    QStringList messages;
    void SetUp() override
    {
        form.setMessageSink([this](const QString &m) { messages << m; });
    }
};

} // namespace

TEST_F(EditorFixture, ControlsStartWithTheirDefaults)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Создание календаря"));
    EXPECT_EQ(child<QComboBox>(form, "GradType")->currentText(), QStringLiteral("Вертикальный"));
    EXPECT_EQ(child<QComboBox>(form, "OrientWeek")->currentText(), QStringLiteral("Горизонтальная"));
    EXPECT_EQ(child<QComboBox>(form, "HeadPosa")->currentText(), QStringLiteral("По центру"));
    EXPECT_EQ(child<QComboBox>(form, "ScaleCombo")->currentText(), QStringLiteral("  100%"));
    EXPECT_EQ(child<QComboBox>(form, "YearBase")->currentText(), QStringLiteral("2027"));
    EXPECT_EQ(child<QComboBox>(form, "YearBase")->itemText(child<QComboBox>(form, "YearBase")->count() - 1),
              QStringLiteral("2037"));
    EXPECT_EQ(child<QLineEdit>(form, "NameCalendar")->text(), QStringLiteral("Календарь 2027"));
    EXPECT_EQ(child<QComboBox>(form, "HolidayRule")->currentText(), holidayRules()[0].caption);
    EXPECT_FALSE(child<QComboBox>(form, "MonthBase")->isEnabled());
    EXPECT_FALSE(child<QWidget>(form, "NameCalendar")->isEnabled());
    EXPECT_FALSE(child<QWidget>(form, "AddDFrame")->isEnabled());
    EXPECT_FALSE(child<QWidget>(form, "GradType")->isEnabled());
    EXPECT_EQ(form.statusText(1), QStringLiteral("Новый календарь"));
    const EditorSettings s = form.readControls();
    EXPECT_EQ(s.spacing, 3);
    EXPECT_EQ(s.margin, 1);
    EXPECT_EQ(s.headK, 100);
    EXPECT_EQ(s.underlayOpacity, 50);
    EXPECT_EQ(s.weekendFont.color, 0xFFFF0000u);
    EXPECT_EQ(s.background.color1, 0xFFFFFBF0u);
    EXPECT_EQ(s.holidays, HolidayRule::Law);
    child<QComboBox>(form, "HolidayRule")->setCurrentIndex(1);
    EXPECT_EQ(form.readControls().holidays, HolidayRule::Table);
    EXPECT_EQ(s.photo.frameTile, QStringLiteral("PhotoFrame"));
    EXPECT_EQ(s.photo.maskFile, QStringLiteral("MaskFile"));

    const struct {
        const char *name;
        QKeySequence key;
    } keys[] = {{"mnFileNew", QKeySequence(Qt::CTRL | Qt::Key_N)},
                {"N16", QKeySequence(Qt::Key_F10)},
                {"N10", QKeySequence(Qt::CTRL | Qt::Key_F)},
                {"N1001", QKeySequence(Qt::CTRL | Qt::Key_A)},
                {"N40", QKeySequence(Qt::Key_F1)},
                {"N23", QKeySequence(Qt::CTRL | Qt::Key_C)},
                {"N14", QKeySequence(Qt::CTRL | Qt::Key_P)},
                {"mnDelete", QKeySequence(Qt::Key_Delete)}};
    for (const auto &k : keys) {
        QAction *a = form.command(QString::fromLatin1(k.name));
        ASSERT_NE(a, nullptr) << k.name;
        EXPECT_EQ(a->shortcut(), k.key) << k.name;
    }
}

// Every setting goes into the tabs and comes back: a field a tab forgets to
// show or to read would come back at its default.
TEST_F(EditorFixture, ControlsGiveBackEverySettingWrittenIntoThem)
{
    EditorSettings s;
    s.monthKind = true;
    s.yearText = QStringLiteral("2031");
    s.monthIndex = 7;
    s.yearLayout = 3;
    s.monthLayout = 2;
    s.underlay = true;
    s.underlayOpacity = 73;
    s.workDayFont = {QStringLiteral("Face A"), fsBold, 0xFF102030};
    s.weekendFont = {QStringLiteral("Face B"), fsItalic, 0xFF405060};
    s.monthNameFont = {QStringLiteral("Face C"), fsUnderline, 0xFF708090};
    s.titleFont = {QStringLiteral("Face D"), fsStrikeOut, 0xFFA0B0C0};
    s.background = {
        BackgroundKind::File, 0xFF111111, 4, 0xFF222222, 0xFF333333, QStringLiteral("/tmp/back.jpg"), true, true, true};
    s.verticalWeekdays = true;
    s.spacing = 9;
    s.margin = 12;
    s.title = TitleMode::Custom;
    s.titleText = QStringLiteral("Наш год");
    s.headK = 150;
    s.titlePosition = TitlePosition::Left;
    s.photo = {PhotoDecoration::Mask, QStringLiteral("tile.png"), 12, QStringLiteral("mask.png")};
    s.fitAfterPreview = false;

    form.writeControls(s);
    const EditorSettings r = form.readControls();
    EXPECT_EQ(r.monthKind, s.monthKind);
    EXPECT_EQ(r.yearText, s.yearText);
    EXPECT_EQ(r.monthIndex, s.monthIndex);
    EXPECT_EQ(r.yearLayout, s.yearLayout);
    EXPECT_EQ(r.monthLayout, s.monthLayout);
    EXPECT_EQ(r.underlay, s.underlay);
    EXPECT_EQ(r.underlayOpacity, s.underlayOpacity);
    const std::pair<const RoleFont *, const RoleFont *> fonts[] = {{&r.workDayFont, &s.workDayFont},
                                                                   {&r.weekendFont, &s.weekendFont},
                                                                   {&r.monthNameFont, &s.monthNameFont},
                                                                   {&r.titleFont, &s.titleFont}};
    for (const auto &[got, want] : fonts) {
        EXPECT_EQ(got->face, want->face);
        EXPECT_EQ(got->style, want->style) << want->face.toStdString();
        EXPECT_EQ(got->color, want->color) << want->face.toStdString();
    }
    EXPECT_EQ(r.background.kind, s.background.kind);
    EXPECT_EQ(r.background.solid, s.background.solid);
    EXPECT_EQ(r.background.gradientType, s.background.gradientType);
    EXPECT_EQ(r.background.color1, s.background.color1);
    EXPECT_EQ(r.background.color2, s.background.color2);
    EXPECT_EQ(r.background.file, s.background.file);
    EXPECT_EQ(r.background.stretch, s.background.stretch);
    EXPECT_EQ(r.background.matte, s.background.matte);
    EXPECT_EQ(r.background.relief, s.background.relief);
    EXPECT_EQ(r.verticalWeekdays, s.verticalWeekdays);
    EXPECT_EQ(r.spacing, s.spacing);
    EXPECT_EQ(r.margin, s.margin);
    EXPECT_EQ(r.title, s.title);
    EXPECT_EQ(r.titleText, s.titleText);
    EXPECT_EQ(r.headK, s.headK);
    EXPECT_EQ(r.titlePosition, s.titlePosition);
    EXPECT_EQ(r.photo.decoration, s.photo.decoration);
    EXPECT_EQ(r.photo.frameTile, s.photo.frameTile);
    EXPECT_EQ(r.photo.framePercent, s.photo.framePercent);
    EXPECT_EQ(r.photo.maskFile, s.photo.maskFile);
    EXPECT_EQ(r.fitAfterPreview, s.fitAfterPreview);
    // the controls follow the kinds written (the template dialog has a "MonthBase" of its own)
    QTabWidget &pages = *child<QTabWidget>(form, "Pages");
    EXPECT_TRUE(child<QComboBox>(pages, "MonthBase")->isEnabled());
    EXPECT_TRUE(child<QWidget>(pages, "NameCalendar")->isEnabled());
    EXPECT_TRUE(child<QWidget>(pages, "PodOpa")->isEnabled());
    EXPECT_TRUE(child<QWidget>(pages, "AddDMask")->isEnabled());
    EXPECT_TRUE(child<QWidget>(pages, "BackFile")->isEnabled());
    EXPECT_FALSE(child<QWidget>(pages, "SColor")->isEnabled());
}

TEST_F(EditorFixture, ToolbarButtonsCarryTheirOwnShortCaptions)
{
    auto *bar = form.findChild<QToolBar *>(QStringLiteral("ToolBar"));
    ASSERT_NE(bar, nullptr);
    QStringList shown;
    for (QAction *a : bar->actions())
        if (!a->isSeparator())
            shown << a->iconText();
    EXPECT_EQ(shown, (QStringList{"Новый", "Календарь по шаблону", "Загрузить фото", "Настройки шрифтов",
                                  "Рамка календаря", "Уместить в окне", "Масштаб 100%", "Справка"}));
    // the menus keep the commands' full names
    EXPECT_EQ(form.command(QStringLiteral("mnFileNew"))->text(), QStringLiteral("Новый календарь"));
    EXPECT_EQ(form.command(QStringLiteral("N39"))->text(), QStringLiteral("Добавить фотографию"));
    EXPECT_EQ(form.command(QStringLiteral("N38"))->text(), QStringLiteral("Настройка шрифтов"));
}

TEST_F(EditorFixture, TemplateDialogCancelMakesTheDefaultUprightPage)
{
    form.startBlankAndPreview();
    EXPECT_EQ(form.page().size(), QSize(1200, 1600)); // "Вертикальный 3 ряда" turns the 1600 × 1200 sheet
    EXPECT_EQ(form.statusText(1), QStringLiteral("Вертикальный 3 ряда"));
    EXPECT_EQ(form.statusText(2), QStringLiteral("1200x1600"));
    EXPECT_EQ(form.statusText(3), kPhotoPossibleText);
    EXPECT_EQ(form.statusText(4), QStringLiteral("Год: 2027")) << "the year the page shows";
    EXPECT_EQ(form.waita(), 0);
    EXPECT_EQ(form.canvas().LayerCount(), 0);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(EditorFixture, TemplateStartTurnsTheA4SheetForALandscapeLayout)
{
    TemplateChoice c;
    c.format = 0; // "Лист A4 (210 x 297 мм)"
    c.boldItalicMonths = true;
    form.startFromTemplate(c);
    EXPECT_EQ(form.page().size(), QSize(2480, 3508));
    child<QComboBox>(form, "ComboBox1")->setCurrentIndex(5); // "Горизонтальный боковой"
    form.finishTemplateStart();
    EXPECT_EQ(form.page().size(), QSize(3508, 2480));
    EXPECT_EQ(form.pageSizeToGenerate(), QSize(3508, 2480));
    EXPECT_EQ(form.readControls().monthNameFont.style, fsBold | fsItalic);
}

TEST_F(EditorFixture, StatusBarNamesTheYearOfThePreview)
{
    form.startWizardPage({900, 1200});
    EXPECT_TRUE(form.statusText(4).isEmpty()) << "no year before a preview";
    EditorSettings s = form.readControls();
    s.yearText = QStringLiteral("2031");
    form.writeControls(s);
    form.preview();
    EXPECT_EQ(form.statusText(4), QStringLiteral("Год: 2031"));
    form.startWizardPage({900, 1200});
    EXPECT_EQ(form.statusText(1), QStringLiteral("Новый календарь"));
    EXPECT_TRUE(form.statusText(4).isEmpty()) << "a fresh page names no year";
}

TEST_F(EditorFixture, HelpGoesToTheMainWindowWhichOpensItOverTheEditor)
{
    form.command(QStringLiteral("N40"))->trigger(); // no main window: nothing opens, nothing breaks
    testsupport::FakePageEnvironment env;
    form.setEnvironment(&env);
    form.command(QStringLiteral("N40"))->trigger();
    EXPECT_EQ(env.helpWindows, std::vector<QWidget *>{&form});
}

namespace {

// Keys go to the combo box, which holds the focus for its line edit.
void typeInto(QComboBox *box, const QString &keys)
{
    for (QChar c : keys) {
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

void pressKey(QWidget *w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

} // namespace

TEST_F(EditorFixture, ZoomBoxZoomsAsTypedAndEnterNeverPressesPreview)
{
    form.show();
    form.startWizardPage({900, 1200});
    int previews = 0;
    QObject::connect(child<QPushButton>(form, "Button1"), &QPushButton::clicked, [&] { ++previews; });
    auto *box = child<QComboBox>(form, "ScaleCombo");
    QLineEdit *edit = box->lineEdit();

    edit->selectAll();
    typeInto(box, QStringLiteral("150"));
    EXPECT_DOUBLE_EQ(form.canvas().Scale(), 1.5);
    EXPECT_EQ(box->currentText(), QStringLiteral("150%"));
    for (int key : {Qt::Key_Return, Qt::Key_Enter})
        pressKey(box, key);
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(box->count(), 13) << "Enter adds no item";

    const struct {
        const char *typed, *left; // "2500" zooms to 250 % on its way
    } wrong[] = {{"abc", "150%"}, {"2500", "250%"}, {"0", "250%"}};
    for (const auto &w : wrong) {
        edit->selectAll();
        typeInto(box, QString::fromLatin1(w.typed));
        EXPECT_NE(box->currentText(), QString::fromLatin1(w.left)) << w.typed;
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
        EXPECT_EQ(box->currentText(), QString::fromLatin1(w.left)) << w.typed;
    }
    EXPECT_DOUBLE_EQ(form.canvas().Scale(), 2.5);

    edit->selectAll();
    typeInto(box, QStringLiteral("x"));
    pressKey(box, Qt::Key_Return);
    EXPECT_EQ(box->currentText(), QStringLiteral("250%")) << "Enter leaves the box like a focus change";
    EXPECT_EQ(previews, 0);
}

TEST(CalendarEditorHelpMenu, WebLinksWithAnAddressFollowHelpAndOpenOnTheDesktop)
{
    const QString data = testsupport::scratchDir(QStringLiteral("calendar-help-links")) + QLatin1Char('/');
    const struct {
        const char *file;
        QStringList entries;
    } cases[] = {
        {"[Links]\nSite=https://kadrion.example/\nMail=team@kadrion.example\n",
         {"N40", "ProgramPage", "WriteToDevelopers"}},
        {"[Links]\nSite=\nMail=team@kadrion.example\n", {"N40", "WriteToDevelopers"}},
        {"[Links]\nSite=\nMail=\n", {"N40"}},
    };
    testsupport::UrlSink sink({QStringLiteral("https"), QStringLiteral("mailto")});
    for (const auto &k : cases) {
        QFile f(data + QStringLiteral("Links.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(k.file);
        f.close();
        platform::setPathOverrides(data, data, data);
        TMainForm form;
        platform::setPathOverrides({}, {}, {});
        const QList<QMenu *> menus = form.findChildren<QMenuBar *>().front()->findChildren<QMenu *>();
        QMenu *help = nullptr;
        for (QMenu *m : menus)
            if (m->title() == QStringLiteral("Справка"))
                help = m;
        ASSERT_NE(help, nullptr);
        QStringList entries;
        for (QAction *a : help->actions())
            entries << a->objectName();
        EXPECT_EQ(entries, k.entries) << k.file;
        for (const char *name : {"ProgramPage", "WriteToDevelopers"})
            if (QAction *a = form.command(QString::fromLatin1(name)))
                a->trigger();
    }
    EXPECT_EQ(sink.opened, (QList<QUrl>{QUrl(QStringLiteral("https://kadrion.example/")),
                                        QUrl(QStringLiteral("mailto:team@kadrion.example")),
                                        QUrl(QStringLiteral("mailto:team@kadrion.example"))}));
    EXPECT_EQ(TMainForm().command(QStringLiteral("ProgramPage")), nullptr) << "the shipped file has no address";
}

TEST_F(EditorFixture, LayoutWithoutPhotoAreaSaysSo)
{
    testsupport::FakePageEnvironment env;
    env.open(testsupport::samplePhoto(800, 600));
    form.setEnvironment(&env);
    form.startWizardPage({1600, 1200});
    child<QComboBox>(form, "ComboBox1")->setCurrentIndex(2); // "Простой горизонтальный"
    form.preview();
    EXPECT_EQ(form.statusText(3), kNoPhotoText);
    child<QComboBox>(form, "ComboBox1")->setCurrentIndex(4); // "Горизонтальный нижний" has one
    form.preview();
    EXPECT_EQ(form.statusText(3), kPhotoPossibleText);
    // the photo is on the page: its middle row is not the white page
    int coloured = 0;
    const QImage page = form.page();
    for (int x = 0; x < page.width(); x += 10)
        for (int y = 0; y < page.height(); y += 10)
            coloured += QColor::fromRgb(page.pixel(x, y)).hsvSaturation() > 60;
    EXPECT_GT(coloured, 500);
}

TEST_F(EditorFixture, PageLargerThanAPictureTheProgramOpensIsRefused)
{
    form.startWizardPage({800, 600});
    form.startWizardPage({32000, 32000}); // allowed by the wizard's fields, 4 GB of page
    EXPECT_EQ(messages, QStringList{kPageTooLarge.arg(32000).arg(32000)});
    EXPECT_EQ(form.page().size(), QSize(800, 600));
    EXPECT_EQ(form.pageSizeToGenerate(), QSize(800, 600));
}

TEST_F(EditorFixture, FileBackgroundWithoutAFileStopsWithTheMessage)
{
    form.startWizardPage({800, 600});
    const QImage before = form.page();
    child<QRadioButton>(form, "MFL")->setChecked(true);
    form.preview();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Пожалуйста, выберите фоновое изображение.")});
    EXPECT_EQ(form.page(), before);
    EXPECT_EQ(form.statusText(1), QStringLiteral("Новый календарь"));
}

TEST_F(EditorFixture, TwelveMonthSetWritesOnePdfComposedLikeThePreview)
{
    testsupport::FakePageEnvironment env;
    env.open(testsupport::samplePhoto(800, 600));
    form.setEnvironment(&env);
    form.startWizardPage({600, 800});
    child<QRadioButton>(form, "GK")->setChecked(true);
    child<QRadioButton>(form, "DMask")->setChecked(true); // no mask chosen: one notice, plain photos
    ASSERT_NE(form.command(QStringLiteral("TwelveMonths")), nullptr);
    const QString pdf = testsupport::scratchDir(QStringLiteral("editor-set")) + QStringLiteral("/set.pdf");
    ASSERT_TRUE(form.runTwelveMonthSet(pdf));
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], kChooseMask);
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Набор из 12 месяцев сохранён"))) << messages[1].toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page /Parent"), 12);
    EXPECT_TRUE(bytes.contains("/Count 12"));

    // a file background without a file stops the set before anything is written
    messages.clear();
    child<QRadioButton>(form, "MFL")->setChecked(true);
    const QString none = testsupport::scratchDir(QStringLiteral("editor-set-none")) + QStringLiteral("/set.pdf");
    EXPECT_FALSE(form.runTwelveMonthSet(none));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Пожалуйста, выберите фоновое изображение.")});
    EXPECT_FALSE(QFile::exists(none));
}

TEST_F(EditorFixture, PrintOpensThePrintWindowFittingTheTurnedPage)
{
    const QString settings = testsupport::scratchDir(QStringLiteral("editor-print"));
    platform::setPathOverrides({}, settings, {});
    form.startWizardPage({800, 600});
    std::optional<platform::print::PrintLayout> shown;
    QString title;
    QTimer::singleShot(200, [&] {
        if (auto *window = qobject_cast<platform::PrintWindow *>(QApplication::activeModalWidget())) {
            title = window->windowTitle();
            shown = window->layout();
            window->reject();
        }
    });
    form.printPage();
    platform::setPathOverrides({}, {}, {});
    EXPECT_EQ(title, QStringLiteral("Печать"));
    ASSERT_TRUE(shown.has_value());
    // A landscape calendar on a landscape sheet, fitted inside the margins.
    EXPECT_GT(shown->pageMm.width(), shown->pageMm.height());
    ASSERT_EQ(shown->copies.size(), 1u);
    EXPECT_NEAR(shown->copies[0].boxMm.width() / shown->copies[0].boxMm.height(), 800.0 / 600, 1e-3);
    EXPECT_TRUE(shown->copies[0].boxMm.width() >= shown->areaMm.width() - 1e-6
                || shown->copies[0].boxMm.height() >= shown->areaMm.height() - 1e-6);
    EXPECT_EQ(platform::IniFile(settings + QStringLiteral("/Conf.ini"))
                  .readString(QStringLiteral("CalendarPrint"), QStringLiteral("Size")),
              QStringLiteral("fit"));
}

TEST(CalendarHandBack, PageBecomesOneUndoableStep)
{
    testsupport::FakePageEnvironment env;
    env.open(testsupport::samplePhoto(300, 200));
    QImage page(120, 160, QImage::Format_ARGB32);
    page.fill(0xFF336699);
    handBackCalendar(env, page);
    EXPECT_EQ(env.undoCaption(), texts::kUndoCalendar);
    EXPECT_EQ(env.committedPicture().size(), QSize(120, 160));
    EXPECT_EQ(env.fits, 1);
}

TEST(CalendarTemplates, OffersTheYearOfTheDay)
{
    for (const auto &[today, year] : {std::pair{kToday, "2027"}, std::pair{QDate(2027, 9, 1), "2028"}}) {
        TTemplas d(today);
        EXPECT_EQ(d.choice().yearText, QString::fromLatin1(year));
    }
}

TEST(CalendarTemplates, NextTwiceThenCreate)
{
    TTemplas d(kToday);
    auto *next = d.findChild<QPushButton *>(QStringLiteral("CreateCnd"));
    auto *tabs = d.findChild<QTabWidget *>(QStringLiteral("TeTabs"));
    ASSERT_TRUE(next && tabs);
    EXPECT_EQ(next->text(), kNextCaption);
    EXPECT_EQ(d.choice().format, kBlankFormat);
    EXPECT_FALSE(d.findChild<QWidget *>(QStringLiteral("MonthBase"))->isEnabled());
    d.findChild<QRadioButton *>(QStringLiteral("KindMonth"))->setChecked(true);
    EXPECT_TRUE(d.findChild<QWidget *>(QStringLiteral("MonthBase"))->isEnabled());
    next->click();
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(next->text(), kNextCaption);
    next->click();
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_EQ(next->text(), kCreateCaption);
    d.setResult(QDialog::Rejected);
    next->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const TemplateChoice c = d.choice();
    EXPECT_FALSE(c.year);
    EXPECT_TRUE(c.landscape);
    d.restart();
    EXPECT_EQ(next->text(), kNextCaption);
}

TEST(CalendarWizardDialog, A4PresetShowsMillimetresAndOrientation)
{
    TTemplates d;
    auto *shabl = d.findChild<QComboBox *>(QStringLiteral("Shabl"));
    auto *w = d.findChild<QSpinBox *>(QStringLiteral("Edit1"));
    auto *h = d.findChild<QSpinBox *>(QStringLiteral("Edit2"));
    auto *book = d.findChild<QRadioButton *>(QStringLiteral("Book"));
    auto *alba = d.findChild<QRadioButton *>(QStringLiteral("Alba"));
    auto *mem = d.findChild<QLabel *>(QStringLiteral("Label7"));
    auto *cep = d.findChild<QComboBox *>(QStringLiteral("CEP"));
    ASSERT_TRUE(shabl && w && h && book && alba && mem && cep);
    EXPECT_EQ(w->value(), 1600);
    EXPECT_TRUE(alba->isChecked());
    shabl->setCurrentIndex(1);
    EXPECT_EQ(cep->currentText(), QStringLiteral("Миллиметров"));
    EXPECT_EQ(w->value(), 297);
    EXPECT_EQ(h->value(), 210);
    EXPECT_TRUE(alba->isChecked());
    EXPECT_EQ(mem->text(), QStringLiteral("33984"));
    book->click();
    EXPECT_EQ(w->value(), 210);
    EXPECT_EQ(h->value(), 297);
    EXPECT_EQ(d.result(), QSize(2480, 3508));
    cep->setCurrentIndex(0);
    EXPECT_EQ(w->value(), 2480);
    EXPECT_EQ(h->value(), 3508);
    w->setValue(32000);
    h->setValue(32000);
    d.takeTypedSize();
    EXPECT_EQ(mem->text(), QStringLiteral("4000000"));
}
