#include "shell/ui/Main.h"

#include "page/ui/ModePage.h"
#include "shell/Modes.h"
#include "shell/WindowKeys.h"
#include "shell/Zoom.h"
#include "shell/ui/WhatDo.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTextEdit>

namespace shell {

namespace {

KeyFocus keyFocusOf(const QWidget *focus)
{
    const bool editsText =
        (qobject_cast<const QLineEdit *>(focus) && !static_cast<const QLineEdit *>(focus)->isReadOnly())
        || (qobject_cast<const QTextEdit *>(focus) && !static_cast<const QTextEdit *>(focus)->isReadOnly())
        || (qobject_cast<const QPlainTextEdit *>(focus) && !static_cast<const QPlainTextEdit *>(focus)->isReadOnly())
        || qobject_cast<const QAbstractSpinBox *>(focus);
    return editsText ? KeyFocus::TextField : KeyFocus::OtherControl;
}

} // namespace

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

bool TForm1::takeWindowKey(QObject *receiver, const QKeyEvent &event)
{
    const auto *widget = qobject_cast<QWidget *>(receiver);
    page::ModePage *p = page(currentMode());
    if (!widget || widget->window() != this || !p || m_busy)
        return false;
    // The focused widget decides, not the parent a key propagates to.
    const QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : widget;
    if (!keyGoesToPage(event.key(), keyFocusOf(focus), p->windowKeys()))
        return false;
    p->viewKeyPressed(event.key());
    return true;
}

} // namespace shell
