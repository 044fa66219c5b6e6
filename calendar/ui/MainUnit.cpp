#include "calendar/ui/MainUnit.h"

#include "calendar/EditorSet.h"
#include "calendar/HandBack.h"
#include "calendar/ui/CMStart.h"
#include "calendar/ui/EditorDialogs.h"
#include "calendar/ui/Maska.h"
#include "calendar/ui/WithTemp.h"
#include "page/PageEnvironment.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/AppPaths.h"
#include "platform/view/LayeredCanvas.h"
#include "platform/widgets/LayeredImageView.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFutureWatcher>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <map>

namespace calendar {

EditorExtensions &editorExtensions()
{
    static EditorExtensions e;
    return e;
}

namespace {

QByteArray pngBase64(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64();
}

const QStringList kScaleItems{QStringLiteral("    5%"),  QStringLiteral("    7%"),  QStringLiteral("    10%"),
                              QStringLiteral("    20%"), QStringLiteral("    25%"), QStringLiteral("    50%"),
                              QStringLiteral("    75%"), QStringLiteral("  100%"),  QStringLiteral("  200%"),
                              QStringLiteral("  300%"),  QStringLiteral("  400%"),  QStringLiteral("  800%"),
                              QStringLiteral("1600%")};

QRgb buttonColour(const QToolButton *b)
{
    return b->property("rgb").toUInt();
}

void setButtonColour(QToolButton *b, QRgb c)
{
    b->setProperty("rgb", uint(c | 0xFF000000u));
    QPixmap swatch(40, 16);
    swatch.fill(QColor::fromRgb(c));
    QPainter p(&swatch);
    p.setPen(Qt::darkGray);
    p.drawRect(0, 0, 39, 15);
    b->setIcon(QIcon(swatch));
    b->setIconSize(swatch.size());
}

QToolButton *colourButton(QWidget *parent, const char *name, QRgb c)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    setButtonColour(b, c);
    QObject::connect(b, &QToolButton::clicked, b, [b] {
        const QColor chosen = QColorDialog::getColor(QColor::fromRgb(buttonColour(b)), b->window());
        if (chosen.isValid())
            setButtonColour(b, chosen.rgb());
    });
    return b;
}

QRadioButton *radio(QWidget *parent, const char *name, const QString &caption)
{
    auto *r = new QRadioButton(caption, parent);
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

QSpinBox *spin(QWidget *parent, const char *name, int lo, int hi, int value)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(lo, hi);
    s->setValue(value);
    return s;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QString roleCaption(RoleFontKind k)
{
    switch (k) {
    case RoleFontKind::WorkDay: return QStringLiteral("Рабочие дни");
    case RoleFontKind::Weekend: return QStringLiteral("Выходные дни");
    case RoleFontKind::MonthName: return QStringLiteral("Названия месяцев");
    case RoleFontKind::Title: return QStringLiteral("Заголовок календаря");
    }
    return {};
}

} // namespace

TMainForm::TMainForm(QWidget *parent) : QDialog(parent)
{
    installEditorDialogs(); // the frame, button, font and style dialogs and the template designs
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(kEditorCaption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    m_fonts[int(RoleFontKind::Weekend)].color = 0xFFFF0000;

    m_view = new platform::LayeredImageView(platform::LayeredImageView::InteractionStyle::Editor, this);
    m_view->setObjectName(QStringLiteral("ImgView"));
    m_view->setSelectNoneOnEmptyPress(true);
    m_view->canvas().SetMinimumScaleOnWheel(0.02);
    m_generator = std::make_unique<GeneratorCalendar>(&m_view->canvas());

    m_templates = new TTemplates(this);
    m_templas = new TTemplas(this);
    m_maska = new TMaska(this);
    m_cndmake = new QTimer(this);
    m_cndmake->setObjectName(QStringLiteral("Cndmake"));
    m_cndmake->setSingleShot(true);
    m_cndmake->setInterval(100);
    connect(m_cndmake, &QTimer::timeout, this, &TMainForm::CndmakeTimer);

    buildControls();
    buildCommands();
    connect(&m_view->canvas(), &platform::LayeredCanvas::changed, this, &TMainForm::updateStatusSize);
    connect(&m_view->canvas(), &platform::LayeredCanvas::scaleChanged, this, [this] {
        m_scaleCombo->setEditText(m_view->canvas().ScaleText());
    });
    KindYearClick();
    VisibleHeadClick();
    SKClick();
    DSimpleClick();
    ImageInterpolateClick();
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
    // --- "Основное"
    auto *basic = new QWidget;
    auto *bl = new QVBoxLayout(basic);
    m_kindYear = radio(basic, "KindYear", QStringLiteral("Календарь на год"));
    m_kindMonth = radio(basic, "KindMonth", QStringLiteral("Календарь на месяц"));
    m_kindYear->setChecked(true);
    m_yearBase = new QComboBox(basic);
    m_yearBase->setObjectName(QStringLiteral("YearBase"));
    m_yearBase->setEditable(true);
    m_yearBase->addItems(yearChoices());
    m_yearBase->setEditText(QStringLiteral("2009"));
    m_monthBase = new QComboBox(basic);
    m_monthBase->setObjectName(QStringLiteral("MonthBase"));
    m_monthBase->addItems(monthNames());
    m_comboBox1 = new QComboBox(basic);
    m_comboBox1->setObjectName(QStringLiteral("ComboBox1"));
    m_comboBox3 = new QComboBox(basic);
    m_comboBox3->setObjectName(QStringLiteral("ComboBox3"));
    for (const CalendarStyleInfo &st : CalendarStyles())
        (st.kind == 0 ? m_comboBox1 : m_comboBox3)->addItem(QString::fromUtf8(st.name));
    m_button8 = button(basic, "Button8", QStringLiteral("Стиль оформления"));
    m_podCnd = new QCheckBox(QStringLiteral("Подложка календаря"), basic);
    m_podCnd->setObjectName(QStringLiteral("PodCnd"));
    m_podOpa = spin(basic, "PodOpa", 1, 100, 50);
    auto *kind = new QGroupBox(QStringLiteral("Тип календаря"), basic);
    auto *kl = new QVBoxLayout(kind);
    kl->addWidget(m_kindYear);
    kl->addWidget(m_kindMonth);
    auto *dates = new QFormLayout;
    dates->addRow(QStringLiteral("Год:"), m_yearBase);
    dates->addRow(QStringLiteral("Месяц:"), m_monthBase);
    kl->addLayout(dates);
    bl->addWidget(kind);
    auto *layoutBox = new QGroupBox(QStringLiteral("Вид календаря"), basic);
    auto *ll = new QVBoxLayout(layoutBox);
    ll->addWidget(m_comboBox1);
    ll->addWidget(m_comboBox3);
    ll->addWidget(m_button8);
    auto *under = new QHBoxLayout;
    under->addWidget(m_podCnd);
    under->addWidget(m_podOpa);
    ll->addLayout(under);
    bl->addWidget(layoutBox);
    auto *fonts = new QGroupBox(QStringLiteral("Шрифты"), basic);
    auto *fl = new QGridLayout(fonts);
    const struct {
        const char *name;
        RoleFontKind kind;
    } fontButtons[] = {{"Button2", RoleFontKind::WorkDay},
                       {"Button3", RoleFontKind::Weekend},
                       {"FontHeadCalendarT", RoleFontKind::MonthName},
                       {"FontHeadMonthT", RoleFontKind::Title}};
    int i = 0;
    for (const auto &fb : fontButtons) {
        QPushButton *b = button(fonts, fb.name, roleCaption(fb.kind));
        connect(b, &QPushButton::clicked, this, [this, k = fb.kind] { roleFontClick(k); });
        fl->addWidget(b, i / 2, i % 2);
        ++i;
    }
    bl->addWidget(fonts);
    bl->addStretch();

    // --- "Фон"
    auto *back = new QWidget;
    auto *bk = new QVBoxLayout(back);
    m_sk = radio(back, "SK", QStringLiteral("Однотонный"));
    m_sk->setChecked(true);
    m_sColor = colourButton(back, "SColor", 0xFFFFFFFF);
    m_gk = radio(back, "GK", QStringLiteral("Градиент"));
    m_gradType = new QComboBox(back);
    m_gradType->setObjectName(QStringLiteral("GradType"));
    for (const QString &n : gradientTypeNames())
        m_gradType->addItem(n);
    m_gradType->setCurrentIndex(kVerticalGradient);
    m_sColor1 = colourButton(back, "SColor1", 0xFFFFFBF0);
    m_sColor2 = colourButton(back, "SColor2", 0xFF0000FF);
    m_mfl = radio(back, "MFL", QStringLiteral("Из файла"));
    m_backFile = new QLineEdit(back);
    m_backFile->setObjectName(QStringLiteral("BackFile"));
    m_backBrowse = new QToolButton(back);
    m_backBrowse->setObjectName(QStringLiteral("BackFileBrowse"));
    m_backBrowse->setText(QStringLiteral("..."));
    m_fileCrop = new QCheckBox(QStringLiteral("Растянуть фон"), back);
    m_fileCrop->setObjectName(QStringLiteral("FileCrop"));
    m_fMatte = new QCheckBox(QStringLiteral("Матовый фон"), back);
    m_fMatte->setObjectName(QStringLiteral("FMatte"));
    m_fRel = new QCheckBox(QStringLiteral("Рельефность"), back);
    m_fRel->setObjectName(QStringLiteral("FRel"));
    auto *solidRow = new QHBoxLayout;
    solidRow->addWidget(m_sk);
    solidRow->addStretch();
    solidRow->addWidget(m_sColor);
    bk->addLayout(solidRow);
    bk->addWidget(m_gk);
    bk->addWidget(m_gradType);
    auto *gradRow = new QHBoxLayout;
    gradRow->addWidget(new QLabel(QStringLiteral("Цвета:"), back));
    gradRow->addWidget(m_sColor1);
    gradRow->addWidget(m_sColor2);
    gradRow->addStretch();
    bk->addLayout(gradRow);
    bk->addWidget(m_mfl);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_backFile);
    fileRow->addWidget(m_backBrowse);
    bk->addLayout(fileRow);
    bk->addWidget(m_fileCrop);
    bk->addWidget(m_fMatte);
    bk->addWidget(m_fRel);
    bk->addStretch();
    for (QRadioButton *r : {m_sk, m_gk, m_mfl})
        connect(r, &QRadioButton::toggled, this, &TMainForm::SKClick);
    connect(m_backBrowse, &QToolButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Фоновое изображение"), m_backFile->text(),
                                                       QStringLiteral("Изображения (*.bmp *.jpg *.jpeg)"));
        if (!f.isEmpty())
            m_backFile->setText(f);
    });

    // --- "Настройки"
    auto *opts = new QWidget;
    auto *ol = new QFormLayout(opts);
    m_orientWeek = new QComboBox(opts);
    m_orientWeek->setObjectName(QStringLiteral("OrientWeek"));
    m_orientWeek->addItems({QStringLiteral("Вертикальная"), QStringLiteral("Горизонтальная")});
    m_orientWeek->setCurrentIndex(1);
    m_betweenMonthHor = spin(opts, "BetweenMonthHor", 0, 100, 3);
    m_otstupCalendar = spin(opts, "OtstupCalendar", 0, 100, 1);
    m_visibleHead = radio(opts, "VisibleHead", QStringLiteral("Не показывать"));
    m_visibleHead->setChecked(true);
    m_headYear = radio(opts, "HeadYear", QStringLiteral("Выводить только год"));
    m_headText = radio(opts, "HeadText", QStringLiteral("Произвольная надпись"));
    m_nameCalendar = new QLineEdit(QStringLiteral("Календарь 2009"), opts);
    m_nameCalendar->setObjectName(QStringLiteral("NameCalendar"));
    m_headK = spin(opts, "HeadK", kHeadKMin, kHeadKMax, 100);
    m_headPosa = new QComboBox(opts);
    m_headPosa->setObjectName(QStringLiteral("HeadPosa"));
    m_headPosa->addItems({QStringLiteral("По правой стороне"), QStringLiteral("По левой стороне"), QStringLiteral("По центру")});
    m_headPosa->setCurrentIndex(2);
    ol->addRow(QStringLiteral("Дни недели:"), m_orientWeek);
    ol->addRow(QStringLiteral("Между месяцами:"), m_betweenMonthHor);
    ol->addRow(QStringLiteral("Отступ от края:"), m_otstupCalendar);
    auto *head = new QGroupBox(QStringLiteral("Заголовок"), opts);
    auto *hl = new QFormLayout(head);
    hl->addRow(m_visibleHead);
    hl->addRow(m_headYear);
    hl->addRow(m_headText);
    hl->addRow(m_nameCalendar);
    hl->addRow(QStringLiteral("Размер, %:"), m_headK);
    hl->addRow(QStringLiteral("Положение:"), m_headPosa);
    ol->addRow(head);
    for (QRadioButton *r : {m_visibleHead, m_headYear, m_headText})
        connect(r, &QRadioButton::toggled, this, &TMainForm::VisibleHeadClick);

    // --- "Фото"
    auto *photo = new QWidget;
    auto *pl = new QVBoxLayout(photo);
    m_dSimple = radio(photo, "DSimple", QStringLiteral("Простое фото"));
    m_dSimple->setChecked(true);
    m_dFrame = radio(photo, "DFrame", QStringLiteral("Наложить рамку"));
    m_addDFrame = button(photo, "AddDFrame", QStringLiteral("Выбрать рамку"));
    m_dMask = radio(photo, "DMask", QStringLiteral("Использовать маску"));
    m_addDMask = button(photo, "AddDMask", QStringLiteral("Выбрать маску"));
    auto *addPhoto = button(photo, "Button4", QStringLiteral("Добавить фотографию"));
    // What "Выбрать рамку" and "Выбрать маску" chose, so the panel says which one the next preview uses.
    auto chosenLabel = [photo](const char *name) {
        auto *l = new QLabel(photo);
        l->setObjectName(QString::fromLatin1(name));
        l->setMinimumHeight(52);
        return l;
    };
    m_frameChoice = chosenLabel("ChosenFrame");
    m_maskChoice = chosenLabel("ChosenMask");
    pl->addWidget(m_dSimple);
    pl->addWidget(m_dFrame);
    pl->addWidget(m_addDFrame);
    pl->addWidget(m_frameChoice);
    pl->addWidget(m_dMask);
    pl->addWidget(m_addDMask);
    pl->addWidget(m_maskChoice);
    pl->addSpacing(12);
    pl->addWidget(addPhoto);
    pl->addStretch();
    for (QRadioButton *r : {m_dSimple, m_dFrame, m_dMask})
        connect(r, &QRadioButton::toggled, this, &TMainForm::DSimpleClick);
    connect(m_addDFrame, &QPushButton::clicked, this, &TMainForm::AddDFrameClick);
    connect(m_addDMask, &QPushButton::clicked, this, &TMainForm::AddDMaskClick);
    connect(addPhoto, &QPushButton::clicked, this, &TMainForm::N39Click);

    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("Pages"));
    m_pages->addTab(basic, QStringLiteral("Основное"));
    m_pages->addTab(back, QStringLiteral("Фон"));
    m_pages->addTab(opts, QStringLiteral("Настройки"));
    m_pages->addTab(photo, QStringLiteral("Фото"));

    // --- below the pages
    m_pnlImage = new QWidget;
    m_pnlImage->setObjectName(QStringLiteral("pnlImage"));
    auto *zl = new QGridLayout(m_pnlImage);
    zl->setContentsMargins(0, 0, 0, 0);
    m_scaleCombo = new QComboBox(m_pnlImage);
    m_scaleCombo->setObjectName(QStringLiteral("ScaleCombo"));
    m_scaleCombo->setEditable(true);
    m_scaleCombo->addItems(kScaleItems);
    m_scaleCombo->setMaxVisibleItems(9);
    m_scaleCombo->setCurrentIndex(7);
    m_imageInterpolate = new QCheckBox(QStringLiteral("Сглаживание"), m_pnlImage);
    m_imageInterpolate->setObjectName(QStringLiteral("ImageInterpolate"));
    m_imageInterpolate->setChecked(true);
    m_podScale = new QCheckBox(QStringLiteral("Подстройка масштаба"), m_pnlImage);
    m_podScale->setObjectName(QStringLiteral("PodScale"));
    m_podScale->setChecked(true);
    zl->addWidget(new QLabel(QStringLiteral("Масштаб:"), m_pnlImage), 0, 0);
    zl->addWidget(m_scaleCombo, 0, 1);
    zl->addWidget(m_imageInterpolate, 1, 0);
    zl->addWidget(m_podScale, 1, 1);
    connect(m_scaleCombo, &QComboBox::textActivated, this,
            [this](const QString &t) { m_view->canvas().ZoomFromText(t); });
    connect(m_imageInterpolate, &QCheckBox::toggled, this, &TMainForm::ImageInterpolateClick);

    QPushButton *preview = button(this, "Button1", QStringLiteral("Просмотр"));
    QPushButton *apply = button(this, "Button6", QStringLiteral("Применить"));
    QPushButton *cancel = button(this, "Button7", QStringLiteral("Отмена"));
    preview->setDefault(true);
    connect(preview, &QPushButton::clicked, this, &TMainForm::Button1Click);
    connect(apply, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_sidePanel = new QWidget;
    m_sidePanel->setObjectName(QStringLiteral("SidePanel"));
    m_sidePanel->setMinimumWidth(330);
    m_sidePanel->setMaximumWidth(420);
    auto *sl = new QVBoxLayout(m_sidePanel);
    sl->addWidget(m_pages, 1);
    sl->addWidget(m_pnlImage);
    auto *actions = new QHBoxLayout;
    actions->addWidget(preview);
    actions->addWidget(apply);
    actions->addWidget(cancel);
    sl->addLayout(actions);

    connect(m_kindYear, &QRadioButton::toggled, this, &TMainForm::KindYearClick);
    connect(m_podCnd, &QCheckBox::toggled, m_podOpa, &QSpinBox::setEnabled);
    m_podOpa->setEnabled(false);
    connect(m_button8, &QPushButton::clicked, this, &TMainForm::Button8Click);

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    for (int p = 0; p < 3; ++p) {
        m_status[p] = new QLabel(this);
        m_status[p]->setObjectName(QStringLiteral("StatusPanel%1").arg(p + 1));
        m_status[p]->setFrameShape(QFrame::StyledPanel);
    }
    m_status[0]->setFixedWidth(200);
    m_status[1]->setFixedWidth(120);
    m_status[0]->setText(kNewCalendarStatus);
    status->addWidget(m_status[0]);
    status->addWidget(m_status[1]);
    status->addWidget(m_status[2], 1);
    m_waita = new QProgressBar(this);
    m_waita->setObjectName(QStringLiteral("Waita"));
    m_waita->setRange(0, 7);
    m_waita->setValue(0);
    m_waita->setTextVisible(false);
    m_waita->setFixedWidth(160);
    status->addPermanentWidget(m_waita);

    m_menu = new QMenuBar(this);
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("ToolBar"));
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

void TMainForm::buildCommands()
{
    struct Row {
        const char *name;
        QString caption;
        const char *menu;    // "Создать", "Календарь", "Вид", "Справка"; nullptr = window shortcut only
        QString tool;        // the toolbar button's own shorter text; empty = not on the toolbar
        QKeySequence key;
        void (TMainForm::*handler)();
    };
    const Row rows[] = {
        {"mnFileNew", QStringLiteral("Новый календарь"), "Создать", QStringLiteral("Новый"),
         QKeySequence(Qt::CTRL | Qt::Key_N), &TMainForm::mnFileNewClick},
        {"N17", QStringLiteral("Календарь по шаблону"), "Создать", QStringLiteral("Календарь по шаблону"), {},
         &TMainForm::N17Click},
        {"SaveCalendar", QStringLiteral("Сохранить календарь…"), "Создать", {}, QKeySequence(Qt::CTRL | Qt::Key_S),
         &TMainForm::saveCalendar},
        {"N14", QStringLiteral("Печать…"), "Создать", {}, QKeySequence(Qt::CTRL | Qt::Key_P), &TMainForm::N14Click},
        {"N16", QStringLiteral("Выход"), "Создать", {}, QKeySequence(Qt::Key_F10), &TMainForm::N16Click},
        {"N39", QStringLiteral("Добавить фотографию"), "Календарь", QStringLiteral("Загрузить фото"), {},
         &TMainForm::N39Click},
        {"N37", QStringLiteral("Загрузить фото для фона"), "Календарь", {}, {}, &TMainForm::N37Click},
        {"N38", QStringLiteral("Настройка шрифтов"), "Календарь", QStringLiteral("Настройки шрифтов"), {},
         &TMainForm::N38Click},
        {"N30", QStringLiteral("Рамка календаря"), "Календарь", QStringLiteral("Рамка календаря"), {},
         &TMainForm::N30Click},
        {"N32", QStringLiteral("Эффект кнопки"), "Календарь", {}, {}, &TMainForm::N32Click},
        {"TwelveMonths", kCalendarSetCommand, "Календарь", {}, {}, &TMainForm::twelveMonthSetClick},
        {"N10", QStringLiteral("Уместить в окне"), "Вид", QStringLiteral("Уместить в окне"),
         QKeySequence(Qt::CTRL | Qt::Key_F), &TMainForm::N10Click},
        {"N1001", QStringLiteral("Масштаб 100%"), "Вид", QStringLiteral("Масштаб 100%"),
         QKeySequence(Qt::CTRL | Qt::Key_A), &TMainForm::N1001Click},
        {"N40", QStringLiteral("Справка"), "Справка", QStringLiteral("Справка"), QKeySequence(Qt::Key_F1),
         &TMainForm::N40Click},
        {"N23", QStringLiteral("Копировать"), nullptr, {}, QKeySequence(Qt::CTRL | Qt::Key_C), &TMainForm::N23Click},
        {"mnDelete", QStringLiteral("Удалить слой"), nullptr, {}, QKeySequence(Qt::Key_Delete),
         &TMainForm::mnDeleteClick},
    };
    std::map<QString, QMenu *> menus;
    for (const char *m : {"Создать", "Календарь", "Вид", "Справка"})
        menus[QString::fromUtf8(m)] = m_menu->addMenu(QString::fromUtf8(m));
    QString lastMenu;
    for (const Row &r : rows) {
        auto *a = new QAction(r.caption, this);
        a->setObjectName(QString::fromLatin1(r.name));
        if (!r.key.isEmpty()) {
            a->setShortcut(r.key);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        connect(a, &QAction::triggered, this, [this, h = r.handler] { (this->*h)(); });
        addAction(a);
        if (r.menu) {
            const QString menu = QString::fromUtf8(r.menu);
            // A separator before "Выход", the dialogs and the 12-month set.
            const QString name = QString::fromLatin1(r.name);
            if (menu == lastMenu && (name == QLatin1String("N16") || name == QLatin1String("N38") ||
                                     name == QLatin1String("TwelveMonths") || name == QLatin1String("SaveCalendar")))
                menus[menu]->addSeparator();
            menus[menu]->addAction(a);
            lastMenu = menu;
        }
        if (!r.tool.isEmpty()) {
            a->setIconText(r.tool);
            m_toolbar->addAction(a);
        }
        m_actions.push_back(a);
    }
    updateExtensionCommands();
}

void TMainForm::updateExtensionCommands()
{
    const EditorExtensions &x = editorExtensions();
    if (QAction *a = command(QStringLiteral("N38")))
        a->setEnabled(bool(x.fontsDialog));
    if (QAction *a = command(QStringLiteral("N30")))
        a->setEnabled(bool(x.pageFrameDialog));
    if (QAction *a = command(QStringLiteral("N32")))
        a->setEnabled(bool(x.buttonEffectDialog));
    m_button8->setEnabled(bool(x.styleChooser));
}

QAction *TMainForm::command(const QString &objectName) const
{
    for (QAction *a : m_actions)
        if (a->objectName() == objectName)
            return a;
    return nullptr;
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
    return panel >= 1 && panel <= 3 ? m_status[panel - 1]->text() : QString();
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
    s.monthKind = m_kindMonth->isChecked();
    s.yearText = m_yearBase->currentText();
    s.monthIndex = std::max(0, m_monthBase->currentIndex());
    s.yearLayout = m_comboBox1->currentIndex();
    s.monthLayout = m_comboBox3->currentIndex();
    s.underlay = m_podCnd->isChecked();
    s.underlayOpacity = m_podOpa->value();
    s.workDayFont = m_fonts[int(RoleFontKind::WorkDay)];
    s.weekendFont = m_fonts[int(RoleFontKind::Weekend)];
    s.monthNameFont = m_fonts[int(RoleFontKind::MonthName)];
    s.titleFont = m_fonts[int(RoleFontKind::Title)];
    BackgroundParams &b = s.background;
    b.kind = m_gk->isChecked() ? BackgroundKind::Gradient : m_mfl->isChecked() ? BackgroundKind::File : BackgroundKind::Solid;
    b.solid = buttonColour(m_sColor);
    b.gradientType = std::max(0, m_gradType->currentIndex());
    b.color1 = buttonColour(m_sColor1);
    b.color2 = buttonColour(m_sColor2);
    b.file = m_backFile->text().trimmed();
    b.stretch = m_fileCrop->isChecked();
    b.matte = m_fMatte->isChecked();
    b.relief = m_fRel->isChecked();
    s.verticalWeekdays = m_orientWeek->currentIndex() == 0;
    s.spacing = m_betweenMonthHor->value();
    s.margin = m_otstupCalendar->value();
    s.title = m_headText->isChecked() ? TitleMode::Custom : m_headYear->isChecked() ? TitleMode::YearOnly : TitleMode::Hidden;
    s.titleText = m_nameCalendar->text();
    s.headK = m_headK->value();
    s.titlePosition = TitlePosition(std::clamp(m_headPosa->currentIndex(), 0, 2));
    s.photo = m_photoParams;
    s.photo.decoration = m_dFrame->isChecked() ? PhotoDecoration::Frame
                         : m_dMask->isChecked() ? PhotoDecoration::Mask
                                                : PhotoDecoration::Simple;
    s.photo.maskFile = m_maska->MaskFile();
    s.fitAfterPreview = m_podScale->isChecked();
    return s;
}

void TMainForm::writeControls(const EditorSettings &s)
{
    (s.monthKind ? m_kindMonth : m_kindYear)->setChecked(true);
    m_yearBase->setEditText(s.yearText);
    m_monthBase->setCurrentIndex(std::clamp(s.monthIndex, 0, 11));
    m_comboBox1->setCurrentIndex(s.yearLayout);
    m_comboBox3->setCurrentIndex(s.monthLayout);
    m_podCnd->setChecked(s.underlay);
    m_podOpa->setValue(s.underlayOpacity);
    m_fonts[int(RoleFontKind::WorkDay)] = s.workDayFont;
    m_fonts[int(RoleFontKind::Weekend)] = s.weekendFont;
    m_fonts[int(RoleFontKind::MonthName)] = s.monthNameFont;
    m_fonts[int(RoleFontKind::Title)] = s.titleFont;
    const BackgroundParams &b = s.background;
    (b.kind == BackgroundKind::Gradient ? m_gk : b.kind == BackgroundKind::File ? m_mfl : m_sk)->setChecked(true);
    setButtonColour(m_sColor, b.solid);
    m_gradType->setCurrentIndex(std::clamp(b.gradientType, 0, kGradientTypeCount - 1));
    setButtonColour(m_sColor1, b.color1);
    setButtonColour(m_sColor2, b.color2);
    m_backFile->setText(b.file);
    m_fileCrop->setChecked(b.stretch);
    m_fMatte->setChecked(b.matte);
    m_fRel->setChecked(b.relief);
    m_orientWeek->setCurrentIndex(s.verticalWeekdays ? 0 : 1);
    m_betweenMonthHor->setValue(s.spacing);
    m_otstupCalendar->setValue(s.margin);
    (s.title == TitleMode::Custom ? m_headText : s.title == TitleMode::YearOnly ? m_headYear : m_visibleHead)
        ->setChecked(true);
    m_nameCalendar->setText(s.titleText);
    m_headK->setValue(s.headK);
    m_headPosa->setCurrentIndex(int(s.titlePosition));
    m_photoParams = s.photo;
    (s.photo.decoration == PhotoDecoration::Frame  ? m_dFrame
     : s.photo.decoration == PhotoDecoration::Mask ? m_dMask
                                                   : m_dSimple)
        ->setChecked(true);
    m_maska->setMaskFile(s.photo.maskFile);
    m_podScale->setChecked(s.fitAfterPreview);
    KindYearClick();
    VisibleHeadClick();
    SKClick();
    DSimpleClick();
}

// --- starts ----------------------------------------------------------------------

bool TMainForm::StartBlankPage(int width, int height)
{
    // No larger than a picture the program can open: the page becomes the main window's picture.
    const platform::PictureLimits limits = platform::pictureLimits();
    const bool tooLarge = width > limits.maxWidth || height > limits.maxHeight ||
                          std::int64_t(width) * height > limits.maxPixels;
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

void TMainForm::mnFileNewClick()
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
    m_status[0]->setText(kNewCalendarStatus);
}

void TMainForm::N17Click()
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
    m_yearBase->setEditText(c.yearText);
    m_monthBase->setCurrentIndex(std::clamp(c.month, 0, 11));
    (c.year ? m_kindYear : m_kindMonth)->setChecked(true);
    KindYearClick();
    m_sidePanel->setVisible(true);
    m_pendingTemplate = c;
    m_cndmake->start();
}

void TMainForm::CndmakeTimer()
{
    m_cndmake->stop();
    const TemplateChoice &c = m_pendingTemplate;
    if (const auto &apply = editorExtensions().applyTemplatePreset) {
        apply(*this, c);
    } else {
        // Without the template designs only the dialog's two emphasis options apply.
        m_orientWeek->setCurrentIndex(1);
        RoleFont &months = m_fonts[int(RoleFontKind::MonthName)];
        months.style = c.boldItalicMonths ? TFontStyles(fsBold | fsItalic) : TFontStyles(0);
        if (c.boldTitle)
            m_fonts[int(RoleFontKind::Title)].style = fsBold;
    }
    Button1Click();
}

void TMainForm::startBlankAndPreview()
{
    if (!StartBlankPage(1600, 1200))
        return;
    m_mk = QSize(1600, 1200);
    m_status[0]->setText(kNewCalendarStatus);
    m_sidePanel->setVisible(true);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Button1Click();
}

// --- the preview -----------------------------------------------------------------

QImage TMainForm::photoForPreview() const
{
    if (!m_env)
        return {};
    QImage photo = m_env->committedPicture();
    if (photo.width() <= 2)
        return {};
    // Our own page handed back is now the main picture: keep the photo it was made with.
    if (!m_handedBack.isNull() && photo.size() == m_handedBack.size() && photo == m_handedBack)
        return m_photo;
    return photo;
}

void TMainForm::advanceWaita()
{
    m_waita->setValue(std::min(m_waita->maximum(), m_waita->value() + 1));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TMainForm::Button1Click()
{
    m_photo = photoForPreview();
    EditorSettings s = readControls();
    m_waita->setValue(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const PreviewOutcome out = runEditorPreview(s, m_mk, m_view->canvas(), *m_generator, m_info, m_photo,
                                                platform::dataPath(kReliefTexture), [this] { advanceWaita(); });
    QApplication::restoreOverrideCursor();
    m_headK->setValue(s.headK);
    m_waita->setValue(0);
    if (!out.generated) {
        showMessage(out.error);
        return;
    }
    for (const QString &m : out.messages)
        showMessage(m);
    m_status[0]->setText(out.layoutName);
    m_status[2]->setText(out.photoStatus);
    updateStatusSize();
}

void TMainForm::updateStatusSize()
{
    const QImage &doc = m_view->canvas().Document();
    m_status[1]->setText(doc.isNull() ? QString() : QStringLiteral("%1x%2").arg(doc.width()).arg(doc.height()));
}

// --- commands --------------------------------------------------------------------

void TMainForm::N16Click()
{
    reject();
}

void TMainForm::N39Click()
{
    Button4Click();
}

void TMainForm::Button4Click()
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
    platform::LayeredCanvas &c = m_view->canvas();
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

void TMainForm::N37Click()
{
    m_mfl->setChecked(true);
    SKClick();
    m_pages->setCurrentIndex(1);
    const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Загрузить фото для фона"), m_backFile->text(),
                                                   QStringLiteral("Изображения (*.bmp *.jpg *.jpeg)"));
    if (!f.isEmpty())
        m_backFile->setText(f);
}

void TMainForm::N38Click()
{
    if (const auto &f = editorExtensions().fontsDialog)
        f(*this);
}

void TMainForm::N30Click()
{
    if (const auto &f = editorExtensions().pageFrameDialog)
        f(*this);
}

void TMainForm::N32Click()
{
    if (const auto &f = editorExtensions().buttonEffectDialog)
        f(*this);
}

void TMainForm::Button8Click()
{
    if (const auto &f = editorExtensions().styleChooser)
        f(*this);
}

void TMainForm::twelveMonthSetClick()
{
    if (const auto &f = editorExtensions().twelveMonthSet) {
        f(*this);
        return;
    }
    const QString file = QFileDialog::getSaveFileName(this, kCalendarSetCommand, QString(),
                                                      QStringLiteral("PDF (*.pdf)"));
    if (!file.isEmpty())
        runTwelveMonthSet(file);
}

bool TMainForm::runTwelveMonthSet(const QString &pdfPath)
{
    m_photo = photoForPreview();
    EditorSet set;
    if (const QString err = prepareEditorSet(readControls(), m_mk, m_photo, platform::dataPath(kReliefTexture), set);
        !err.isEmpty()) {
        showMessage(err);
        return false;
    }
    for (const QString &n : set.notices)
        showMessage(n);
    std::atomic<bool> cancel{false};
    QProgressDialog progress(kCalendarSetCommand, QStringLiteral("Отмена"), 0, 12, this);
    progress.setObjectName(QStringLiteral("SetProgress"));
    progress.setWindowTitle(kEditorCaption);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    connect(&progress, &QProgressDialog::canceled, this, [&cancel] { cancel = true; });
    set.options.pdfPath = pdfPath;
    set.options.dpi = m_templates->model().resolution();
    set.options.cancel = &cancel;
    QPointer<QProgressDialog> bar(&progress);
    set.options.progress = [bar](int done, int) {
        QMetaObject::invokeMethod(qApp, [bar, done] {
            if (bar)
                bar->setValue(done);
        }, Qt::QueuedConnection);
    };
    // The pages are made on workers; this window stays painted and the cancel button answers.
    QFutureWatcher<CalendarSetResult> watcher;
    QEventLoop loop;
    connect(&watcher, &QFutureWatcher<CalendarSetResult>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run([&set] { return MakeCalendarSet(set.options); }));
    if (!watcher.isFinished())
        loop.exec(); // the cancel button must answer; the progress dialog blocks the rest
    QCoreApplication::processEvents(); // the last progress steps
    const CalendarSetResult r = watcher.result();
    progress.reset();
    if (r.cancelled)
        return false;
    if (!r.ok()) {
        showMessage(r.error);
        return false;
    }
    showMessage(kTwelveMonthSetDone.arg(QDir::toNativeSeparators(pdfPath)));
    return true;
}

void TMainForm::N10Click()
{
    m_view->canvas().ZoomToFit();
}

void TMainForm::N1001Click()
{
    m_view->canvas().ZoomTo100();
}

void TMainForm::N40Click()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(platform::dataPath(QStringLiteral("Help/index.htm"))));
}

void TMainForm::N23Click()
{
    const QImage copy = m_view->canvas().RenderFlattenedCopy();
    if (!copy.isNull())
        QGuiApplication::clipboard()->setImage(copy);
}

void TMainForm::N14Click()
{
    const QImage doc = page();
    if (doc.isNull())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(doc.width() > doc.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter p(&printer);
    // The whole page at its own resolution, fitted into the paper with its proportions.
    const QRect area = p.viewport();
    QSize size = doc.size();
    size.scale(area.size(), Qt::KeepAspectRatio);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2,
                      size.width(), size.height()),
                doc);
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

void TMainForm::mnDeleteClick()
{
    m_view->canvas().DeleteSelectedLayer();
}

void TMainForm::KindYearClick()
{
    const bool month = m_kindMonth->isChecked();
    m_monthBase->setEnabled(month);
    m_comboBox3->setVisible(month);
    m_comboBox1->setVisible(!month);
}

void TMainForm::VisibleHeadClick()
{
    m_nameCalendar->setEnabled(m_headText->isChecked());
}

void TMainForm::SKClick()
{
    m_sColor->setEnabled(m_sk->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *>{m_gradType, m_sColor1, m_sColor2})
        w->setEnabled(m_gk->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *>{m_backFile, m_backBrowse, m_fileCrop, m_fMatte, m_fRel})
        w->setEnabled(m_mfl->isChecked());
}

void TMainForm::DSimpleClick()
{
    m_addDFrame->setEnabled(m_dFrame->isChecked());
    m_addDMask->setEnabled(m_dMask->isChecked());
    updatePhotoChoices();
}

void TMainForm::updatePhotoChoices()
{
    const auto show = [](QLabel *label, const QString &file, bool on, const QString &none) {
        label->setEnabled(on);
        const QFileInfo fi(file);
        const platform::ReadResult r = fi.isFile() ? platform::readPicture(file) : platform::ReadResult{};
        if (!r.ok()) {
            label->setPixmap({});
            label->setText(none);
            return;
        }
        // A small picture and the file's name on one line.
        const QImage thumb = r.image.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        label->setText(QStringLiteral("<table><tr><td><img src=\"data:image/png;base64,%1\"></td>"
                                      "<td style=\"padding-left:8px; vertical-align:middle\">%2</td></tr></table>")
                           .arg(QString::fromLatin1(pngBase64(thumb)), fi.fileName().toHtmlEscaped()));
    };
    show(m_frameChoice, m_photoParams.frameTile, m_dFrame->isChecked(), QStringLiteral("Рамка не выбрана"));
    show(m_maskChoice, m_maska->MaskFile(), m_dMask->isChecked(), QStringLiteral("Маска не выбрана"));
}

void TMainForm::AddDFrameClick()
{
    if (const auto &f = editorExtensions().chooseFrameTile) {
        f(*this); // writes the controls back, which shows the choice
        return;
    }
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Выбор рамки"),
                                                      platform::dataPath(QStringLiteral("SFrames/")),
                                                      QStringLiteral("Изображения (*.bmp *.jpg *.jpeg *.png)"));
    if (!file.isEmpty())
        m_photoParams.frameTile = file;
    updatePhotoChoices();
}

void TMainForm::AddDMaskClick()
{
    const QRect g = geometry();
    m_maska->move(g.right() - m_maska->width() - 20, g.top() + 80);
    m_maska->exec();
    updatePhotoChoices();
}

void TMainForm::roleFontClick(RoleFontKind kind)
{
    if (const auto &f = editorExtensions().roleFontDialog) {
        f(*this, kind);
        return;
    }
    RoleFont &rf = m_fonts[int(kind)];
    QFont font(rf.face);
    font.setBold(rf.style & fsBold);
    font.setItalic(rf.style & fsItalic);
    font.setUnderline(rf.style & fsUnderline);
    font.setStrikeOut(rf.style & fsStrikeOut);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, this, roleCaption(kind));
    if (!ok)
        return;
    const QColor colour = QColorDialog::getColor(QColor::fromRgb(rf.color), this, roleCaption(kind));
    rf.face = chosen.family();
    rf.style = TFontStyles((chosen.bold() ? fsBold : 0) | (chosen.italic() ? fsItalic : 0) |
                           (chosen.underline() ? fsUnderline : 0) | (chosen.strikeOut() ? fsStrikeOut : 0));
    if (colour.isValid())
        rf.color = colour.rgb() | 0xFF000000u;
}

void TMainForm::ImageInterpolateClick()
{
    m_view->canvas().SetDocumentInterpolation(m_imageInterpolate->isChecked(), true);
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
        w->N17Click();
        runEditor(env, w);
    }
}

void showCalendarWizard(page::PageEnvironment &env)
{
    if (TMainForm *w = editorFor(env)) {
        w->mnFileNewClick();
        // A wizard closed without a page on the first use would open an empty window.
        if (!w->page().isNull())
            runEditor(env, w);
    }
}

} // namespace calendar
