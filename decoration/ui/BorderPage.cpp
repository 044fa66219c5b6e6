#include "decoration/ui/BorderPage.h"

#include "decoration/Controls.h"
#include "decoration/DecorationTexts.h"
#include "decoration/ui/TexturesCat.h"
#include "page/ui/ColorButton.h"
#include "page/ui/SliderRow.h"
#include "page/ui/StepButtons.h"
#include "platform/widgets/LayeredImageView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace decoration {

BorderPage::BorderPage(page::PageEnvironment &env, QWidget *parent) : ShapePreviewPage(env, parent, texts::kUndoBorders)
{
    QVBoxLayout *col = column();
    const auto margin = [col](const page::ControlRange &range, const QString &caption) {
        return page::SliderRow::add(col, range, caption, page::SliderRow::Caption::Beside)->slider();
    };
    BRTop = margin(controls::BRTop, texts::kBRTop);
    BRBot = margin(controls::BRBot, texts::kBRBot);
    BRR = margin(controls::BRR, texts::kBRR);
    BRL = margin(controls::BRL, texts::kBRL);
    col->addSpacing(4);

    auto *fillGroup = new QButtonGroup(this);
    auto *solidRow = new QHBoxLayout;
    BRSolid = new QRadioButton(texts::kBRSolid, this);
    BRSolid->setObjectName(QStringLiteral("BRSolid"));
    BRSolid->setChecked(true);
    fillGroup->addButton(BRSolid);
    solidRow->addWidget(BRSolid);
    col->addLayout(solidRow);

    auto *colorRow = new QHBoxLayout;
    colorRow->addSpacing(20);
    colorRow->addWidget(new QLabel(texts::kBRSO, this));
    BRSO = addFillColor(colorRow, "BRSO", BorderParams().solid);
    col->addLayout(colorRow);

    auto *textureRow = new QHBoxLayout;
    BRTexture = new QRadioButton(texts::kBRTexture, this);
    BRTexture->setObjectName(QStringLiteral("BRTexture"));
    fillGroup->addButton(BRTexture);
    LoadTe = new QPushButton(texts::kLoadTe, this);
    LoadTe->setObjectName(QStringLiteral("LoadTe"));
    textureRow->addWidget(BRTexture);
    textureRow->addStretch();
    textureRow->addWidget(LoadTe);
    col->addLayout(textureRow);
    connect(BRSolid, &QRadioButton::toggled, this, [this] { enableTextureChoice(); });
    connect(BRTexture, &QRadioButton::toggled, this, [this] { enableTextureChoice(); });
    connect(LoadTe, &QPushButton::clicked, this, &BorderPage::chooseTexture);
    enableTextureChoice();
    col->addSpacing(4);

    col->addWidget(new QLabel(texts::kBorderProc, this));
    BorderProc = new QComboBox(this);
    BorderProc->setObjectName(QStringLiteral("BorderProc"));
    for (const QString &item : texts::kBorderProcItems)
        BorderProc->addItem(item);
    col->addWidget(BorderProc);
    BordCont = new QCheckBox(texts::kBordCont, this);
    BordCont->setObjectName(QStringLiteral("BordCont"));
    col->addWidget(BordCont);
    col->addSpacing(4);

    const auto *buttons = page::StepButtons::addTo(
        *this, {QStringLiteral("sButton20"), QStringLiteral("sButton21"), QStringLiteral("sButton36")},
        page::StepButtons::Look::Wide);
    sButton20 = buttons->preview();
    sButton21 = buttons->apply();
    sButton36 = buttons->cancel();
    finishLayout();
}

void BorderPage::windowShown()
{
    texturesCat()->fill();
}

TTexturesCat *BorderPage::texturesCat()
{
    if (!m_textures) {
        QWidget *parent = env().dialogParent() ? env().dialogParent() : this;
        m_textures = new TTexturesCat(parent);
        connect(m_textures, &QDialog::accepted, this, &BorderPage::runPreview);
    }
    return m_textures;
}

void BorderPage::enableTextureChoice()
{
    LoadTe->setEnabled(BRTexture->isChecked());
}

void BorderPage::chooseTexture()
{
    TTexturesCat *dialog = texturesCat();
    if (!dialog->filled())
        dialog->fill();
    if (platform::LayeredImageView *view = env().imageView())
        dialog->setGridBackground(view->backgroundColor());
    dialog->open();
}

BorderParams BorderPage::params() const
{
    BorderParams p;
    p.top = BRTop->value();
    p.bottom = BRBot->value();
    p.right = BRR->value();
    p.left = BRL->value();
    p.useTexture = BRTexture->isChecked();
    p.solid = BRSO->color();
    p.blurTexture = m_textures && m_textures->blurBackground();
    p.shadow = BorderShadow(std::clamp(BorderProc->currentIndex(), 0, 2));
    p.outline = BordCont->isChecked();
    return p;
}

page::PreviewHelper::Operation BorderPage::operation(QString *error)
{
    BorderParams p = params();
    const QString textureFile = p.useTexture ? texturesCat()->chosenTexture() : QString();
    return [p, textureFile, error](const QImage &source, const page::PageEnvironment::Progress &progress) mutable {
        if (p.useTexture && !textureFile.isEmpty()) {
            p.texture = loadTexture(textureFile, error);
            if (p.texture.isNull())
                return QImage();
        }
        const BorderResult r = addBorders(source, p, progress);
        if (!r.ok())
            *error = r.error;
        return r.ok() ? r.picture : QImage();
    };
}

} // namespace decoration
