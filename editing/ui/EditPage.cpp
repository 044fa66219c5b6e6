#include "editing/ui/EditPage.h"

#include "editing/Crop.h"
#include "editing/EditingTexts.h"
#include "editing/ui/ControlRows.h"
#include "editing/ui/RowTabs.h"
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

EditPage::EditPage(page::PageEnvironment &env, QWidget *parent) : ModePage(env, parent)
{
    EditPanel = new RowTabs(3, this);
    EditPanel->setObjectName(QStringLiteral("EditPanel"));

    QVBoxLayout *t0 = addTabPage(EditPanel, texts::kTabBrightness);
    EBrid = addSlider(t0, controls::EBrid, texts::kBrightness);
    ECont = addSlider(t0, controls::ECont, texts::kContrast);
    ESat = addSlider(t0, controls::ESat, texts::kSaturation);
    t0->addStretch();

    QVBoxLayout *t1 = addTabPage(EditPanel, texts::kTabHues);
    EHue = addSlider(t1, controls::EHue, texts::kHue);
    ELight = addSlider(t1, controls::ELight, texts::kLightness);
    t1->addStretch();

    QVBoxLayout *t2 = addTabPage(EditPanel, texts::kTabColors);
    ERed = addSlider(t2, controls::ERed, QString(), texts::kCyan, texts::kRed);
    EGreen = addSlider(t2, controls::EGreen, QString(), texts::kMagenta, texts::kGreen);
    EBlue = addSlider(t2, controls::EBlue, QString(), texts::kYellow, texts::kBlue);
    alignSliderEnds({ERed, EGreen, EBlue});
    t2->addStretch();

    QVBoxLayout *t3 = addTabPage(EditPanel, texts::kTabRotate);
    ALV = addSlider(t3, controls::ALV, texts::kAngle);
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
        m_typingAngle = true; // the typed text stays as it is
        ALV->setValue(text.trimmed().toInt()); // 0 when not a number; the range limits it
        m_typingAngle = false;
    });
    connect(sBitBtn1, &QPushButton::clicked, this, &EditPage::sBitBtn1Click);
    connect(sBitBtn2, &QPushButton::clicked, this, &EditPage::sBitBtn2Click);
    connect(Props, &QComboBox::currentIndexChanged, this, &EditPage::PropsChange);
    connect(AsPort, &QCheckBox::toggled, this, &EditPage::PropsChange);
    connect(EditPanel, &RowTabs::currentChanged, this, &EditPage::EditPanelChange);
    connect(sButton29, &QPushButton::clicked, this, &EditPage::sButton29Click);
    connect(sButton4, &QPushButton::clicked, this, &EditPage::sButton4Click);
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
    // Mode 1 shows the first tab with the sliders at 0.
    if (EditPanel->currentIndex() != 0)
        EditPanel->setCurrentIndex(0); // runs EditPanelChange
    else
        sButton4Click();
}

void EditPage::zeroSliders()
{
    for (QSlider *s : sliders())
        s->setValue(0);
}

void EditPage::selectCropRect(const QRect &rect)
{
    m_cropRect = rect;
    if (platform::LayeredImageView *view = env().imageView()) {
        view->selectRect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
        view->setSelectionAnimated(true);
        view->setSelectionResizable(true);
        view->setSelectionMovable(true);
        view->setDarkenOutsideSelection(true);
    }
}

void EditPage::removeCropSelection()
{
    m_cropRect = QRect();
    if (platform::LayeredImageView *view = env().imageView())
        view->deselect();
    env().setMouseMode(page::PageEnvironment::MouseMode::None);
}

void EditPage::EditPanelChange()
{
    sButton4Click();
    if (EditPanel->currentIndex() != int(EditTab::Crop)) {
        removeCropSelection();
        return;
    }
    env().setMouseMode(page::PageEnvironment::MouseMode::Select);
    Props->setFocus();
    const QImage picture = env().displayedPicture();
    selectCropRect(initialCropRect(picture.width(), picture.height()));
    PropsChange();
}

void EditPage::PropsChange()
{
    // The rectangle keeps its shape; the ratio governs the next resizing.
    if (platform::LayeredImageView *view = env().imageView())
        view->setSelectionAspectRatio(presetRatio(Props->currentIndex(), AsPort->isChecked()));
}

void EditPage::preview()
{
    if (EditPanel->currentIndex() == int(EditTab::Crop))
        return; // the crop tab changes the photo only through "Применить"
    const EditParams p = params();
    steps().preview([p](const QImage &source, const page::PageEnvironment::Progress &) { return editPhoto(source, p); });
}

void EditPage::sButton29Click()
{
    const EditParams p = params();
    if (p.tab == EditTab::Crop) {
        steps().apply(texts::kUndoCrop,
                      [p](const QImage &source, const page::PageEnvironment::Progress &) { return editPhoto(source, p); });
        removeCropSelection();
        env().refresh();
    } else {
        steps().apply(texts::kUndoEdit,
                      [p](const QImage &source, const page::PageEnvironment::Progress &) { return editPhoto(source, p); });
    }
    zeroSliders(); // without restoring: the applied picture stays
}

void EditPage::sButton4Click()
{
    steps().reset();
    zeroSliders();
}

void EditPage::sBitBtn1Click()
{
    ALV->setValue(-90);
    preview();
}

void EditPage::sBitBtn2Click()
{
    ALV->setValue(90);
    preview();
}

} // namespace editing
