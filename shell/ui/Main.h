#pragma once
// The main window `TForm1` ("Кадрион"): menus, toolbar, the photo view `Imaga`,
// the side panel `sPanel2` with the mode list `Moda` and the pages `GoldTabs`,
// and the status bar `Stata`. It owns the photo document and drives it; the
// rules of the document, the modes and the settings live headless in shell/.
//
// Questions and file dialogs go through the virtual ask…() methods so that tests
// can answer them. Menus and toolbar come from the command table (Commands.h),
// the side-panel pages from the page table (PageTable.h); the main window knows
// no page's rules; the document half of the page contract is DocumentEnvironment's.
// Its methods are split by concern: Main.cpp (building, the page environment,
// start and close), MainCommands.cpp (actions, menus, toolbar and their enabling),
// MainFile.cpp (open, save, print, revert), MainView.cpp (view menu, skins,
// help), MainModes.cpp (mode switch, chooser).
#include "platform/codec/PictureIO.h"
#include "platform/widgets/LayeredImageView.h"
#include "platform/widgets/SkinEngine.h"
#include "platform/widgets/ThumbnailGrid.h"
#include "shell/DocumentEnvironment.h"
#include "shell/PhotoDocument.h"
#include "shell/StartMark.h"
#include "shell/ui/Commands.h"
#include "shell/ui/HintLabel.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QPrinter;
class QProgressBar;
class QPushButton;
class QSlider;
class QStackedWidget;
class QToolButton;
class QWidgetAction;
class QUrl;

namespace editing {
enum class MenuEffect;
}
namespace page {
class ModePage;
}

namespace shell {

class TAbout;
class TJpegSimple;
class TWhatDo;
class OpenPage;

// TForm1: the main window.
class TForm1 : public QMainWindow, public DocumentEnvironment {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The program entry creates these once, after the main window, and hands them over.
    void attachWindows(TAbout *about, TWhatDo *whatDo, TJpegSimple *jpegSimple);
    // Replaces the handler of the command row `objectName` (an empty handler disables it).
    void setCommand(const QString &objectName, std::function<void(TForm1 &)> handler);
    // A photo to open once the window has shown (command line).
    void setStartupFile(const QString &fileName) { m_startupFile = fileName; }

    PhotoDocument &document() { return *m_doc; }
    // The page of `mode` (0..10).
    page::ModePage *page(int mode) const;
    QAction *action(const QString &objectName) const;

    // --- PageEnvironment (the document half is DocumentEnvironment's) ------
    void undo() override; // ignored while busy
    void takeWorkspaceResult(const QImage &flattened, const QString &caption) override;
    platform::LayeredCanvas &layers() override;
    void refresh() override;
    void setMouseMode(MouseMode mode) override;
    void setKeepProportions(bool on) override;
    platform::LayeredImageView *imageView() override { return Imaga; }
    QWidget *dialogParent() override { return this; }
    void fitToWindow() override;
    void showHint(const QString &text) override;
    void showMessage(const QString &text, page::MessageKind kind) override;
    bool askYesNo(const QString &text) override;
    void openHelp(QWidget *window) override;
    int currentMode() const override;
    void runBusy(const std::function<void(const Progress &)> &work) override;
    QString setting(const QString &key) const override;
    void setSetting(const QString &key, const QString &value) override;
    QStringList recentList() const { return RecentList; }
    bool StartMaximized = false;

    // --- commands --------------------------------------------------------
    bool openPhotoFile(const QString &fileName, bool addToRecent); // false when unreadable
    void openPhoto();                                              // asks for a file
    void openSelectedRecent();                                     // the recent photo selected on the Open page
    bool savePicture();                                            // true when a file was written
    bool quickExport(const QString &formatName);
    void printPicture();
    void printTo(QPrinter &printer) const;
    void redo();        // ignored while busy
    void showHistory(); // "История…": undoes back to the chosen step
    void revertToOpened();
    void copyPicture();
    // The immediate effects of the menu "Изображение", one undoable step each; ignored while busy.
    void applyMenuEffect(editing::MenuEffect effect);
    void zoom100();
    // The mode switch to Moda's mode; `fit` false keeps the zoom (re-entering when the window is activated).
    void enterCurrentMode(bool fit = true);
    void selectMode(int mode); // sets Moda and runs the switch
    void showChooser();
    void runChosenFunction(); // after the chooser closed with a choice
    void chooseEditorBackground();
    void putPanelRight();
    void putPanelLeft();
    void enableSkins();
    void disableSkins();
    void chooseSkin(const QString &name);
    void showHelp() { openHelp(this); }
    void showAbout();
    void enablePhotoCommands();
    void addRecentPhoto(const QString &fileName);
    void updateActions();

    bool panelOnLeft() const { return m_panelLeft; }
    platform::SkinEngine &skins() { return m_skins; }

    // --- controls (object names as the program knows them) ----------------
    platform::LayeredImageView *Imaga = nullptr;
    QWidget *sPanel2 = nullptr;
    QComboBox *Moda = nullptr;
    QStackedWidget *GoldTabs = nullptr;
    OpenPage *openPage = nullptr;
    platform::ThumbnailGrid *RecentPhoto = nullptr; // on the Open page
    QPushButton *sButton5 = nullptr;                // on the Open page
    QSlider *ISC = nullptr;
    QProgressBar *WAIT = nullptr;
    HintLabel *statusHint = nullptr; // Stata panel 0
    QLabel *statusSize = nullptr;    // panel 1
    QLabel *statusZoom = nullptr;    // panel 2
    QTimer Tima;
    QTimer MyProca;

    QAction *UndoM = nullptr;
    QAction *RedoM = nullptr;
    std::map<QString, QAction *> quickExportActions; // by format name
    QMenu *N19 = nullptr;                            // "Варианты оформления"
    QList<QAction *> skinActions() const;
    int skinMenuColumns() const { return m_skinColumns; }
    QString saveFilter() const { return m_saveFilter; }

    void rebuildSkinMenu();

signals:
    // A mode was entered (after its page is shown, before fitting).
    void modeEntered(int mode);
    // A photo was opened, before the mode switch; `fromRecent` for the recent-photos grid.
    void photoOpened(const QString &fileName, bool fromRecent);

protected:
    // Answers to the user's questions; tests override them.
    virtual QString askOpenFileName();
    // `proposedName` is the photo's name with the extension of `selectedFilter`.
    virtual QString askSaveFileName(QString &selectedFilter, const QString &proposedName);
    // The quality for a JPEG save; none when the user cancels the save.
    virtual std::optional<int> askJpegQuality();
    // The same for a WebP save, with "Без потерь".
    struct WebpQuality {
        int quality = 80;
        bool lossless = false;
    };
    virtual std::optional<WebpQuality> askWebpQuality();
    virtual QMessageBox::StandardButton askSaveQuestion();
    virtual void showError(const QString &text);
    // Opens a file or web address with the desktop's handler; false when none took it.
    virtual bool openExternally(const QUrl &url);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildWindow();
    void finishStartup(); // once the window has shown
    void saveSettingsAtClose();
    void createActions();
    void createMenus();
    void createToolBar();
    void createCentral();
    void createPages();
    void createStatusBar();
    void applyStartupSettings();
    void placePanel(bool left);
    void refreshIcons(); // light outlines on a dark skin
    void onImageChanged();
    void updateWindowTitle();
    // The close question before the photo goes (closing, opening another), asked when `ask`
    // holds: false keeps the photo.
    bool mayDropPhoto(bool ask);
    QString proposedSaveName(const QString &filter) const;
    void updateEmptyHint();
    void onViewChanged();
    void updateStatusTexts(); // the size and zoom panels, from what the view displays
    void onProgress(int percent);
    void onKey(int key);
    // A key a page claims for the whole window; true when the page took it.
    bool takeWindowKey(QObject *receiver, const QKeyEvent &event);
    bool hasPhoto() const;
    bool runCommand(const QString &objectName);
    bool hasCommand(const QString &objectName) const;
    void updateEnabling();
    QImage readPictureBusy(const QString &fileName, QString *error);
    QString writePictureBusy(const QImage &image, const QString &fileName, const platform::WriteOptions &options);
    TAbout *about();
    TWhatDo *whatDo();
    TJpegSimple *jpegSimple();

    class ImagaView;
    std::unique_ptr<ImagaView> m_viewAdapter;
    std::unique_ptr<PhotoDocument> m_doc;
    std::unique_ptr<StartMark> m_startMark; // set until the window has shown
    platform::SkinEngine m_skins;
    QStringList RecentList;
    QString m_saveFilter;
    QString m_startupFile;
    QPointer<TAbout> m_about;
    QPointer<TWhatDo> m_whatDo;
    QPointer<TJpegSimple> m_jpegSimple;
    std::vector<CommandInfo> m_commands;
    std::map<QString, QAction *> m_actions;    // by object name
    std::vector<page::ModePage *> m_pages;     // by mode
    std::map<QString, QString> m_pageSettings; // Conf.ini values the pages keep
    QWidget *m_central = nullptr;
    QLabel *m_emptyHint = nullptr;
    QMenu *m_imageMenu = nullptr;
    QMenu *m_decorMenu = nullptr;
    QActionGroup *m_skinGroup = nullptr;
    QWidgetAction *m_skinGridAction = nullptr;
    int m_skinColumns = 0;
    int m_lastMode = 0;
    bool m_photoOpened = false; // the toolbar's photo commands stay on from then
    bool m_panelLeft = false;
    bool m_busy = false;
    bool m_closing = false;
    bool m_quietView = false; // document-driven changes of the view do not count as edits
};

} // namespace shell
