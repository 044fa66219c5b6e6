#include "shell/ui/Main.h"

#include "platform/files/AppPaths.h"
#include "platform/view/SkinCatalog.h"
#include "shell/ShellTexts.h"
#include "shell/Skins.h"
#include "shell/Zoom.h"
#include "shell/ui/About.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/Icons.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QUrl>
#include <QWidgetAction>

namespace shell {

namespace {

const QString kHelpFile = QStringLiteral("Help/index.htm");

QString escapeMnemonic(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

void TForm1::fitToWindow()
{
    // An empty view has nothing to fit: it rests at the slider's start zoom.
    if (isEmptyPicture(Imaga->picture().size()) && Imaga->layerCount() <= 1)
        Imaga->setZoom(kZoomStart);
    else
        Imaga->fitToWindow();
}

void TForm1::zoom100()
{
    Imaga->setZoom(100);
}

void TForm1::chooseEditorBackground()
{
    const QColor c = QColorDialog::getColor(Qt::white, this, texts::kEditorBackgroundTitle);
    if (c.isValid()) {
        Imaga->setBackgroundColor(c);
        updateEmptyHint();
    }
}

void TForm1::putPanelRight()
{
    action(QStringLiteral("N26"))->setChecked(true);
    placePanel(false);
}

void TForm1::putPanelLeft()
{
    action(QStringLiteral("N27"))->setChecked(true);
    placePanel(true);
}

void TForm1::enableSkins()
{
    action(QStringLiteral("N32"))->setChecked(true);
    m_skins.setActive(true);
    refreshIcons();
}

void TForm1::disableSkins()
{
    action(QStringLiteral("N33"))->setChecked(true);
    m_skins.setActive(false);
    refreshIcons();
}

void TForm1::chooseSkin(const QString &name)
{
    m_skins.setSkinName(name);
    for (QAction *a : skinActions())
        a->setChecked(a->data().toString() == name);
    refreshIcons();
}

void TForm1::refreshIcons()
{
    // The skin paints the toolbar; sample its background at the free right end.
    bool dark = false;
    if (QToolBar *bar = findChild<QToolBar *>(QStringLiteral("ToolBar"))) {
        const QImage shot = bar->grab().toImage();
        if (!shot.isNull())
            dark = shot.pixelColor(shot.width() - 3, shot.height() / 2).lightness() < 110;
    }
    for (const CommandInfo &c : m_commands)
        if (c.icon && !c.objectName.isEmpty())
            action(c.objectName)->setIcon(drawnIcon(*c.icon, dark));
    const std::pair<const char *, IconKind> buttons[] = {
        {"OpenLink", IconKind::Open}, {"Zoom100Button", IconKind::Zoom100}, {"FitButton", IconKind::Fit}};
    for (const auto &[name, kind] : buttons)
        if (auto *b = findChild<QAbstractButton *>(QString::fromLatin1(name)))
            b->setIcon(drawnIcon(kind, dark));
}

void TForm1::openHelp(QWidget *window)
{
    const QString path = platform::dataPath(kHelpFile);
    if (!QFileInfo::exists(path)) {
        showError(texts::kHelpMissing.arg(QDir::toNativeSeparators(path)));
        return;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    if (openExternally(url))
        return;
    // No browser on this desktop: our own window shows the help. It belongs to
    // the asking window, since a modal one would block a window of the main one.
    QWidget *owner = window ? window : this;
    auto *help = findChild<HelpWindow *>();
    if (!help)
        help = new HelpWindow([this](const QUrl &u) { return openExternally(u); }, owner);
    else if (help->parentWidget() != owner)
        help->setParent(owner, help->windowFlags());
    help->showPage(url);
    help->show();
    help->raise();
    help->activateWindow();
}

bool TForm1::openExternally(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

void TForm1::showAbout()
{
    about()->exec();
}

void TForm1::placePanel(bool left)
{
    m_panelLeft = left;
    auto *row = static_cast<QHBoxLayout *>(m_central->layout());
    row->removeWidget(Imaga);
    row->removeWidget(sPanel2);
    if (left) {
        row->addWidget(sPanel2);
        row->addWidget(Imaga, 1);
    } else {
        row->addWidget(Imaga, 1);
        row->addWidget(sPanel2);
    }
}

void TForm1::rebuildSkinMenu()
{
    N19->clear();
    delete m_skinGroup;
    m_skinGroup = new QActionGroup(this);
    m_skinGroup->setExclusive(true);
    m_skinGridAction = nullptr;

    const QStringList names = platform::listSkins(m_skins.skinDirectory());
    const std::vector<QStringList> columns = skinColumns(names);
    m_skinColumns = int(columns.size());
    QList<QAction *> actions;
    for (const QString &name : names) {
        auto *a = new QAction(escapeMnemonic(name), m_skinGroup);
        a->setCheckable(true);
        a->setData(name);
        a->setChecked(name == m_skins.skinName());
        connect(a, &QAction::triggered, this, [this, name] {
            chooseSkin(name);
            // Buttons in the column grid do not close the menu themselves.
            while (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
        actions << a;
    }
    N19->setEnabled(!names.isEmpty());
    if (columns.size() <= 1) {
        N19->addActions(actions);
        return;
    }
    // Several columns side by side, as one block inside the menu.
    auto *grid = new QWidget(N19);
    grid->setObjectName(QStringLiteral("SkinColumns"));
    auto *gl = new QGridLayout(grid);
    gl->setContentsMargins(2, 2, 2, 2);
    gl->setHorizontalSpacing(6);
    gl->setVerticalSpacing(0);
    for (int i = 0; i < actions.size(); ++i) {
        QAction *a = actions[i];
        auto *b = new QPushButton(a->text(), grid);
        b->setFlat(true);
        b->setCheckable(true);
        b->setChecked(a->isChecked());
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setStyleSheet(
            QStringLiteral("QPushButton { text-align: left; padding: 5px 18px; border: none; }"
                           "QPushButton:hover { background: palette(highlight); color: palette(highlighted-text); }"
                           "QPushButton:checked { font-weight: bold; }"));
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::toggled, b, &QPushButton::setChecked);
        gl->addWidget(b, i % kSkinsPerColumn, i / kSkinsPerColumn);
    }
    m_skinGridAction = new QWidgetAction(N19);
    m_skinGridAction->setDefaultWidget(grid);
    N19->addAction(m_skinGridAction);
}

QList<QAction *> TForm1::skinActions() const
{
    return m_skinGroup ? m_skinGroup->actions() : QList<QAction *>();
}

} // namespace shell
