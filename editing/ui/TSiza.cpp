#include "editing/ui/TSiza.h"

#include "editing/Controls.h"
#include "editing/EditingTexts.h"
#include "editing/MenuCommands.h"
#include "editing/Resize.h"
#include "editing/ui/ControlRows.h"
#include "page/PreviewHelper.h"
#include "platform/codec/PictureIO.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace editing {

TSiza::TSiza(page::PageEnvironment &env, QWidget *parent) : QDialog(parent), m_env(env)
{
    setObjectName(QStringLiteral("TSiza"));
    setWindowTitle(texts::kResizeTitle);
    auto *col = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    col->addLayout(form);
    DW = new QSpinBox(this);
    DW->setObjectName(QStringLiteral("DW"));
    DW->setRange(controls::DW.min, controls::DW.max);
    DH = new QSpinBox(this);
    DH->setObjectName(QStringLiteral("DH"));
    DH->setRange(controls::DH.min, controls::DH.max);
    form->addRow(texts::kWidth, DW);
    form->addRow(texts::kHeight, DH);
    Ratio = addCheck(col, "Ratio", texts::kKeepRatio, true);
    col->addWidget(new QLabel(texts::kFiltering, this));
    ResFilter = new QComboBox(this);
    ResFilter->setObjectName(QStringLiteral("ResFilter"));
    for (const ResizeFilterItem &f : kResizeFilters)
        ResFilter->addItem(QString::fromUtf8(f.caption));
    ResFilter->setCurrentIndex(0);
    col->addWidget(ResFilter);
    Processing = addPanel(col, "Processing", texts::kProcessing);
    Processing->hide();
    QHBoxLayout *buttons = addButtonRow(col);
    sButton1 = addButton(buttons, "sButton1", texts::kOk);
    sButton1->setDefault(true);
    sButton2 = addButton(buttons, "sButton2", texts::kCancel);

    connect(DW, &QSpinBox::valueChanged, this, &TSiza::keepHeightInRatio);
    connect(DH, &QSpinBox::valueChanged, this, &TSiza::keepWidthInRatio);
    connect(sButton1, &QPushButton::clicked, this, &TSiza::resizePhotoToFields);
    connect(sButton2, &QPushButton::clicked, this, &QDialog::reject);
}

void TSiza::showEvent(QShowEvent *event)
{
    FormActivate();
    QDialog::showEvent(event);
}

void TSiza::FormActivate()
{
    const QImage picture = m_env.displayedPicture();
    m_coupling = true; // filling the fields is not typing
    DW->setValue(picture.width());
    DH->setValue(picture.height());
    m_coupling = false;
    m_ratio = resizeRatio(picture.width(), picture.height());
}

void TSiza::keepHeightInRatio()
{
    if (m_coupling || !Ratio->isChecked() || m_ratio == 0)
        return;
    m_coupling = true; // the height written here must not write the width back
    DH->setValue(coupledHeight(DW->value(), m_ratio));
    m_coupling = false;
}

void TSiza::keepWidthInRatio()
{
    if (m_coupling || !Ratio->isChecked() || m_ratio == 0)
        return;
    m_coupling = true;
    DW->setValue(coupledWidth(DH->value(), m_ratio));
    m_coupling = false;
}

void TSiza::resizePhotoToFields()
{
    const ResizeParams p{DW->value(), DH->value(), ResFilter->currentIndex()};
    // A size the program could not open again is refused; the window stays for another one.
    if (!resizeSizeAllowed(p.DW, p.DH)) {
        const platform::PictureLimits limits = platform::pictureLimits();
        m_env.showMessage(texts::kResizeTooLarge.arg(p.DW)
                              .arg(p.DH)
                              .arg(std::max(limits.maxWidth, limits.maxHeight))
                              .arg(limits.maxPixels / 1000000),
                          page::MessageKind::Warning);
        return;
    }
    Processing->show();
    Processing->repaint();
    page::PreviewHelper steps(m_env);
    const bool done =
        steps.immediate(texts::kUndoResize, [p](const QImage &source, const page::PageEnvironment::Progress &) {
            return resizePhoto(source, p);
        });
    Processing->hide();
    if (!done) { // no memory for the result: nothing was changed
        m_env.showMessage(texts::kResizeNoMemory.arg(p.DW).arg(p.DH), page::MessageKind::Error);
        return;
    }
    m_env.fitToWindow();
    accept();
}

void showResizeWindow(page::PageEnvironment &env)
{
    if (env.displayedPicture().width() <= 2)
        return;
    applyTemplatePreview(env);
    execWindow<TSiza>(env);
}

} // namespace editing
