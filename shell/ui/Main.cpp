#include "shell/ui/Main.h"

#include "platform/files/AppPaths.h"
#include "platform/files/ColorText.h"
#include "platform/files/IniFile.h"
#include "platform/files/SettingsFile.h"
#include "shell/Modes.h"
#include "shell/Settings.h"
#include "shell/ShellTexts.h"
#include "shell/StartMark.h"
#include "shell/WindowPlacement.h"
#include "shell/Zoom.h"
#include "shell/ui/About.h"
#include "shell/ui/Busy.h"
#include "shell/ui/HintLabel.h"
#include "shell/ui/Icons.h"
#include "shell/ui/JpegSimple.h"
#include "shell/ui/OpenPage.h"
#include "shell/ui/PageTable.h"
#include "shell/ui/WhatDo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

namespace {

const QColor kDefaultEditorColor(0x53, 0x58, 0x5f);

} // namespace

// The document's view over `Imaga`. Changes the document makes (restores,
// undo, open) are not edits of the user's; they are kept out of PictureModified here
// and the document sets the flag itself where a change counts.
class TForm1::ImagaView : public PhotoView {
public:
    explicit ImagaView(TForm1 &form) : m_form(form) {}

    QImage picture() const override { return m_form.Imaga->picture(); }
    void setPicture(const QImage &image) override
    {
        Quiet q(m_form);
        m_form.Imaga->setPicture(image);
    }
    int layerCount() const override { return m_form.Imaga->layerCount(); }
    void removePreviews() override
    {
        Quiet q(m_form);
        m_form.Imaga->fillCurrent(m_form.Imaga->backgroundColor());
        m_form.Imaga->removeAllButBackground();
    }
    void setMouseModeNone() override { m_form.Imaga->setMouseMode(platform::LayeredImageView::MouseMode::None); }
    void removeSelection() override { m_form.Imaga->deselect(); }
    void removeCurrentLayer() override
    {
        const int current = m_form.Imaga->currentLayer();
        if (current > 0)
            m_form.Imaga->removeLayer(current);
    }

private:
    struct Quiet {
        explicit Quiet(TForm1 &f) : form(f), was(f.m_quietView) { form.m_quietView = true; }
        ~Quiet() { form.m_quietView = was; }
        TForm1 &form;
        bool was;
    };
    TForm1 &m_form;
};

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    buildWindow();
}

TForm1::~TForm1() = default;

void TForm1::buildWindow()
{
    QApplication::setApplicationDisplayName(texts::kAppTitle);
    setWindowTitle(texts::kAppTitle);
    setWindowIcon(QIcon(TAbout::logo(64, 2.0)));
    setAcceptDrops(true);

    createCentral();
    m_viewAdapter = std::make_unique<ImagaView>(*this);
    m_doc = std::make_unique<PhotoDocument>(*m_viewAdapter, this);
    attachDocument(*m_doc);
    connect(m_doc.get(), &PhotoDocument::historyChanged, this, &TForm1::updateActions);
    createActions();
    createMenus();
    createToolBar();
    createStatusBar();

    m_skins.setSkinDirectory(platform::dataPath(QStringLiteral("Skins")));
    RecentList = loadRecentList(platform::settingsPath(kRecentFile));
    applyStartupSettings();
    createPages();

    Imaga->clear();
    Imaga->setZoom(kZoomStart); // the view starts where ISC does
    updateEmptyHint();
    rebuildSkinMenu();
    m_doc->setPictureModified(false);
    GoldTabs->setCurrentIndex(0);
    Moda->setCurrentIndex(0);
    m_saveFilter = platform::defaultSaveFilter(); // JPEG is offered first
    showHint(texts::kStartHint);
    updateActions();

    Tima.setInterval(100);
    Tima.setSingleShot(true);
    connect(&Tima, &QTimer::timeout, this, &TForm1::finishStartup);
    Tima.start();
    MyProca.setInterval(100);
    MyProca.setSingleShot(true);
    connect(&MyProca, &QTimer::timeout, this, &TForm1::runChosenFunction);
}

void TForm1::applyStartupSettings()
{
    const platform::IniFile ini(platform::settingsPath(kConfFile));
    m_startMark = std::make_unique<StartMark>(platform::settingsPath(kStartMarkFile));
    // The last start hung on its settings and was killed: this one starts as the first ever did.
    const bool trustSettings = !m_startMark->earlierStartFailed();
    if (!trustSettings)
        platform::logSettingsProblem(texts::kStartSettingsIgnored);
    m_startMark->set();
    const StartupSettings s = trustSettings ? readStartupSettings(ini) : StartupSettings{};
    m_doc->setUndoBudget(readUndoBudget(trustSettings ? ini : platform::IniFile(), physicalMemoryBytes()));
    QList<QRect> screens;
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        screens << primary->availableGeometry();
    for (const QScreen *sc : QGuiApplication::screens())
        if (sc != QGuiApplication::primaryScreen())
            screens << sc->availableGeometry();
    const QRect place = s.window == StartWindow::Custom ? placeWindow(QRect(s.position, s.size), screens)
                                                        : centredWindow(kDesignedWindowSize, screens);
    resize(place.size());
    move(place.topLeft());
    StartMaximized = s.window == StartWindow::Maximized;

    Imaga->setBackgroundColor(s.color ? platform::toQColor(*s.color) : kDefaultEditorColor);
    placePanel(s.panelLeft);
    action(s.panelLeft ? QStringLiteral("N27") : QStringLiteral("N26"))->setChecked(true);
    m_pageSettings[QStringLiteral("SaveProp")] = s.saveProp ? QStringLiteral("Yes") : QStringLiteral("No");
    if (s.skinsOn) {
        m_skins.setActive(*s.skinsOn);
        action(*s.skinsOn ? QStringLiteral("N32") : QStringLiteral("N33"))->setChecked(true);
    }

    if (!s.skin.isEmpty())
        m_skins.setSkinName(s.skin);
}

void TForm1::attachWindows(TAbout *aboutWindow, TWhatDo *whatDoWindow, TJpegSimple *jpegWindow)
{
    m_about = aboutWindow;
    m_whatDo = whatDoWindow;
    m_jpegSimple = jpegWindow;
    if (m_whatDo)
        connect(m_whatDo, &QDialog::accepted, &MyProca, qOverload<>(&QTimer::start), Qt::UniqueConnection);
}

TAbout *TForm1::about()
{
    if (!m_about)
        m_about = new TAbout(this);
    return m_about;
}

TWhatDo *TForm1::whatDo()
{
    if (!m_whatDo)
        attachWindows(m_about, new TWhatDo(Imaga->backgroundColor(), this), m_jpegSimple);
    return m_whatDo;
}

TJpegSimple *TForm1::jpegSimple()
{
    if (!m_jpegSimple)
        m_jpegSimple = new TJpegSimple(this);
    return m_jpegSimple;
}

// --- building the window -------------------------------------------------------

void TForm1::createCentral()
{
    m_central = new QWidget(this);
    auto *row = new QHBoxLayout(m_central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    Imaga = new platform::LayeredImageView(m_central);
    Imaga->setObjectName(QStringLiteral("Imaga"));
    Imaga->setFrameShape(QFrame::NoFrame);
    connect(Imaga, &platform::LayeredImageView::imageChanged, this, &TForm1::onImageChanged);
    connect(Imaga, &platform::LayeredImageView::viewChanged, this, &TForm1::onViewChanged);
    connect(Imaga, &platform::LayeredImageView::progress, this, &TForm1::onProgress);
    connect(Imaga, &platform::LayeredImageView::keyPressed, this, &TForm1::onKey);

    // What to do first, over the empty view.
    m_emptyHint = new QLabel(Imaga->viewport());
    m_emptyHint->setObjectName(QStringLiteral("EmptyHint"));
    m_emptyHint->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_emptyHint->setAlignment(Qt::AlignCenter);
    m_emptyHint->setWordWrap(true);
    Imaga->viewport()->installEventFilter(this);
    // Keys a page claims for the whole window pass here before the focused control.
    qApp->installEventFilter(this);

    auto *panel = new QFrame(m_central);
    sPanel2 = panel;
    panel->setObjectName(QStringLiteral("sPanel2"));
    panel->setFrameShape(QFrame::StyledPanel);
    // No fill of its own: the window's background (or the skin's) shows through.
    panel->setFixedWidth(320);
    auto *col = new QVBoxLayout(panel);
    col->setContentsMargins(10, 10, 10, 8);
    col->setSpacing(8);

    Moda = new QComboBox(panel);
    Moda->setObjectName(QStringLiteral("Moda"));
    Moda->setEditable(false);
    QFont modaFont = Moda->font();
    modaFont.setPixelSize(16);
    Moda->setFont(modaFont);
    Moda->setMinimumHeight(34);
    for (const ModeInfo &m : modes())
        Moda->addItem(m.caption);
    connect(Moda, &QComboBox::activated, this, [this](int) { enterCurrentMode(); });
    col->addWidget(Moda);

    GoldTabs = new QStackedWidget(panel);
    GoldTabs->setObjectName(QStringLiteral("GoldTabs"));
    col->addWidget(GoldTabs, 1); // the pages come from the page table (createPages)

    // Zoom bar.
    auto *zoomBar = new QHBoxLayout;
    zoomBar->setSpacing(6);
    zoomBar->addWidget(new QLabel(texts::kZoomLabel, panel));
    ISC = new QSlider(Qt::Horizontal, panel);
    ISC->setObjectName(QStringLiteral("ISC"));
    ISC->setRange(kZoomMin, kZoomMax);
    ISC->setValue(kZoomStart);
    connect(ISC, &QSlider::valueChanged, this, [this](int v) { Imaga->setZoom(v); });
    zoomBar->addWidget(ISC, 1);
    auto *z100 = new QToolButton(panel);
    z100->setObjectName(QStringLiteral("Zoom100Button"));
    z100->setIcon(drawnIcon(IconKind::Zoom100));
    z100->setToolTip(texts::kZoom100Hint);
    z100->setAutoRaise(true);
    z100->setIconSize(QSize(20, 20));
    connect(z100, &QToolButton::clicked, this, &TForm1::zoom100);
    auto *fit = new QToolButton(panel);
    fit->setObjectName(QStringLiteral("FitButton"));
    fit->setIcon(drawnIcon(IconKind::Fit));
    fit->setToolTip(texts::kFitHint);
    fit->setAutoRaise(true);
    fit->setIconSize(QSize(20, 20));
    connect(fit, &QToolButton::clicked, this, &TForm1::fitToWindow);
    zoomBar->addWidget(z100);
    zoomBar->addWidget(fit);
    col->addLayout(zoomBar);

    row->addWidget(Imaga, 1);
    row->addWidget(sPanel2);
    setCentralWidget(m_central);
}

void TForm1::createPages()
{
    openPage = new OpenPage(
        *this, [this] { return RecentList; }, GoldTabs);
    connect(openPage, &OpenPage::openRequested, this, &TForm1::openPhoto);
    connect(openPage, &OpenPage::openRecentRequested, this,
            [this](const QString &name) { openPhotoFile(name, false); });
    connect(openPage, &OpenPage::helpRequested, this, &TForm1::showHelp);
    RecentPhoto = openPage->RecentPhoto;
    sButton5 = openPage->sButton5;

    m_pages.assign(size_t(kModeCount), nullptr);
    m_pages[ModeOpen] = openPage;
    for (const PageRow &row : pageTable())
        m_pages[size_t(row.mode)] = row.make(*this, GoldTabs);
    for (int mode = 0; mode < kModeCount; ++mode) {
        page::ModePage *p = m_pages[size_t(mode)];
        p->setObjectName(modes()[size_t(mode)].pageName);
        p->setWindowTitle(modes()[size_t(mode)].pageCaption);
        GoldTabs->addWidget(p);
    }
}

page::ModePage *TForm1::page(int mode) const
{
    return mode >= 0 && mode < int(m_pages.size()) ? m_pages[size_t(mode)] : nullptr;
}

void TForm1::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("Stata"));
    statusHint = new HintLabel(bar); // a long hint wraps onto a second line, whole in its tooltip
    statusHint->setObjectName(QStringLiteral("StataHint"));
    statusHint->setTextInteractionFlags(Qt::NoTextInteraction);
    statusSize = new QLabel(bar);
    statusSize->setObjectName(QStringLiteral("StataSize"));
    statusSize->setMinimumWidth(150);
    statusSize->setAlignment(Qt::AlignCenter);
    statusZoom = new QLabel(bar);
    statusZoom->setObjectName(QStringLiteral("StataZoom"));
    statusZoom->setMinimumWidth(110);
    statusZoom->setAlignment(Qt::AlignCenter);
    WAIT = new QProgressBar(bar);
    WAIT->setObjectName(QStringLiteral("WAIT"));
    WAIT->setRange(0, 100);
    WAIT->setValue(0);
    WAIT->setTextVisible(true);
    WAIT->hide();
    bar->addWidget(statusHint, 1);
    bar->addWidget(WAIT, 1);
    bar->addPermanentWidget(statusSize);
    bar->addPermanentWidget(statusZoom);
}

// --- page environment ----------------------------------------------------------

platform::LayeredCanvas &TForm1::layers()
{
    return Imaga->layers();
}

void TForm1::refresh()
{
    Imaga->refresh();
    // Pages build previews in the layer stack itself: the size panel follows them here.
    updateStatusTexts();
}

void TForm1::setMouseMode(MouseMode mode)
{
    using V = platform::LayeredImageView::MouseMode;
    Imaga->setMouseMode(mode == MouseMode::Select             ? V::Select
                        : mode == MouseMode::MoveResizeLayers ? V::MoveResizeLayers
                                                              : V::None);
}

void TForm1::setKeepProportions(bool on)
{
    Imaga->setKeepProportions(on);
}

void TForm1::showMessage(const QString &text, page::MessageKind kind)
{
    switch (kind) {
    case page::MessageKind::Information:
        QMessageBox::information(this, texts::kAppTitle, text);
        break;
    case page::MessageKind::Warning:
        QMessageBox::warning(this, texts::kAppTitle, text);
        break;
    case page::MessageKind::Error:
        showError(text);
        break;
    }
}

bool TForm1::askYesNo(const QString &text)
{
    return QMessageBox::question(this, texts::kAppTitle, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
           == QMessageBox::Yes;
}

void TForm1::runBusy(const std::function<void(const Progress &)> &work)
{
    if (m_busy) { // nested: already off the input, just run
        work([](int) {});
        return;
    }
    m_busy = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    onProgress(0);
    QPointer<TForm1> self(this);
    const Progress progress = [self](int percent) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, percent] {
                if (self && percent < 100)
                    self->onProgress(percent);
            },
            Qt::QueuedConnection);
    };
    runKeepingWindowPainted<bool>([&work, &progress] {
        work(progress);
        return true;
    });
    onProgress(100);
    QApplication::restoreOverrideCursor();
    m_busy = false;
}

QString TForm1::setting(const QString &key) const
{
    const auto it = m_pageSettings.find(key);
    return it == m_pageSettings.end() ? QString() : it->second;
}

void TForm1::setSetting(const QString &key, const QString &value)
{
    m_pageSettings[key] = value;
}

// --- document ---------------------------------------------------------------------

bool TForm1::hasPhoto() const
{
    return Imaga->picture().width() > 2;
}

void TForm1::showHint(const QString &text)
{
    statusHint->setHint(text);
    statusHint->setToolTip(text);
    // A hint of two lines makes the bar taller: lay out now, so that a fit that
    // follows sees the view's new height.
    QCoreApplication::sendPostedEvents(statusBar(), QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
}

void TForm1::enablePhotoCommands()
{
    m_photoOpened = true;
    updateEnabling();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && takeWindowKey(watched, *static_cast<QKeyEvent *>(event)))
        return true;
    if (watched == Imaga->viewport() && event->type() == QEvent::Resize)
        m_emptyHint->setGeometry(Imaga->viewport()->rect().adjusted(24, 24, -24, -24));
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::updateEmptyHint()
{
    const bool empty = isEmptyPicture(Imaga->picture().size());
    m_emptyHint->setVisible(empty);
    if (empty) {
        // Light text on a dark editor background, dark text on a light one.
        const QString ink =
            Imaga->backgroundColor().lightness() < 128 ? QStringLiteral("#d6dae0") : QStringLiteral("#4a525c");
        m_emptyHint->setText(
            QStringLiteral("<div style='color:%1'><div style='font-size:15pt'>%2</div>"
                           "<div style='margin-top:6px'>%3</div></div>")
                .arg(ink, texts::kEmptyViewTitle.toHtmlEscaped(), texts::kEmptyViewHint.toHtmlEscaped()));
    }
}

void TForm1::onImageChanged()
{
    if (!m_quietView)
        m_doc->imageChanged();
    onViewChanged();
    updateWindowTitle();
}

void TForm1::updateWindowTitle()
{
    // "photo.jpg[*] — Кадрион": Qt builds the title from the file path and shows "*" while modified.
    const QString file = m_doc->documentName();
    if (file.isEmpty()) {
        setWindowFilePath(QString());
        setWindowTitle(texts::kAppTitle);
    } else {
        setWindowTitle(QString());
        setWindowFilePath(file);
    }
    setWindowModified(m_doc->PictureModified());
}

void TForm1::onViewChanged()
{
    updateStatusTexts();
    const QSignalBlocker block(ISC);
    ISC->setValue(zoomSliderPosition(Imaga->zoom()));
}

void TForm1::updateStatusTexts()
{
    updateEmptyHint();
    const QSize size = Imaga->picture().size();
    if (!isEmptyPicture(size)) {
        statusSize->setText(pictureSizeText(size));
        statusZoom->setText(zoomText(Imaga->zoom()));
    } else {
        statusSize->clear();
        statusZoom->clear();
    }
}

void TForm1::onProgress(int percent)
{
    if (percent >= 100) {
        WAIT->setValue(0);
        WAIT->hide();
        statusHint->show();
    } else {
        statusHint->hide();
        WAIT->setRange(0, 100);
        WAIT->setValue(std::max(percent, 0));
        WAIT->show();
    }
}

void TForm1::addRecentPhoto(const QString &fileName)
{
    shell::AddRecentPhoto(RecentList, fileName);
}

// --- start-up and closing ------------------------------------------------------

void TForm1::finishStartup()
{
    Tima.stop();
    if (StartMaximized)
        showMaximized();
    else
        show();
    refreshIcons();
    // Cleared once the window has had time to paint: a start killed before then was stuck.
    QTimer::singleShot(kStartSettledMs, this, [this] { m_startMark->clear(); });
    for (page::ModePage *p : m_pages)
        p->windowShown();
    // The window may show without becoming active (no activation, no mode entry): fill the grid here.
    if (currentMode() == ModeOpen && RecentPhoto->count() == 0)
        openPage->fillRecentGrid();
    sButton5->setEnabled(RecentPhoto->count() > 0);
    if (!m_startupFile.isEmpty()) {
        const QString file = std::exchange(m_startupFile, QString());
        openPhotoFile(QFileInfo(file).absoluteFilePath(), true);
    }
}

void TForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Coming back to the window (also from any modal window) re-enters the mode. The
    // zoom stays: the click that activates the window may be the 1:1 button itself.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_busy && !m_closing
        && !QApplication::activeModalWidget())
        enterCurrentMode(false);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (m_busy) {
        event->ignore();
        return;
    }
    // Closing without the file the user asked for would lose the edits.
    if (!mayDropPhoto(m_doc->needsSaveQuestion())) {
        event->ignore();
        return;
    }
    m_closing = true;
    saveSettingsAtClose();
    event->accept();
}

void TForm1::saveSettingsAtClose()
{
    CloseSettings s;
    if (isMinimized())
        s.state = WindowStateAtClose::Minimized;
    else if (isMaximized())
        s.state = WindowStateAtClose::Maximized;
    s.position = pos();
    s.size = size();
    s.color = platform::fromQColor(Imaga->backgroundColor());
    s.skin = m_skins.skinName();
    s.panelLeft = m_panelLeft;
    for (page::ModePage *p : m_pages)
        p->saveSettings();
    s.saveProp = setting(QStringLiteral("SaveProp")) != QLatin1String("No");
    s.skinsOn = m_skins.isActive();

    platform::IniFile ini(platform::settingsPath(kConfFile));
    writeCloseSettings(ini, s);
    // Each file on its own: a Conf.ini that cannot be written must not cost the recent list.
    QStringList errors;
    errors << ini.save(platform::settingsPath(kConfFile));
    errors << saveRecentList(platform::settingsPath(kRecentFile), RecentList);
    errors.removeAll(QString());
    if (m_startMark)
        m_startMark->clear();
    if (!errors.isEmpty())
        showError(errors.join(QLatin1Char('\n')));
}

} // namespace shell
