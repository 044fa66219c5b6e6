#include "decoration/ui/FrameGeneratorPage.h"

#include "decoration/DecorationTexts.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace decoration {

FrameGeneratorPage::FrameGeneratorPage(page::PageEnvironment &env, QWidget *parent) : ModePage(env, parent)
{
    SaveProp = new QCheckBox(texts::kSaveProp, this);
    SaveProp->setObjectName(QStringLiteral("SaveProp"));
    // Only "No" clears it.
    SaveProp->setChecked(env.setting(QStringLiteral("SaveProp")) != QLatin1String("No"));
    column()->addWidget(SaveProp);
    finishLayout();
}

void FrameGeneratorPage::saveSettings()
{
    env().setSetting(QStringLiteral("SaveProp"), SaveProp->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No"));
}

} // namespace decoration
