#include "calendar/ui/Fram.h"

#include "decoration/FrameGenerator.h"
#include "platform/files/AppPaths.h"
#include "platform/view/LayeredCanvas.h"
#include "platform/widgets/ThumbnailGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace calendar {

TFrama::TFrama(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frama"));
    setWindowTitle(kFrameDialogCaption);
    setModal(true);
    resize(330, 460);
    m_fView = new platform::ThumbnailGrid(this);
    m_fView->setObjectName(QStringLiteral("FView"));
    m_fView->setCellSize(QSize(65, 65));
    m_fView->setBackgroundColor(Qt::white);
    m_fView->setSelectionColor(Qt::red);
    m_fView->setSelectionWidth(3);
    m_fView->setShowCaptions(false);
    m_fView->fillFromFolder(
        platform::dataPath(QStringLiteral("SFrames/")),
        {QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png")});
    m_dal = new QSpinBox(this);
    m_dal->setObjectName(QStringLiteral("Dal"));
    m_dal->setRange(kDalMin, kDalMax);
    m_dal->setValue(kDalDefault);
    m_fit = new QCheckBox(QStringLiteral("Умещать в окне при просмотре"), this);
    m_fit->setObjectName(QStringLiteral("FitCheck"));
    m_fit->setChecked(true);
    m_fit->setVisible(false);
    m_photoFrame = new QLineEdit(this);
    m_photoFrame->setObjectName(QStringLiteral("PhotoFrame"));
    m_photoFrame->setText(QStringLiteral("PhotoFrame"));
    m_photoFrame->setVisible(false);
    m_preview = new QPushButton(QStringLiteral("Просмотр"), this);
    m_preview->setObjectName(QStringLiteral("Button3"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button4"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("Button2"));

    auto *size = new QHBoxLayout;
    auto *sizeLabel = new QLabel(QStringLiteral("Размер (в %)"), this);
    sizeLabel->setBuddy(m_dal);
    size->addWidget(sizeLabel);
    size->addWidget(m_dal);
    size->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_preview);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *root = new QVBoxLayout(this);
    root->addWidget(m_fView, 1);
    root->addLayout(size);
    root->addLayout(buttons);

    connect(m_preview, &QPushButton::clicked, this, &TFrama::preview);
    connect(ok, &QPushButton::clicked, this, &TFrama::finish);
    connect(cancel, &QPushButton::clicked, this, &TFrama::reject);
    connect(m_fView, &platform::ThumbnailGrid::selectionChanged, this, &TFrama::previewChosenTile);
}

void TFrama::setFraming(platform::LayeredCanvas *canvas)
{
    m_canvas = canvas;
    setWindowTitle(kFrameDialogCaption);
    m_preview->setEnabled(true);
    m_activated = false;
}

void TFrama::setChoosing()
{
    m_canvas = nullptr;
    setWindowTitle(kFrameChooserCaption);
    m_preview->setEnabled(false);
    m_activated = false;
}

int TFrama::Dal() const
{
    return m_dal->value();
}

void TFrama::setDal(int percent)
{
    m_dal->setValue(percent);
}

QString TFrama::PhotoFrame() const
{
    return m_photoFrame->text();
}

void TFrama::selectTile(const QString &file)
{
    for (int i = 0; i < m_fView->count(); ++i)
        if (m_fView->fileName(i) == file) {
            const QSignalBlocker quiet(m_fView);
            m_fView->setSelectedIndex(i);
            m_fView->scrollToIndex(i);
        }
}

void TFrama::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated)
        begin();
}

void TFrama::begin()
{
    m_activated = true;
    if (m_canvas)
        m_session.Activate(*m_canvas, m_dal->value());
}

void TFrama::showMessage(const QString &text)
{
    if (m_messageSink)
        m_messageSink(text);
    else
        QMessageBox::information(this, windowTitle(), text);
}

void TFrama::frame()
{
    if (!m_canvas)
        return;
    if (!m_activated)
        begin();
    QImage tile;
    QString err = decoration::frametexts::kNoTile;
    if (m_fView->selectedIndex() >= 0)
        tile = decoration::loadFrameTile(m_fView->selectedFileName(), &err);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString failed = m_session.Frame(*m_canvas, tile, m_dal->value());
    if (failed.isEmpty() && m_fit->isChecked())
        m_canvas->ZoomToFit();
    QApplication::restoreOverrideCursor();
    if (!failed.isEmpty())
        showMessage(tile.isNull() ? err : failed);
}

void TFrama::preview()
{
    frame();
}

void TFrama::previewChosenTile(int)
{
    if (m_canvas && isVisible())
        frame();
}

void TFrama::finish()
{
    if (m_canvas) {
        frame();
    } else {
        if (m_fView->selectedIndex() < 0)
            return;
        m_photoFrame->setText(m_fView->selectedFileName());
    }
    m_activated = false;
    accept();
}

void TFrama::restorePage()
{
    if (m_canvas)
        m_session.Cancel(*m_canvas);
}

void TFrama::reject()
{
    restorePage();
    m_activated = false;
    QDialog::reject();
}

} // namespace calendar
