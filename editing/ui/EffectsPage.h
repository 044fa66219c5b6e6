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
namespace editing {

class RowTabs;

class EffectsPage : public page::ModePage {
    Q_OBJECT
public:
    explicit EffectsPage(page::PageEnvironment &env, QWidget *parent = nullptr);

    bool hasPreview() const override { return true; }
    void runPreview() override { sButton6Click(); }
    void runApply() override { sButton8Click(); }
    void runCancel() override { sButton7Click(); }
    QString stepCaption() const override;

    // The page's values; the scratch picture is read once, when scratches are on.
    EffectParams params();
    void setTonColor(QRgb color);

    void sButton6Click(); // "Просмотр"
    void sButton8Click(); // "Применить"
    void sButton7Click(); // "Отмена"

    RowTabs *Effecty = nullptr;
    QSlider *SepSat = nullptr;
    QCheckBox *Carap = nullptr, *BorderFader = nullptr;
    QRadioButton *sRadioButton1 = nullptr, *Litos = nullptr, *OldNews = nullptr;
    QSlider *CHue = nullptr, *Liq = nullptr, *CSat = nullptr;
    QSlider *WAmp = nullptr, *WLen = nullptr, *WPhase = nullptr;
    QSlider *AkvaSize = nullptr, *AquaSharp = nullptr, *AquaSat = nullptr;
    QSlider *ColCount = nullptr;
    QCheckBox *Toner = nullptr;
    QPushButton *TonColor = nullptr;
    QSlider *MosEl = nullptr, *MosCont = nullptr;
    QRadioButton *MosQ = nullptr, *MosR = nullptr, *MosSe = nullptr;
    QCheckBox *MosAA = nullptr;
    QPushButton *sButton6 = nullptr, *sButton8 = nullptr, *sButton7 = nullptr;

private:
    void chooseTonColor();

    QRgb m_tonColor = qRgb(192, 192, 192);
    QImage m_scratches;
    bool m_scratchesRead = false;
};

} // namespace editing
