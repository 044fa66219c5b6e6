#include "platform/widgets/SkinEngine.h"

#include "platform/view/SkinCatalog.h"
#include "tests/support/TestImages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using platform::SkinEngine;

namespace {

QStringList g_warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings << msg;
}

struct SkinEngineFixture : ::testing::Test {
    QString dir;
    void SetUp() override
    {
        dir = testsupport::scratchDir("skin-engine");
        QDir(dir).mkdir("Blue");
        QFile a(dir + "/Blue/Options.dat");
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write("QPushButton { color: blue; }");
        a.close();
        QFile b(dir + "/Red.asz");
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        b.write("QPushButton { color: red; }");
    }
    void TearDown() override { qApp->setStyleSheet(QString()); }
};

} // namespace

TEST_F(SkinEngineFixture, AppliesTheChosenSkinOnlyWhileActive)
{
    SkinEngine engine;
    engine.setSkinDirectory(dir);
    EXPECT_EQ(engine.skinNames(), (QStringList{"Blue", "Red"}));
    EXPECT_TRUE(engine.setSkinName("Red"));
    EXPECT_EQ(qApp->styleSheet(), "QPushButton { color: red; }");
    engine.setActive(false);
    EXPECT_EQ(qApp->styleSheet(), QString());
    EXPECT_EQ(engine.skinName(), "Red"); // the name survives switching off
    engine.setSkinName("Blue");
    EXPECT_EQ(qApp->styleSheet(), QString());
    engine.setActive(true);
    EXPECT_EQ(qApp->styleSheet(), "QPushButton { color: blue; }");
}

TEST_F(SkinEngineFixture, AMissingSkinKeepsItsNameAndRemovesTheStyle)
{
    SkinEngine engine;
    engine.setSkinDirectory(dir);
    engine.setSkinName("Blue");
    EXPECT_FALSE(engine.setSkinName("Green"));
    EXPECT_EQ(engine.skinName(), "Green");
    EXPECT_FALSE(engine.lastError().isEmpty());
    EXPECT_EQ(qApp->styleSheet(), QString());
}

TEST(SkinEngine, IconReferencesBecomeDrawnIconFiles)
{
    SkinEngine engine;
    const QString sheet =
        engine.resolveIcons("QComboBox::down-arrow { image: url(kadrion-icon:arrow-down:#336699); }\n"
                            "QCheckBox::indicator:checked { image: url( kadrion-icon:check:#FFFFFF ); }\n"
                            "QSpinBox::up-arrow { image: url(kadrion-icon:sparkles:#000000); }");
    EXPECT_FALSE(sheet.contains("kadrion-icon:"));
    EXPECT_TRUE(sheet.contains("image: none")); // unknown icon names draw nothing
    const QRegularExpression file("url\\(\"([^\"]+)\"\\)");
    auto it = file.globalMatch(sheet);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next().captured(1);
        const QImage icon(path);
        ASSERT_FALSE(icon.isNull()) << path.toStdString();
        EXPECT_EQ(icon.size(), QSize(10, 10));
        EXPECT_EQ(QImage(QString(path).replace(".png", "@2x.png")).size(), QSize(20, 20));
        ++files;
    }
    EXPECT_EQ(files, 2);
}

TEST(ShippedSkins, EveryStyleSheetParsesAndStylesTheCommonControls)
{
    const QString folder = QStringLiteral(KADRION_SOURCE_DIR "/assets/data/Skins");
    const QStringList names = platform::listSkins(folder);
    ASSERT_GE(names.size(), 5);

    // A window with the controls the skins cover, so that every rule gets polished.
    QMainWindow w;
    w.menuBar()->addMenu("Файл")->addAction("Открыть");
    w.statusBar()->showMessage("Готово");
    auto *central = new QWidget;
    auto *lay = new QVBoxLayout(central);
    lay->addWidget(new QPushButton("Просмотр"));
    lay->addWidget(new QCheckBox("Портретные пропорции"));
    auto *combo = new QComboBox;
    combo->addItems({"Свободные", "Равные стороны"});
    lay->addWidget(combo);
    lay->addWidget(new QSlider(Qt::Horizontal));
    w.setCentralWidget(central);
    w.resize(400, 300);

    SkinEngine engine;
    engine.setSkinDirectory(folder);
    for (const QString &name : names) {
        g_warnings.clear();
        const QtMessageHandler old = qInstallMessageHandler(collectWarnings);
        const bool ok = engine.setSkinName(name);
        w.grab(); // polish and paint with the sheet
        qInstallMessageHandler(old);
        EXPECT_TRUE(ok) << name.toStdString();
        EXPECT_TRUE(g_warnings.isEmpty()) << name.toStdString() << ": " << g_warnings.join("; ").toStdString();
        EXPECT_TRUE(engine.styleSheet().contains("QMainWindow")) << name.toStdString();
        EXPECT_TRUE(engine.styleSheet().contains("QScrollBar")) << name.toStdString();
        EXPECT_FALSE(engine.styleSheet().contains("kadrion-icon:")) << name.toStdString();
    }
    qApp->setStyleSheet(QString());
}
