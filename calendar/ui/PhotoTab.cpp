/*
 * Lets the user choose how a photo is decorated and shows which frame tile and mask are set. Radio
 * changes and the setters both end in showChoices, which redraws the two labels from m_params. The
 * radios hold the decoration and m_params the rest, so read() has to join them. The constructor
 * checks no radio; the first write() puts the buttons and labels in step.
 */
#include "calendar/ui/PhotoTab.h"

#include "calendar/ui/NamedControls.h"
#include "platform/codec/PictureIO.h"

#include <QBuffer>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace calendar {

namespace {

QByteArray pngBase64(const QImage &image)
{
    // The buffer writes straight into `bytes`, which is declared first so that it outlives the
    // buffer.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64();
}

// A small picture of `file` and its name on one line, or `none` when it is no picture.
void showChoice(QLabel *label, const QString &file, bool on, const QString &none)
{
    label->setEnabled(on);
    const QFileInfo fi(file);
    // An empty path or a folder is not a file, so nothing is decoded for it.
    const platform::ReadResult r = fi.isFile() ? platform::readPicture(file) : platform::ReadResult{};
    if (!r.ok()) {
        label->setPixmap({});
        label->setText(none);
        return;
    }
    // The longer side becomes 48 and the other follows: 4000x3000 gives 48x36.
    const QImage thumb = r.image.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The picture travels inside the HTML as a data URI, so no temporary file is needed. Both
    // values go in by one arg() call, so a "%1" in a file name stays as it is, and escaping keeps
    // "<" or "&" in the name from being read as markup.
    label->setText(QStringLiteral("<table><tr><td><img src=\"data:image/png;base64,%1\"></td>"
                                  "<td style=\"padding-left:8px; vertical-align:middle\">%2</td></tr></table>")
                       .arg(QString::fromLatin1(pngBase64(thumb)), fi.fileName().toHtmlEscaped()));
}

QLabel *choiceLabel(QWidget *parent, const char *name)
{
    auto *l = named(new QLabel(parent), name);
    // Slightly more than the 48-pixel thumbnail, so the row keeps its height when only text is
    // shown.
    l->setMinimumHeight(52);
    return l;
}

} // namespace

PhotoTab::PhotoTab(QWidget *parent) : QWidget(parent)
{
    m_dSimple = named(new QRadioButton(QStringLiteral("Простое фото"), this), "DSimple");
    m_dFrame = named(new QRadioButton(QStringLiteral("Наложить рамку"), this), "DFrame");
    m_addDFrame = named(new QPushButton(QStringLiteral("Выбрать рамку"), this), "AddDFrame");
    m_dMask = named(new QRadioButton(QStringLiteral("Использовать маску"), this), "DMask");
    m_addDMask = named(new QPushButton(QStringLiteral("Выбрать маску"), this), "AddDMask");
    auto *addPhoto = named(new QPushButton(QStringLiteral("Добавить фотографию"), this), "Button4");
    // What "Выбрать рамку" and "Выбрать маску" chose, so the panel says which one the next preview uses.
    m_frameChoice = choiceLabel(this, "ChosenFrame");
    m_maskChoice = choiceLabel(this, "ChosenMask");

    auto *pl = new QVBoxLayout(this);
    pl->addWidget(m_dSimple);
    pl->addWidget(m_dFrame);
    pl->addWidget(m_addDFrame);
    pl->addWidget(m_frameChoice);
    pl->addWidget(m_dMask);
    pl->addWidget(m_addDMask);
    pl->addWidget(m_maskChoice);
    pl->addSpacing(12);
    pl->addWidget(addPhoto);
    pl->addStretch();

    // A switch toggles two radios, so the slot runs twice; it only reads the current state, so the
    // repeat does no harm.
    for (QRadioButton *r : {m_dSimple, m_dFrame, m_dMask})
        connect(r, &QRadioButton::toggled, this, &PhotoTab::showDecoration);
    connect(m_addDFrame, &QPushButton::clicked, this, &PhotoTab::frameTileRequested);
    connect(m_addDMask, &QPushButton::clicked, this, &PhotoTab::maskRequested);
    connect(addPhoto, &QPushButton::clicked, this, &PhotoTab::addPhotoRequested);
}

PhotoParams PhotoTab::read() const
{
    // The decoration inside m_params may be stale after a click, so it is replaced from the
    // radios. With none checked the result is Simple.
    PhotoParams p = m_params;
    p.decoration = m_dFrame->isChecked()  ? PhotoDecoration::Frame
                   : m_dMask->isChecked() ? PhotoDecoration::Mask
                                          : PhotoDecoration::Simple;
    return p;
}

void PhotoTab::write(const PhotoParams &p)
{
    m_params = p;
    (p.decoration == PhotoDecoration::Frame  ? m_dFrame
     : p.decoration == PhotoDecoration::Mask ? m_dMask
                                             : m_dSimple)
        ->setChecked(true);
    // setChecked() emits nothing when that radio was already on, yet the tile or mask may have
    // changed, so the refresh is called directly.
    showDecoration();
}

void PhotoTab::setFrame(const QString &tile, int percent)
{
    m_params.frameTile = tile;
    m_params.framePercent = percent;
    showChoices();
}

void PhotoTab::setFramePercent(int percent)
{
    // The labels don't show the percentage, so no redraw is needed.
    m_params.framePercent = percent;
}

void PhotoTab::setMaskFile(const QString &file)
{
    m_params.maskFile = file;
    showChoices();
}

void PhotoTab::showDecoration()
{
    m_addDFrame->setEnabled(m_dFrame->isChecked());
    m_addDMask->setEnabled(m_dMask->isChecked());
    showChoices();
}

void PhotoTab::showChoices()
{
    showChoice(m_frameChoice, m_params.frameTile, m_dFrame->isChecked(), QStringLiteral("Рамка не выбрана"));
    showChoice(m_maskChoice, m_params.maskFile, m_dMask->isChecked(), QStringLiteral("Маска не выбрана"));
}

} // namespace calendar
