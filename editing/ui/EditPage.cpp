#include "editing/ui/EditPage.h"

#include "editing/Controls.h"
#include "editing/Crop.h"
#include "editing/EditingTexts.h"
#include "editing/ui/ControlRows.h"
#include "page/TypedNumber.h"
#include "page/ui/RowTabs.h"
#include "page/ui/SliderRow.h"
#include "platform/widgets/LayeredImageView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

namespace editing {

using page::SliderRow;

EditPage::EditPage(page::PageEnvironment &env, QWidget *parent) : ModePage(env, parent)
{
    EditPanel = new page::RowTabs(3, this);
    EditPanel->setObjectName(QStringLiteral("EditPanel"));

    QVBoxLayout *t0 = addTabPage(EditPanel, texts::kTabBrightness);
    EBrid = SliderRow::add(t0, controls::EBrid, texts::kBrightness)->slider();
    ECont = SliderRow::add(t0, controls::ECont, texts::kContrast)->slider();
    ESat = SliderRow::add(t0, controls::ESat, texts::kSaturation)->slider();
    t0->addStretch();

    QVBoxLayout *t1 = addTabPage(EditPanel, texts::kTabHues);
    EHue = SliderRow::add(t1, controls::EHue, texts::kHue)->slider();
    ELight = SliderRow::add(t1, controls::ELight, texts::kLightness)->slider();
    t1->addStretch();

    QVBoxLayout *t2 = addTabPage(EditPanel, texts::kTabColors);
    const auto colorRow = [t2](const ControlRange &range, const QString &left, const QString &right) {
        SliderRow *row = SliderRow::add(t2, range, QString());
        row->setEnds(left, right);
        return row;
    };
    SliderRow *red = colorRow(controls::ERed, texts::kCyan, texts::kRed);
    SliderRow *green = colorRow(controls::EGreen, texts::kMagenta, texts::kGreen);
    SliderRow *blue = colorRow(controls::EBlue, texts::kYellow, texts::kBlue);
    SliderRow::alignEnds({red, green, blue});
    ERed = red->slider();
    EGreen = green->slider();
    EBlue = blue->slider();
    t2->addStretch();

    QVBoxLayout *t3 = addTabPage(EditPanel, texts::kTabRotate);
    ALV = SliderRow::add(t3, controls::ALV, texts::kAngle)->slider();
    Angle = new QLineEdit(QStringLiteral("0"), t3->parentWidget());
    Angle->setObjectName(QStringLiteral("Angle"));
    Angle->setMaximumWidth(80);
    t3->addWidget(Angle);
    auto *quarter = new QHBoxLayout;
    t3->addLayout(quarter);
    sBitBtn1 = new QPushButton(texts::kLeft90, t3->parentWidget());
    sBitBtn1->setObjectName(QStringLiteral("sBitBtn1"));
    sBitBtn2 = new QPushButton(texts::kRight90, t3->parentWidget());
    sBitBtn2->setObjectName(QStringLiteral("sBitBtn2"));
    quarter->addWidget(sBitBtn1);
    quarter->addWidget(sBitBtn2);
    t3->addStretch();

    QVBoxLayout *t4 = addTabPage(EditPanel, texts::kTabCrop);
    t4->addWidget(new QLabel(texts::kProportions, t4->parentWidget()));
    Props = new QComboBox(t4->parentWidget());
    Props->setObjectName(QStringLiteral("Props"));
    for (const ProportionPreset &p : kProportionPresets)
        Props->addItem(QString::fromUtf8(p.caption));
    Props->setCurrentIndex(0);
    t4->addWidget(Props);
    AsPort = addCheck(t4, "AsPort", texts::kAsPort);
    t4->addStretch();

    column()->addWidget(EditPanel);
    auto *buttons = new QHBoxLayout;
    column()->addLayout(buttons);
    sButton29 = addButton(buttons, "sButton29", texts::kApply);
    sButton4 = addButton(buttons, "sButton4", texts::kReset);
    finishLayout();

    // Previews follow a mouse release over a slider, never keyboard moves.
    for (QSlider *s : sliders())
        s->installEventFilter(this);
    Angle->installEventFilter(this);

    connect(ALV, &QSlider::valueChanged, this, [this](int v) {
        if (!m_typingAngle)
            Angle->setText(QString::number(v));
    });
    connect(Angle, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_typingAngle = true; // the typed text stays as it is while typing
        ALV->setValue(page::typedNumber(text, controls::ALV).value_or(0));
        m_typingAngle = false;
    });
    // Leaving the box, an angle beyond the slider's range shows as the bound the slider holds.
    connect(Angle, &QLineEdit::editingFinished, this, [this] {
        if (const QString fixed = page::correctedNumberText(Angle->text(), controls::ALV); fixed != Angle->text())
            Angle->setText(fixed);
    });
    connect(sBitBtn1, &QPushButton::clicked, this, &EditPage::rotateLeft90);
    connect(sBitBtn2, &QPushButton::clicked, this, &EditPage::rotateRight90);
    connect(Props, &QComboBox::currentIndexChanged, this, &EditPage::applyCropProportions);
    connect(AsPort, &QCheckBox::toggled, this, &EditPage::applyCropProportions);
    connect(EditPanel, &page::RowTabs::currentChanged, this, &EditPage::switchTab);
    connect(sButton29, &QPushButton::clicked, this, &EditPage::runApply);
    connect(sButton4, &QPushButton::clicked, this, &EditPage::reset);
    if (platform::LayeredImageView *view = env.imageView())
        connect(view, &platform::LayeredImageView::imageChanged, this, &EditPage::showCropSelectionAgain);
}

QList<QSlider *> EditPage::sliders() const
{
    return {EBrid, ECont, ESat, EHue, ELight, ERed, EGreen, EBlue, ALV};
}

QString EditPage::stepCaption() const
{
    return EditPanel->currentIndex() == int(EditTab::Crop) ? texts::kUndoCrop : texts::kUndoEdit;
}

bool EditPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QSlider *>(watched)) {
        // After the slider has taken the release, so its value is final.
        QTimer::singleShot(0, this, &EditPage::preview);
    } else if (watched == Angle && event->type() == QEvent::KeyRelease) {
        QTimer::singleShot(0, this, [this] {
            preview();
            if (ALV->value() == 0)
                env().refresh();
        });
    }
    return ModePage::eventFilter(watched, event);
}

EditParams EditPage::params()
{
    EditParams p;
    p.tab = EditTab(EditPanel->currentIndex());
    p.EBrid = EBrid->value();
    p.ECont = ECont->value();
    p.ESat = ESat->value();
    p.EHue = EHue->value();
    p.ELight = ELight->value();
    p.ERed = ERed->value();
    p.EGreen = EGreen->value();
    p.EBlue = EBlue->value();
    p.ALV = ALV->value();
    if (platform::LayeredImageView *view = env().imageView())
        p.background = view->backgroundColor().rgb();
    p.cropRect = cropSelection();
    return p;
}

QRect EditPage::cropSelection()
{
    if (platform::LayeredImageView *view = env().imageView())
        return view->hasSelection() ? view->selection() : QRect();
    return m_cropRect;
}

void EditPage::enter()
{
    m_entered = true;
    // Mode 1 shows the first tab with the sliders at 0.
    if (EditPanel->currentIndex() != 0)
        EditPanel->setCurrentIndex(0); // runs switchTab
    else
        reset();
}

void EditPage::zeroSliders()
{
    for (QSlider *s : sliders())
        s->setValue(0);
}

void EditPage::selectCropRect(const QRect &rect)
{
    m_cropRect = rect;
    env().setMouseMode(page::PageEnvironment::MouseMode::Select);
    if (platform::LayeredImageView *view = env().imageView()) {
        view->selectRect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
        view->setSelectionAnimated(true);
        view->setSelectionResizable(true);
        view->setSelectionMovable(true);
        view->setDarkenOutsideSelection(true);
    }
}

void EditPage::selectFreshCropRect()
{
    const QImage picture = env().displayedPicture();
    selectCropRect(initialCropRect(picture.width(), picture.height()));
    applyCropProportions();
}

void EditPage::removeCropSelection()
{
    m_cropRect = QRect();
    if (platform::LayeredImageView *view = env().imageView())
        view->deselect();
    env().setMouseMode(page::PageEnvironment::MouseMode::None);
}

void EditPage::switchTab()
{
    reset();
    if (EditPanel->currentIndex() != int(EditTab::Crop)) {
        removeCropSelection();
        return;
    }
    Props->setFocus();
    selectFreshCropRect();
}

void EditPage::applyCropProportions()
{
    const platform::Proportion ratio = presetRatio(Props->currentIndex(), AsPort->isChecked());
    if (platform::LayeredImageView *view = env().imageView())
        view->selectionModel().setAspectRatio(ratio);
    if (EditPanel->currentIndex() == int(EditTab::Crop) && !ratio.isFree())
        selectCropRect(proportionedCropRect(env().displayedPicture().size(), cropSelection(), ratio));
}

void EditPage::showCropSelectionAgain()
{
    platform::LayeredImageView *view = env().imageView();
    if (!m_entered || EditPanel->currentIndex() != int(EditTab::Crop) || !view || view->hasSelection())
        return;
    // The picture came back (an undo): select what it was cropped to, or start afresh.
    if (!m_lastCrop.isEmpty() && env().displayedPicture().size() == m_lastCropFrom)
        selectCropRect(m_lastCrop);
    else
        selectFreshCropRect();
}

void EditPage::preview()
{
    if (EditPanel->currentIndex() == int(EditTab::Crop))
        return; // the crop tab changes the photo only through "Применить"
    const EditParams p = params();
    steps().preview(
        [p](const QImage &source, const page::PageEnvironment::Progress &) { return editPhoto(source, p); });
}

void EditPage::runApply()
{
    const EditParams p = params();
    if (p.tab == EditTab::Crop) {
        m_lastCrop = p.cropRect;
        m_lastCropFrom = env().displayedPicture().size();
        steps().apply(texts::kUndoCrop, [p](const QImage &source, const page::PageEnvironment::Progress &) {
            return editPhoto(source, p);
        });
        removeCropSelection();
        env().refresh();
    } else {
        steps().apply(texts::kUndoEdit, [p](const QImage &source, const page::PageEnvironment::Progress &) {
            return editPhoto(source, p);
        });
    }
    zeroSliders(); // without restoring: the applied picture stays
}

void EditPage::reset()
{
    steps().reset();
    zeroSliders();
}

void EditPage::rotateLeft90()
{
    ALV->setValue(-90);
    preview();
}

void EditPage::rotateRight90()
{
    ALV->setValue(90);
    preview();
}

} // namespace editing
