#include "decoration/ui/AccentPage.h"

#include "decoration/Controls.h"
#include "decoration/DecorationTexts.h"
#include "page/ui/SliderRow.h"
#include "page/ui/StepButtons.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace decoration {

AccentPage::AccentPage(page::PageEnvironment &env, QWidget *parent) : ShapePreviewPage(env, parent, texts::kUndoAccent)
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

    AccWidth =
        page::SliderRow::add(col, controls::AccWidth, texts::kAccWidth, page::SliderRow::Caption::Beside)->slider();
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

    const auto *buttons = page::StepButtons::addTo(
        *this, {QStringLiteral("sButton14"), QStringLiteral("sButton16"), QStringLiteral("sButton34")},
        page::StepButtons::Look::Wide);
    sButton14 = buttons->preview();
    sButton16 = buttons->apply();
    sButton34 = buttons->cancel();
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
