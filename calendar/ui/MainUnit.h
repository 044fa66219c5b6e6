#pragma once
// TMainForm ("Создание календаря"): the calendar editor window. A layered
// canvas (`ImgView`) on the left, the settings panel with "Основное", "Фон",
// "Настройки", "Фото" on the right, menus and toolbar from one command table,
// a three-panel status bar with the progress bar `Waita`. The window only
// reads its controls into calendar::EditorSettings and calls
// calendar::runEditorPreview; every rule of the page lives there.
//
// Created once as a child of the main window and reused, so the page, the
// settings and the fonts survive between uses. The dialogs that build on it
// (frames, button effect, fonts, styles and presets) plug
// in through editorExtensions(); until one is registered its command is off,
// and the role-font buttons and "Выбрать рамку" use plain built-in choosers.
#include "calendar/CalendarWizard.h"
#include "calendar/EditorComposition.h"
#include "calendar/uGeneratorCalendar.h"

#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;

namespace page {
class PageEnvironment;
}
namespace platform {
class LayeredImageView;
class LayeredCanvas;
} // namespace platform

namespace calendar {

class TMainForm;
class TMaska;
class TTemplas;
class TTemplates;

enum class RoleFontKind { WorkDay, Weekend, MonthName, Title };

// What later dialogs add to the editor. Each is called with the editor; they
// change its controls through readControls()/writeControls() and may run
// Button1Click() to regenerate.
struct EditorExtensions {
    std::function<void(TMainForm &)> fontsDialog;        // "Настройка шрифтов"
    std::function<void(TMainForm &)> pageFrameDialog;    // "Рамка календаря"
    std::function<void(TMainForm &)> buttonEffectDialog; // "Эффект кнопки"
    std::function<void(TMainForm &)> styleChooser;       // "Стиль оформления"
    // One role font's dialog; true when the font changed. Built-in when empty.
    std::function<bool(TMainForm &, RoleFontKind)> roleFontDialog;
    // "Выбрать рамку": sets the photo's frame tile and thickness; true when chosen. Built-in when empty.
    std::function<bool(TMainForm &)> chooseFrameTile;
    // The template's design, applied before the template start's preview.
    std::function<void(TMainForm &, const TemplateChoice &)> applyTemplatePreset;
    // "Набор из 12 месяцев…" in another form; the built-in one writes a PDF.
    std::function<void(TMainForm &)> twelveMonthSet;
};
EditorExtensions &editorExtensions();

inline const QString kEditorCaption = QStringLiteral("Создание календаря");
inline const QString kNewCalendarStatus = QStringLiteral("Новый календарь");
inline const QString kTwelveMonthSetDone = QStringLiteral("Набор из 12 месяцев сохранён в файл «%1».");
inline const QString kPageTooLarge = QStringLiteral("Недостаточно памяти для страницы %1 x %2 точек.");

class TMainForm : public QDialog {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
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
    QImage page() const;                             // the flat page
    QString statusText(int panel) const;             // panels 1..3
    int waita() const;
    TTemplas *templateDialog() const { return m_templas; }
    TTemplates *wizard() const { return m_templates; }
    TMaska *maskDialog() const { return m_maska; }
    QAction *command(const QString &objectName) const;

    // --- starts -------------------------------------------------------------------
    bool StartBlankPage(int width, int height);      // false (message shown) when it cannot be made
    void mnFileNewClick();                           // wizard start
    void N17Click();                                 // template start
    void startWizardPage(QSize page);                // after the wizard's OK
    void startFromTemplate(const TemplateChoice &c); // after the template dialog's OK
    void startBlankAndPreview();                     // after the template dialog's "Редактор календарей"
    void CndmakeTimer();

    // --- commands and controls ---------------------------------------------------
    void Button1Click(); // "Просмотр"
    void N16Click();     // "Выход"
    void N39Click();     // "Добавить фотографию"
    void Button4Click();
    void N37Click();     // "Загрузить фото для фона"
    void N38Click();
    void N30Click();
    void N32Click();
    void N10Click();     // "Уместить в окне"
    void N1001Click();   // "Масштаб 100%"
    void N40Click();     // "Справка"
    void N23Click();     // copy
    void N14Click();     // print
    void saveCalendar(); // "Сохранить календарь…"
    void mnDeleteClick();
    void twelveMonthSetClick();                       // asks for the PDF, then runTwelveMonthSet
    // The twelve month pages of the current settings into one PDF, with a
    // progress dialog that can cancel; false when not made (message shown).
    bool runTwelveMonthSet(const QString &pdfPath);
    void KindYearClick();
    void VisibleHeadClick();
    void SKClick();
    void DSimpleClick();
    void AddDFrameClick();
    void AddDMaskClick();
    void Button8Click();
    void roleFontClick(RoleFontKind kind);
    void ImageInterpolateClick();

    // The picture the next "Добавить фотографию" or preview inserts.
    void setPhoto(const QImage &photo) { m_photo = photo; }
    // The page handed to the main window (so its return as the main picture is not taken for a photo).
    void rememberHandedBack(const QImage &page) { m_handedBack = page; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void buildCommands();
    void showMessage(const QString &text);
    void advanceWaita();
    void updateStatusSize();
    QImage photoForPreview() const;
    void updateExtensionCommands();
    void updatePhotoChoices(); // the chosen frame tile and mask under their buttons

    page::PageEnvironment *m_env = nullptr;
    std::function<void(const QString &)> m_messageSink;
    platform::LayeredImageView *m_view = nullptr;
    std::unique_ptr<GeneratorCalendar> m_generator; // over the view's canvas, made with it
    TInfoOfGen m_info;
    QSize m_mk{900, 1200};
    QImage m_photo;
    QImage m_handedBack;
    RoleFont m_fonts[4];
    PhotoParams m_photoParams;
    TemplateChoice m_pendingTemplate;

    TTemplates *m_templates = nullptr;
    TTemplas *m_templas = nullptr;
    TMaska *m_maska = nullptr;
    QTimer *m_cndmake = nullptr;
    std::vector<QAction *> m_actions;

    QMenuBar *m_menu = nullptr;
    QToolBar *m_toolbar = nullptr;
    QWidget *m_sidePanel = nullptr;
    QWidget *m_pnlImage = nullptr;
    QTabWidget *m_pages = nullptr;
    QLabel *m_status[3] = {};
    QProgressBar *m_waita = nullptr;

    // "Основное"
    QRadioButton *m_kindYear = nullptr, *m_kindMonth = nullptr;
    QComboBox *m_yearBase = nullptr, *m_monthBase = nullptr, *m_comboBox1 = nullptr, *m_comboBox3 = nullptr;
    QCheckBox *m_podCnd = nullptr;
    QSpinBox *m_podOpa = nullptr;
    QPushButton *m_button8 = nullptr;
    // "Фон"
    QRadioButton *m_sk = nullptr, *m_gk = nullptr, *m_mfl = nullptr;
    QToolButton *m_sColor = nullptr, *m_sColor1 = nullptr, *m_sColor2 = nullptr;
    QComboBox *m_gradType = nullptr;
    QLineEdit *m_backFile = nullptr;
    QToolButton *m_backBrowse = nullptr;
    QCheckBox *m_fileCrop = nullptr, *m_fMatte = nullptr, *m_fRel = nullptr;
    // "Настройки"
    QComboBox *m_orientWeek = nullptr, *m_headPosa = nullptr;
    QSpinBox *m_betweenMonthHor = nullptr, *m_otstupCalendar = nullptr, *m_headK = nullptr;
    QRadioButton *m_visibleHead = nullptr, *m_headYear = nullptr, *m_headText = nullptr;
    QLineEdit *m_nameCalendar = nullptr;
    // "Фото"
    QRadioButton *m_dSimple = nullptr, *m_dFrame = nullptr, *m_dMask = nullptr;
    QPushButton *m_addDFrame = nullptr, *m_addDMask = nullptr;
    QLabel *m_frameChoice = nullptr, *m_maskChoice = nullptr;
    // below the pages
    QComboBox *m_scaleCombo = nullptr;
    QCheckBox *m_imageInterpolate = nullptr, *m_podScale = nullptr;
};

// Entries from the main window: the template start ("Календари") and the
// wizard start ("Редактор календарей"), then the window modally; on
// "Применить" the page goes back as one undoable step. Nothing happens
// without a window.
void showCalendarTemplates(page::PageEnvironment &env);
void showCalendarWizard(page::PageEnvironment &env);

} // namespace calendar
