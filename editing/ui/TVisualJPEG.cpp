#include "editing/ui/TVisualJPEG.h"

#include "editing/Controls.h"
#include "editing/EditingTexts.h"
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

QSlider *slider(QWidget *parent, const ControlRange &r)
{
    auto *s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QString::fromUtf8(r.name));
    s->setRange(r.min, r.max);
    s->setValue(r.start);
    return s;
}

QLabel *panel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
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
    Source = panel(this, "Source");
    Dest = panel(this, "Dest");
    views->addWidget(Source, 2, 0);
    views->addWidget(Dest, 2, 1);

    auto *form = new QFormLayout;
    col->addLayout(form);
    auto *qualityRow = new QHBoxLayout;
    Compress = slider(this, controls::Compress);
    auto *qualityValue = new QLabel(QString::number(Compress->value()), this);
    qualityValue->setMinimumWidth(qualityValue->fontMetrics().horizontalAdvance(QStringLiteral("000")));
    connect(Compress, &QSlider::valueChanged, qualityValue, qOverload<int>(&QLabel::setNum));
    qualityRow->addWidget(Compress, 1);
    qualityRow->addWidget(qualityValue);
    form->addRow(texts::kQuality, qualityRow);
    auto *smoothRow = new QHBoxLayout;
    Smooth = slider(this, controls::Smooth);
    auto *smoothValue = new QLabel(QString::number(Smooth->value()), this);
    smoothValue->setMinimumWidth(smoothValue->fontMetrics().horizontalAdvance(QStringLiteral("000")));
    connect(Smooth, &QSlider::valueChanged, smoothValue, qOverload<int>(&QLabel::setNum));
    smoothRow->addWidget(Smooth, 1);
    smoothRow->addWidget(smoothValue);
    form->addRow(texts::kSmoothing, smoothRow);
    Optimal = new QCheckBox(texts::kOptimal, this);
    Optimal->setObjectName(QStringLiteral("Optimal"));
    form->addRow(QString(), Optimal);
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

    auto *buttons = new QHBoxLayout;
    col->addLayout(buttons);
    sButton1 = new QPushButton(texts::kPreview, this);
    sButton1->setObjectName(QStringLiteral("sButton1"));
    sButton2 = new QPushButton(texts::kSave, this);
    sButton2->setObjectName(QStringLiteral("sButton2"));
    sButton3 = new QPushButton(texts::kClose, this);
    sButton3->setObjectName(QStringLiteral("sButton3"));
    buttons->addStretch();
    buttons->addWidget(sButton1);
    buttons->addWidget(sButton2);
    buttons->addWidget(sButton3);
    Status = new QLabel(texts::kJpegStatus, this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setFrameShape(QFrame::StyledPanel);
    col->addWidget(Status);

    connect(sButton1, &QPushButton::clicked, this, &TVisualJPEG::TryToSave);
    connect(sButton2, &QPushButton::clicked, this, &TVisualJPEG::sButton2Click);
    connect(sButton3, &QPushButton::clicked, this, &QDialog::reject);
    connect(FitButton, &QPushButton::clicked, this, &TVisualJPEG::fitClick);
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

void TVisualJPEG::fitClick()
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

QString TVisualJPEG::askSaveFileName()
{
    return QFileDialog::getSaveFileName(this, texts::kSave, QString(), texts::kJpegFileType);
}

void TVisualJPEG::sButton2Click()
{
    const QString chosen = askSaveFileName();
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

void showJpegOptimiser(page::PageEnvironment &env)
{
    QWidget *parent = env.dialogParent();
    if (!parent || env.displayedPicture().isNull())
        return;
    TVisualJPEG *w = parent->findChild<TVisualJPEG *>(QString(), Qt::FindDirectChildrenOnly);
    if (!w)
        w = new TVisualJPEG(env, parent);
    w->exec();
}

} // namespace editing
