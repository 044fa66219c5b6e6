#include "calendar/ui/FontSela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace calendar {

QStringList installedFaces()
{
    QStringList out;
    for (const QString &f : QFontDatabase::families())
        if (QFontDatabase::isSmoothlyScalable(f) && !QFontDatabase::isPrivateFamily(f))
            out << f.section(QStringLiteral(" ["), 0, 0); // one entry per face, whoever made it
    return sortedFaces(out);
}

void showSample(QLabel *sample, const QString &face, TFontStyles style)
{
    QFont f(face);
    f.setPointSize(16);
    f.setBold(style & fsBold);
    f.setItalic(style & fsItalic);
    f.setUnderline(style & fsUnderline);
    f.setStrikeOut(style & fsStrikeOut);
    sample->setFont(f);
}

namespace {

QIcon swatch(QRgb c)
{
    QPixmap p(24, 14);
    p.fill(QColor::fromRgb(c));
    QPainter painter(&p);
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, 23, 13);
    return QIcon(p);
}

} // namespace

TFontBrowser::TFontBrowser(QWidget *parent, const QStringList &faces) : QDialog(parent), m_model(faces)
{
    setObjectName(QStringLiteral("FontBrowser"));
    setWindowTitle(kFontBrowserCaption);
    setModal(true);
    m_realFont = new QListWidget(this);
    m_realFont->setObjectName(QStringLiteral("RealFont"));
    m_realFont->addItems(m_model.faces());
    m_realFont->setMinimumSize(240, 260);
    m_testSt = new QLabel(kFontSample, this);
    m_testSt->setObjectName(QStringLiteral("TestSt"));
    m_testSt->setMinimumSize(360, 60);
    m_testSt->setAlignment(Qt::AlignCenter);
    m_testSt->setFrameShape(QFrame::StyledPanel);
    m_boldIt = new QCheckBox(QStringLiteral("Жирный"), this);
    m_boldIt->setObjectName(QStringLiteral("BoldIt"));
    m_itaIt = new QCheckBox(QStringLiteral("Курсив"), this);
    m_itaIt->setObjectName(QStringLiteral("ItaIt"));
    m_underIt = new QCheckBox(QStringLiteral("Подчёркнутый"), this);
    m_underIt->setObjectName(QStringLiteral("UnderIt"));
    m_colorIt = new QComboBox(this);
    m_colorIt->setObjectName(QStringLiteral("ColorIt"));
    auto *ok = new QPushButton(QStringLiteral("ОК"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("Button2"));

    auto *styles = new QVBoxLayout;
    styles->addWidget(m_boldIt);
    styles->addWidget(m_itaIt);
    styles->addWidget(m_underIt);
    styles->addSpacing(8);
    styles->addWidget(new QLabel(QStringLiteral("Цвет:"), this));
    styles->addWidget(m_colorIt);
    styles->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(m_realFont, 1);
    top->addLayout(styles);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(m_testSt);
    root->addLayout(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_realFont, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_syncing)
            return;
        m_model.RealFontClick(row);
        syncFromModel();
    });
    const struct {
        QCheckBox *box;
        void (FontBrowserModel::*click)(bool);
    } styleBoxes[] = {{m_boldIt, &FontBrowserModel::BoldItClick},
                      {m_itaIt, &FontBrowserModel::ItaItClick},
                      {m_underIt, &FontBrowserModel::UnderItClick}};
    for (const auto &b : styleBoxes)
        connect(b.box, &QCheckBox::toggled, this, [this, click = b.click](bool on) {
            if (m_syncing)
                return;
            (m_model.*click)(on);
            syncFromModel();
        });
    connect(m_colorIt, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_syncing)
            m_model.ColorItChange(i);
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    syncFromModel();
}

void TFontBrowser::syncFromModel()
{
    m_syncing = true;
    m_realFont->setCurrentRow(m_model.selectedFace());
    m_boldIt->setChecked(m_model.bold());
    m_itaIt->setChecked(m_model.italic());
    m_underIt->setChecked(m_model.underline());
    if (m_colorIt->count() != int(m_model.colours().size())) {
        m_colorIt->clear();
        for (const NamedColour &c : m_model.colours())
            m_colorIt->addItem(swatch(c.rgb), c.name);
    }
    m_colorIt->setCurrentIndex(m_model.colourIndex());
    showSample(m_testSt, m_model.sampleFace(), m_model.sampleStyle());
    m_syncing = false;
}

void TFontBrowser::Open(const RoleFont &font)
{
    m_model.Open(font);
    syncFromModel();
}

void TFontBrowser::FormActivate()
{
    m_model.FormActivate();
    syncFromModel();
}

bool TFontBrowser::editFont(RoleFont &font)
{
    Open(font);
    FormActivate();
    if (exec() != QDialog::Accepted)
        return false;
    font = m_model.Result();
    return true;
}

} // namespace calendar
