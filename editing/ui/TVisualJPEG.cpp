#include "editing/ui/TVisualJPEG.h"

#include "editing/Controls.h"
#include "editing/EditingTexts.h"
#include "editing/ui/ControlRows.h"
#include "page/ui/SliderRow.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/SafeFile.h"
#include "platform/widgets/LayeredImageView.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace editing {

namespace {

// A form row: caption, the slider, its value beside it, left-aligned in the width of "000".
QSlider *addValueSlider(QFormLayout *form, const ControlRange &r, const QString &caption)
{
    auto *row = new page::SliderRow(r, QString(), page::SliderRow::Caption::Beside, form->parentWidget());
    row->slider()->setPageStep(10);
    QLabel *value = row->valueLabel();
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("000")));
    value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->addRow(caption, row);
    return row->slider();
}

} // namespace

TVisualJPEG::TVisualJPEG(page::PageEnvironment &env, QWidget *parent) : QDialog(parent), m_env(env)
{
    setObjectName(QStringLiteral("TVisualJPEG"));
    setWindowTitle(texts::kJpegTitle);
    resize(1100, 720);
    auto *col = new QVBoxLayout(this);

    auto *views = new QGridLayout;
    col->addLayout(views, 1);
    views->addWidget(new QLabel(texts::kSourcePicture, this), 0, 0);
    views->addWidget(new QLabel(texts::kJpegPicture, this), 0, 1);
    SR = new platform::LayeredImageView(this);
    SR->setObjectName(QStringLiteral("SR"));
    DS = new platform::LayeredImageView(this);
    DS->setObjectName(QStringLiteral("DS"));
    for (platform::LayeredImageView *v : {SR, DS}) {
        v->setMinimumSize(320, 240);
        v->setFocusPolicy(Qt::ClickFocus); // a click, then the wheel zooms
        if (platform::LayeredImageView *main = env.imageView())
            v->setBackgroundColor(main->backgroundColor());
    }
    views->addWidget(SR, 1, 0);
    views->addWidget(DS, 1, 1);
    auto *panels = new QHBoxLayout;
    col->addLayout(panels);
    Source = addPanel(panels, "Source");
    Dest = addPanel(panels, "Dest");

    auto *form = new QFormLayout;
    col->addLayout(form);
    Compress = addValueSlider(form, controls::Compress, texts::kQuality);
    Smooth = addValueSlider(form, controls::Smooth, texts::kSmoothing);
    auto *optimalRow = new QHBoxLayout;
    Optimal = addCheck(optimalRow, "Optimal", texts::kOptimal);
    form->addRow(QString(), optimalRow);
    auto *fitRow = new QHBoxLayout;
    FitKb = new QSpinBox(this);
    FitKb->setObjectName(QStringLiteral("FitKb"));
    FitKb->setRange(1, 1000000);
    FitKb->setValue(500);
    FitButton = new QPushButton(texts::kFitButton, this);
    FitButton->setObjectName(QStringLiteral("FitButton"));
    fitRow->addWidget(FitKb);
    fitRow->addWidget(FitButton);
    fitRow->addStretch();
    form->addRow(texts::kFitSize, fitRow);

    QHBoxLayout *buttons = addButtonRow(col);
    sButton1 = addButton(buttons, "sButton1", texts::kPreview);
    sButton2 = addButton(buttons, "sButton2", texts::kSave);
    sButton3 = addButton(buttons, "sButton3", texts::kClose);
    Status = addPanel(col, "Status", texts::kJpegStatus);
    Status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(sButton1, &QPushButton::clicked, this, &TVisualJPEG::TryToSave);
    connect(sButton2, &QPushButton::clicked, this, &TVisualJPEG::saveJpeg);
    connect(sButton3, &QPushButton::clicked, this, &QDialog::reject);
    connect(FitButton, &QPushButton::clicked, this, &TVisualJPEG::fitToSize);
}

void TVisualJPEG::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once the window is on screen: the encoding keeps it painted.
    QTimer::singleShot(0, this, &TVisualJPEG::FormActivate);
}

JpegSettings TVisualJPEG::settings() const
{
    return {Compress->value(), Smooth->value(), Optimal->isChecked()};
}

void TVisualJPEG::FormActivate()
{
    m_picture = m_env.displayedPicture();
    SR->setPicture(m_picture);
    SR->fitToWindow();
    Source->setText(sourceSizeText(m_picture.width(), m_picture.height()));
    TryToSave();
    DS->fitToWindow();
}

void TVisualJPEG::showEncoding(const JpegEncoding &e, int quality)
{
    if (!e.ok()) {
        m_env.showMessage(texts::kJpegEncodeFailed.arg(e.error), page::MessageKind::Error);
        return;
    }
    m_encoded = e.bytes;
    Dest->setText(jpegSizeText(e.bytes.size(), quality));
    // The scratch file holds what was encoded; the view shows those very bytes decoded.
    writeScratchFile(e.bytes);
    const double zoom = DS->zoom();
    const QPoint scroll(DS->horizontalScrollBar()->value(), DS->verticalScrollBar()->value());
    DS->setPicture(platform::readPictureData(e.bytes, QStringLiteral("temp.jpg")).image);
    DS->setZoom(zoom);
    DS->horizontalScrollBar()->setValue(scroll.x());
    DS->verticalScrollBar()->setValue(scroll.y());
}

void TVisualJPEG::TryToSave()
{
    if (m_picture.isNull())
        return;
    const JpegSettings s = settings();
    JpegEncoding e;
    const QImage picture = m_picture;
    m_env.runBusy([&](const page::PageEnvironment::Progress &) { e = encodeJpeg(picture, s); });
    showEncoding(e, s.quality);
}

void TVisualJPEG::fitToSize()
{
    if (m_picture.isNull())
        return;
    const JpegSettings s = settings();
    const int kb = FitKb->value();
    FitResult fit;
    const QImage picture = m_picture;
    m_env.runBusy([&](const page::PageEnvironment::Progress &) { fit = fitJpegToSize(picture, qint64(kb) * 1024, s); });
    if (!fit.encoding.error.isEmpty()) {
        m_env.showMessage(texts::kJpegEncodeFailed.arg(fit.encoding.error), page::MessageKind::Error);
        return;
    }
    if (!fit.found) {
        m_env.showMessage(texts::kFitImpossible.arg(kb), page::MessageKind::Warning);
        return;
    }
    Compress->setValue(fit.quality);
    showEncoding(fit.encoding, fit.quality);
}

QString TVisualJPEG::askSaveFileName(const QString &proposedName)
{
    return QFileDialog::getSaveFileName(this, texts::kSave, proposedName,
                                        platform::formatFilterEntry(QStringLiteral("jpeg"), {QStringLiteral("*.jpg")}));
}

void TVisualJPEG::saveJpeg()
{
    const QString chosen = askSaveFileName(jpegNameFor(m_photoFileName));
    if (chosen.isEmpty())
        return;
    const JpegSettings s = settings();
    JpegEncoding e;
    const QImage picture = m_picture;
    m_env.runBusy([&](const page::PageEnvironment::Progress &) { e = encodeJpeg(picture, s); });
    if (!e.ok()) {
        m_env.showMessage(texts::kJpegEncodeFailed.arg(e.error), page::MessageKind::Error);
        return;
    }
    const QString error = platform::writeFileSafely(withJpgExtension(chosen), e.bytes);
    if (!error.isEmpty()) {
        m_env.showMessage(error, page::MessageKind::Error);
        return;
    }
    accept();
}

void showJpegOptimiser(page::PageEnvironment &env, const QString &photoFileName)
{
    if (!env.displayedPicture().isNull())
        execWindow<TVisualJPEG>(env, [&photoFileName](TVisualJPEG &w) { w.setPhotoFileName(photoFileName); });
}

} // namespace editing
