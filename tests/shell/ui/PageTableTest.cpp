// Every installed page keeps the step patterns: a preview leaves CommittedPicture
// alone, cancel brings it back, apply records the page's caption, undo returns
// to the picture before. Runs headless over the fake page environment.
#include "shell/ui/PageTable.h"
#include "page/ui/ModePage.h"
#include "platform/view/LayeredCanvas.h"
#include "shell/Modes.h"
#include "tests/support/FakePageEnvironment.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class PageTableTest : public ::testing::TestWithParam<int> {};

std::vector<int> installedModes()
{
    std::vector<int> modes;
    for (const shell::PageRow &row : shell::pageTable())
        modes.push_back(row.mode);
    return modes;
}

const shell::PageRow &rowOf(int mode)
{
    for (const shell::PageRow &row : shell::pageTable())
        if (row.mode == mode)
            return row;
    throw std::logic_error("no such page");
}

TEST_P(PageTableTest, KeepsTheStepPatterns)
{
    testsupport::FakePageEnvironment env;
    env.mode = GetParam();
    const QImage photo = testsupport::samplePhoto(240, 160, 5);
    env.open(photo);
    std::unique_ptr<page::ModePage> p(rowOf(GetParam()).make(env, nullptr));
    ASSERT_TRUE(p);
    p->photoOpened(QStringLiteral("photo.jpg"));
    p->enter();
    EXPECT_EQ(env.committedPicture(), photo);

    if (p->hasPreview()) {
        p->runPreview();
        EXPECT_EQ(env.committedPicture(), photo) << "a preview is not a step";
        p->runCancel();
        EXPECT_EQ(env.displayedPicture(), env.committedPicture());
        EXPECT_EQ(env.committedPicture(), photo);

        p->runPreview();
        p->runApply();
        EXPECT_TRUE(env.undoEnabled());
        EXPECT_EQ(env.undoCaption(), p->stepCaption());
        p->leave();
        env.removePreviews();
        env.undo();
        EXPECT_EQ(env.displayedPicture(), photo);
    } else {
        p->leave();
        EXPECT_EQ(env.committedPicture(), photo);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, PageTableTest, ::testing::ValuesIn(installedModes()),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return shell::modes()[size_t(info.param)].pageName.toStdString();
                         });

} // namespace
