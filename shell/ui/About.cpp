#include "shell/ui/About.h"

#include "shell/ShellTexts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

QPixmap TAbout::logo(int side, qreal devicePixelRatio)
{
    QPixmap pm(QSize(side, side) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, side, side);

    // Rounded tile with a warm sunset gradient.
    QLinearGradient bg(r.topLeft(), r.bottomRight());
    bg.setColorAt(0, QColor(0xff, 0x9a, 0x3c));
    bg.setColorAt(1, QColor(0xc2, 0x2f, 0x6b));
    QPainterPath tile;
    tile.addRoundedRect(r.adjusted(1, 1, -1, -1), side * 0.2, side * 0.2);
    p.fillPath(tile, bg);

    // A photo in a white frame, slightly turned.
    p.save();
    p.translate(r.center());
    p.rotate(-8);
    const qreal w = side * 0.62, h = side * 0.5;
    const QRectF frame(-w / 2, -h / 2, w, h);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(frame.translated(side * 0.02, side * 0.03), 3, 3);
    p.setBrush(Qt::white);
    p.drawRoundedRect(frame, 3, 3);
    const QRectF photo = frame.adjusted(side * 0.045, side * 0.045, -side * 0.045, -side * 0.045);
    QLinearGradient sky(photo.topLeft(), photo.bottomLeft());
    sky.setColorAt(0, QColor(0x6c, 0xb8, 0xf0));
    sky.setColorAt(1, QColor(0xd8, 0xee, 0xfb));
    p.fillRect(photo, sky);
    p.setClipRect(photo);
    QPainterPath hills;
    hills.moveTo(photo.left(), photo.bottom());
    hills.lineTo(photo.left(), photo.top() + photo.height() * 0.7);
    hills.lineTo(photo.left() + photo.width() * 0.35, photo.top() + photo.height() * 0.35);
    hills.lineTo(photo.left() + photo.width() * 0.6, photo.top() + photo.height() * 0.65);
    hills.lineTo(photo.left() + photo.width() * 0.78, photo.top() + photo.height() * 0.48);
    hills.lineTo(photo.right(), photo.top() + photo.height() * 0.7);
    hills.lineTo(photo.right(), photo.bottom());
    hills.closeSubpath();
    p.fillPath(hills, QColor(0x3f, 0x8f, 0x4f));
    p.setBrush(QColor(0xff, 0xd8, 0x4d));
    p.drawEllipse(QPointF(photo.left() + photo.width() * 0.75, photo.top() + photo.height() * 0.27),
                  photo.height() * 0.13, photo.height() * 0.13);
    p.restore();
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

    auto *text = new QLabel(QStringLiteral(
        "Студия оформления фотографий.\n\n"
        "Откройте снимок, поправьте его — кадрирование, размер, яркость, цвет, "
        "художественные эффекты — и оформите: открытки, рамки, маски, коллажи, "
        "границы, украшения, надписи и календари. Результат можно сохранить, "
        "напечатать или опубликовать в Интернете."), this);
    text->setWordWrap(true);
    text->setMinimumWidth(320);

    auto *right = new QVBoxLayout;
    right->addWidget(title);
    right->addWidget(new QLabel(QStringLiteral("Версия 0.1"), this));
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
