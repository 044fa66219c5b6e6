#include "text/ui/TMainTexterForm.h"

#include "page/PageEnvironment.h"
#include "page/PageTexts.h"
#include "page/TypedNumber.h"
#include "page/ui/ColorButton.h"
#include "page/ui/SliderRow.h"
#include "platform/widgets/LayeredImageView.h"
#include "text/Controls.h"
#include "text/TextStyles.h"
#include "text/ui/TTXSamples.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace text {

namespace {

// A slider with its value beside it (its caption stands in the grid's first column); a page key moves it by one.
page::SliderRow *valueSlider(QWidget *parent, const page::ControlRange &range)
{
    auto *row = new page::SliderRow(range, QString(), page::SliderRow::Caption::Beside, parent);
    row->slider()->setPageStep(1);
    return row;
}

QToolButton *toolButton(QWidget *parent, const char *name, const QString &caption, const QString &tip)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolTip(tip);
    b->setCheckable(true);
    b->setAutoRaise(true);
    b->setMinimumWidth(26);
    return b;
}

// Four lines of text aligned left, centred or right: the alignment buttons' picture.
QIcon alignIcon(TextAlign align)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    const int lengths[4] = {14, 9, 14, 9};
    for (int i = 0; i < 4; ++i) {
        const int w = lengths[i];
        const int x = align == TextAlign::Left ? 1 : align == TextAlign::Right ? 15 - w : (16 - w) / 2;
        p.drawLine(x, 2 + i * 4, x + w - 1, 2 + i * 4);
    }
    p.end();
    return QIcon(pm);
}

TextAlign alignOf(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return TextAlign::Right;
    if (a & Qt::AlignHCenter)
        return TextAlign::Center;
    if (a & Qt::AlignJustify)
        return TextAlign::Justify;
    return TextAlign::Left;
}

} // namespace

TMainTexterForm::TMainTexterForm(QWidget *parent)
    : QDialog(parent),
      ImgView_(new platform::LayeredImageView(platform::LayeredImageView::InteractionStyle::Editor, this)),
      m_editor(ImgView_->canvas())
{
    setObjectName(QStringLiteral("MainTexterForm"));
    setWindowTitle(texts::kEditorCaption);
    setModal(true);
    buildControls();
    resize(1200, 760);
}

void TMainTexterForm::buildControls()
{
    ImgView_->setBackgroundColor(QColor(0xAB, 0xAB, 0xAB)); // application-workspace grey
    ImgView_->setSelectNoneOnEmptyPress(false);
    platform::LayeredCanvas &canvas = ImgView_->canvas();
    canvas.SetMinimumScaleOnWheel(0.2);
    canvas.SetDocumentInterpolation(false);
    canvas.SetResizeHook([this](const platform::RealRect &oldRect, platform::RealRect &newRect,
                                platform::DragState drag, platform::ShiftState shift) {
        platform::ConstrainResize(oldRect, newRect, drag, shift, m_editor.Aspect(readProps()));
    });
    connect(&canvas, &platform::LayeredCanvas::scaleChanged, this, [this] { syncScaleBox(); });
    connect(ImgView_, &platform::LayeredImageView::dragFinished, this, &TMainTexterForm::rerenderAfterResize);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel"));
    panel->setFixedWidth(360);
    auto *pv = new QVBoxLayout(panel);
    pv->setContentsMargins(6, 6, 6, 6);

    // --- zoom bar ---
    auto *zoom = new QHBoxLayout;
    zoom->addWidget(new QLabel(QStringLiteral("Масштаб"), panel));
    ScaleCombo = new QComboBox(panel);
    ScaleCombo->setObjectName(QStringLiteral("ScaleCombo"));
    ScaleCombo->setEditable(true);
    ScaleCombo->setInsertPolicy(QComboBox::NoInsert);
    ScaleCombo->addItems({QStringLiteral("    25%"), QStringLiteral("    50%"), QStringLiteral("    75%"),
                          QStringLiteral("  100%"), QStringLiteral("  200%"), QStringLiteral("  300%"),
                          QStringLiteral("  400%"), QStringLiteral("  800%"), QStringLiteral("1600%")});
    ScaleCombo->setEditText(QStringLiteral("100%"));
    connect(ScaleCombo, &QComboBox::editTextChanged, this, &TMainTexterForm::scaleTextChanged);
    zoom->addWidget(ScaleCombo, 1);
    sSpeedButton4 = new QPushButton(QStringLiteral("Масштаб 100%"), panel);
    sSpeedButton4->setObjectName(QStringLiteral("sSpeedButton4"));
    sSpeedButton4->setAutoDefault(false);
    connect(sSpeedButton4, &QPushButton::clicked, this, [this] { ImgView_->canvas().ZoomTo100(); });
    sSpeedButton5 = new QPushButton(QStringLiteral("Уместить в окне"), panel);
    sSpeedButton5->setObjectName(QStringLiteral("sSpeedButton5"));
    sSpeedButton5->setAutoDefault(false);
    connect(sSpeedButton5, &QPushButton::clicked, this, [this] { ImgView_->canvas().ZoomToFit(); });
    pv->addLayout(zoom);
    auto *zoomButtons = new QHBoxLayout;
    zoomButtons->addWidget(sSpeedButton4);
    zoomButtons->addWidget(sSpeedButton5);
    pv->addLayout(zoomButtons);

    // --- "Настройки текста": the text and its formatting ---
    auto *tabs = new QTabWidget(panel);
    auto *textPage = new QWidget(tabs);
    auto *tv = new QVBoxLayout(textPage);
    tv->setContentsMargins(4, 4, 4, 4);
    auto *fontRow = new QHBoxLayout;
    Fontos = new QFontComboBox(textPage);
    Fontos->setObjectName(QStringLiteral("Fontos"));
    Fontos->setFontFilters(QFontComboBox::ScalableFonts);
    Fontos->setEditable(false);
    fontRow->addWidget(Fontos, 1);
    FoSize = new QComboBox(textPage);
    FoSize->setObjectName(QStringLiteral("FoSize"));
    FoSize->setEditable(true);
    FoSize->setInsertPolicy(QComboBox::NoInsert);
    for (int s = 15; s <= 200; s += (s < 40 ? 5 : s < 100 ? 10 : 25))
        FoSize->addItem(QString::number(s));
    FoSize->setEditText(QString::number(controls::FoSize.start));
    FoSize->setMinimumWidth(64);
    FoSize->setToolTip(QStringLiteral("Размер шрифта"));
    fontRow->addWidget(FoSize);
    tv->addLayout(fontRow);

    auto *formatRow = new QHBoxLayout;
    formatRow->setSpacing(2);
    FoColo = new page::ColorButton(TextLayerProps().textColor, textPage);
    FoColo->setObjectName(QStringLiteral("FoColo"));
    FoColo->setToolTip(QStringLiteral("Цвет текста"));
    FoColo->setDialogTitle(FoColo->toolTip());
    formatRow->addWidget(FoColo);
    formatRow->addSpacing(6);
    ToolButton12 = toolButton(textPage, "ToolButton12", {}, QStringLiteral("По левому краю"));
    ToolButton13 = toolButton(textPage, "ToolButton13", {}, QStringLiteral("По центру"));
    ToolButton14 = toolButton(textPage, "ToolButton14", {}, QStringLiteral("По правому краю"));
    ToolButton12->setIcon(alignIcon(TextAlign::Left));
    ToolButton13->setIcon(alignIcon(TextAlign::Center));
    ToolButton14->setIcon(alignIcon(TextAlign::Right));
    auto *alignGroup = new QButtonGroup(this);
    alignGroup->setExclusive(true);
    for (QToolButton *b : {ToolButton12, ToolButton13, ToolButton14}) {
        alignGroup->addButton(b);
        formatRow->addWidget(b);
    }
    ToolButton12->setChecked(true);
    connect(ToolButton12, &QToolButton::clicked, this, [this] { alignText(TextAlign::Left); });
    connect(ToolButton13, &QToolButton::clicked, this, [this] { alignText(TextAlign::Center); });
    connect(ToolButton14, &QToolButton::clicked, this, [this] { alignText(TextAlign::Right); });
    formatRow->addSpacing(6);
    BoldButton = toolButton(textPage, "BoldButton", QStringLiteral("Ж"), QStringLiteral("Полужирный"));
    ItBut = toolButton(textPage, "ItBut", QStringLiteral("К"), QStringLiteral("Курсив"));
    Under = toolButton(textPage, "Under", QStringLiteral("Ч"), QStringLiteral("Подчёркнутый"));
    {
        QFont f = BoldButton->font();
        f.setBold(true);
        BoldButton->setFont(f);
        f = ItBut->font();
        f.setItalic(true);
        ItBut->setFont(f);
        f = Under->font();
        f.setUnderline(true);
        Under->setFont(f);
    }
    for (QToolButton *b : {BoldButton, ItBut, Under}) {
        formatRow->addWidget(b);
        connect(b, &QToolButton::clicked, this, &TMainTexterForm::changeFontStyle);
    }
    formatRow->addStretch();
    tv->addLayout(formatRow);

    Rtf = new QTextEdit(textPage);
    Rtf->setObjectName(QStringLiteral("Rtf"));
    Rtf->setAcceptRichText(false);
    Rtf->setLineWrapMode(QTextEdit::NoWrap); // one rendered line per line
    Rtf->setTabChangesFocus(false);
    Rtf->setPlainText(texts::kDefaultText);
    tv->addWidget(Rtf, 1);
    tabs->addTab(textPage, QStringLiteral("Настройки текста"));
    pv->addWidget(tabs, 1);

    // --- layer and effects ---
    auto *layerBox = new QGroupBox(panel);
    auto *g = new QGridLayout(layerBox);
    g->setColumnStretch(1, 1);
    int row = 0;
    Alpha = new QCheckBox(QStringLiteral("Прозрачный фон"), layerBox);
    Alpha->setObjectName(QStringLiteral("Alpha"));
    Alpha->setChecked(true);
    g->addWidget(Alpha, row, 0, 1, 2);
    BcColo = new page::ColorButton(TextLayerProps().backgroundColor, layerBox);
    BcColo->setObjectName(QStringLiteral("BcColo"));
    BcColo->setToolTip(QStringLiteral("Цвет фона"));
    BcColo->setDialogTitle(BcColo->toolTip());
    auto *bcRow = new QHBoxLayout;
    bcRow->addWidget(new QLabel(QStringLiteral("Цвет фона"), layerBox));
    bcRow->addWidget(BcColo);
    g->addLayout(bcRow, row++, 2, Qt::AlignRight);

    g->addWidget(new QLabel(QStringLiteral("Прозрачность"), layerBox), row, 0);
    page::SliderRow *opacityRow = valueSlider(layerBox, controls::LayerOpacity);
    LayerOpacity = opacityRow->slider();
    LayerOpacity->setPageStep(16);
    g->addWidget(opacityRow, row++, 1, 1, 2);
    LayerInterpolate = new QCheckBox(QStringLiteral("Сглаживание"), layerBox);
    LayerInterpolate->setObjectName(QStringLiteral("LayerInterpolate"));
    LayerInterpolate->setChecked(true);
    g->addWidget(LayerInterpolate, row++, 0, 1, 3);

    EnProp = new QCheckBox(QStringLiteral("Пропорции"), layerBox);
    EnProp->setObjectName(QStringLiteral("EnProp"));
    g->addWidget(EnProp, row, 0);
    page::SliderRow *ratiosRow = valueSlider(layerBox, controls::Ratios);
    Ratios = ratiosRow->slider();
    Ratios->setPageStep(5);
    Ratios->setEnabled(false);
    g->addWidget(ratiosRow, row++, 1, 1, 2);

    Contas = new QCheckBox(QStringLiteral("Контур"), layerBox);
    Contas->setObjectName(QStringLiteral("Contas"));
    g->addWidget(Contas, row, 0);
    page::SliderRow *contourRow = valueSlider(layerBox, controls::SC);
    SC = contourRow->slider();
    g->addWidget(contourRow, row, 1);
    ContColor = new page::ColorButton(TextLayerProps().contourColor, layerBox);
    ContColor->setObjectName(QStringLiteral("ContColor"));
    ContColor->setToolTip(QStringLiteral("Цвет контура"));
    ContColor->setDialogTitle(ContColor->toolTip());
    g->addWidget(ContColor, row++, 2);

    Shadas = new QCheckBox(QStringLiteral("Тень"), layerBox);
    Shadas->setObjectName(QStringLiteral("Shadas"));
    g->addWidget(Shadas, row, 0);
    page::SliderRow *shadowRow = valueSlider(layerBox, controls::ShadPos);
    ShadPos = shadowRow->slider();
    g->addWidget(shadowRow, row, 1);
    ShadColor = new page::ColorButton(TextLayerProps().shadowColor, layerBox);
    ShadColor->setObjectName(QStringLiteral("ShadColor"));
    ShadColor->setToolTip(QStringLiteral("Цвет тени"));
    ShadColor->setDialogTitle(ShadColor->toolTip());
    g->addWidget(ShadColor, row++, 2);
    g->addWidget(new QLabel(QStringLiteral("Размытие тени"), layerBox), row, 0);
    SR = new QSpinBox(layerBox);
    SR->setObjectName(QStringLiteral("SR"));
    SR->setRange(1, 20);
    SR->setValue(3);
    g->addWidget(SR, row++, 1, 1, 2, Qt::AlignLeft);
    pv->addWidget(layerBox);

    // --- buttons ---
    Button1 = new QPushButton(QStringLiteral("Выбрать стиль"), panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    Apllas = new QPushButton(page::texts::kPreview, panel);
    Apllas->setObjectName(QStringLiteral("Apllas"));
    OkButton = new QPushButton(page::texts::kApply, panel);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    CancelButton = new QPushButton(page::texts::kCancel, panel);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    for (QPushButton *b : {Button1, Apllas, OkButton, CancelButton})
        b->setAutoDefault(false);
    auto *b1 = new QHBoxLayout;
    b1->addWidget(Button1);
    b1->addWidget(Apllas);
    auto *b2 = new QHBoxLayout;
    b2->addWidget(OkButton);
    b2->addWidget(CancelButton);
    pv->addLayout(b1);
    pv->addLayout(b2);

    auto *main = new QHBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(ImgView_, 1);
    main->addWidget(panel);

    // --- wiring ---
    connect(Button1, &QPushButton::clicked, this, &TMainTexterForm::chooseStyle);
    connect(Apllas, &QPushButton::clicked, this, &TMainTexterForm::rerender);
    connect(OkButton, &QPushButton::clicked, this, &TMainTexterForm::applyControls);
    connect(FoSize->lineEdit(), &QLineEdit::returnPressed, this, &TMainTexterForm::enterFontSize);
    connect(FoSize->lineEdit(), &QLineEdit::editingFinished, this, &TMainTexterForm::correctFontSize);
    connect(CancelButton, &QPushButton::clicked, this, &TMainTexterForm::discardText);
    for (page::ColorButton *c : {BcColo, ContColor, ShadColor, FoColo})
        connect(c, &page::ColorButton::colorChanged, this, &TMainTexterForm::rerender);
    connect(BcColo, &page::ColorButton::colorChanged, this, &TMainTexterForm::updateTextBoxFont);
    for (QCheckBox *c : {Alpha, Contas, Shadas})
        connect(c, &QCheckBox::clicked, this, &TMainTexterForm::rerender);
    connect(Alpha, &QCheckBox::clicked, this, &TMainTexterForm::updateTextBoxFont);
    connect(SR, &QSpinBox::valueChanged, this, &TMainTexterForm::rerender);
    connect(EnProp, &QCheckBox::clicked, this, &TMainTexterForm::enableProportions);
    connect(Fontos, &QFontComboBox::currentFontChanged, this, &TMainTexterForm::changeFont);
    // The track bars act when the mouse lets go of them, not while they move.
    for (QSlider *s : {Ratios, SC, ShadPos})
        s->installEventFilter(this);
    // The layer panel shows the selected layer's opacity and smoothing.
    connect(&ImgView_->canvas(), &platform::LayeredCanvas::selectionChanged, this,
            [this](platform::BitmapLayer *layer) {
                if (!layer)
                    return;
                const QSignalBlocker b1(LayerOpacity), b2(LayerInterpolate);
                LayerOpacity->setValue(layer->opacity);
                LayerInterpolate->setChecked(layer->resampler == platform::Resampler::Draft);
            });
    connect(LayerOpacity, &QSlider::valueChanged, this, [this](int v) { ImgView_->canvas().SetLayerOpacity(v); });
    connect(LayerInterpolate, &QCheckBox::toggled, this,
            [this](bool on) { ImgView_->canvas().SetLayerInterpolation(on); });

    // FormCreate: "Arial" when installed (its metric twin otherwise), then the text box.
    const QStringList families = QFontDatabase::families();
    for (const char *face : {"Arial", "Liberation Sans"}) {
        if (families.contains(QString::fromLatin1(face))) {
            const QSignalBlocker block(Fontos);
            Fontos->setCurrentFont(QFont(QString::fromLatin1(face)));
            break;
        }
    }
    updateEnabling();
    updateTextBoxFont();
}

bool TMainTexterForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == Ratios || watched == SC || watched == ShadPos)) {
        // After the slider has taken the release itself.
        QMetaObject::invokeMethod(this, &TMainTexterForm::rerender, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

TextLayerProps TMainTexterForm::readProps() const
{
    TextLayerProps p;
    QStringList lines;
    for (QTextBlock b = Rtf->document()->begin(); b.isValid(); b = b.next()) {
        const TextAlign a = alignOf(b.blockFormat().alignment());
        // A soft line break inside a paragraph starts a new rendered line too.
        for (const QString &line : b.text().split(QChar::LineSeparator)) {
            lines << line;
            p.align.push_back(a);
        }
    }
    p.text = lines.join(QLatin1Char('\n'));
    p.face = Fontos->currentFont().family();
    p.bold = BoldButton->isChecked();
    p.italic = ItBut->isChecked();
    p.underline = Under->isChecked();
    p.fontSize = FoSize->currentText();
    p.textColor = FoColo->color();
    p.transparentBackground = Alpha->isChecked();
    p.backgroundColor = BcColo->color();
    p.layerOpacity = LayerOpacity->value();
    p.layerInterpolate = LayerInterpolate->isChecked();
    p.proportions = EnProp->isChecked();
    p.ratios = Ratios->value();
    p.contour = Contas->isChecked();
    p.contourWidth = SC->value();
    p.contourColor = ContColor->color();
    p.shadow = Shadas->isChecked();
    p.shadowPos = ShadPos->value();
    p.shadowColor = ShadColor->color();
    p.shadowBlur = SR->value();
    return p;
}

void TMainTexterForm::writeBack(const TextLayerProps &p)
{
    if (FoSize->currentText() != p.fontSize)
        FoSize->setEditText(p.fontSize);
    if (LayerInterpolate->isChecked() != p.layerInterpolate) {
        const QSignalBlocker block(LayerInterpolate);
        LayerInterpolate->setChecked(p.layerInterpolate);
    }
}

void TMainTexterForm::report(const QString &error)
{
    if (error.isEmpty())
        return;
    m_lastMessage = error;
    if (m_showMessages)
        QMessageBox::warning(this, windowTitle(), error);
}

void TMainTexterForm::updateTextBoxFont()
{
    QFont f = Fontos->currentFont();
    f.setPointSize(14);
    f.setBold(BoldButton->isChecked());
    f.setItalic(ItBut->isChecked());
    f.setUnderline(Under->isChecked());
    Rtf->document()->setDefaultFont(f);
    Rtf->setFont(f);
    QPalette pal = Rtf->palette();
    pal.setColor(QPalette::Base, Alpha->isChecked() ? QColor(Qt::white) : QColor::fromRgb(BcColo->color()));
    Rtf->setPalette(pal);
}

void TMainTexterForm::updateEnabling()
{
    const bool contour = Contas->isChecked(), shadow = Shadas->isChecked();
    SC->setEnabled(contour);
    ContColor->setEnabled(contour);
    ShadPos->setEnabled(shadow);
    ShadColor->setEnabled(shadow);
    SR->setEnabled(shadow);
}

void TMainTexterForm::setPhoto(const QImage &photo)
{
    ImgView_->canvas().SetDocument(photo);
}

int TMainTexterForm::openFor(const QImage &photo)
{
    setPhoto(photo);
    return exec();
}

QImage TMainTexterForm::flattened()
{
    platform::LayeredCanvas &canvas = ImgView_->canvas();
    canvas.FlattenLayers();
    return canvas.Document();
}

void TMainTexterForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void TMainTexterForm::FormActivate()
{
    TextLayerProps p = readProps();
    const QString err = m_editor.Activate(p);
    writeBack(p);
    report(err);
}

QString TMainTexterForm::renderControls()
{
    updateEnabling();
    TextLayerProps p = readProps();
    const QString err = m_editor.RerenderAfterChange(p);
    writeBack(p);
    return err;
}

void TMainTexterForm::rerender()
{
    report(renderControls());
}

void TMainTexterForm::applyControls()
{
    // A size picked in the list or typed without Enter has not been drawn yet.
    correctFontSize();
    const QString err = renderControls();
    report(err);
    if (err.isEmpty())
        accept();
}

void TMainTexterForm::enterFontSize()
{
    correctFontSize();
    rerender();
}

void TMainTexterForm::correctFontSize()
{
    const QString typed = FoSize->currentText();
    const QString fixed = page::correctedNumberText(typed, controls::FoSize);
    if (fixed != typed)
        FoSize->setEditText(fixed);
}

void TMainTexterForm::enableProportions()
{
    Ratios->setEnabled(EnProp->isChecked());
    rerender();
}

void TMainTexterForm::changeFont()
{
    updateTextBoxFont();
    rerender();
}

void TMainTexterForm::changeFontStyle()
{
    updateTextBoxFont();
    rerender();
}

void TMainTexterForm::alignText(TextAlign align)
{
    Qt::Alignment a = Qt::AlignLeft;
    if (align == TextAlign::Center)
        a = Qt::AlignHCenter;
    else if (align == TextAlign::Right)
        a = Qt::AlignRight;
    (align == TextAlign::Right    ? ToolButton14
     : align == TextAlign::Center ? ToolButton13
                                  : ToolButton12)
        ->setChecked(true);
    QTextCursor c(Rtf->document());
    c.select(QTextCursor::Document);
    QTextBlockFormat f;
    f.setAlignment(a);
    c.mergeBlockFormat(f);
    QTextCursor caret = Rtf->textCursor();
    caret.clearSelection();
    Rtf->setTextCursor(caret);
}

void TMainTexterForm::rerenderAfterResize()
{
    TextLayerProps p = readProps();
    const QString err = m_editor.RerenderAfterResize(p);
    writeBack(p);
    report(err);
}

void TMainTexterForm::chooseStyle()
{
    if (!m_samples)
        m_samples = new TTXSamples(this);
    const int result = m_samples->exec();
    // The editor becomes the active window again: size and position start afresh.
    FormActivate();
    if (result == QDialog::Accepted)
        applyStyle(m_samples->selectedIndex());
}

void TMainTexterForm::applyStyle(int index)
{
    if (index < 0 || index >= int(kTextStyles.size()))
        return;
    TextLayerProps p = readProps();
    applyTextStyle(p, index);
    {
        const QSignalBlocker b1(Contas), b2(Shadas);
        Contas->setChecked(p.contour);
        Shadas->setChecked(p.shadow);
    }
    FoColo->setColor(p.textColor);
    ContColor->setColor(p.contourColor);
    ShadColor->setColor(p.shadowColor);
    rerender();
}

void TMainTexterForm::discardText()
{
    // Only the text starts again: the alignment stays, as its buttons show it.
    const TextAlign align = ToolButton14->isChecked()   ? TextAlign::Right
                            : ToolButton13->isChecked() ? TextAlign::Center
                                                        : TextAlign::Left;
    Rtf->setPlainText(texts::kDefaultText);
    alignText(align);
    reject();
}

void TMainTexterForm::syncScaleBox()
{
    const platform::LayeredCanvas &canvas = ImgView_->canvas();
    if (ScaleCombo->currentText() == canvas.ScaleText())
        return;
    m_syncingScale = true;
    ScaleCombo->setEditText(canvas.ScaleText());
    ScaleCombo->lineEdit()->setCursorPosition(canvas.ScaleCaret());
    m_syncingScale = false;
}

void TMainTexterForm::scaleTextChanged(const QString &text)
{
    if (m_syncingScale)
        return;
    ImgView_->canvas().ZoomFromText(text);
    syncScaleBox();
}

void showTextEditor(page::PageEnvironment &env)
{
    QWidget *parent = env.dialogParent();
    if (!parent)
        return;
    auto *form = parent->findChild<TMainTexterForm *>(QString(), Qt::FindDirectChildrenOnly);
    if (!form)
        form = new TMainTexterForm(parent);
    if (form->openFor(env.displayedPicture()) != QDialog::Accepted)
        return;
    env.takeWorkspaceResult(form->flattened(), texts::kUndoText);
}

} // namespace text
