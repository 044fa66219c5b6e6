#pragma once
// Page 9 "Границы": the four margins (`BRTop`, `BRBot`, `BRR`, `BRL`), a solid
// fill `BRSO` or a texture from the catalogue `TTexturesCat` ("Загрузить"), the
// shadow `BorderProc` and the white outline `BordCont`. "Просмотр" (also OK in the
// texture catalogue) shows the bordered photo as the step "Отменить границы",
// "Применить" commits it, "Отмена" is the ordinary undo. The work is
// decoration::addBorders.
#include "decoration/Borders.h"
#include "decoration/ui/ShapePreviewPage.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSlider;

namespace page {
class ColorButton;
}

namespace decoration {

class TTexturesCat;

class BorderPage : public ShapePreviewPage {
    Q_OBJECT
public:
    explicit BorderPage(page::PageEnvironment &env, QWidget *parent = nullptr);

    void windowShown() override;
    // The controls' values; the texture itself is read by the operation.
    BorderParams params() const;
    // The texture catalogue, made on first use.
    TTexturesCat *texturesCat();

    QSlider *BRTop = nullptr;
    QSlider *BRBot = nullptr;
    QSlider *BRR = nullptr;
    QSlider *BRL = nullptr;
    QRadioButton *BRSolid = nullptr;
    QRadioButton *BRTexture = nullptr;
    page::ColorButton *BRSO = nullptr;
    QPushButton *LoadTe = nullptr;
    QComboBox *BorderProc = nullptr;
    QCheckBox *BordCont = nullptr;
    QPushButton *sButton20 = nullptr; // "Просмотр"
    QPushButton *sButton21 = nullptr; // "Применить"
    QPushButton *sButton36 = nullptr; // "Отмена"

private:
    void enableTextureChoice();
    void chooseTexture();
    page::PreviewHelper::Operation operation(QString *error) override;
    TTexturesCat *m_textures = nullptr;
};

} // namespace decoration
