// After an import the decoration pages of the window list what it wrote, without
// a restart: their real widgets, offscreen, over a scratch catalogue.
#include "decoration/DecorationTexts.h"
#include "decoration/ui/CardsPage.h"
#include "decoration/ui/ClipsPage.h"
#include "decoration/ui/FramesPage.h"
#include "decoration/ui/MaskPage.h"
#include "decoration/ui/TImportNew.h"
#include "page/ui/RowTabs.h"
#include "platform/files/AppPaths.h"
#include "platform/widgets/ThumbnailGrid.h"
#include "tests/support/FakePageEnvironment.h"
#include "tests/support/LayeredFiles.h"
#include "tests/support/TestImages.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace texts = decoration::texts;

namespace {

// The main window as far as the import needs it: the pages live inside it.
struct WindowEnvironment : testsupport::FakePageEnvironment {
    // The pages are children of this window and hold references to the environment. As a member of
    // the derived class it is destroyed before the FakePageEnvironment base, so the pages go while
    // that base still exists.
    QWidget window;
    QWidget *dialogParent() override { return &window; }
};

} // namespace

TEST(TImportNew, PagesListTheImportedGroupAtOnce)
{
    const QString base = testsupport::scratchDir(QStringLiteral("import-reread"));
    const QString root = base + QStringLiteral("/catalogue");
    QDir().mkpath(root + QStringLiteral("/Cards/Старая"));
    // The overrides must be in place before the pages are shown, because that is when they list
    // the catalogue. The one old group made above gives the card tabs their starting count of 1.
    platform::setPathOverrides(root, root, root);
    WindowEnvironment env;
    auto *cards = new decoration::CardsPage(env, &env.window);
    auto *frames = new decoration::FramesPage(env, &env.window);
    auto *clips = new decoration::ClipsPage(env, &env.window);
    auto *masks = new decoration::MaskPage(env, &env.window);
    // The list type is spelled out because the four pointers have different types and a plain
    // braced list would not deduce a common one.
    for (page::ModePage *p : std::initializer_list<page::ModePage *>{cards, frames, clips, masks})
        p->windowShown();
    auto *cardGroups = env.window.findChild<page::RowTabs *>(QStringLiteral("TabCards"));
    ASSERT_EQ(cardGroups->count(), 1);

    decoration::TImportNew w(env);
    // The import writes to the same root the pages read from; otherwise they would have nothing
    // new to list.
    w.setCatalogueRoot(root);
    const QString source = base + QStringLiteral("/Весна");
    ASSERT_TRUE(testsupport::writeLayeredFolder(source, {"one.png", "two.png", "three.psd"}, 40, 30));
    w.setFolder(source);
    const struct {
        QString kind;
        const char *list; // the page's group list (tabs for cards), or its grid for masks
    } kinds[] = {{texts::kKindCards, "TabCards"},
                 {texts::kKindFrames, "FramesKind"},
                 {texts::kKindDecorations, "MaskGroups"},
                 {texts::kKindMasks, "MVM"}};
    // Each round imports the same folder under the same name as another kind. The widget type
    // found under the object name picks the check: tab text, combo entry or, for masks, a grid
    // count of 3, one for each source file, the PSD included.
    for (const auto &k : kinds) {
        w.TempKind->setCurrentText(k.kind);
        w.TempName->setText(QStringLiteral("Мои открытки"));
        w.Button1->click();
        if (auto *tabs = env.window.findChild<page::RowTabs *>(QString::fromUtf8(k.list)))
            EXPECT_EQ(tabs->tabText(0), QStringLiteral("Мои открытки")) << k.list;
        else if (auto *list = env.window.findChild<QComboBox *>(QString::fromUtf8(k.list)))
            EXPECT_GE(list->findText(QStringLiteral("Мои открытки")), 0) << k.list;
        else
            EXPECT_EQ(env.window.findChild<platform::ThumbnailGrid *>(QString::fromUtf8(k.list))->count(), 3);
    }
    // The group shown before stays shown.
    EXPECT_EQ(cardGroups->tabText(cardGroups->currentIndex()), QStringLiteral("Старая"));
    // The old group plus the imported one: the rounds for the other three kinds add no card tab.
    EXPECT_EQ(cardGroups->count(), 2);
    // The overrides are global and would outlive this test's environment, so they are reset for
    // the tests that follow.
    platform::setPathOverrides({}, {}, {});
}
