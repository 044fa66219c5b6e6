#include "calendar/ui/ButEf.h"

#include "page/PageTexts.h"
#include "platform/view/LayeredCanvas.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace calendar {

TEButos::TEButos(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EButos"));
    setWindowTitle(kButtonDialogCaption);
    setModal(true);
    m_pdm = new QSpinBox(this);
    m_pdm->setObjectName(QStringLiteral("PDM"));
    m_pdm->setRange(1, 9);
    m_pdm->setValue(2);
    m_glub = new QSpinBox(this);
    m_glub->setObjectName(QStringLiteral("Glub"));
    m_glub->setRange(1, 16);
    m_glub->setValue(4);
    m_rcnt = new QCheckBox(QStringLiteral("Рельефный контур внутри"), this);
    m_rcnt->setObjectName(QStringLiteral("RCNT"));
    auto *preview = new QPushButton(QStringLiteral("Просмотр"), this);
    preview->setObjectName(QStringLiteral("Button3"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(page::texts::kCancel, this);
    cancel->setObjectName(QStringLiteral("Button2"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Ширина подъёма"), m_pdm);
    form->addRow(QStringLiteral("Глубина подъёма"), m_glub);
    form->addRow(m_rcnt);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(preview);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addLayout(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(preview, &QPushButton::clicked, this, &TEButos::preview);
    connect(ok, &QPushButton::clicked, this, &TEButos::applyAndClose);
    connect(cancel, &QPushButton::clicked, this, &TEButos::reject);
}

platform::raster::ButtonParams TEButos::params() const
{
    return {m_pdm->value(), m_glub->value(), m_rcnt->isChecked()};
}

void TEButos::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated)
        begin();
}

void TEButos::begin()
{
    m_activated = true;
    if (m_canvas)
        m_glub->setValue(m_session.Activate(*m_canvas));
}

void TEButos::preview()
{
    if (!m_activated)
        begin();
    if (m_canvas)
        m_session.Apply(*m_canvas, params());
}

void TEButos::applyAndClose()
{
    preview();
    accept();
}

void TEButos::restorePage()
{
    if (m_canvas)
        m_session.Cancel(*m_canvas);
}

void TEButos::done(int result)
{
    if (result != QDialog::Accepted)
        restorePage();
    m_session.Close();
    m_activated = false;
    QDialog::done(result);
}

} // namespace calendar
