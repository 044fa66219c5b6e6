#include "shell/ui/Main.h"

#include "page/ui/ModePage.h"
#include "shell/Modes.h"
#include "shell/Zoom.h"
#include "shell/ui/WhatDo.h"

#include <QComboBox>
#include <QStackedWidget>

namespace shell {

int TForm1::currentMode() const
{
    return Moda->currentIndex();
}

void TForm1::selectMode(int mode)
{
    if (mode >= 0 && mode < kModeCount)
        Moda->setCurrentIndex(mode);
    enterCurrentMode();
}

void TForm1::enterCurrentMode(bool fit)
{
    const int mode = currentMode();
    if (page::ModePage *leaving = page(GoldTabs->currentIndex()))
        leaving->leave();
    const QString hint = switchModeDocument(*m_doc, mode);
    GoldTabs->setCurrentIndex(mode);
    m_lastMode = mode;
    if (!hint.isNull())
        showHint(hint);
    if (page::ModePage *entered = page(mode))
        entered->enter();
    emit modeEntered(mode);
    if (fit || isEmptyPicture(Imaga->picture().size()))
        fitToWindow();
    Imaga->setFocus();
    updateActions();
}

void TForm1::showChooser()
{
    if (m_busy)
        return;
    TWhatDo *chooser = whatDo();
    chooser->exec(); // "Выбрать" and a double click accept, which starts MyProca
}

void TForm1::runChosenFunction()
{
    MyProca.stop();
    const ChooserOutcome o = chooserOutcome(whatDo()->selectedIndex(), currentMode());
    switch (o.action) {
    case ChooserAction::Enhance:
        runCommand(QStringLiteral("N36"));
        break;
    case ChooserAction::Text:
        runCommand(QStringLiteral("sSpeedButton8"));
        break;
    case ChooserAction::Mode:
        selectMode(o.mode);
        break;
    }
}

void TForm1::onKey(int key)
{
    if (page::ModePage *p = page(currentMode()))
        p->viewKeyPressed(key);
}

} // namespace shell
