#include "shell/ui/About.h"

#include "platform/Version.h"
#include "shell/Logo.h"
#include "shell/ShellTexts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

QPixmap TAbout::logo(int side, qreal devicePixelRatio)
{
    QPixmap pm = QPixmap::fromImage(drawLogo(qRound(side * devicePixelRatio)));
    pm.setDevicePixelRatio(devicePixelRatio);
    return pm;
}

TAbout::TAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(texts::kAboutTitle);
    setModal(true);

    auto *logoLabel = new QLabel(this);
    logoLabel->setObjectName(QStringLiteral("Logo"));
    logoLabel->setPixmap(logo(96, devicePixelRatioF()));
    logoLabel->setAlignment(Qt::AlignTop);

    auto *title = new QLabel(texts::kAppTitle, this);
    QFont tf = title->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.8);
    tf.setBold(true);
    title->setFont(tf);

    auto *text = new QLabel(QStringLiteral("Студия оформления фотографий.\n\n"
                                           "Откройте снимок, поправьте его — кадрирование, размер, яркость, цвет, "
                                           "художественные эффекты — и оформите: открытки, рамки, маски, коллажи, "
                                           "границы, украшения, надписи и календари. Результат можно сохранить, "
                                           "напечатать или опубликовать в Интернете."),
                            this);
    text->setWordWrap(true);
    text->setMinimumWidth(320);

    auto *right = new QVBoxLayout;
    right->addWidget(title);
    right->addWidget(new QLabel(texts::kAboutVersion.arg(QLatin1String(platform::kVersion)), this));
    right->addSpacing(8);
    right->addWidget(text);
    right->addStretch();

    auto *top = new QHBoxLayout;
    top->setSpacing(18);
    top->addWidget(logoLabel);
    top->addLayout(right, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 14);
    layout->addLayout(top);
    layout->addWidget(buttons);
}

} // namespace shell
