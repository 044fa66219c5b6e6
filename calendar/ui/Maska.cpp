/*
 * Shows the mask pictures as a grid and keeps the file name of the one picked, which the caller
 * reads through MaskFile() after the dialog is accepted. The button and a double click share one
 * path, takeSelectedMask; cancelling bypasses it, so the earlier name stays.
 */
#include "calendar/ui/Maska.h"

#include "platform/files/AppPaths.h"
#include "platform/widgets/ThumbnailGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace calendar {

TMaska::TMaska(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Maska"));
    setWindowTitle(QStringLiteral("Выбрать маску"));
    setModal(true);
    resize(330, 420);
    m_view = new platform::ThumbnailGrid(this);
    m_view->setObjectName(QStringLiteral("FView"));
    m_view->setCellSize(QSize(65, 65));
    m_view->setSelectionColor(Qt::red);
    m_view->setSelectionWidth(3);
    m_view->setShowCaptions(false);
    // Read only here, so a picture added to the folder later appears only in a newly made dialog.
    m_view->fillFromFolder(
        platform::dataPath(QStringLiteral("Masks/")),
        {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.bmp"), QStringLiteral("*.png")});
    auto *choose = new QPushButton(QStringLiteral("Выбрать маску"), this);
    choose->setObjectName(QStringLiteral("Button1"));
    choose->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(choose);
    buttons->addWidget(cancel);
    auto *root = new QVBoxLayout(this);
    root->addWidget(m_view);
    root->addLayout(buttons);
    connect(choose, &QPushButton::clicked, this, &TMaska::takeSelectedMask);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_view, &platform::ThumbnailGrid::doubleClicked, this, &TMaska::takeSelectedMask);
}

// Accepting with nothing selected is allowed and clears an earlier name, which means no mask. The
// name is stored before accept(), because that emits its signals at once and their receivers may
// read it.
void TMaska::takeSelectedMask()
{
    m_maskFile = m_view->selectedIndex() >= 0 ? m_view->selectedFileName() : QString();
    accept();
}

} // namespace calendar
