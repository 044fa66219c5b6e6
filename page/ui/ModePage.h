#pragma once
// Base of the side-panel pages. The mode switch calls leave() on the page it
// leaves, shows the next one and calls enter() on it; opening a photo calls
// photoOpened() on every page. Rules of one page (what to commit when leaving,
// what a key does, which settings it keeps) live in its subclass, never in the
// main window.
#include "page/PageEnvironment.h"
#include "page/PreviewHelper.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace page {

class ModePage : public QWidget {
    Q_OBJECT
public:
    explicit ModePage(PageEnvironment &env, QWidget *parent = nullptr);

    // Before the switch drops previews and restores CommittedPicture.
    virtual void leave() {}
    // After the page is shown and the mode's hint is set, before fitting.
    virtual void enter() {}
    // A photo was opened (before the switch to the Edit page).
    virtual void photoOpened(const QString &fileName) { Q_UNUSED(fileName); }
    // A key pressed over the view while this page is shown, or one of windowKeys()
    // pressed anywhere in the main window but in a text field; true when handled.
    virtual bool viewKeyPressed(int key)
    {
        Q_UNUSED(key);
        return false;
    }
    // Keys the page takes wherever the focus is in the main window (Qt::Key values).
    virtual QList<int> windowKeys() const { return {}; }
    // The main window has shown itself (start-up): catalogues fill here, in the background.
    virtual void windowShown() {}
    // The program is closing: write what the page keeps in the settings file.
    virtual void saveSettings() {}

    // The page's own "Просмотр", "Применить" and "Отмена", for pages that have them;
    // the buttons call these, and tests run every page through them.
    virtual bool hasPreview() const { return false; }
    virtual void runPreview() {}
    virtual void runApply() {}
    virtual void runCancel() {}
    // The undo caption "Применить" records.
    virtual QString stepCaption() const { return {}; }

    PageEnvironment &env() { return m_env; }
    PreviewHelper &steps() { return m_steps; }
    // The page's column: controls are added here; a stretch closes it in finishLayout().
    QVBoxLayout *column() { return m_column; }

protected:
    void finishLayout();

private:
    PageEnvironment &m_env;
    PreviewHelper m_steps;
    QVBoxLayout *m_column = nullptr;
};

} // namespace page
