#include "page/ui/StepButtons.h"

#include "page/PageTexts.h"
#include "page/ui/ModePage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace page {

StepButtons::StepButtons(const StepNames &names, Look look, QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    if (look == Look::Wide)
        row->setSpacing(6);
    const auto make = [&](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        if (look == Look::Wide)
            b->setMinimumHeight(28);
        row->addWidget(b, look == Look::Wide ? 1 : 0);
        return b;
    };
    m_preview = make(names.preview, texts::kPreview);
    m_apply = make(names.apply, texts::kApply);
    m_cancel = make(names.cancel, texts::kCancel);
    if (look == Look::BoldApply) {
        QFont f = m_apply->font();
        f.setBold(true);
        m_apply->setFont(f);
    }
}

void StepButtons::connectTo(ModePage &page)
{
    connect(m_preview, &QPushButton::clicked, &page, &ModePage::runPreview);
    connect(m_apply, &QPushButton::clicked, &page, &ModePage::runApply);
    connect(m_cancel, &QPushButton::clicked, &page, &ModePage::runCancel);
}

StepButtons *StepButtons::addTo(ModePage &page, const StepNames &names, Look look)
{
    auto *row = new StepButtons(names, look, &page);
    row->connectTo(page);
    page.column()->addWidget(row);
    return row;
}

} // namespace page
