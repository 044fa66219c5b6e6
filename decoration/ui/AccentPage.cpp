#include "decoration/ui/AccentPage.h"

#include "decoration/DecorationTexts.h"
#include "decoration/ui/ShapeControls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace decoration {

AccentPage::AccentPage(page::PageEnvironment &env, QWidget *parent)
    : ShapePreviewPage(env, parent, texts::kUndoAccent)
{
    QVBoxLayout *col = column();
    col->addWidget(new QLabel(texts::kAcKind, this));
    AcKind = new QComboBox(this);
    AcKind->setObjectName(QStringLiteral("AcKind"));
    for (const AccentKind &k : accentKinds())
        AcKind->addItem(k.caption);
    AcKind->setCurrentIndex(0);
    col->addWidget(AcKind);
    col->addSpacing(6);

    AccWidth = addSliderRow(col, this, QStringLiteral("AccWidth"), texts::kAccWidth, 1, 100, 25);
    col->addSpacing(6);

    auto *group = new QButtonGroup(this);
    sRadioButton2 = new QRadioButton(texts::kAcStandard, this);
    sRadioButton2->setObjectName(QStringLiteral("sRadioButton2"));
    AcCont = new QRadioButton(texts::kAcCont, this);
    AcCont->setObjectName(QStringLiteral("AcCont"));
    AcBlur = new QRadioButton(texts::kAcBlur, this);
    AcBlur->setObjectName(QStringLiteral("AcBlur"));
    for (QRadioButton *b : {sRadioButton2, AcCont, AcBlur}) {
        group->addButton(b);
        col->addWidget(b);
    }
    AcCont->setChecked(true);
    col->addSpacing(8);

    const auto buttons = addButtonRow(col, this,
                                      {{QStringLiteral("sButton14"), texts::kPreview},
                                       {QStringLiteral("sButton16"), texts::kApply},
                                       {QStringLiteral("sButton34"), texts::kCancel}});
    sButton14 = buttons[0];
    sButton16 = buttons[1];
    sButton34 = buttons[2];
    connect(sButton14, &QPushButton::clicked, this, &AccentPage::runPreview);
    connect(sButton16, &QPushButton::clicked, this, &AccentPage::runApply);
    connect(sButton34, &QPushButton::clicked, this, &AccentPage::runCancel);
    finishLayout();
}

AccentParams AccentPage::params() const
{
    AccentParams p;
    p.kind = AcKind->currentIndex();
    p.width = AccWidth->value();
    p.mode = AcBlur->isChecked() ? AccentMode::Blur : AcCont->isChecked() ? AccentMode::Contour : AccentMode::Standard;
    return p;
}

page::PreviewHelper::Operation AccentPage::operation(QString *error)
{
    const AccentParams p = params();
    return [p, error](const QImage &source, const page::PageEnvironment::Progress &progress) -> QImage {
        const AccentResult r = accentuate(source, p, progress);
        if (!r.ok())
            *error = r.error;
        return r.ok() ? r.picture : QImage();
    };
}

} // namespace decoration
