#include "page/ui/ModePage.h"

#include <QVBoxLayout>

namespace page {

ModePage::ModePage(PageEnvironment &env, QWidget *parent) : QWidget(parent), m_env(env), m_steps(env)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 4, 0, 0);
}

void ModePage::finishLayout()
{
    m_column->addStretch();
}

} // namespace page
