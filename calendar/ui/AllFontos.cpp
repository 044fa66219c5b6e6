#include "calendar/ui/AllFontos.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace calendar {

TGenFonta::TGenFonta(QWidget *parent, const QStringList &faces) : QDialog(parent), m_model(faces)
{
    setObjectName(QStringLiteral("GenFonta"));
    setWindowTitle(kGeneralFontsCaption);
    setModal(true);
    m_realFont = new QListWidget(this);
    m_realFont->setObjectName(QStringLiteral("RealFont"));
    m_realFont->addItems(m_model.faces());
    m_realFont->setMinimumSize(360, 240);
    m_testSt = new QLabel(kFontSample, this);
    m_testSt->setObjectName(QStringLiteral("TestSt"));
    m_testSt->setMinimumSize(360, 60);
    m_testSt->setAlignment(Qt::AlignCenter);
    m_testSt->setFrameShape(QFrame::StyledPanel);
    m_monthCur = new QCheckBox(kMonthCurCaption, this);
    m_monthCur->setObjectName(QStringLiteral("MonthCur"));
    m_monthCur->setChecked(m_model.monthCur());
    m_headCur = new QCheckBox(kHeadCurCaption, this);
    m_headCur->setObjectName(QStringLiteral("HeadCur"));
    m_headCur->setChecked(m_model.headCur());
    auto *ok = new QPushButton(QStringLiteral("ОК"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *root = new QVBoxLayout(this);
    root->addWidget(m_realFont);
    root->addWidget(m_testSt);
    root->addWidget(m_monthCur);
    root->addWidget(m_headCur);
    root->addLayout(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_realFont, &QListWidget::currentRowChanged, this, [this](int row) {
        m_model.RealFontClick(row);
        showSample(m_testSt, m_model.sampleFace(), 0);
    });
    connect(m_monthCur, &QCheckBox::toggled, this, [this](bool on) { m_model.setMonthCur(on); });
    connect(m_headCur, &QCheckBox::toggled, this, [this](bool on) { m_model.setHeadCur(on); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    showSample(m_testSt, m_model.sampleFace(), 0);
}

void TGenFonta::FormActivate(const RoleFont &workDay)
{
    m_model.FormActivate(workDay);
    showSample(m_testSt, m_model.sampleFace(), 0);
}

bool TGenFonta::editFonts(EditorSettings &s)
{
    FormActivate(s.workDayFont);
    if (exec() != QDialog::Accepted)
        return false;
    m_model.Button1Click(s);
    return true;
}

} // namespace calendar
