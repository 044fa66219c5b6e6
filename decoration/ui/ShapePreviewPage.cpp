#include "decoration/ui/ShapePreviewPage.h"

#include "page/ui/ColorButton.h"

#include <QBoxLayout>

namespace decoration {

ShapePreviewPage::ShapePreviewPage(page::PageEnvironment &env, QWidget *parent, const QString &stepCaption)
    : ModePage(env, parent), m_caption(stepCaption)
{
}

page::ColorButton *ShapePreviewPage::addFillColor(QBoxLayout *row, const char *name, QRgb color)
{
    auto *b = new page::ColorButton(color, page::ColorButton::Look::Push, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumHeight(26);
    b->setSwatch(QSize(72, 16));
    b->setNameTip(true);
    row->addWidget(b, 1);
    return b;
}

void ShapePreviewPage::afterStep(bool ok, const QString &error, QSize sizeBefore)
{
    if (!ok && !error.isEmpty())
        env().showMessage(error, page::MessageKind::Warning);
    if (env().displayedPicture().size() != sizeBefore)
        env().fitToWindow();
}

void ShapePreviewPage::leave()
{
    if (steps().previewShown())
        steps().reset();
}

void ShapePreviewPage::runPreview()
{
    const QSize before = env().displayedPicture().size();
    QString error;
    const bool ok = steps().previewStep(m_caption, operation(&error));
    afterStep(ok, error, before);
}

void ShapePreviewPage::runApply()
{
    const QSize before = env().displayedPicture().size();
    QString error;
    const bool ok = steps().apply(m_caption, operation(&error));
    afterStep(ok, error, before);
}

void ShapePreviewPage::runCancel()
{
    const QSize before = env().displayedPicture().size();
    steps().undoStep();
    afterStep(true, {}, before);
}

} // namespace decoration
