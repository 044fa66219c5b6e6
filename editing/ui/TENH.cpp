#include "editing/ui/TENH.h"

#include "editing/EditingTexts.h"
#include "editing/Enhance.h"
#include "editing/ui/ControlRows.h"
#include "page/PreviewHelper.h"
#include "platform/widgets/LayeredImageView.h"
#include "platform/widgets/ThumbnailGrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace editing {

TENH::TENH(page::PageEnvironment &env, QWidget *parent) : QDialog(parent), m_env(env)
{
    setObjectName(QStringLiteral("TENH"));
    setWindowTitle(texts::kEnhanceTitle);
    auto *col = new QVBoxLayout(this);
    MV1 = new platform::ThumbnailGrid(this);
    MV1->setObjectName(QStringLiteral("MV1"));
    MV1->setCellSize(QSize(kEnhanceThumbnailSide, kEnhanceThumbnailSide));
    MV1->setShowCaptions(true);
    MV1->setMinimumSize(3 * (kEnhanceThumbnailSide + 24) + 24, 2 * (kEnhanceThumbnailSide + 44) + 8);
    col->addWidget(MV1, 1);
    Processing = addPanel(col, "Processing", texts::kProcessingPicture);
    Processing->hide();
    QHBoxLayout *buttons = addButtonRow(col);
    sButton1 = addButton(buttons, "sButton1", texts::kChooseVariant);
    sButton1->setDefault(true);
    sButton2 = addButton(buttons, "sButton2", texts::kClose);

    connect(sButton1, &QPushButton::clicked, this, &TENH::applyChosen);
    connect(sButton2, &QPushButton::clicked, this, &QDialog::reject);
    connect(MV1, &platform::ThumbnailGrid::doubleClicked, this, &TENH::applyDoubleClicked);
}

void TENH::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once the window is on screen, so that it is painted while the thumbnails are made.
    QTimer::singleShot(0, this, &TENH::FormActivate);
}

void TENH::FormActivate()
{
    if (platform::LayeredImageView *view = m_env.imageView()) {
        MV1->setBackgroundColor(view->backgroundColor());
        MV1->setCellColor(view->backgroundColor());
    }
    setWindowTitle(texts::kProcessing);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    MV1->clear();
    const QImage thumbnail = enhanceThumbnail(m_env.displayedPicture());
    MV1->appendPicture(thumbnail, QString::fromUtf8(kEnhanceCaptions[0]));
    MV1->setSelectedIndex(0);
    // Each correction runs on the thumbnail itself, so each is quick; the grid
    // shows them one by one.
    for (int i = 1; i < kEnhanceVariantCount; ++i) {
        MV1->appendPicture(enhanceVariant(thumbnail, i), QString::fromUtf8(kEnhanceCaptions[size_t(i)]));
        MV1->setSelectedIndex(i);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    setWindowTitle(texts::kEnhanceTitle);
}

void TENH::applySelected()
{
    const int variant = MV1->selectedIndex();
    Processing->show();
    Processing->repaint();
    page::PreviewHelper steps(m_env);
    steps.immediate(texts::kUndoEnhance, [variant](const QImage &source, const page::PageEnvironment::Progress &) {
        return enhanceVariant(source, variant); // no selection or variant 0: unchanged
    });
    Processing->hide();
}

void TENH::applyChosen()
{
    applySelected();
    accept();
}

void TENH::applyDoubleClicked()
{
    if (MV1->selectedIndex() < 0)
        return;
    applySelected();
    accept();
}

void showEnhanceWindow(page::PageEnvironment &env)
{
    if (env.displayedPicture().width() > 2)
        execWindow<TENH>(env);
}

} // namespace editing
