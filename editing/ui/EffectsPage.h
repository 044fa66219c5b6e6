#pragma once
// Page 2 "Эффекты": six effect tabs of `Effecty`. "Просмотр" shows the active
// tab's effect on CommittedPicture, "Применить" makes it one step (so effects
// combine one after another), "Отмена" goes back to CommittedPicture. Sliders
// keep their positions between uses. The pixels are editing::applyEffect's.
#include "editing/Effects.h"
#include "page/ui/ModePage.h"

class QCheckBox;
class QPushButton;
class QRadioButton;
class QSlider;
namespace page {
class ColorButton;
class RowTabs;
} // namespace page
namespace editing {

class EffectsPage : public page::ModePage {
    Q_OBJECT
public:
    explicit EffectsPage(page::PageEnvironment &env, QWidget *parent = nullptr);

    bool hasPreview() const override { return true; }
    void runPreview() override;
    void runApply() override;
    void runCancel() override;
    QString stepCaption() const override;

    // The page's values; the scratch picture is read once, when scratches are on.
    EffectParams params();
    void setTonColor(QRgb color);

    page::RowTabs *Effecty = nullptr;
    QSlider *SepSat = nullptr;
    QCheckBox *Carap = nullptr, *BorderFader = nullptr;
    QRadioButton *sRadioButton1 = nullptr, *Litos = nullptr, *OldNews = nullptr;
    QSlider *CHue = nullptr, *Liq = nullptr, *CSat = nullptr;
    QSlider *WAmp = nullptr, *WLen = nullptr, *WPhase = nullptr;
    QSlider *AkvaSize = nullptr, *AquaSharp = nullptr, *AquaSat = nullptr;
    QSlider *ColCount = nullptr;
    QCheckBox *Toner = nullptr;
    page::ColorButton *TonColor = nullptr;
    QSlider *MosEl = nullptr, *MosCont = nullptr;
    QRadioButton *MosQ = nullptr, *MosR = nullptr, *MosSe = nullptr;
    QCheckBox *MosAA = nullptr;
    QPushButton *sButton6 = nullptr, *sButton8 = nullptr, *sButton7 = nullptr;

private:
    QImage m_scratches;
    bool m_scratchesRead = false;
};

} // namespace editing
