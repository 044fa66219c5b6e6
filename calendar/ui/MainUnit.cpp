#include "calendar/ui/MainUnit.h"

#include "calendar/CalendarPresets.h"
#include "calendar/EditorZoomBox.h"
#include "calendar/HandBack.h"
#include "calendar/OfficialDays.h"
#include "calendar/ui/BackgroundTab.h"
#include "calendar/ui/CMStart.h"
#include "calendar/ui/NamedControls.h"
#include "calendar/ui/OptionsTab.h"
#include "calendar/ui/PhotoTab.h"
#include "calendar/ui/WithTemp.h"
#include "page/PageEnvironment.h"
#include "page/ui/StepButtons.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/AppPaths.h"
#include "platform/view/LayeredCanvas.h"
#include "platform/widgets/LayeredImageView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace calendar {

namespace {

const QStringList kScaleItems{QStringLiteral("    5%"),  QStringLiteral("    7%"),  QStringLiteral("    10%"),
                              QStringLiteral("    20%"), QStringLiteral("    25%"), QStringLiteral("    50%"),
                              QStringLiteral("    75%"), QStringLiteral("  100%"),  QStringLiteral("  200%"),
                              QStringLiteral("  300%"),  QStringLiteral("  400%"),  QStringLiteral("  800%"),
                              QStringLiteral("1600%")};
constexpr int kScaleItemOfNewCanvas = 7; // a new canvas shows its picture at 100 %

constexpr QSize kTemplateCancelPage{1600, 1200}; // the sheet when the template dialog goes to the editor

} // namespace

TMainForm::TMainForm(QWidget *parent, const QDate &today) : QDialog(parent), m_today(today)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(kEditorCaption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    using platform::LayeredImageView;
    m_view = named(new LayeredImageView(LayeredImageView::InteractionStyle::Editor, this), "ImgView");
    m_view->setSelectNoneOnEmptyPress(true);
    m_view->canvas().SetMinimumScaleOnWheel(0.02);
    m_generator = std::make_unique<GeneratorCalendar>(&m_view->canvas());
    m_zoomBox = std::make_unique<EditorZoomBox>(m_view->canvas());

    m_templates = new TTemplates(this);
    m_templas = new TTemplas(m_today, this);
    m_cndmake = named(new QTimer(this), "Cndmake");
    m_cndmake->setSingleShot(true);
    m_cndmake->setInterval(100);
    connect(m_cndmake, &QTimer::timeout, this, &TMainForm::finishTemplateStart);

    buildControls();
    createActions();
    connectTabs();
    connect(&m_view->canvas(), &platform::LayeredCanvas::changed, this, &TMainForm::updateStatusSize);
    connect(&m_view->canvas(), &platform::LayeredCanvas::scaleChanged, this, [this] {
        m_zoomBox->showZoom();
        showZoomBox();
    });
    m_options->setOfficialDays(LoadOfficialDaysIfPresent(platform::dataPath(kOfficialDaysFileName)).days);
    writeControls(editorDefaults(m_today));
    updateInterpolation();
    m_sidePanel->setVisible(false);
    m_pnlImage->setVisible(false);
    resize(1200, 800);
}

TMainForm::~TMainForm() = default;

void TMainForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A page made before the window was laid out is fitted to the view it really has.
    if (m_podScale->isChecked())
        QTimer::singleShot(0, this, [this] { m_view->canvas().ZoomToFit(); });
}

void TMainForm::buildControls()
{
    m_basic = new BasicTab(m_today);
    m_background = new BackgroundTab;
    m_options = new OptionsTab;
    m_photoTab = new PhotoTab;
    m_pages = named(new QTabWidget, "Pages");
    m_pages->addTab(m_basic, QStringLiteral("Основное"));
    m_pages->addTab(m_background, QStringLiteral("Фон"));
    m_pages->addTab(m_options, QStringLiteral("Настройки"));
    m_pages->addTab(m_photoTab, QStringLiteral("Фото"));
    m_pnlImage = buildViewStrip();

    const page::StepNames stepNames{QStringLiteral("Button1"), QStringLiteral("Button6"), QStringLiteral("Button7")};
    // A child of the dialog from the start, so that "Просмотр" is the dialog's default button.
    auto *steps = new page::StepButtons(stepNames, page::StepButtons::Look::Plain, this);
    steps->preview()->setDefault(true);
    connect(steps->preview(), &QPushButton::clicked, this, &TMainForm::preview);
    connect(steps->apply(), &QPushButton::clicked, this, &QDialog::accept);
    connect(steps->cancel(), &QPushButton::clicked, this, &QDialog::reject);

    m_sidePanel = named(new QWidget, "SidePanel");
    m_sidePanel->setMinimumWidth(330);
    m_sidePanel->setMaximumWidth(420);
    auto *sl = new QVBoxLayout(m_sidePanel);
    sl->addWidget(m_pages, 1);
    sl->addWidget(m_pnlImage);
    sl->addWidget(steps);

    auto *status = named(new QStatusBar(this), "StatusBar");
    buildStatusBar(status);

    m_menu = new QMenuBar(this);
    m_toolbar = named(new QToolBar(this), "ToolBar");
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    auto *body = new QHBoxLayout;
    body->addWidget(m_view, 1);
    body->addWidget(m_sidePanel);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->setMenuBar(m_menu);
    root->addWidget(m_toolbar);
    root->addLayout(body, 1);
    root->addWidget(status);
}

QWidget *TMainForm::buildViewStrip()
{
    auto *strip = named(new QWidget, "pnlImage");
    auto *zl = new QGridLayout(strip);
    zl->setContentsMargins(0, 0, 0, 0);
    m_scaleCombo = named(new QComboBox(strip), "ScaleCombo");
    m_scaleCombo->setEditable(true);
    m_scaleCombo->setInsertPolicy(QComboBox::NoInsert);
    m_scaleCombo->addItems(kScaleItems);
    m_scaleCombo->setMaxVisibleItems(9);
    m_scaleCombo->setCurrentIndex(kScaleItemOfNewCanvas);
    m_imageInterpolate = named(new QCheckBox(QStringLiteral("Сглаживание"), strip), "ImageInterpolate");
    m_imageInterpolate->setChecked(true); // the view's own state, not a setting of the page
    m_podScale = named(new QCheckBox(QStringLiteral("Подстройка масштаба"), strip), "PodScale");
    zl->addWidget(new QLabel(QStringLiteral("Масштаб:"), strip), 0, 0);
    zl->addWidget(m_scaleCombo, 0, 1);
    zl->addWidget(m_imageInterpolate, 1, 0);
    zl->addWidget(m_podScale, 1, 1);
    // Connected after the first item is chosen: the box starts at 100 % without zooming.
    connect(m_scaleCombo, &QComboBox::editTextChanged, this, &TMainForm::scaleTyped);
    // The combo box holds the focus for its line edit and passes keys on to it.
    m_scaleCombo->installEventFilter(this);
    connect(m_imageInterpolate, &QCheckBox::toggled, this, &TMainForm::updateInterpolation);
    return strip;
}

void TMainForm::updateInterpolation()
{
    m_view->canvas().SetDocumentInterpolation(m_imageInterpolate->isChecked(), true);
}

void TMainForm::scaleTyped(const QString &text)
{
    if (m_writingZoomBox)
        return;
    m_zoomBox->type(text);
    showZoomBox();
}

void TMainForm::showZoomBox()
{
    if (m_scaleCombo->currentText() == m_zoomBox->text())
        return;
    m_writingZoomBox = true;
    m_scaleCombo->setEditText(m_zoomBox->text());
    m_scaleCombo->lineEdit()->setCursorPosition(m_zoomBox->caret());
    m_writingZoomBox = false;
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (m_zoomBox && watched == m_scaleCombo) {
        const bool enter = event->type() == QEvent::KeyPress
                           && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return
                               || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);
        if (enter || event->type() == QEvent::FocusOut) {
            m_zoomBox->leave();
            showZoomBox();
        }
        // Enter stays in the box: it must not reach the dialog's default button, "Просмотр".
        if (enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TMainForm::buildStatusBar(QStatusBar *status)
{
    status->setSizeGripEnabled(false);
    for (int p = 0; p < 4; ++p) {
        m_status[p] = new QLabel(this);
        m_status[p]->setObjectName(QStringLiteral("StatusPanel%1").arg(p + 1));
        m_status[p]->setFrameShape(QFrame::StyledPanel);
    }
    m_status[0]->setFixedWidth(200);
    m_status[1]->setFixedWidth(120);
    m_status[3]->setFixedWidth(90);
    showNewCalendarStatus();
    // The year stands beside the layout it belongs to.
    status->addWidget(m_status[0]);
    status->addWidget(m_status[3]);
    status->addWidget(m_status[1]);
    status->addWidget(m_status[2], 1);
    m_waita = named(new QProgressBar(this), "Waita");
    m_waita->setRange(0, 7);
    m_waita->setValue(0);
    m_waita->setTextVisible(false);
    m_waita->setFixedWidth(160);
    status->addPermanentWidget(m_waita);
}

void TMainForm::showNewCalendarStatus()
{
    m_status[0]->setText(kNewCalendarStatus);
    m_status[3]->clear();
}

void TMainForm::connectTabs()
{
    connect(m_basic, &BasicTab::roleFontRequested, this, &TMainForm::editRoleFont);
    connect(m_basic, &BasicTab::styleRequested, this, &TMainForm::chooseStyle);
    connect(m_photoTab, &PhotoTab::frameTileRequested, this, &TMainForm::chooseFrameTile);
    connect(m_photoTab, &PhotoTab::maskRequested, this, &TMainForm::chooseMask);
    connect(m_photoTab, &PhotoTab::addPhotoRequested, this, &TMainForm::addPhoto);
}

platform::LayeredCanvas &TMainForm::canvas()
{
    return m_view->canvas();
}

QImage TMainForm::page() const
{
    return m_view->canvas().Document();
}

QString TMainForm::statusText(int panel) const
{
    return panel >= 1 && panel <= 4 ? m_status[panel - 1]->text() : QString();
}

int TMainForm::waita() const
{
    return m_waita->value();
}

void TMainForm::showMessage(const QString &text)
{
    if (m_messageSink)
        m_messageSink(text);
    else
        QMessageBox::information(this, kEditorCaption, text);
}

// --- controls as values ----------------------------------------------------------

EditorSettings TMainForm::readControls() const
{
    EditorSettings s;
    m_basic->read(s);
    m_background->read(s.background);
    m_options->read(s);
    s.photo = m_photoTab->read();
    s.fitAfterPreview = m_podScale->isChecked();
    return s;
}

void TMainForm::writeControls(const EditorSettings &s)
{
    m_basic->write(s);
    m_background->write(s.background);
    m_options->write(s);
    m_photoTab->write(s.photo);
    m_podScale->setChecked(s.fitAfterPreview);
}

// --- starts ----------------------------------------------------------------------

bool TMainForm::StartBlankPage(int width, int height)
{
    // No larger than a picture the program can open: the page becomes the main window's picture.
    const platform::PictureLimits limits = platform::pictureLimits();
    const bool tooLarge =
        width > limits.maxWidth || height > limits.maxHeight || std::int64_t(width) * height > limits.maxPixels;
    QImage blank;
    if (!tooLarge && width > 0 && height > 0)
        blank = QImage(width, height, QImage::Format_ARGB32);
    if (blank.isNull()) {
        showMessage(kPageTooLarge.arg(width).arg(height));
        return false;
    }
    blank.fill(0xFFFFFFFFu);
    platform::LayeredCanvas &c = m_view->canvas();
    c.SelectLayer(nullptr);
    c.ClearLayers();
    c.SetScale(1);
    c.SetDocument(blank);
    m_pnlImage->setVisible(true);
    c.ZoomToFit();
    updateStatusSize();
    return true;
}

void TMainForm::startFromWizard()
{
    if (m_templates->exec() != QDialog::Accepted)
        return;
    startWizardPage(m_templates->result());
}

void TMainForm::startWizardPage(QSize page)
{
    m_sidePanel->setVisible(true);
    if (!StartBlankPage(page.width(), page.height()))
        return;
    m_mk = page;
    showNewCalendarStatus();
}

void TMainForm::startFromTemplate()
{
    m_templas->restart();
    if (m_templas->exec() == QDialog::Accepted)
        startFromTemplate(m_templas->choice());
    else
        startBlankAndPreview();
}

void TMainForm::startFromTemplate(const TemplateChoice &c)
{
    const QSize page = templateFormatPixels(c.format);
    if (!StartBlankPage(page.width(), page.height()))
        return;
    m_mk = page;
    m_basic->setDate(c.year, c.yearText, c.month);
    m_sidePanel->setVisible(true);
    m_pendingTemplate = c;
    m_cndmake->start();
}

void TMainForm::finishTemplateStart()
{
    m_cndmake->stop();
    EditorSettings s = readControls();
    ApplyTemplatePreset(s, m_pendingTemplate, platform::dataDir());
    writeControls(s);
    preview();
}

void TMainForm::startBlankAndPreview()
{
    if (!StartBlankPage(kTemplateCancelPage.width(), kTemplateCancelPage.height()))
        return;
    m_mk = kTemplateCancelPage;
    showNewCalendarStatus();
    m_sidePanel->setVisible(true);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    preview();
}

// --- entries from the main window ----------------------------------------------

namespace {

TMainForm *editorFor(page::PageEnvironment &env)
{
    QWidget *parent = env.dialogParent();
    if (!parent)
        return nullptr;
    auto *w = parent->findChild<TMainForm *>(QString(), Qt::FindDirectChildrenOnly);
    if (!w) {
        w = new TMainForm(parent);
    }
    w->setEnvironment(&env);
    return w;
}

void runEditor(page::PageEnvironment &env, TMainForm *w)
{
    w->setWindowState(w->windowState() | Qt::WindowMaximized);
    if (w->exec() != QDialog::Accepted)
        return;
    w->canvas().FlattenLayers();
    const QImage page = w->page();
    if (page.isNull())
        return;
    handBackCalendar(env, page);
    w->rememberHandedBack(env.committedPicture());
}

} // namespace

void showCalendarTemplates(page::PageEnvironment &env)
{
    if (TMainForm *w = editorFor(env)) {
        w->startFromTemplate();
        runEditor(env, w);
    }
}

void showCalendarWizard(page::PageEnvironment &env)
{
    if (TMainForm *w = editorFor(env)) {
        w->startFromWizard();
        // A wizard closed without a page on the first use would open an empty window.
        if (!w->page().isNull())
            runEditor(env, w);
    }
}

} // namespace calendar
