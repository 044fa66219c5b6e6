#include "calendar/ui/BackgroundTab.h"

#include "calendar/ui/NamedControls.h"
#include "page/ui/ColorButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace calendar {

namespace {

const QString kBackgroundFilter = QStringLiteral("Изображения (*.bmp *.jpg *.jpeg)");

// The background's colour buttons: a wide swatch in a grey frame.
page::ColorButton *colourButton(QWidget *parent, const char *name)
{
    auto *b = named(new page::ColorButton(QRgb(), parent), name); // the colour comes with the settings
    b->setSwatch(QSize(40, 16), Qt::darkGray);
    return b;
}

} // namespace

BackgroundTab::BackgroundTab(QWidget *parent) : QWidget(parent)
{
    m_sk = named(new QRadioButton(QStringLiteral("Однотонный"), this), "SK");
    m_sColor = colourButton(this, "SColor");
    m_gk = named(new QRadioButton(QStringLiteral("Градиент"), this), "GK");
    m_gradType = named(new QComboBox(this), "GradType");
    for (const QString &n : gradientTypeNames())
        m_gradType->addItem(n);
    m_sColor1 = colourButton(this, "SColor1");
    m_sColor2 = colourButton(this, "SColor2");
    m_mfl = named(new QRadioButton(QStringLiteral("Из файла"), this), "MFL");
    m_backFile = named(new QLineEdit(this), "BackFile");
    m_backBrowse = named(new QToolButton(this), "BackFileBrowse");
    m_backBrowse->setText(QStringLiteral("..."));
    m_fileCrop = named(new QCheckBox(QStringLiteral("Растянуть фон"), this), "FileCrop");
    m_fMatte = named(new QCheckBox(QStringLiteral("Матовый фон"), this), "FMatte");
    m_fRel = named(new QCheckBox(QStringLiteral("Рельефность"), this), "FRel");

    auto *bk = new QVBoxLayout(this);
    auto *solidRow = new QHBoxLayout;
    solidRow->addWidget(m_sk);
    solidRow->addStretch();
    solidRow->addWidget(m_sColor);
    bk->addLayout(solidRow);
    bk->addWidget(m_gk);
    bk->addWidget(m_gradType);
    auto *gradRow = new QHBoxLayout;
    gradRow->addWidget(new QLabel(QStringLiteral("Цвета:"), this));
    gradRow->addWidget(m_sColor1);
    gradRow->addWidget(m_sColor2);
    gradRow->addStretch();
    bk->addLayout(gradRow);
    bk->addWidget(m_mfl);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_backFile);
    fileRow->addWidget(m_backBrowse);
    bk->addLayout(fileRow);
    bk->addWidget(m_fileCrop);
    bk->addWidget(m_fMatte);
    bk->addWidget(m_fRel);
    bk->addStretch();

    for (QRadioButton *r : {m_sk, m_gk, m_mfl})
        connect(r, &QRadioButton::toggled, this, &BackgroundTab::showKind);
    connect(m_backBrowse, &QToolButton::clicked, this, [this] { browse(QStringLiteral("Фоновое изображение")); });
}

void BackgroundTab::read(BackgroundParams &b) const
{
    b.kind = m_gk->isChecked()    ? BackgroundKind::Gradient
             : m_mfl->isChecked() ? BackgroundKind::File
                                  : BackgroundKind::Solid;
    b.solid = m_sColor->color();
    b.gradientType = std::max(0, m_gradType->currentIndex());
    b.color1 = m_sColor1->color();
    b.color2 = m_sColor2->color();
    b.file = m_backFile->text().trimmed();
    b.stretch = m_fileCrop->isChecked();
    b.matte = m_fMatte->isChecked();
    b.relief = m_fRel->isChecked();
}

void BackgroundTab::write(const BackgroundParams &b)
{
    (b.kind == BackgroundKind::Gradient ? m_gk : b.kind == BackgroundKind::File ? m_mfl : m_sk)->setChecked(true);
    m_sColor->setColor(b.solid);
    m_gradType->setCurrentIndex(std::clamp(b.gradientType, 0, kGradientTypeCount - 1));
    m_sColor1->setColor(b.color1);
    m_sColor2->setColor(b.color2);
    m_backFile->setText(b.file);
    m_fileCrop->setChecked(b.stretch);
    m_fMatte->setChecked(b.matte);
    m_fRel->setChecked(b.relief);
    showKind();
}

void BackgroundTab::chooseFile(const QString &caption)
{
    m_mfl->setChecked(true);
    showKind();
    browse(caption);
}

void BackgroundTab::browse(const QString &caption)
{
    const QString f = QFileDialog::getOpenFileName(window(), caption, m_backFile->text(), kBackgroundFilter);
    if (!f.isEmpty())
        m_backFile->setText(f);
}

void BackgroundTab::showKind()
{
    m_sColor->setEnabled(m_sk->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *>{m_gradType, m_sColor1, m_sColor2})
        w->setEnabled(m_gk->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *>{m_backFile, m_backBrowse, m_fileCrop, m_fMatte, m_fRel})
        w->setEnabled(m_mfl->isChecked());
}

} // namespace calendar
