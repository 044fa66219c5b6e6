// "Импорт шаблонов" and "Менеджер шаблонов" with their real widgets, offscreen,
// over a scratch catalogue.
#include "decoration/DecorationTexts.h"
#include "decoration/ImpTemp.h"
#include "decoration/ui/TImportNew.h"
#include "decoration/ui/TManage.h"
#include "platform/codec/PictureIO.h"
#include "platform/widgets/ThumbnailGrid.h"
#include "tests/support/FakePageEnvironment.h"
#include "tests/support/LayeredFiles.h"
#include "tests/support/TestImages.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace texts = decoration::texts;

namespace {

QString layeredFolder(const QString &base)
{
    const QString dir = base + QStringLiteral("/Весна");
    EXPECT_TRUE(testsupport::writeLayeredFolder(dir, {"one.png", "two.png", "three.psd"}, 40, 30));
    return dir;
}

QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(TImportNew, ImportsTheListedFolderWithTheChosenSettings)
{
    const QString base = testsupport::scratchDir(QStringLiteral("import-window"));
    const QString root = base + QStringLiteral("/catalogue");
    testsupport::FakePageEnvironment env;
    decoration::TImportNew w(env);
    w.setCatalogueRoot(root);

    EXPECT_EQ(w.TempKind->currentText(), texts::kKindCards);
    EXPECT_EQ(w.TempName->text(), texts::kImportDefaultGroup);
    EXPECT_TRUE(w.NPast->isChecked());
    EXPECT_EQ(w.JPEGComp->value(), 80);
    EXPECT_EQ(w.JPEGComp->minimum(), 20);
    EXPECT_EQ(w.JPEGComp->maximum(), 100);

    w.setFolder(layeredFolder(base));
    ASSERT_EQ(w.FLB->count(), 3);
    EXPECT_EQ(w.FLB->item(0)->text(), QStringLiteral("one.png"));
    EXPECT_EQ(w.TempName->text(), QStringLiteral("Весна"));

    w.NList->setChecked(true);
    w.Button1->click();
    EXPECT_EQ(env.messages, QStringList{QStringLiteral("Импортировано шаблонов: 3 в группу «Весна»")});
    EXPECT_EQ(filesIn(root + "/Cards/Весна"),
              (QStringList{"Template0.jpg", "Template0.jpg.jpeg", "Template1.jpg", "Template1.jpg.jpeg",
                           "Template2.jpg", "Template2.jpg.jpeg"}));
    // The window ends on the last picture imported, not blank.
    EXPECT_EQ(w.ProgressBar1->value(), 3);
    EXPECT_FALSE(w.ImageEnView1->picture().isNull());
    env.messages.clear();

    // An unsafe name is refused with its message and writes nothing.
    w.TempName->setText(QStringLiteral(".."));
    w.Button1->click();
    EXPECT_EQ(env.messages, QStringList{texts::kGroupNameDots});
    EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Cards"});

    // Masks have no group; decorations have no JPEG quality.
    w.TempKind->setCurrentIndex(int(decoration::TemplateKind::Masks));
    EXPECT_FALSE(w.TempName->isEnabled());
    w.TempKind->setCurrentIndex(int(decoration::TemplateKind::Decorations));
    EXPECT_TRUE(w.TempName->isEnabled());
    EXPECT_FALSE(w.JPEGComp->isEnabled());
}

TEST(TManage, ListsKindsAndGroupsAndDeletes)
{
    const QString base = testsupport::scratchDir(QStringLiteral("manager-window"));
    const QString root = base + QStringLiteral("/catalogue");
    const QImage pic = testsupport::samplePhoto(12, 12);
    for (const char *rel : {"Cards/Весна/a.jpg", "Cards/Весна/a.jpg.jpeg", "Cards/Весна/b.jpg", "Cards/Лето/c.jpg",
                            "Decor/Звёзды/s.png", "Masks/m.jpg"}) {
        const QString path = root + QLatin1Char('/') + QString::fromUtf8(rel);
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(platform::writePicture(pic, path).isEmpty());
    }
    QDir().mkpath(root + "/Cards/Лето/Вложенная");

    testsupport::FakePageEnvironment env;
    decoration::TManage w(env);
    w.setCatalogueRoots({root});
    QStringList questions;
    w.setAsk([&](const QString &q) {
        questions << q;
        return true;
    });
    w.showKind();
    EXPECT_EQ(w.TempKind->currentText(), texts::kKindCards);
    ASSERT_EQ(w.SubTemp->count(), 2);
    EXPECT_EQ(w.SubTemp->currentText(), QStringLiteral("Весна"));
    EXPECT_TRUE(w.SubTemp->isEnabled());
    EXPECT_TRUE(w.DelGroup->isEnabled());
    EXPECT_EQ(w.MV->count(), 2);
    EXPECT_EQ(w.MV->cellSize(), QSize(120, 120));

    w.TempKind->setCurrentIndex(int(decoration::TemplateKind::Masks));
    EXPECT_FALSE(w.SubTemp->isEnabled());
    EXPECT_FALSE(w.DelGroup->isEnabled());
    EXPECT_EQ(w.MV->count(), 1);

    w.TempKind->setCurrentIndex(int(decoration::TemplateKind::Cards));
    w.MV->setSelectedIndex(0);
    w.Button1->click();
    EXPECT_EQ(w.MV->count(), 1);
    EXPECT_EQ(filesIn(root + "/Cards/Весна"), (QStringList{"a.jpg.jpeg", "b.jpg"}));
    EXPECT_EQ(questions, QStringList{QStringLiteral("Удалить шаблон «a»?")});

    w.DelGroup->click();
    EXPECT_EQ(questions.last(), QStringLiteral("Удалить группу «Весна» и все её шаблоны?"));
    EXPECT_EQ(env.messages, QStringList{texts::kGroupDeleted});
    EXPECT_FALSE(QFileInfo::exists(root + "/Cards/Весна"));
    ASSERT_EQ(w.SubTemp->count(), 1);
    EXPECT_EQ(w.SubTemp->currentText(), QStringLiteral("Лето"));

    // A group with a sub-folder: its files go, the folder stays, no message.
    w.DelGroup->click();
    EXPECT_EQ(env.messages.size(), 1);
    EXPECT_TRUE(QFileInfo(root + "/Cards/Лето/Вложенная").isDir());
    EXPECT_TRUE(filesIn(root + "/Cards/Лето").isEmpty());
}

TEST(TManage, AnsweringNoDeletesNothingAndShippedGroupsAreMarked)
{
    const QString base = testsupport::scratchDir(QStringLiteral("manager-ask"));
    const QString shipped = base + QStringLiteral("/share");
    const QString own = base + QStringLiteral("/user");
    for (const QString &root : {shipped, own}) {
        const QString path = root + QStringLiteral("/Cards/Новый год/a.jpg");
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(platform::writePicture(testsupport::samplePhoto(12, 12), path).isEmpty());
    }

    testsupport::FakePageEnvironment env;
    decoration::TManage w(env);
    w.setCatalogueRoots({shipped, own});
    w.setShippedRoots({shipped});
    QStringList questions;
    w.setAsk([&](const QString &q) {
        questions << q;
        return false;
    });
    w.showKind();
    ASSERT_EQ(w.SubTemp->count(), 2);
    EXPECT_EQ(w.SubTemp->itemText(0), QStringLiteral("Новый год (встроенная)"));
    EXPECT_EQ(w.SubTemp->itemText(1), QStringLiteral("Новый год"));
    // Enter on a focused delete button must not delete.
    EXPECT_FALSE(w.Button1->autoDefault());
    EXPECT_FALSE(w.DelGroup->autoDefault());
    // The grid shows the picture the manager made (the template over its mask) and still names the file.
    ASSERT_EQ(w.MV->count(), 1);
    EXPECT_FALSE(w.MV->entries().entry(0).picture.isNull());
    EXPECT_EQ(w.MV->fileName(0), shipped + "/Cards/Новый год/a.jpg");

    w.Button1->click();
    w.DelGroup->click();
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(w.MV->count(), 1);
    EXPECT_EQ(filesIn(shipped + "/Cards/Новый год"), QStringList{"a.jpg"});
    EXPECT_TRUE(env.messages.isEmpty());
}
