#include "shell/ui/Main.h"

#include "platform/files/AppPaths.h"
#include "platform/files/ColorText.h"
#include "platform/files/IniFile.h"
#include "platform/view/SkinCatalog.h"
#include "shell/Modes.h"
#include "shell/SaveTypes.h"
#include "shell/Settings.h"
#include "shell/ShellTexts.h"
#include "shell/Skins.h"
#include "shell/Zoom.h"
#include "shell/ui/About.h"
#include "shell/ui/Icons.h"
#include "shell/ui/JpegSimple.h"
#include "shell/ui/WhatDo.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <QtConcurrent/QtConcurrentRun>

namespace shell {

namespace {

const QColor kDefaultEditorColor(0x53, 0x58, 0x5f);
const QString kHelpFile = QStringLiteral("Help/index.htm");

// Runs `work` on a worker thread while the window keeps painting (input is held back).
template <typename T, typename F>
T runKeepingWindowPainted(F work)
{
    QFutureWatcher<T> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<T>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run(work));
    if (!watcher.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return watcher.result();
}

QString escapeMnemonic(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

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
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    QApplication::setApplicationDisplayName(texts::kAppTitle);
    setWindowTitle(texts::kAppTitle);
    setWindowIcon(QIcon(TAbout::logo(64, 2.0)));
    setAcceptDrops(true);

    createCentral();
    m_viewAdapter = std::make_unique<ImagaView>(*this);
    m_doc = std::make_unique<PhotoDocument>(*m_viewAdapter, this);
    connect(m_doc.get(), &PhotoDocument::historyChanged, this, &TForm1::updateActions);
    createActions();
    createMenus();
    createToolBar();
    createStatusBar();

    m_skins.setSkinDirectory(platform::dataPath(QStringLiteral("Skins")));
    RecentList = loadRecentList(platform::settingsPath(kRecentFile));
    applyStartupSettings();

    Imaga->clear();
    updateEmptyHint();
    rebuildSkinMenu();
    m_doc->setPictureModified(false);
    GoldTabs->setCurrentIndex(0);
    Moda->setCurrentIndex(0);
    m_saveFilter = platform::defaultSaveFilter(); // JPEG is offered first
    ShowHint(texts::kStartHint);
    updateActions();

    Tima.setInterval(100);
    Tima.setSingleShot(true);
    connect(&Tima, &QTimer::timeout, this, &TForm1::TimaTimer);
    Tima.start();
    MyProca.setInterval(100);
    MyProca.setSingleShot(true);
    connect(&MyProca, &QTimer::timeout, this, &TForm1::MyProcaTimer);
}

void TForm1::applyStartupSettings()
{
    const StartupSettings s = readStartupSettings(platform::IniFile(platform::settingsPath(kConfFile)));
    resize(kDesignedWindowSize);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 900);
    move(desktop.center() - QPoint(width() / 2, height() / 2));
    switch (s.window) {
    case StartWindow::Maximized:
        StartMaximized = true;
        break;
    case StartWindow::Custom: {
        resize(s.size);
        // A window saved on a screen that is gone would open out of sight.
        bool onScreen = false;
        for (const QScreen *sc : QGuiApplication::screens())
            onScreen = onScreen || sc->availableGeometry().intersects(QRect(s.position, s.size));
        if (onScreen)
            move(s.position);
        break;
    }
    case StartWindow::Designed:
        break;
    }

    Imaga->setBackgroundColor(s.color ? platform::toQColor(*s.color) : kDefaultEditorColor);
    placePanel(s.panelLeft);
    (s.panelLeft ? N27 : N26)->setChecked(true);
    SaveProp->setChecked(s.saveProp);
    if (s.skinsOn) {
        m_skins.setActive(*s.skinsOn);
        (*s.skinsOn ? N32 : N33)->setChecked(true);
    }

    RecentPhoto->setBackgroundColor(Qt::white);
    RecentPhoto->setCellColor(Qt::white);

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

void TForm1::setCommand(ExternalCommand command, std::function<void()> handler)
{
    m_commands[command] = std::move(handler);
    updateActions();
}

bool TForm1::hasCommand(ExternalCommand command) const
{
    const auto it = m_commands.find(command);
    return it != m_commands.end() && it->second;
}

bool TForm1::runExternal(ExternalCommand command)
{
    if (!hasCommand(command) || m_busy)
        return false;
    m_commands[command]();
    return true;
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
    connect(Moda, &QComboBox::activated, this, [this](int) { ModaChange(); });
    col->addWidget(Moda);

    GoldTabs = new QStackedWidget(panel);
    GoldTabs->setObjectName(QStringLiteral("GoldTabs"));
    for (const ModeInfo &m : modes()) {
        auto *page = new QWidget(GoldTabs);
        page->setObjectName(m.pageName);
        page->setWindowTitle(m.pageCaption);
        auto *pl = new QVBoxLayout(page);
        pl->setContentsMargins(0, 4, 0, 0);
        GoldTabs->addWidget(page);
    }
    col->addWidget(GoldTabs, 1);

    // Page 0: open a photo or pick a recent one.
    {
        QWidget *page = GoldTabs->widget(ModeOpen);
        auto *pl = static_cast<QVBoxLayout *>(page->layout());
        auto *openLink = new QPushButton(drawnIcon(IconKind::Open), texts::kOpenPhotoLink, page);
        openLink->setObjectName(QStringLiteral("OpenLink"));
        openLink->setFlat(true);
        openLink->setIconSize(QSize(24, 24));
        openLink->setCursor(Qt::PointingHandCursor);
        QFont lf = openLink->font();
        lf.setPointSizeF(lf.pointSizeF() * 1.15);
        openLink->setFont(lf);
        openLink->setStyleSheet(QString()); // the skin decides
        connect(openLink, &QPushButton::clicked, this, &TForm1::BT1Click);
        pl->addWidget(openLink, 0, Qt::AlignLeft);

        auto *recentTitle = new QLabel(texts::kRecentPhotos, page);
        QFont tf = recentTitle->font();
        tf.setBold(true);
        recentTitle->setFont(tf);
        pl->addSpacing(6);
        pl->addWidget(recentTitle);

        RecentPhoto = new platform::ThumbnailGrid(page);
        RecentPhoto->setObjectName(QStringLiteral("RecentPhoto"));
        RecentPhoto->setCellSize(QSize(90, 80));
        RecentPhoto->setShowCaptions(false);
        RecentPhoto->setSelectionColor(QColor(0x2b, 0x7c, 0xd3));
        RecentPhoto->setThumbnailFrameColor(QColor(0xd0, 0xd5, 0xdc));
        RecentPhoto->setSelectionWidth(3);
        RecentPhoto->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        RecentPhoto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(RecentPhoto, &platform::ThumbnailGrid::doubleClicked, this, [this](int index) {
            if (index >= 0 && RecentPhoto->selectedIndex() >= 0)
                sButton5Click();
        });
        pl->addWidget(RecentPhoto, 1);

        sButton5 = new QPushButton(texts::kOpenSelected, page);
        sButton5->setObjectName(QStringLiteral("sButton5"));
        sButton5->setEnabled(false);
        connect(sButton5, &QPushButton::clicked, this, &TForm1::sButton5Click);
        pl->addWidget(sButton5);

        auto *helpLink = new QPushButton(texts::kHelpLink, page);
        helpLink->setObjectName(QStringLiteral("HelpLink"));
        helpLink->setFlat(true);
        helpLink->setCursor(Qt::PointingHandCursor);
        connect(helpLink, &QPushButton::clicked, this, &TForm1::N9Click);
        pl->addWidget(helpLink, 0, Qt::AlignLeft);
    }
    // Page 5 keeps the proportions switch that the settings remember.
    {
        QWidget *page = GoldTabs->widget(ModeFrameGenerator);
        SaveProp = new QCheckBox(texts::kSaveProp, page);
        SaveProp->setObjectName(QStringLiteral("SaveProp"));
        SaveProp->setChecked(true);
        auto *pl = static_cast<QVBoxLayout *>(page->layout());
        pl->addWidget(SaveProp);
        pl->addStretch();
    }
    for (int i = 1; i < GoldTabs->count(); ++i) {
        if (i != ModeFrameGenerator)
            static_cast<QVBoxLayout *>(GoldTabs->widget(i)->layout())->addStretch();
    }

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
    connect(fit, &QToolButton::clicked, this, &TForm1::FitToWindow);
    zoomBar->addWidget(z100);
    zoomBar->addWidget(fit);
    col->addLayout(zoomBar);

    row->addWidget(Imaga, 1);
    row->addWidget(sPanel2);
    setCentralWidget(m_central);
}

void TForm1::createActions()
{
    const auto make = [this](const QString &name, const QString &text, auto slot, const QKeySequence &key = {}) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    const auto external = [this](ExternalCommand c) { return [this, c] { runExternal(c); }; };

    actOpen = make(QStringLiteral("N2"), QStringLiteral("Открыть фото"), &TForm1::BT1Click, QKeySequence(Qt::CTRL | Qt::Key_O));
    N56 = make(QStringLiteral("N56"), QStringLiteral("Недавние файлы"), [this] { selectMode(ModeOpen); });
    N10 = make(QStringLiteral("N10"), QStringLiteral("Сохранить изображение"), [this] { N10Click(); },
               QKeySequence(Qt::CTRL | Qt::Key_S));
    JPEG1 = make(QStringLiteral("JPEG1"), QStringLiteral("Сохранить как JPEG c настройкой"),
                 external(ExternalCommand::JpegOptimize));
    for (const QuickExport &q : quickExports()) {
        QAction *a = make(q.handler, q.caption, [this, f = q.format] { quickExport(f); });
        quickExportActions[q.format] = a;
    }
    N14 = make(QStringLiteral("N14"), QStringLiteral("Печать изображения"), &TForm1::N14Click,
               QKeySequence(Qt::CTRL | Qt::Key_P));
    N53 = make(QStringLiteral("N53"), QStringLiteral("Разместить в Интернет"), external(ExternalCommand::Publish));
    N16 = make(QStringLiteral("N16"), QStringLiteral("Выход"), &QWidget::close, QKeySequence(Qt::ALT | Qt::Key_F4));

    UndoM = make(QStringLiteral("UndoM"), texts::kUndo, &TForm1::UndoMClick, QKeySequence(Qt::CTRL | Qt::Key_Z));
    RedoM = make(QStringLiteral("RedoM"), texts::kRedo, &TForm1::RedoMClick, QKeySequence(Qt::CTRL | Qt::Key_Y));
    N21 = make(QStringLiteral("N21"), QStringLiteral("Копировать"), &TForm1::N21Click, QKeySequence(Qt::CTRL | Qt::Key_C));
    N6 = make(QStringLiteral("N6"), QStringLiteral("Вернуться к исходному"), &TForm1::N6Click);
    N37 = make(QStringLiteral("N37"), QStringLiteral("Изменить размер"), external(ExternalCommand::Resize));
    actEnhance = make(QStringLiteral("N36"), QStringLiteral("Автоматическое улучшение"), external(ExternalCommand::Enhance));
    N29 = make(QStringLiteral("N29"), QStringLiteral("Сделать монохромным"), external(ExternalCommand::Monochrome));
    N40 = make(QStringLiteral("N40"), QStringLiteral("Добавить тень"), external(ExternalCommand::Shadow));
    N34 = make(QStringLiteral("N34"), QStringLiteral("Повысить резкость"), external(ExternalCommand::Sharpen));
    N35 = make(QStringLiteral("N35"), QStringLiteral("Эффект размытия"), external(ExternalCommand::Blur));
    N39 = make(QStringLiteral("N39"), QStringLiteral("Зеркально"), &TForm1::N39Click);
    N41 = make(QStringLiteral("N41"), QStringLiteral("Вертикально"), &TForm1::N41Click);
    N52 = make(QStringLiteral("N52"), QStringLiteral("Добавить надпись"), external(ExternalCommand::TextWorkspace));

    N8 = make(QStringLiteral("N8"), QStringLiteral("Выбрать оформление"), &TForm1::BT2Click, QKeySequence(Qt::CTRL | Qt::Key_G));
    N57 = make(QStringLiteral("N57"), QStringLiteral("Шаблоны открыток"), [this] { selectMode(ModeCards); });
    N61 = make(QStringLiteral("N61"), QStringLiteral("Шаблоны коллажей"), [this] { selectMode(ModeCollages); });
    N58 = make(QStringLiteral("N58"), QStringLiteral("Рамки для фотографий"), [this] { selectMode(ModeFrames); });
    N59 = make(QStringLiteral("N59"), QStringLiteral("Генератор рамок"), [this] { selectMode(ModeFrameGenerator); });
    N60 = make(QStringLiteral("N60"), QStringLiteral("Акцентирование"), [this] { selectMode(ModeAccent); });
    N62 = make(QStringLiteral("N62"), QStringLiteral("Маски"), [this] { selectMode(ModeMasks); });
    N63 = make(QStringLiteral("N63"), QStringLiteral("Границы"), [this] { selectMode(ModeBorders); });
    N64 = make(QStringLiteral("N64"), QStringLiteral("Украшения"), [this] { selectMode(ModeClips); });

    N17 = make(QStringLiteral("N17"), QStringLiteral("Фон редактора"), &TForm1::N17Click);
    N26 = make(QStringLiteral("N26"), QStringLiteral("Справа"), &TForm1::N26Click);
    N27 = make(QStringLiteral("N27"), QStringLiteral("Слева"), &TForm1::N27Click);
    auto *panelGroup = new QActionGroup(this);
    for (QAction *a : {N26, N27}) {
        a->setCheckable(true);
        panelGroup->addAction(a);
    }
    N32 = make(QStringLiteral("N32"), QStringLiteral("Включить"), &TForm1::N32Click);
    N33 = make(QStringLiteral("N33"), QStringLiteral("Отключить"), &TForm1::N33Click);
    auto *skinGroup = new QActionGroup(this);
    for (QAction *a : {N32, N33}) {
        a->setCheckable(true);
        skinGroup->addAction(a);
    }
    actZoom100 = make(QStringLiteral("Zoom100"), texts::kZoom100Hint, &TForm1::zoom100, QKeySequence(Qt::CTRL | Qt::Key_A));
    actFit = make(QStringLiteral("Fit"), texts::kFitHint, &TForm1::FitToWindow, QKeySequence(Qt::CTRL | Qt::Key_F));

    N9 = make(QStringLiteral("N9"), QStringLiteral("Справка"), &TForm1::N9Click, QKeySequence(Qt::Key_F1));
    N45 = make(QStringLiteral("N45"), texts::kAboutTitle, &TForm1::N45Click);

    BT1 = make(QStringLiteral("BT1"), QStringLiteral("Открыть"), &TForm1::BT1Click);
    BT1->setIcon(drawnIcon(IconKind::Open));
    BT4 = make(QStringLiteral("BT4"), QStringLiteral("Сохранить"), [this] { N10Click(); });
    BT4->setIcon(drawnIcon(IconKind::Save));
    BT5 = make(QStringLiteral("BT5"), QStringLiteral("Печать"), &TForm1::N14Click);
    BT5->setIcon(drawnIcon(IconKind::Print));
    BT3 = make(QStringLiteral("BT3"), QStringLiteral("Отправить"), external(ExternalCommand::Publish));
    BT3->setIcon(drawnIcon(IconKind::Send));
    BT2 = make(QStringLiteral("BT2"), QStringLiteral("Обработка"), &TForm1::BT2Click);
    BT2->setIcon(drawnIcon(IconKind::Process));
    sSpeedButton8 = make(QStringLiteral("sSpeedButton8"), QStringLiteral("Надписи"), external(ExternalCommand::TextWorkspace));
    sSpeedButton8->setIcon(drawnIcon(IconKind::Text));
    sSpeedButton9 = make(QStringLiteral("sSpeedButton9"), QStringLiteral("Календари"),
                         external(ExternalCommand::CalendarWorkspace));
    sSpeedButton9->setIcon(drawnIcon(IconKind::Calendar));
    for (QAction *a : {BT2, BT3, BT4, BT5, sSpeedButton8, sSpeedButton9})
        a->setEnabled(false);
    BT1->setToolTip(QStringLiteral("Открыть фото (Ctrl+O)"));
    BT4->setToolTip(QStringLiteral("Сохранить изображение (Ctrl+S)"));
    BT5->setToolTip(QStringLiteral("Печать изображения (Ctrl+P)"));
    BT2->setToolTip(QStringLiteral("Основные функции обработки (Ctrl+G)"));
}

void TForm1::createMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("Файл"));
    file->setObjectName(QStringLiteral("N1"));
    file->addAction(actOpen);
    file->addAction(N56);
    file->addSeparator();
    file->addAction(N10);
    file->addAction(JPEG1);
    QMenu *quick = file->addMenu(QStringLiteral("Быстрый экспорт"));
    quick->setObjectName(QStringLiteral("QuickExport"));
    for (const QuickExport &q : quickExports())
        quick->addAction(quickExportActions[q.format]);
    file->addSeparator();
    file->addAction(N14);
    file->addAction(N53);
    file->addSeparator();
    file->addAction(N16);

    m_imageMenu = menuBar()->addMenu(QStringLiteral("Изображение"));
    m_imageMenu->setObjectName(QStringLiteral("N11"));
    m_imageMenu->addAction(UndoM);
    m_imageMenu->addAction(RedoM);
    m_imageMenu->addSeparator();
    m_imageMenu->addAction(N21);
    m_imageMenu->addAction(N6);
    m_imageMenu->addSeparator();
    m_imageMenu->addAction(N37);
    m_imageMenu->addAction(actEnhance);
    m_imageMenu->addSeparator();
    m_imageMenu->addAction(N29);
    m_imageMenu->addAction(N40);
    m_imageMenu->addAction(N34);
    m_imageMenu->addAction(N35);
    QMenu *flip = m_imageMenu->addMenu(QStringLiteral("Отразить"));
    flip->setObjectName(QStringLiteral("N38"));
    flip->addAction(N39);
    flip->addAction(N41);
    m_imageMenu->addSeparator();
    m_imageMenu->addAction(N52);
    connect(m_imageMenu, &QMenu::aboutToShow, this, &TForm1::updateActions);

    m_decorMenu = menuBar()->addMenu(QStringLiteral("Оформление"));
    m_decorMenu->setObjectName(QStringLiteral("N12"));
    m_decorMenu->addAction(N8);
    m_decorMenu->addSeparator();
    for (QAction *a : {N57, N61, N58, N59, N60, N62, N63, N64})
        m_decorMenu->addAction(a);
    connect(m_decorMenu, &QMenu::aboutToShow, this, &TForm1::updateActions);

    QMenu *view = menuBar()->addMenu(QStringLiteral("Вид"));
    view->setObjectName(QStringLiteral("N3"));
    view->addAction(N17);
    QMenu *panel = view->addMenu(QStringLiteral("Боковая панель"));
    panel->addAction(N26);
    panel->addAction(N27);
    QMenu *skin = view->addMenu(QStringLiteral("Оформление программы"));
    skin->addAction(N32);
    skin->addAction(N33);
    skin->addSeparator();
    N19 = skin->addMenu(QStringLiteral("Варианты оформления"));
    N19->setObjectName(QStringLiteral("N19"));
    view->addSeparator();
    view->addAction(actZoom100);
    view->addAction(actFit);

    QMenu *help = menuBar()->addMenu(QStringLiteral("Справка"));
    help->setObjectName(QStringLiteral("N4"));
    help->addAction(N9);
    help->addSeparator();
    help->addAction(N45);
}

void TForm1::createToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("Панель инструментов"));
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(28, 28));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->addAction(BT1);
    bar->addAction(BT4);
    bar->addAction(BT5);
    bar->addAction(BT3);
    bar->addSeparator();
    bar->addAction(BT2);
    bar->addAction(sSpeedButton8);
    bar->addAction(sSpeedButton9);
}

void TForm1::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("Stata"));
    statusHint = new QLabel(bar);
    statusHint->setObjectName(QStringLiteral("StataHint"));
    statusHint->setMinimumWidth(200);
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

void TForm1::placePanel(bool left)
{
    m_panelLeft = left;
    auto *row = static_cast<QHBoxLayout *>(m_central->layout());
    row->removeWidget(Imaga);
    row->removeWidget(sPanel2);
    if (left) {
        row->addWidget(sPanel2);
        row->addWidget(Imaga, 1);
    } else {
        row->addWidget(Imaga, 1);
        row->addWidget(sPanel2);
    }
}

void TForm1::rebuildSkinMenu()
{
    N19->clear();
    delete m_skinGroup;
    m_skinGroup = new QActionGroup(this);
    m_skinGroup->setExclusive(true);
    m_skinGridAction = nullptr;

    const QStringList names = platform::listSkins(m_skins.skinDirectory());
    const std::vector<QStringList> columns = skinColumns(names);
    m_skinColumns = int(columns.size());
    QList<QAction *> actions;
    for (const QString &name : names) {
        auto *a = new QAction(escapeMnemonic(name), m_skinGroup);
        a->setCheckable(true);
        a->setData(name);
        a->setChecked(name == m_skins.skinName());
        connect(a, &QAction::triggered, this, [this, name] {
            chooseSkin(name);
            // Buttons in the column grid do not close the menu themselves.
            while (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
        actions << a;
    }
    N19->setEnabled(!names.isEmpty());
    if (columns.size() <= 1) {
        N19->addActions(actions);
        return;
    }
    // Several columns side by side, as one block inside the menu.
    auto *grid = new QWidget(N19);
    grid->setObjectName(QStringLiteral("SkinColumns"));
    auto *gl = new QGridLayout(grid);
    gl->setContentsMargins(2, 2, 2, 2);
    gl->setHorizontalSpacing(6);
    gl->setVerticalSpacing(0);
    for (int i = 0; i < actions.size(); ++i) {
        QAction *a = actions[i];
        auto *b = new QPushButton(a->text(), grid);
        b->setFlat(true);
        b->setCheckable(true);
        b->setChecked(a->isChecked());
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 5px 18px; border: none; }"
                                        "QPushButton:hover { background: palette(highlight); color: palette(highlighted-text); }"
                                        "QPushButton:checked { font-weight: bold; }"));
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::toggled, b, &QPushButton::setChecked);
        gl->addWidget(b, i % kSkinsPerColumn, i / kSkinsPerColumn);
    }
    m_skinGridAction = new QWidgetAction(N19);
    m_skinGridAction->setDefaultWidget(grid);
    N19->addAction(m_skinGridAction);
}

QList<QAction *> TForm1::skinActions() const
{
    return m_skinGroup ? m_skinGroup->actions() : QList<QAction *>();
}

// --- start-up and closing ------------------------------------------------------

void TForm1::TimaTimer()
{
    Tima.stop();
    if (StartMaximized)
        showMaximized();
    else
        show();
    refreshIcons();
    runExternal(ExternalCommand::FillCatalogues);
    // The window may show without becoming active (no activation, no mode entry): fill the grid here.
    if (currentMode() == ModeOpen && RecentPhoto->count() == 0)
        fillRecentGrid();
    sButton5->setEnabled(RecentPhoto->count() > 0);
    if (!m_startupFile.isEmpty()) {
        const QString file = std::exchange(m_startupFile, QString());
        openPhotoFile(QFileInfo(file).absoluteFilePath(), true);
    }
}

void TForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Coming back to the window (also from any modal window) re-enters the mode.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_busy && !m_closing
        && !QApplication::activeModalWidget())
        ModaChange();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (m_busy) {
        event->ignore();
        return;
    }
    if (m_doc->needsSaveQuestion()) {
        switch (askSaveQuestion()) {
        case QMessageBox::Cancel:
            event->ignore();
            return;
        case QMessageBox::Yes:
            // Closing without the file the user asked for would lose the edits.
            if (!N10Click()) {
                event->ignore();
                return;
            }
            break;
        default:
            break;
        }
    }
    m_closing = true;
    FormClose();
    event->accept();
}

void TForm1::FormClose()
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
    s.saveProp = SaveProp->isChecked();
    s.skinsOn = m_skins.isActive();

    platform::IniFile ini(platform::settingsPath(kConfFile));
    writeCloseSettings(ini, s);
    // Each file on its own: a Conf.ini that cannot be written must not cost the recent list.
    QStringList errors;
    errors << ini.save(platform::settingsPath(kConfFile));
    errors << saveRecentList(platform::settingsPath(kRecentFile), RecentList);
    errors.removeAll(QString());
    if (!errors.isEmpty())
        showError(errors.join(QLatin1Char('\n')));
}

// --- modes ------------------------------------------------------------------------

int TForm1::currentMode() const
{
    return Moda->currentIndex();
}

void TForm1::selectMode(int mode)
{
    if (mode >= 0 && mode < kModeCount)
        Moda->setCurrentIndex(mode);
    ModaChange();
}

void TForm1::ModaChange()
{
    const int mode = currentMode();
    const QString hint = switchModeDocument(*m_doc, GoldTabs->currentIndex(), mode);
    GoldTabs->setCurrentIndex(mode);
    m_lastMode = mode;
    if (!hint.isNull())
        ShowHint(hint);
    if (mode == ModeOpen)
        fillRecentGrid();
    emit modeEntered(mode);
    FitToWindow();
    Imaga->setFocus();
    updateActions();
}

void TForm1::installPage(int mode, QWidget *page)
{
    if (mode < 0 || mode >= GoldTabs->count() || !page)
        return;
    QWidget *old = GoldTabs->widget(mode);
    page->setObjectName(old->objectName());
    page->setWindowTitle(old->windowTitle());
    const bool shown = GoldTabs->currentIndex() == mode;
    GoldTabs->insertWidget(mode, page);
    GoldTabs->removeWidget(old);
    if (old == SaveProp->parentWidget())
        SaveProp->setParent(page); // the switch stays alive for the settings; the new page lays it out
    old->deleteLater();
    if (shown)
        GoldTabs->setCurrentIndex(mode);
}

void TForm1::takeWorkspaceResult(const QImage &flattened, const QString &caption)
{
    m_doc->takeWorkspaceResult(flattened, caption);
    // A calendar is a new page of its own size: show it whole.
    if (caption == texts::kUndoCalendar)
        FitToWindow();
    updateActions();
}

void TForm1::fillRecentGrid()
{
    RecentPhoto->suspendRepaint();
    RecentPhoto->clear();
    for (const QString &name : RecentList)
        RecentPhoto->appendFile(name);
    if (RecentPhoto->count() > 0)
        RecentPhoto->setSelectedIndex(0);
    RecentPhoto->resumeRepaint();
    sButton5->setEnabled(RecentPhoto->count() > 0);
}

void TForm1::BT2Click()
{
    if (m_busy)
        return;
    TWhatDo *chooser = whatDo();
    chooser->exec(); // "Выбрать" and a double click accept, which starts MyProca
}

void TForm1::MyProcaTimer()
{
    MyProca.stop();
    const ChooserOutcome o = chooserOutcome(whatDo()->selectedIndex(), currentMode());
    switch (o.action) {
    case ChooserAction::Enhance:
        runExternal(ExternalCommand::Enhance);
        break;
    case ChooserAction::Text:
        runExternal(ExternalCommand::TextWorkspace);
        break;
    case ChooserAction::Mode:
        selectMode(o.mode);
        break;
    }
}

void TForm1::onKey(int key)
{
    if (key == Qt::Key_Delete && deleteRemovesLayer(currentMode(), Imaga->layerCount()) && Imaga->currentLayer() > 0)
        Imaga->removeLayer(Imaga->currentLayer());
}

// --- document ---------------------------------------------------------------------

bool TForm1::hasPhoto() const
{
    return Imaga->picture().width() > 2;
}

void TForm1::ShowHint(const QString &text)
{
    statusHint->setText(text);
    statusHint->setToolTip(text);
}

void TForm1::EnablePhotoCommands()
{
    for (QAction *a : {BT2, BT4, BT5})
        a->setEnabled(true);
    BT3->setEnabled(hasCommand(ExternalCommand::Publish));
    sSpeedButton8->setEnabled(hasCommand(ExternalCommand::TextWorkspace));
    sSpeedButton9->setEnabled(hasCommand(ExternalCommand::CalendarWorkspace));
}

void TForm1::updateActions()
{
    if (!UndoM)
        return;
    UndoM->setEnabled(m_doc->undoEnabled());
    UndoM->setText(m_doc->undoCaption());
    RedoM->setEnabled(m_doc->redoEnabled());
    RedoM->setText(m_doc->redoCaption());

    const bool wide = hasPhoto();
    N39->setEnabled(wide);
    N41->setEnabled(wide);
    N37->setEnabled(wide && hasCommand(ExternalCommand::Resize));
    actEnhance->setEnabled(wide && hasCommand(ExternalCommand::Enhance));
    N29->setEnabled(wide && hasCommand(ExternalCommand::Monochrome));
    N40->setEnabled(wide && hasCommand(ExternalCommand::Shadow));
    N34->setEnabled(wide && hasCommand(ExternalCommand::Sharpen));
    N35->setEnabled(wide && hasCommand(ExternalCommand::Blur));
    N52->setEnabled(wide && hasCommand(ExternalCommand::TextWorkspace));
    for (QAction *a : {N8, N57, N61, N58, N59, N60, N62, N63, N64})
        a->setEnabled(wide);

    JPEG1->setEnabled(hasCommand(ExternalCommand::JpegOptimize));
    N53->setEnabled(hasCommand(ExternalCommand::Publish));
    if (BT4->isEnabled())
        EnablePhotoCommands();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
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
        const QString ink = Imaga->backgroundColor().lightness() < 128 ? QStringLiteral("#d6dae0")
                                                                       : QStringLiteral("#4a525c");
        m_emptyHint->setText(QStringLiteral("<div style='color:%1'><div style='font-size:15pt'>%2</div>"
                                            "<div style='margin-top:6px'>%3</div></div>")
                                 .arg(ink, texts::kEmptyViewTitle.toHtmlEscaped(), texts::kEmptyViewHint.toHtmlEscaped()));
    }
}

void TForm1::onImageChanged()
{
    if (!m_quietView)
        m_doc->imageChanged();
    onViewChanged();
}

void TForm1::onViewChanged()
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
    const QSignalBlocker block(ISC);
    ISC->setValue(zoomSliderPosition(Imaga->zoom()));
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

void TForm1::FitToWindow()
{
    Imaga->fitToWindow();
}

void TForm1::zoom100()
{
    Imaga->setZoom(100);
}

void TForm1::runImmediate(const QString &caption, const std::function<QImage(const QImage &)> &operation)
{
    if (m_busy || !hasPhoto())
        return;
    m_doc->applyImmediate(caption, operation);
    updateActions();
}

void TForm1::N39Click()
{
    runImmediate(texts::kUndoMirror, [](const QImage &img) { return img.mirrored(true, false); });
}

void TForm1::N41Click()
{
    runImmediate(texts::kUndoFlip, [](const QImage &img) { return img.mirrored(false, true); });
}

void TForm1::UndoMClick()
{
    if (m_busy)
        return;
    m_doc->undo();
}

void TForm1::RedoMClick()
{
    if (m_busy)
        return;
    m_doc->redo();
}

void TForm1::N21Click()
{
    m_doc->copyToClipboard();
}

void TForm1::N6Click()
{
    // Nothing was opened in this run: nothing to go back to.
    if (m_busy || m_doc->fileName().isEmpty())
        return;
    QString error;
    const QImage image = readPictureBusy(m_doc->fileName(), &error);
    if (image.isNull()) {
        showError(error);
        return;
    }
    m_doc->revertTo(image);
    FitToWindow();
}

void TForm1::AddRecentPhoto(const QString &fileName)
{
    shell::AddRecentPhoto(RecentList, fileName);
}

// --- open -----------------------------------------------------------------------

QImage TForm1::readPictureBusy(const QString &fileName, QString *error)
{
    m_busy = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    statusHint->hide();
    WAIT->setRange(0, 0); // busy: the reader reports no steps
    WAIT->show();
    const platform::ReadResult r =
        runKeepingWindowPainted<platform::ReadResult>([fileName] { return platform::readPicture(fileName); });
    onProgress(100);
    QApplication::restoreOverrideCursor();
    m_busy = false;
    if (!r.ok()) {
        *error = r.error.isEmpty() ? fileName : r.error;
        return {};
    }
    return r.image;
}

QString TForm1::writePictureBusy(const QImage &image, const QString &fileName, const platform::WriteOptions &options)
{
    m_busy = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    statusHint->hide();
    WAIT->setRange(0, 0);
    WAIT->show();
    const QString error = runKeepingWindowPainted<QString>(
        [image, fileName, options] { return platform::writePicture(image, fileName, options); });
    onProgress(100);
    QApplication::restoreOverrideCursor();
    m_busy = false;
    return error;
}

bool TForm1::openPhotoFile(const QString &fileName, bool addToRecent)
{
    if (fileName.isEmpty() || m_busy)
        return false;
    QString error;
    const QImage image = readPictureBusy(fileName, &error);
    if (image.isNull()) {
        showError(error); // the previous photo stays
        return false;
    }
    m_doc->openPicture(image, fileName);
    if (addToRecent)
        AddRecentPhoto(fileName);
    Imaga->setLayerBoxShown(0, false);
    emit photoOpened(fileName, !addToRecent);
    FitToWindow();
    ShowHint(texts::kOpenedHint);
    selectMode(ModeEdit);
    EnablePhotoCommands();
    updateActions();
    return true;
}

void TForm1::BT1Click()
{
    if (m_busy)
        return;
    const QString name = askOpenFileName();
    if (!name.isEmpty())
        openPhotoFile(name, true);
}

void TForm1::sButton5Click()
{
    const QString name = RecentPhoto->selectedFileName();
    if (!name.isEmpty())
        openPhotoFile(name, false);
}

QString TForm1::askOpenFileName()
{
    const QString dir = m_doc->fileName().isEmpty() ? QString() : QFileInfo(m_doc->fileName()).absolutePath();
    return QFileDialog::getOpenFileName(this, texts::kOpenDialogTitle, dir, platform::openDialogFilter());
}

// --- save -----------------------------------------------------------------------

bool TForm1::quickExport(const QString &formatName)
{
    const QString filter = filterForFormat(formatName);
    if (!filter.isEmpty())
        m_saveFilter = filter;
    return N10Click();
}

bool TForm1::N10Click()
{
    if (m_busy)
        return false;
    QString filter = m_saveFilter;
    QString name = askSaveFileName(filter);
    bool saved = false;
    if (!name.isEmpty()) {
        if (!filter.isEmpty())
            m_saveFilter = filter;
        const platform::FormatInfo *chosen = formatForFilter(m_saveFilter);
        if (!chosen)
            chosen = formatForFilter(platform::defaultSaveFilter());
        if (chosen)
            name = completeFileName(name, *chosen);
        const platform::FormatInfo *format = formatForFileName(name);
        platform::WriteOptions options;
        options.refreshThumbnail = true;
        if (format && format->name == QLatin1String("jpeg")) {
            options.jpegQuality = askJpegQuality();
            options.software = QStringLiteral("Kadrion");
        }
        const QString error = writePictureBusy(Imaga->picture(), name, options);
        if (error.isEmpty())
            saved = true;
        else
            showError(error);
    }
    // Only a written file makes the picture safe; a cancelled or failed save keeps it marked.
    if (saved)
        m_doc->saved();
    return saved;
}

QString TForm1::askSaveFileName(QString &selectedFilter)
{
    QFileDialog dialog(this, texts::kSaveDialogTitle);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(saveFilters());
    if (!m_doc->fileName().isEmpty())
        dialog.setDirectory(QFileInfo(m_doc->fileName()).absolutePath());
    const auto suffixFor = [](const QString &filter) {
        const platform::FormatInfo *f = formatForFilter(filter);
        return f && !f->patterns.isEmpty() ? QString(f->patterns.front()).remove(QStringLiteral("*.")) : QString();
    };
    dialog.selectNameFilter(selectedFilter);
    dialog.setDefaultSuffix(suffixFor(selectedFilter));
    connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog, suffixFor](const QString &f) { dialog.setDefaultSuffix(suffixFor(f)); });
    if (dialog.exec() != QDialog::Accepted)
        return {};
    selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().value(0);
}

int TForm1::askJpegQuality()
{
    TJpegSimple *w = jpegSimple();
    w->exec();
    return w->quality(); // however the window was closed
}

QMessageBox::StandardButton TForm1::askSaveQuestion()
{
    return QMessageBox::question(this, texts::kAppTitle, texts::kSaveQuestion,
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
}

void TForm1::showError(const QString &text)
{
    QMessageBox::warning(this, texts::kAppTitle, text);
}

// --- print ----------------------------------------------------------------------

void TForm1::N14Click()
{
    if (m_busy || isEmptyPicture(Imaga->picture().size()))
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(texts::kPrintJobName);
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(texts::kPrintCaption);
    preview.setWindowFlags(preview.windowFlags() | Qt::WindowMinMaxButtonsHint);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *p) { printTo(*p); });
    preview.resize(900, 700);
    preview.exec();
}

void TForm1::printTo(QPrinter &printer) const
{
    const QImage image = Imaga->picture();
    if (isEmptyPicture(image.size()))
        return;
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    QSize target = image.size();
    target.scale(page.size(), Qt::KeepAspectRatio);
    const QRect where(page.x() + (page.width() - target.width()) / 2, page.y(), target.width(), target.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(where, image);
}

// --- view menu --------------------------------------------------------------------

void TForm1::N17Click()
{
    const QColor c = QColorDialog::getColor(Qt::white, this, texts::kEditorBackgroundTitle);
    if (c.isValid()) {
        Imaga->setBackgroundColor(c);
        updateEmptyHint();
    }
}

void TForm1::N26Click()
{
    N26->setChecked(true);
    placePanel(false);
}

void TForm1::N27Click()
{
    N27->setChecked(true);
    placePanel(true);
}

void TForm1::N32Click()
{
    N32->setChecked(true);
    m_skins.setActive(true);
    refreshIcons();
}

void TForm1::N33Click()
{
    N33->setChecked(true);
    m_skins.setActive(false);
    refreshIcons();
}

void TForm1::chooseSkin(const QString &name)
{
    m_skins.setSkinName(name);
    for (QAction *a : skinActions())
        a->setChecked(a->data().toString() == name);
    refreshIcons();
}

void TForm1::refreshIcons()
{
    // The skin paints the toolbar; sample its background at the free right end.
    bool dark = false;
    if (QToolBar *bar = findChild<QToolBar *>(QStringLiteral("ToolBar"))) {
        const QImage shot = bar->grab().toImage();
        if (!shot.isNull())
            dark = shot.pixelColor(shot.width() - 3, shot.height() / 2).lightness() < 110;
    }
    const std::pair<QAction *, IconKind> actions[] = {
        {BT1, IconKind::Open}, {BT4, IconKind::Save}, {BT5, IconKind::Print}, {BT3, IconKind::Send},
        {BT2, IconKind::Process}, {sSpeedButton8, IconKind::Text}, {sSpeedButton9, IconKind::Calendar},
    };
    for (const auto &[action, kind] : actions)
        action->setIcon(drawnIcon(kind, dark));
    const std::pair<const char *, IconKind> buttons[] = {
        {"OpenLink", IconKind::Open}, {"Zoom100Button", IconKind::Zoom100}, {"FitButton", IconKind::Fit}};
    for (const auto &[name, kind] : buttons)
        if (auto *b = findChild<QAbstractButton *>(QString::fromLatin1(name)))
            b->setIcon(drawnIcon(kind, dark));
}

void TForm1::N9Click()
{
    const QString path = platform::dataPath(kHelpFile);
    if (!QFileInfo::exists(path)) {
        showError(texts::kHelpMissing.arg(QDir::toNativeSeparators(path)));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TForm1::N45Click()
{
    about()->exec();
}

// --- drag and drop -------------------------------------------------------------------

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!m_busy && !urls.isEmpty() && urls.front().isLocalFile()
        && platform::isReadablePictureName(urls.front().toLocalFile()))
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString file = urls.front().toLocalFile();
    // Open after the drop has finished, so the source application is not kept waiting.
    QTimer::singleShot(0, this, [this, file] { openPhotoFile(file, true); });
}

} // namespace shell
