// TMainForm's commands: the one table that builds its menus, toolbar and
// window shortcuts, and the handlers of the commands and of the tabs' buttons.
#include "calendar/CalendarPresets.h"
#include "calendar/CalendarSet.h"
#include "calendar/ui/BackgroundTab.h"
#include "calendar/ui/MainUnit.h"
#include "calendar/ui/PhotoTab.h"
#include "page/HelpLinks.h"
#include "page/PageEnvironment.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/AppPaths.h"
#include "platform/print/PrintSettingsIni.h"
#include "platform/view/LayeredCanvas.h"
#include "platform/widgets/PrintWindow.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTabWidget>
#include <QToolBar>

#include <map>

namespace calendar {

namespace {

struct Command {
    const char *name; // the action's object name
    QString caption;
    const char *menu; // "Создать", "Календарь", "Вид", "Справка"; nullptr = window shortcut only
    QString tool;     // the toolbar button's own shorter text; empty = not on the toolbar
    QKeySequence key;
    bool gapBefore; // a separator before it in its menu
    void (TMainForm::*handler)();
};

const char *const kMenus[] = {"Создать", "Календарь", "Вид", "Справка"};

} // namespace

void TMainForm::createActions()
{
    const Command commands[] = {
        {"mnFileNew", QStringLiteral("Новый календарь"), "Создать", QStringLiteral("Новый"),
         QKeySequence(Qt::CTRL | Qt::Key_N), false, &TMainForm::startFromWizard},
        {"N17",
         QStringLiteral("Календарь по шаблону"),
         "Создать",
         QStringLiteral("Календарь по шаблону"),
         {},
         false,
         &TMainForm::startFromTemplate},
        {"SaveCalendar",
         QStringLiteral("Сохранить календарь…"),
         "Создать",
         {},
         QKeySequence(Qt::CTRL | Qt::Key_S),
         true,
         &TMainForm::saveCalendar},
        {"N14",
         QStringLiteral("Печать…"),
         "Создать",
         {},
         QKeySequence(Qt::CTRL | Qt::Key_P),
         false,
         &TMainForm::printPage},
        {"N16", QStringLiteral("Выход"), "Создать", {}, QKeySequence(Qt::Key_F10), true, &TMainForm::reject},
        {"N39",
         QStringLiteral("Добавить фотографию"),
         "Календарь",
         QStringLiteral("Загрузить фото"),
         {},
         false,
         &TMainForm::addPhoto},
        {"N37", QStringLiteral("Загрузить фото для фона"), "Календарь", {}, {}, false, &TMainForm::loadBackgroundPhoto},
        {"N38",
         QStringLiteral("Настройка шрифтов"),
         "Календарь",
         QStringLiteral("Настройки шрифтов"),
         {},
         true,
         &TMainForm::editFonts},
        {"N30",
         QStringLiteral("Рамка календаря"),
         "Календарь",
         QStringLiteral("Рамка календаря"),
         {},
         false,
         &TMainForm::framePage},
        {"N32", QStringLiteral("Эффект кнопки"), "Календарь", {}, {}, false, &TMainForm::addButtonEffect},
        {"TwelveMonths", kCalendarSetCommand, "Календарь", {}, {}, true, &TMainForm::saveTwelveMonthSet},
        {"N10", QStringLiteral("Уместить в окне"), "Вид", QStringLiteral("Уместить в окне"),
         QKeySequence(Qt::CTRL | Qt::Key_F), false, &TMainForm::zoomToFit},
        {"N1001", QStringLiteral("Масштаб 100%"), "Вид", QStringLiteral("Масштаб 100%"),
         QKeySequence(Qt::CTRL | Qt::Key_A), false, &TMainForm::zoomTo100},
        {"N40", QStringLiteral("Справка"), "Справка", QStringLiteral("Справка"), QKeySequence(Qt::Key_F1), false,
         &TMainForm::showHelp},
        {"N23",
         QStringLiteral("Копировать"),
         nullptr,
         {},
         QKeySequence(Qt::CTRL | Qt::Key_C),
         false,
         &TMainForm::copyPage},
        {"mnDelete",
         QStringLiteral("Удалить слой"),
         nullptr,
         {},
         QKeySequence(Qt::Key_Delete),
         false,
         &TMainForm::deleteSelectedLayer},
    };
    std::map<QString, QMenu *> menus;
    for (const char *m : kMenus)
        menus[QString::fromUtf8(m)] = m_menu->addMenu(QString::fromUtf8(m));
    for (const Command &c : commands) {
        auto *a = new QAction(c.caption, this);
        a->setObjectName(QString::fromLatin1(c.name));
        if (!c.key.isEmpty()) {
            a->setShortcut(c.key);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        connect(a, &QAction::triggered, this, [this, h = c.handler] { (this->*h)(); });
        addAction(a);
        if (c.menu) {
            QMenu *menu = menus[QString::fromUtf8(c.menu)];
            if (c.gapBefore)
                menu->addSeparator();
            menu->addAction(a);
        }
        if (!c.tool.isEmpty()) {
            a->setIconText(c.tool);
            m_toolbar->addAction(a);
        }
        m_actions.push_back(a);
    }
    // The web links follow "Справка", those with an address only.
    for (const page::HelpLinkEntry &link : page::readHelpLinks(platform::dataPath(page::kHelpLinksFile))) {
        auto *a = new QAction(link.row->caption, this);
        a->setObjectName(QString::fromLatin1(link.row->objectName));
        connect(a, &QAction::triggered, this, [url = link.url] { page::openHelpLink(url); });
        menus[QStringLiteral("Справка")]->addAction(a);
        m_actions.push_back(a);
    }
}

QAction *TMainForm::command(const QString &objectName) const
{
    for (QAction *a : m_actions)
        if (a->objectName() == objectName)
            return a;
    return nullptr;
}

// --- the page and the photo --------------------------------------------------------

void TMainForm::addPhoto()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Добавить фотографию"), QString(),
                                                      platform::openDialogFilter());
    if (!file.isEmpty()) {
        const platform::ReadResult r = platform::readPicture(file);
        if (!r.ok()) {
            showMessage(r.error);
            return;
        }
        m_photo = r.image;
    }
    platform::LayeredCanvas &c = canvas();
    if (m_status[0]->text() != kNewCalendarStatus && !file.isEmpty()) {
        const EditorSettings s = readControls();
        const TypeCalendar *layout = lastLayout(*m_generator, m_info.Kind == 2);
        const TRect rect = layout && styleHasPhoto(m_info.Style) ? layout->PhotoRect() : TRect{};
        const InsertResult r = InsertPhoto(c, rect, m_photo, s.photo);
        for (const QString &m : r.messages)
            showMessage(m);
    }
    c.FlattenLayers();
}

void TMainForm::loadBackgroundPhoto()
{
    m_pages->setCurrentWidget(m_background);
    m_background->chooseFile(QStringLiteral("Загрузить фото для фона"));
}

void TMainForm::framePage()
{
    int percent = m_photoTab->read().framePercent; // one thickness for the page and the photo
    m_dialogs.framePage(canvas(), percent);
    m_photoTab->setFramePercent(percent);
}

void TMainForm::addButtonEffect()
{
    m_dialogs.buttonEffect(canvas());
}

void TMainForm::deleteSelectedLayer()
{
    canvas().DeleteSelectedLayer();
}

// --- the design ------------------------------------------------------------------

void TMainForm::editFonts()
{
    EditorSettings s = readControls();
    if (m_dialogs.editFonts(s))
        writeControls(s);
}

void TMainForm::editRoleFont(RoleFontKind kind)
{
    m_dialogs.editRoleFont(m_basic->font(kind));
}

void TMainForm::chooseStyle()
{
    const int style = m_dialogs.chooseStyle();
    if (style < 0)
        return;
    EditorSettings s = readControls();
    ApplyDesignStyle(s, style, platform::dataDir());
    writeControls(s);
    preview();
}

void TMainForm::chooseFrameTile()
{
    PhotoParams p = m_photoTab->read();
    if (m_dialogs.chooseFrameTile(p.frameTile, p.framePercent))
        m_photoTab->setFrame(p.frameTile, p.framePercent);
}

void TMainForm::chooseMask()
{
    QString file = m_photoTab->read().maskFile;
    m_dialogs.chooseMask(file);
    m_photoTab->setMaskFile(file);
}

// --- the view --------------------------------------------------------------------

void TMainForm::zoomToFit()
{
    canvas().ZoomToFit();
}

void TMainForm::zoomTo100()
{
    canvas().ZoomTo100();
}

void TMainForm::showHelp()
{
    // The main window knows how to open the help; without it (tests) nothing opens.
    if (m_env)
        m_env->openHelp(this);
}

// --- out of the editor -------------------------------------------------------------

void TMainForm::copyPage()
{
    const QImage copy = canvas().RenderFlattenedCopy();
    if (!copy.isNull())
        QGuiApplication::clipboard()->setImage(copy);
}

void TMainForm::printPage()
{
    const QImage doc = page();
    if (doc.isNull())
        return;
    // A calendar is made at its print size: fitted to the page unless the user chose otherwise.
    platform::PrintWindow window(doc, platform::settingsPath(platform::print::kPrintSettingsFile),
                                 QStringLiteral("CalendarPrint"), {}, this);
    window.setPageOrientation(doc.width() > doc.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    window.exec();
}

void TMainForm::saveCalendar()
{
    const QImage doc = page();
    if (doc.isNull())
        return;
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить календарь"), QString(),
                                                      platform::saveDialogFilter());
    if (file.isEmpty())
        return;
    const QString err = platform::writePicture(doc.convertToFormat(QImage::Format_RGB888), file);
    if (!err.isEmpty())
        showMessage(err);
}

void TMainForm::saveTwelveMonthSet()
{
    const QString file =
        QFileDialog::getSaveFileName(this, kCalendarSetCommand, QString(), QStringLiteral("PDF (*.pdf)"));
    if (!file.isEmpty())
        runTwelveMonthSet(file);
}

} // namespace calendar
