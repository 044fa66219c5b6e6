// The main window's commands: actions, menus and toolbar built from the command
// table, their enabling, and the commands that act on the document directly.
#include "shell/ui/Main.h"

#include "editing/MenuCommands.h"
#include "shell/SaveTypes.h"
#include "shell/ui/HistoryDialog.h"
#include "shell/ui/Icons.h"

#include <QActionGroup>
#include <QMenuBar>
#include <QToolBar>

namespace shell {

// Loads the command table and turns its named rows into QActions, kept in m_actions under their
// object names. It has to run before createMenus and createToolBar: both look actions up with
// m_actions[...], which would insert a null pointer for a name not yet there.
void TForm1::createActions()
{
    m_commands = commandTable();
    for (const CommandInfo &c : m_commands) {
        // A row without a name has no action; createMenus and createToolBar turn such rows into
        // separators.
        if (c.objectName.isEmpty())
            continue;
        auto *a = new QAction(c.caption, this);
        a->setObjectName(c.objectName);
        if (!c.shortcut.isEmpty())
            a->setShortcut(c.shortcut);
        if (c.icon)
            a->setIcon(drawnIcon(*c.icon));
        if (!c.toolTip.isEmpty())
            a->setToolTip(c.toolTip);
        // The connection keeps the name, not the row or its handler. runCommand looks the row up
        // at the moment of the click, so a handler attached later by setCommand works without
        // reconnecting.
        const QString name = c.objectName;
        connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
        m_actions[name] = a;
    }
    // Rows with the same group text share one QActionGroup. Such a group is exclusive by default,
    // so checking one of its actions unchecks the others. The reference g points into the map, so
    // the group made for the first row is found again by the next.
    std::map<QString, QActionGroup *> groups;
    for (const CommandInfo &c : m_commands) {
        if (c.group.isEmpty() || c.objectName.isEmpty())
            continue;
        QActionGroup *&g = groups[c.group];
        if (!g)
            g = new QActionGroup(this);
        m_actions[c.objectName]->setCheckable(true);
        g->addAction(m_actions[c.objectName]);
    }
    // Quick exports are kept apart, keyed by format. They have no table row, so runCommand cannot
    // reach them and updateEnabling leaves them as they are.
    for (const QuickExport &q : quickExports()) {
        auto *a = new QAction(q.caption, this);
        a->setObjectName(q.objectName);
        connect(a, &QAction::triggered, this, [this, f = q.format] { quickExport(f); });
        quickExportActions[q.format] = a;
    }
    UndoM = action(QStringLiteral("UndoM"));
    RedoM = action(QStringLiteral("RedoM"));
    // Disabled from the start, since no photo has been opened yet; updateEnabling takes over from
    // here with m_photoOpened.
    for (const CommandInfo &c : m_commands)
        if (c.enabling == CommandEnabling::AfterOpen && !c.objectName.isEmpty())
            m_actions[c.objectName]->setEnabled(false);
}

// Uses find, not operator[], so asking for an unknown name gives nullptr and adds no empty entry
// to the map.
QAction *TForm1::action(const QString &objectName) const
{
    const auto it = m_actions.find(objectName);
    return it == m_actions.end() ? nullptr : it->second;
}

// Attaches or replaces the code behind a command. updateActions follows because the handler counts
// in the enabling: a row of kind Always, Photo or AfterOpen stays disabled while it has none.
void TForm1::setCommand(const QString &objectName, std::function<void(TForm1 &)> handler)
{
    for (CommandInfo &c : m_commands)
        if (c.objectName == objectName)
            c.handler = std::move(handler);
    updateActions();
}

// False both for an unknown name and for a row that is in the table but has no handler yet.
bool TForm1::hasCommand(const QString &objectName) const
{
    for (const CommandInfo &c : m_commands)
        if (c.objectName == objectName)
            return bool(c.handler);
    return false;
}

// True means that a handler was called, not that it succeeded: a save cancelled inside its handler
// still gives true. Busy, an unknown name and a row without a handler all give false.
bool TForm1::runCommand(const QString &objectName)
{
    if (m_busy)
        return false;
    for (const CommandInfo &c : m_commands) {
        if (c.objectName == objectName && c.handler) {
            const auto handler = c.handler; // the handler may replace the table's rows
            handler(*this);
            return true;
        }
    }
    return false;
}

// Builds the menu bar from the table. Within a menu the entries keep the order of their rows, so
// moving a row in the table moves the entry.
void TForm1::createMenus()
{
    // Maps a place to its menu. fill reads menus[place] without a check, so a menu must be entered
    // here before fill is called for its place.
    std::map<CommandPlace, QMenu *> menus;
    const auto top = [&](CommandPlace place, const QString &title, const QString &name) {
        QMenu *m = menuBar()->addMenu(title);
        m->setObjectName(name);
        menus[place] = m;
        return m;
    };
    // A std::function and not auto, because the lambda calls itself by name to fill the flip
    // sub-menu.
    std::function<void(CommandPlace)> fill = [&](CommandPlace place) {
        QMenu *m = menus[place];
        for (const CommandInfo &c : m_commands) {
            if (c.place != place)
                continue;
            if (c.objectName.isEmpty())
                m->addSeparator();
            else
                m->addAction(m_actions[c.objectName]);
            // The quick export sub-menu has no row of its own and is hung directly after this
            // entry. Renaming the row in the table without changing it here would lose the
            // sub-menu.
            if (c.objectName == QLatin1String("JPEG1")) {
                QMenu *quick = m->addMenu(QStringLiteral("Быстрый экспорт"));
                quick->setObjectName(QStringLiteral("QuickExport"));
                for (const QuickExport &q : quickExports())
                    quick->addAction(quickExportActions[q.format]);
            }
            // Same anchoring for the flip sub-menu. It is entered in menus before the nested fill,
            // which writes into it while the outer loop is still at this row.
            if (c.objectName == QLatin1String("N35")) {
                QMenu *flip = m->addMenu(QStringLiteral("Отразить"));
                flip->setObjectName(QStringLiteral("N38"));
                menus[CommandPlace::Flip] = flip;
                fill(CommandPlace::Flip);
            }
        }
    };
    top(CommandPlace::File, QStringLiteral("Файл"), QStringLiteral("N1"));
    m_imageMenu = top(CommandPlace::Image, QStringLiteral("Изображение"), QStringLiteral("N11"));
    m_decorMenu = top(CommandPlace::Decor, QStringLiteral("Оформление"), QStringLiteral("N12"));
    QMenu *view = top(CommandPlace::View, QStringLiteral("Вид"), QStringLiteral("N3"));
    top(CommandPlace::Help, QStringLiteral("Справка"), QStringLiteral("N4"));
    // View is left out here, since its rows are interrupted by sub-menus and are added by hand
    // below.
    fill(CommandPlace::File);
    fill(CommandPlace::Image);
    fill(CommandPlace::Decor);
    fill(CommandPlace::Help);

    // Вид: the background colour, then the panel and skin sub-menus, then the zoom commands.
    for (const CommandInfo &c : m_commands)
        if (c.place == CommandPlace::View && c.objectName == QLatin1String("N17"))
            view->addAction(m_actions[c.objectName]);
    menus[CommandPlace::Panel] = view->addMenu(QStringLiteral("Боковая панель"));
    fill(CommandPlace::Panel);
    menus[CommandPlace::Skin] = view->addMenu(QStringLiteral("Оформление программы"));
    fill(CommandPlace::Skin);
    menus[CommandPlace::Skin]->addSeparator();
    // Stays empty here; rebuildSkinMenu fills it and may do so repeatedly, which is why the menu
    // is kept in a member.
    N19 = menus[CommandPlace::Skin]->addMenu(QStringLiteral("Варианты оформления"));
    N19->setObjectName(QStringLiteral("N19"));
    // The second pass over the View rows skips the one already placed at the top, which would
    // otherwise be moved down.
    for (const CommandInfo &c : m_commands) {
        if (c.place != CommandPlace::View || c.objectName == QLatin1String("N17"))
            continue;
        if (c.objectName.isEmpty())
            view->addSeparator();
        else
            view->addAction(m_actions[c.objectName]);
    }
    // Recomputes the enabling just before these menus show, so they are right even after a change
    // that did not call updateActions itself.
    connect(m_imageMenu, &QMenu::aboutToShow, this, &TForm1::updateActions);
    connect(m_decorMenu, &QMenu::aboutToShow, this, &TForm1::updateActions);
}

void TForm1::createToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("Панель инструментов"));
    // refreshIcons finds the toolbar by this name to sample its background; with another name the
    // icons would stay in their light-background form.
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(28, 28));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const CommandInfo &c : m_commands) {
        if (c.place != CommandPlace::Toolbar)
            continue;
        if (c.objectName.isEmpty())
            bar->addSeparator();
        else
            bar->addAction(m_actions[c.objectName]);
    }
}

// Brings the title, the undo and redo entries and the enabling in line with the document. Code
// that changes the document or a handler calls this afterwards.
void TForm1::updateActions()
{
    // setCommand and others may call this before createActions has run; a null UndoM means there
    // are no actions to update yet.
    if (!UndoM)
        return;
    updateWindowTitle();
    UndoM->setEnabled(m_doc->undoEnabled());
    UndoM->setText(m_doc->undoCaption());
    RedoM->setEnabled(m_doc->redoEnabled());
    RedoM->setText(m_doc->redoCaption());
    updateEnabling();
}

// A command needs both a handler and its condition. A Photo row with a handler but no photo gives
// true && false and is disabled; an Always row without a handler is disabled too.
void TForm1::updateEnabling()
{
    const bool wide = hasPhoto();
    for (const CommandInfo &c : m_commands) {
        if (c.objectName.isEmpty())
            continue;
        QAction *a = m_actions[c.objectName];
        const bool attached = bool(c.handler);
        switch (c.enabling) {
        case CommandEnabling::Always:
            a->setEnabled(attached);
            break;
        case CommandEnabling::Photo:
            a->setEnabled(attached && wide);
            break;
        case CommandEnabling::AfterOpen:
            a->setEnabled(attached && m_photoOpened);
            break;
        // Left untouched on purpose: UndoM and RedoM get their state from the document in
        // updateActions, and setting it here would overwrite that.
        case CommandEnabling::History:
            break;
        }
    }
}

// Every menu effect comes here, from the menu as from a test: the same code as kadrion-cli's.
void TForm1::applyMenuEffect(editing::MenuEffect effect)
{
    if (m_busy)
        return;
    editing::runMenuEffect(*this, effect);
    updateActions();
}

void TForm1::undo()
{
    if (m_busy)
        return;
    DocumentEnvironment::undo();
}

void TForm1::redo()
{
    if (m_busy)
        return;
    m_doc->redo();
}

void TForm1::showHistory()
{
    if (m_busy)
        return;
    // With undo unavailable the dialog gets an empty list instead of captions that could not be
    // acted on.
    HistoryDialog dialog(m_doc->undoEnabled() ? m_doc->undoCaptions() : QStringList(), this);
    // The chosen number of steps is undone in one call, and only after the dialog is accepted.
    if (dialog.exec() == QDialog::Accepted)
        m_doc->undoSteps(dialog.stepsToUndo());
}

void TForm1::copyPicture()
{
    m_doc->copyToClipboard();
}

// The base class stores the result; the refresh comes second, so that title, undo caption and
// enabling show the changed document.
void TForm1::takeWorkspaceResult(const QImage &flattened, const QString &caption)
{
    DocumentEnvironment::takeWorkspaceResult(flattened, caption);
    updateActions();
}

} // namespace shell
