#include "editing/ui/EffectsPage.h"

#include "editing/Controls.h"
#include "editing/EditingTexts.h"
#include "editing/ui/ControlRows.h"
#include "page/ui/ColorButton.h"
#include "page/ui/RowTabs.h"
#include "page/ui/SliderRow.h"
#include "page/ui/StepButtons.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/AppPaths.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace editing {

using page::SliderRow;

namespace {

QRadioButton *addRadio(QBoxLayout *l, QButtonGroup *group, const char *name, const QString &caption)
{
    auto *r = new QRadioButton(caption, l->parentWidget());
    r->setObjectName(QString::fromUtf8(name));
    group->addButton(r);
    l->addWidget(r);
    return r;
}

// A sample of a cell form: the mosaic of a small colour ramp, made by the effect itself.
QPixmap formSample(int form)
{
    QImage ramp(48, 48, QImage::Format_RGB888);
    for (int y = 0; y < ramp.height(); ++y)
        for (int x = 0; x < ramp.width(); ++x)
            ramp.setPixel(x, y, qRgb(90 + 3 * x, 120 + 2 * y, 220 - 2 * x));
    EffectParams p;
    p.tab = EffectTab::Mosaic;
    p.MosEl = 40;
    p.MosShape = form;
    return QPixmap::fromImage(applyEffect(ramp, p));
}

QLabel *note(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    QFont small = l->font(); // the lines are broken where the text breaks them
    small.setPointSizeF(small.pointSizeF() * 0.85);
    l->setFont(small);
    return l;
}

} // namespace

EffectsPage::EffectsPage(page::PageEnvironment &env, QWidget *parent) : ModePage(env, parent)
{
    Effecty = new page::RowTabs(3, this);
    Effecty->setObjectName(QStringLiteral("Effecty"));

    QVBoxLayout *t0 = addTabPage(Effecty, texts::kTabOldPhoto);
    SepSat = SliderRow::add(t0, controls::SepSat, texts::kSaturation)->slider();
    Carap = addCheck(t0, "Carap", texts::kScratches);
    BorderFader = addCheck(t0, "BorderFader", texts::kBorderFader);
    t0->addWidget(new QLabel(texts::kLithographyLabel, t0->parentWidget()));
    auto *litho = new QButtonGroup(this);
    sRadioButton1 = addRadio(t0, litho, "sRadioButton1", texts::kLithoNone);
    Litos = addRadio(t0, litho, "Litos", texts::kLitho);
    OldNews = addRadio(t0, litho, "OldNews", texts::kOldNews);
    sRadioButton1->setChecked(true);
    t0->addStretch();

    QVBoxLayout *t1 = addTabPage(Effecty, texts::kTabColorize);
    CHue = SliderRow::add(t1, controls::CHue, texts::kHue)->slider();
    Liq = SliderRow::add(t1, controls::Liq, texts::kLightness)->slider();
    CSat = SliderRow::add(t1, controls::CSat, texts::kSaturation)->slider();
    t1->addStretch();

    QVBoxLayout *t2 = addTabPage(Effecty, texts::kTabWaves);
    WAmp = SliderRow::add(t2, controls::WAmp, texts::kAmplitude)->slider();
    WLen = SliderRow::add(t2, controls::WLen, texts::kWaveLength)->slider();
    WPhase = SliderRow::add(t2, controls::WPhase, texts::kPhase)->slider();
    t2->addWidget(note(t2->parentWidget(), texts::kWavesNote));
    t2->addStretch();

    QVBoxLayout *t3 = addTabPage(Effecty, texts::kTabWatercolor);
    AkvaSize = SliderRow::add(t3, controls::AkvaSize, texts::kBrushSize)->slider();
    AquaSharp = SliderRow::add(t3, controls::AquaSharp, texts::kEdgeSharpness)->slider();
    AquaSat = SliderRow::add(t3, controls::AquaSat, texts::kSaturation)->slider();
    t3->addStretch();

    QVBoxLayout *t4 = addTabPage(Effecty, texts::kTabReduceColors);
    ColCount = SliderRow::add(t4, controls::ColCount, texts::kColorCount)->slider();
    Toner = addCheck(t4, "Toner", texts::kToner);
    TonColor = new page::ColorButton(EffectParams().TonColor, page::ColorButton::Look::Push, t4->parentWidget());
    TonColor->setObjectName(QStringLiteral("TonColor"));
    TonColor->setSwatch(QSize(16, 16), QColor());
    TonColor->setCaption(texts::kTonColor);
    TonColor->setDialogTitle(texts::kTonColor);
    t4->addWidget(TonColor);
    t4->addWidget(note(t4->parentWidget(), texts::kReduceNote));
    t4->addStretch();

    QVBoxLayout *t5 = addTabPage(Effecty, texts::kTabMosaic);
    MosEl = SliderRow::add(t5, controls::MosEl, texts::kMosaicElements)->slider();
    MosCont = SliderRow::add(t5, controls::MosCont, texts::kMosaicContours)->slider();
    t5->addWidget(new QLabel(texts::kCellShape, t5->parentWidget()));
    auto *shapes = new QButtonGroup(this);
    auto *shapeRow = new QHBoxLayout;
    t5->addLayout(shapeRow);
    // Form indices of kMosaicForms: 0 hexagon, 1 square, 2 diamond.
    const std::array<std::pair<const char *, int>, 3> order{{{"MosQ", 1}, {"MosR", 2}, {"MosSe", 0}}};
    std::array<QRadioButton *, 3> radios{};
    for (size_t i = 0; i < order.size(); ++i) {
        auto *cell = new QVBoxLayout;
        auto *sample = new QLabel(t5->parentWidget());
        sample->setPixmap(formSample(order[i].second));
        sample->setAlignment(Qt::AlignCenter);
        cell->addWidget(sample);
        radios[i] =
            addRadio(cell, shapes, order[i].first, QString::fromUtf8(kMosaicForms[size_t(order[i].second)].caption));
        shapeRow->addLayout(cell);
    }
    MosQ = radios[0];
    MosR = radios[1];
    MosSe = radios[2];
    MosSe->setChecked(true);
    MosAA = addCheck(t5, "MosAA", texts::kMosaicSmoothing, true);
    MosAA->setVisible(false); // always on
    t5->addStretch();

    column()->addWidget(Effecty);
    auto *buttons = page::StepButtons::addTo(
        *this, {QStringLiteral("sButton6"), QStringLiteral("sButton8"), QStringLiteral("sButton7")},
        page::StepButtons::Look::BoldApply);
    sButton6 = buttons->preview();
    sButton8 = buttons->apply();
    sButton7 = buttons->cancel();
    finishLayout();
}

QString EffectsPage::stepCaption() const
{
    return texts::kUndoEffects;
}

void EffectsPage::setTonColor(QRgb color)
{
    TonColor->setColor(color);
}

EffectParams EffectsPage::params()
{
    EffectParams p;
    p.tab = EffectTab(Effecty->currentIndex());
    p.SepSat = SepSat->value();
    p.Carap = Carap->isChecked();
    p.BorderFader = BorderFader->isChecked();
    p.lithography = Litos->isChecked()     ? Lithography::Litho
                    : OldNews->isChecked() ? Lithography::News
                                           : Lithography::None;
    if (p.tab == EffectTab::OldPhoto && p.Carap) {
        if (!m_scratchesRead) { // a missing file skips the scratches
            m_scratches = platform::readPicture(platform::dataPath(QStringLiteral("M12.png"))).image;
            m_scratchesRead = true;
        }
        p.scratches = m_scratches;
    }
    p.CHue = CHue->value();
    p.Liq = Liq->value();
    p.CSat = CSat->value();
    p.WAmp = WAmp->value();
    p.WLen = WLen->value();
    p.WPhase = WPhase->value();
    p.AkvaSize = AkvaSize->value();
    p.AquaSharp = AquaSharp->value();
    p.AquaSat = AquaSat->value();
    p.ColCount = ColCount->value();
    p.Toner = Toner->isChecked();
    p.TonColor = TonColor->color();
    p.MosEl = MosEl->value();
    p.MosCont = MosCont->value();
    p.MosShape = MosQ->isChecked() ? 1 : MosR->isChecked() ? 2 : 0;
    p.MosAA = MosAA->isChecked();
    return p;
}

void EffectsPage::runPreview()
{
    const EffectParams p = params();
    steps().preview([p](const QImage &source, const page::PageEnvironment::Progress &progress) {
        return applyEffect(source, p, progress);
    });
    env().refresh();
}

void EffectsPage::runApply()
{
    const EffectParams p = params();
    steps().apply(texts::kUndoEffects, [p](const QImage &source, const page::PageEnvironment::Progress &progress) {
        return applyEffect(source, p, progress);
    });
}

void EffectsPage::runCancel()
{
    steps().reset();
    env().refresh();
}

} // namespace editing
