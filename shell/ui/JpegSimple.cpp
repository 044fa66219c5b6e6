#include "shell/ui/JpegSimple.h"

#include "shell/ShellTexts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace shell {

TJpegSimple::TJpegSimple(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("JpegSimple"));
    setWindowTitle(texts::kJpegQualityTitle);
    setModal(true);

    auto *label = new QLabel(texts::kJpegQualityLabel, this);
    JComp = new QSpinBox(this);
    JComp->setObjectName(QStringLiteral("JComp"));
    JComp->setRange(5, 100);
    JComp->setValue(80);
    JComp->setMinimumWidth(80);
    label->setBuddy(JComp);
    Lossless = new QCheckBox(texts::kLosslessLabel, this);
    Lossless->setObjectName(QStringLiteral("Lossless"));
    Lossless->setVisible(false);
    // Lossless WebP has no quality to choose.
    connect(Lossless, &QCheckBox::toggled, JComp, &QWidget::setDisabled);

    auto *save = new QPushButton(texts::kSave, this);
    save->setObjectName(QStringLiteral("SaveButton"));
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    auto *cancel = new QPushButton(texts::kCancel, this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addStretch();
    row->addWidget(JComp);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 14);
    layout->addLayout(row);
    layout->addWidget(Lossless);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
}

int TJpegSimple::quality() const
{
    return JComp->value();
}

void TJpegSimple::askForWebp(bool webp)
{
    setWindowTitle(webp ? texts::kWebpQualityTitle : texts::kJpegQualityTitle);
    Lossless->setVisible(webp);
    JComp->setEnabled(!webp || !Lossless->isChecked());
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
}

bool TJpegSimple::lossless() const
{
    return Lossless->isChecked();
}

} // namespace shell
