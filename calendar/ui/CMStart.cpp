#include "calendar/ui/CMStart.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace calendar {

namespace {
constexpr QPoint kFrameOrigin(344, 8); // where the preview frame sits on the page tab
}

TTemplates::TTemplates(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Templates"));
    setWindowTitle(QStringLiteral("Новый календарь"));
    setModal(true);

    m_shabl = new QComboBox(this);
    m_shabl->setObjectName(QStringLiteral("Shabl"));
    for (const QString &n : wizardFormatNames())
        m_shabl->addItem(n);

    auto spin = [this](const char *name, int lo, int hi) {
        auto *s = new QSpinBox(this);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(lo, hi);
        s->setKeyboardTracking(true);
        return s;
    };
    m_width = spin("Edit1", kMinSide, kMaxSide);
    m_height = spin("Edit2", kMinSide, kMaxSide);
    m_resol = spin("Edit3", kMinResolution, kMaxResolution);
    m_cep = new QComboBox(this);
    m_cep->setObjectName(QStringLiteral("CEP"));
    m_cep->addItems({kUnitPixels, kUnitMillimetres});
    m_heightUnit = new QLabel(this);
    m_book = new QRadioButton(QStringLiteral("Книжная"), this);
    m_book->setObjectName(QStringLiteral("Book"));
    m_alba = new QRadioButton(QStringLiteral("Альбомная"), this);
    m_alba->setObjectName(QStringLiteral("Alba"));
    m_memory = new QLabel(this);
    m_memory->setObjectName(QStringLiteral("Label7"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Формат:"), m_shabl);
    auto *wRow = new QHBoxLayout;
    wRow->addWidget(m_width);
    wRow->addWidget(m_cep);
    form->addRow(QStringLiteral("Ширина:"), wRow);
    auto *hRow = new QHBoxLayout;
    hRow->addWidget(m_height);
    hRow->addWidget(m_heightUnit);
    form->addRow(QStringLiteral("Высота:"), hRow);
    auto *rRow = new QHBoxLayout;
    rRow->addWidget(m_resol);
    rRow->addWidget(new QLabel(QStringLiteral("DPI"), this));
    form->addRow(QStringLiteral("Разрешение:"), rRow);
    auto *oRow = new QHBoxLayout;
    oRow->addWidget(m_book);
    oRow->addWidget(m_alba);
    form->addRow(QStringLiteral("Ориентация:"), oRow);
    auto *memRow = new QHBoxLayout;
    memRow->addWidget(new QLabel(QStringLiteral("Размер"), this));
    memRow->addWidget(m_memory);
    memRow->addWidget(new QLabel(QStringLiteral("Килобайт"), this));
    memRow->addStretch();
    form->addRow(memRow);
    auto *note = new QLabel(
        QStringLiteral(
            "Размер календаря не может быть меньше 1000 точек. \r\nРекомендуемое разрешение для печати - 300 DPI"),
        this);
    note->setWordWrap(true);
    form->addRow(note);

    m_spFrame = new QFrame(this);
    m_spFrame->setFixedSize(289, 305);
    m_spFrame->setAutoFillBackground(true);
    QPalette grey = m_spFrame->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    m_spFrame->setPalette(grey);
    m_sp = new QFrame(m_spFrame);
    m_sp->setObjectName(QStringLiteral("SP"));
    m_sp->setAutoFillBackground(true);
    QPalette white = m_sp->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_sp->setPalette(white);

    auto *top = new QHBoxLayout;
    top->addLayout(form);
    top->addWidget(m_spFrame, 0, Qt::AlignTop);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("Создать проект"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkButton"));
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(buttons);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(50);
    connect(m_timer, &QTimer::timeout, this, &TTemplates::takeTypedSize);
    connect(m_shabl, &QComboBox::currentIndexChanged, this, &TTemplates::choosePreset);
    connect(m_cep, &QComboBox::currentIndexChanged, this, &TTemplates::chooseUnit);
    connect(m_width, &QSpinBox::valueChanged, this, &TTemplates::followTypedSize);
    connect(m_height, &QSpinBox::valueChanged, this, &TTemplates::followTypedSize);
    connect(m_resol, &QSpinBox::valueChanged, this, &TTemplates::chooseResolution);
    connect(m_book, &QRadioButton::clicked, this, &TTemplates::makeUpright);
    connect(m_alba, &QRadioButton::clicked, this, &TTemplates::makeLandscape);
    showModel();
}

void TTemplates::showModel()
{
    m_showing = true;
    const QSignalBlocker b1(m_shabl), b2(m_cep), b3(m_width), b4(m_height), b5(m_resol);
    m_shabl->setCurrentIndex(m_model.format());
    m_cep->setCurrentIndex(m_model.unit() == SizeUnit::Pixels ? 0 : 1);
    const QString unit = m_model.unit() == SizeUnit::Pixels ? kUnitPixels : kUnitMillimetres;
    m_heightUnit->setText(unit);
    // A field being typed into keeps its text; only a value the model changed is written back.
    if (m_width->value() != m_model.shownWidth())
        m_width->setValue(m_model.shownWidth());
    if (m_height->value() != m_model.shownHeight())
        m_height->setValue(m_model.shownHeight());
    if (m_resol->value() != m_model.resolution())
        m_resol->setValue(m_model.resolution());
    (m_model.landscape() ? m_alba : m_book)->setChecked(true);
    m_memory->setText(QString::number(m_model.memoryKb()));
    m_sp->setGeometry(m_model.previewRect().translated(-kFrameOrigin));
    m_showing = false;
}

void TTemplates::done(int r)
{
    if (m_timer->isActive()) {
        m_timer->stop();
        takeTypedSize();
    }
    QDialog::done(r);
}

void TTemplates::choosePreset(int index)
{
    m_model.formatChanged(index);
    showModel();
}

void TTemplates::chooseUnit(int index)
{
    m_model.unitChanged(index == 0 ? SizeUnit::Pixels : SizeUnit::Millimetres);
    showModel();
}

void TTemplates::followTypedSize()
{
    if (m_showing)
        return;
    m_timer->start();
    // The preview and the estimate follow at once; the orientation waits for the timer.
    m_sp->setGeometry(pagePreviewRect(m_width->value(), m_height->value()).translated(-kFrameOrigin));
    m_memory->setText(QString::number(m_model.memoryKb()));
}

void TTemplates::takeTypedSize()
{
    m_model.sizeTyped(m_width->value(), m_height->value());
    showModel();
}

void TTemplates::chooseResolution(int dpi)
{
    if (m_showing)
        return;
    m_model.sizeTyped(m_width->value(), m_height->value());
    m_model.resolutionChanged(dpi);
    showModel();
}

void TTemplates::makeUpright()
{
    m_timer->stop();
    m_model.sizeTyped(m_width->value(), m_height->value());
    m_model.portraitClicked();
    showModel();
}

void TTemplates::makeLandscape()
{
    m_timer->stop();
    m_model.sizeTyped(m_width->value(), m_height->value());
    m_model.landscapeClicked();
    showModel();
}

} // namespace calendar
