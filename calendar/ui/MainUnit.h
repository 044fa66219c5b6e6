#pragma once
// TMainForm ("Создание календаря"): the calendar editor window. A layered
// canvas (`ImgView`) on the left, the settings panel with the tabs "Основное",
// "Фон", "Настройки", "Фото" on the right, menus and toolbar from one command
// table, a three-panel status bar with the progress bar `Waita`. The window
// only reads its tabs into calendar::EditorSettings and calls
// calendar::runEditorPreview; every rule of the page lives there.
//
// Created once as a child of the main window and reused, so the page, the
// settings and the fonts survive between uses. It owns its dialogs
// (EditorDialogs). Its parts live in files by concern: the tabs (BasicTab,
// BackgroundTab, OptionsTab, PhotoTab), the commands (EditorCommands.cpp),
// the preview and the twelve-month set (EditorPreview.cpp).
#include "calendar/CalendarWizard.h"
#include "calendar/EditorComposition.h"
#include "calendar/uGeneratorCalendar.h"
#include "calendar/ui/BasicTab.h"
#include "calendar/ui/EditorDialogs.h"

#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenuBar;
class QProgressBar;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolBar;
class QWidget;

namespace page {
class PageEnvironment;
}
namespace platform {
class LayeredCanvas;
class LayeredImageView;
} // namespace platform

namespace calendar {

class BackgroundTab;
class EditorZoomBox;
class OptionsTab;
class PhotoTab;
class TTemplas;
class TTemplates;

inline const QString kEditorCaption = QStringLiteral("Создание календаря");
inline const QString kNewCalendarStatus = QStringLiteral("Новый календарь");
inline const QString kTwelveMonthSetDone = QStringLiteral("Набор из 12 месяцев сохранён в файл «%1».");
inline const QString kPageTooLarge = QStringLiteral("Недостаточно памяти для страницы %1 x %2 точек.");

class TMainForm : public QDialog {
    Q_OBJECT
public:
    // `today` chooses the year a new calendar starts with and the years offered.
    explicit TMainForm(QWidget *parent = nullptr, const QDate &today = QDate::currentDate());
    ~TMainForm() override;

    // The main window, for the photo of each preview; may stay unset (no photo).
    void setEnvironment(page::PageEnvironment *env) { m_env = env; }
    // Where messages go; a message box over this window unless set (tests).
    void setMessageSink(std::function<void(const QString &)> sink) { m_messageSink = std::move(sink); }

    // --- the controls as values ------------------------------------------------
    EditorSettings readControls() const;
    void writeControls(const EditorSettings &s);

    platform::LayeredCanvas &canvas();
    GeneratorCalendar &generator() { return *m_generator; }
    TInfoOfGen &info() { return m_info; }
    QSize pageSizeToGenerate() const { return m_mk; } // `MKWidth` × `MKHeight`
    QImage page() const;                              // the flat page
    QString statusText(int panel) const;              // panels 1..4 (4: the year, shown second)
    int waita() const;
    TTemplas *templateDialog() const { return m_templas; }
    TTemplates *wizard() const { return m_templates; }
    EditorDialogs &dialogs() { return m_dialogs; }
    QAction *command(const QString &objectName) const;

    // --- starts -------------------------------------------------------------------
    bool StartBlankPage(int width, int height); // false (message shown) when it cannot be made
    void startFromWizard();                     // "Новый календарь": the wizard, then its page
    void startFromTemplate();         // "Календарь по шаблону": the template dialog, then its start
    void startWizardPage(QSize page); // after the wizard's OK
    void startFromTemplate(const TemplateChoice &c); // after the template dialog's OK
    void startBlankAndPreview(); // after the template dialog's "Редактор календарей"
    void finishTemplateStart();  // the `Cndmake` timer: the design, then the preview

    // --- commands and controls ---------------------------------------------------
    void preview();             // "Просмотр"
    void addPhoto();            // "Добавить фотографию"
    void loadBackgroundPhoto(); // "Загрузить фото для фона"
    void editFonts();           // "Настройка шрифтов"
    void framePage();           // "Рамка календаря"
    void addButtonEffect();     // "Эффект кнопки"
    void chooseStyle();         // "Стиль оформления": the design, then the preview
    void chooseFrameTile();     // "Выбрать рамку"
    void chooseMask();          // "Выбрать маску"
    void editRoleFont(RoleFontKind kind);
    void zoomToFit();    // "Уместить в окне"
    void zoomTo100();    // "Масштаб 100%"
    void showHelp();     // "Справка"
    void copyPage();     // to the clipboard
    void printPage();    // "Печать…"
    void saveCalendar(); // "Сохранить календарь…"
    void deleteSelectedLayer();
    void saveTwelveMonthSet(); // asks for the PDF, then runTwelveMonthSet
    // The twelve month pages of the current settings into one PDF, with a
    // progress dialog that can cancel; false when not made (message shown).
    bool runTwelveMonthSet(const QString &pdfPath);

    // The picture the next "Добавить фотографию" or preview inserts.
    void setPhoto(const QImage &photo) { m_photo = photo; }
    // The page handed to the main window (so its return as the main picture is not taken for a photo).
    void rememberHandedBack(const QImage &page) { m_handedBack = page; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override; // the zoom box's Enter and focus loss

private:
    void buildControls();
    QWidget *buildViewStrip(); // the scale, the smoothing and the fit below the tabs
    void buildStatusBar(QStatusBar *bar);
    void createActions();
    void connectTabs();
    void showMessage(const QString &text);
    void advanceWaita();
    void updateStatusSize();
    void showNewCalendarStatus(); // a fresh page: no layout and no year yet
    void updateInterpolation();
    void scaleTyped(const QString &text);
    void showZoomBox(); // writes the zoom box's text into the combo box
    QImage photoForPreview() const;

    page::PageEnvironment *m_env = nullptr;
    QDate m_today;
    QString m_holidayNotice; // shown once, until the page's year changes what it says
    std::function<void(const QString &)> m_messageSink;
    EditorDialogs m_dialogs{*this};
    platform::LayeredImageView *m_view = nullptr;
    std::unique_ptr<GeneratorCalendar> m_generator; // over the view's canvas, made with it
    TInfoOfGen m_info;
    QSize m_mk{900, 1200};
    QImage m_photo;
    QImage m_handedBack;
    TemplateChoice m_pendingTemplate;

    TTemplates *m_templates = nullptr;
    TTemplas *m_templas = nullptr;
    QTimer *m_cndmake = nullptr; // the template start's preview, once the window has shown the page
    std::vector<QAction *> m_actions;

    QMenuBar *m_menu = nullptr;
    QToolBar *m_toolbar = nullptr;
    QWidget *m_sidePanel = nullptr;
    QWidget *m_pnlImage = nullptr; // the view strip
    QTabWidget *m_pages = nullptr;
    BasicTab *m_basic = nullptr;
    BackgroundTab *m_background = nullptr;
    OptionsTab *m_options = nullptr;
    PhotoTab *m_photoTab = nullptr;
    QLabel *m_status[4] = {};
    QProgressBar *m_waita = nullptr;
    QComboBox *m_scaleCombo = nullptr;
    std::unique_ptr<EditorZoomBox> m_zoomBox;
    bool m_writingZoomBox = false; // the combo box's own text changes are not typing
    QCheckBox *m_imageInterpolate = nullptr, *m_podScale = nullptr;
};

// Entries from the main window: the template start ("Календари") and the
// wizard start ("Редактор календарей"), then the window modally; on
// "Применить" the page goes back as one undoable step. Nothing happens
// without a window.
void showCalendarTemplates(page::PageEnvironment &env);
void showCalendarWizard(page::PageEnvironment &env);

} // namespace calendar
