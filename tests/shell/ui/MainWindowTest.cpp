#include "calendar/CalendarTexts.h"
#include "calendar/HandBack.h"
#include "decoration/Clips.h"
#include "decoration/DecorationTexts.h"
#include "decoration/FrameGenerator.h"
#include "decoration/ui/CardsPage.h"
#include "editing/EditingTexts.h"
#include "editing/Effects.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/AppPaths.h"
#include "platform/files/IniFile.h"
#include "platform/view/ViewGeometry.h"
#include "platform/widgets/PrintWindow.h"
#include "platform/widgets/ThumbnailGrid.h"
#include "shell/HintLayout.h"
#include "shell/Modes.h"
#include "shell/PhotoDocument.h"
#include "shell/SaveTypes.h"
#include "shell/Settings.h"
#include "shell/ShellTexts.h"
#include "shell/Zoom.h"
#include "shell/ui/About.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/JpegSimple.h"
#include "shell/ui/Main.h"
#include "shell/ui/WhatDo.h"
#include "tests/shell/ui/FormControls.h"
#include "tests/support/CameraMetadata.h"
#include "tests/support/TestImages.h"
#include "text/TextTexts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace shell;

namespace {

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The main window with its questions answered by the test.
class TestForm : public TForm1 {
public:
    QString openName;
    QString saveName;
    QString chosenFilter;            // the type the "user" picks in the save dialog; empty keeps the offered one
    QString offeredFilter;           // what the save dialog was opened with
    QString offeredName;             // the name it proposed
    std::optional<int> quality = 77; // none: "Отмена" in the quality window
    int qualityAsked = 0;
    std::optional<WebpQuality> webpQuality = WebpQuality{60, true}; // none: "Отмена"
    int webpAsked = 0;
    int questions = 0;
    QMessageBox::StandardButton answer = QMessageBox::No;
    QStringList errors;

    void drop(QDropEvent *event) { dropEvent(event); }
    bool systemOpens = false; // whether "the desktop" has a handler for help and links
    QList<QUrl> openedOutside;

protected:
    QString askOpenFileName() override { return openName; }
    QString askSaveFileName(QString &filter, const QString &proposedName) override
    {
        offeredFilter = filter;
        offeredName = proposedName;
        if (!chosenFilter.isEmpty())
            filter = chosenFilter;
        return saveName;
    }
    std::optional<int> askJpegQuality() override
    {
        ++qualityAsked;
        return quality;
    }
    std::optional<WebpQuality> askWebpQuality() override
    {
        ++webpAsked;
        return webpQuality;
    }
    QMessageBox::StandardButton askSaveQuestion() override
    {
        ++questions;
        return answer;
    }
    void showError(const QString &text) override { errors << text; }
    bool openExternally(const QUrl &url) override
    {
        openedOutside << url;
        return systemOpens;
    }
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        root = testsupport::scratchDir(QStringLiteral("shell-ui-") + QString::fromStdString(name));
        QDir(root).mkpath(QStringLiteral("data"));
        QDir(root).mkpath(QStringLiteral("settings"));
        QDir(root).mkpath(QStringLiteral("home"));
        QDir(root).mkpath(QStringLiteral("photos"));
        platform::setPathOverrides(root + "/data/", root + "/settings/", root + "/home/");
    }
    void TearDown() override { platform::setPathOverrides({}, {}, {}); }

    QString writePhoto(const QString &name, const QImage &img)
    {
        const QString path = root + "/photos/" + name;
        EXPECT_EQ(platform::writePicture(img, path), QString());
        return path;
    }
    QString confPath() const { return root + "/settings/Conf.ini"; }
    void writeConf(const QByteArray &text)
    {
        QFile f(confPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The shipped help's first page, holding `html`.
    void writeHelpIndex(const QByteArray &html)
    {
        QDir(root).mkpath(QStringLiteral("data/Help"));
        QFile page(root + QStringLiteral("/data/Help/index.htm"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(html);
    }

    QString root;
};

} // namespace

TEST_F(MainWindowTest, OpenMirrorUndoRedo)
{
    TestForm form;
    const QImage photo = testsupport::samplePhoto(64, 48);
    form.openName = writePhoto("a.png", photo);
    form.openPhoto();
    ASSERT_TRUE(form.errors.isEmpty()) << form.errors.join(';').toStdString();
    EXPECT_EQ(form.Imaga->picture(), photo);
    EXPECT_EQ(form.currentMode(), int(ModeEdit));
    EXPECT_EQ(form.GoldTabs->currentWidget()->objectName(), QStringLiteral("EditTab"));
    EXPECT_EQ(form.recentList(), QStringList{form.openName});
    EXPECT_TRUE(form.action("BT4")->isEnabled());
    EXPECT_FALSE(form.UndoM->isEnabled());
    EXPECT_FALSE(form.RedoM->isEnabled());
    EXPECT_FALSE(form.document().PictureModified());
    EXPECT_EQ(form.statusSize->text(), QStringLiteral("64 x 48"));

    form.applyMenuEffect(editing::MenuEffect::Mirror);
    EXPECT_EQ(form.Imaga->picture(), photo.mirrored(true, false));
    EXPECT_TRUE(form.UndoM->isEnabled());
    EXPECT_EQ(form.UndoM->text(), QStringLiteral("Отменить зеркальное отражение"));
    EXPECT_TRUE(form.document().PictureModified());

    form.undo();
    EXPECT_EQ(form.Imaga->picture(), photo);
    EXPECT_FALSE(form.UndoM->isEnabled());
    EXPECT_TRUE(form.RedoM->isEnabled());
    EXPECT_EQ(form.RedoM->text(), QStringLiteral("Повторить зеркальное отражение"));

    form.redo();
    EXPECT_EQ(form.Imaga->picture(), photo.mirrored(true, false));
    EXPECT_EQ(form.UndoM->text(), QStringLiteral("Отменить зеркальное отражение"));
    EXPECT_FALSE(form.RedoM->isEnabled());
    EXPECT_EQ(form.RedoM->text(), texts::kRedo) << "a disabled redo names no action";

    // A mode switch shows the committed picture and keeps the history.
    form.selectMode(ModeEffects);
    EXPECT_EQ(form.Imaga->picture(), photo.mirrored(true, false));
    EXPECT_TRUE(form.UndoM->isEnabled());
    EXPECT_EQ(form.statusHint->text(), modes()[ModeEffects].hint);

    // Revert reloads the file as an undoable step.
    form.revertToOpened();
    EXPECT_EQ(form.Imaga->picture(), photo);
    EXPECT_EQ(form.UndoM->text(), texts::kUndoRevert);
}

// Five different steps undone one by one back to the opened photo and redone, the
// menu naming the right step at each point; then "История…" jumps back three at once.
TEST_F(MainWindowTest, FiveStepsUndoneAndRedoneWithTheirCaptions)
{
    using editing::MenuEffect;
    namespace et = editing::texts;
    const std::pair<MenuEffect, QString> steps[] = {
        {MenuEffect::Mirror, et::kUndoMirror},
        {MenuEffect::Flip, et::kUndoFlip},
        {MenuEffect::Monochrome, et::kUndoMonochrome},
        {MenuEffect::Sharpen, et::kUndoSharpen},
        {MenuEffect::Blur, et::kUndoBlur},
    };
    TestForm form;
    const QImage photo = testsupport::samplePhoto(64, 48);
    form.openName = writePhoto("five.png", photo);
    form.openPhoto();
    std::vector<QImage> pictures = {photo};
    for (const auto &[effect, caption] : steps) {
        form.applyMenuEffect(effect);
        pictures.push_back(form.Imaga->picture());
        EXPECT_EQ(form.UndoM->text(), caption);
    }
    for (int i = 4; i >= 0; --i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(form.UndoM->isEnabled());
        EXPECT_EQ(form.UndoM->text(), steps[i].second);
        form.undo();
        EXPECT_EQ(form.Imaga->picture(), pictures[size_t(i)]);
        EXPECT_TRUE(form.RedoM->isEnabled());
        EXPECT_EQ(form.RedoM->text(), PhotoDocument::redoCaptionFor(steps[i].second));
    }
    EXPECT_FALSE(form.UndoM->isEnabled());
    EXPECT_EQ(form.Imaga->picture(), photo);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(form.RedoM->text(), PhotoDocument::redoCaptionFor(steps[i].second));
        form.redo();
        EXPECT_EQ(form.Imaga->picture(), pictures[size_t(i) + 1]);
        EXPECT_EQ(form.UndoM->text(), steps[i].second);
    }
    EXPECT_FALSE(form.RedoM->isEnabled());
    EXPECT_EQ(form.RedoM->text(), texts::kRedo);

    QStringList listed;
    QTimer::singleShot(0, [&listed] {
        QWidget *dialog = QApplication::activeModalWidget();
        auto *list = dialog ? dialog->findChild<QListWidget *>(QStringLiteral("HistoryList")) : nullptr;
        auto *undoTo = dialog ? dialog->findChild<QPushButton *>(QStringLiteral("HistoryUndoTo")) : nullptr;
        if (!list || !undoTo) {
            if (dialog)
                dialog->close();
            return;
        }
        for (int row = 0; row < list->count(); ++row)
            listed << list->item(row)->text();
        list->setCurrentRow(2);
        undoTo->click();
    });
    form.action(QStringLiteral("HistoryM"))->trigger();
    EXPECT_EQ(listed,
              (QStringList{steps[4].second, steps[3].second, steps[2].second, steps[1].second, steps[0].second}))
        << "newest first";
    EXPECT_EQ(form.Imaga->picture(), pictures[2]);
    EXPECT_EQ(form.UndoM->text(), steps[1].second);
    EXPECT_EQ(form.RedoM->text(), PhotoDocument::redoCaptionFor(steps[2].second));
}

TEST_F(MainWindowTest, UndoMemoryOfNoMegabytesKeepsOneStep)
{
    writeConf("[Base]\nUndoMemoryMB=0\n");
    TestForm form;
    const QImage photo = testsupport::samplePhoto(64, 48);
    form.openName = writePhoto("one.png", photo);
    form.openPhoto();
    form.applyMenuEffect(editing::MenuEffect::Mirror);
    form.applyMenuEffect(editing::MenuEffect::Flip);
    form.undo();
    EXPECT_EQ(form.Imaga->picture(), photo.mirrored(true, false));
    EXPECT_FALSE(form.UndoM->isEnabled());
    EXPECT_EQ(form.RedoM->text(), PhotoDocument::redoCaptionFor(editing::texts::kUndoFlip));
}

TEST_F(MainWindowTest, UnreadableFileLeavesThePreviousPhoto)
{
    TestForm form;
    const QImage photo = testsupport::samplePhoto(32, 24);
    form.openName = writePhoto("good.png", photo);
    form.openPhoto();
    const QString broken = root + "/photos/broken.jpg";
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xFF\xD8\xFF\xE0 this is not a picture");
    }
    form.openName = broken;
    form.openPhoto();
    ASSERT_EQ(form.errors.size(), 1);
    EXPECT_FALSE(form.errors.front().isEmpty());
    EXPECT_EQ(form.Imaga->picture(), photo);
    EXPECT_EQ(form.recentList(), QStringList{root + "/photos/good.png"});
    EXPECT_EQ(form.document().fileName(), root + "/photos/good.png");
}

TEST_F(MainWindowTest, SavesAsEveryWritableFormat)
{
    TestForm form;
    const QImage photo = testsupport::samplePhoto(40, 30);
    form.openName = writePhoto("src.png", photo);
    form.openPhoto();
    EXPECT_EQ(form.saveFilter(), platform::defaultSaveFilter()); // JPEG offered first

    const QStringList filters = saveFilters();
    ASSERT_GE(filters.size(), 5);
    int i = 0;
    for (const QString &filter : filters) {
        SCOPED_TRACE(filter.toStdString());
        const platform::FormatInfo *format = formatForFilter(filter);
        ASSERT_NE(format, nullptr);
        form.chosenFilter = filter;
        form.saveName = root + QStringLiteral("/photos/out%1").arg(i++); // no extension: the type's is added
        form.qualityAsked = 0;
        form.webpAsked = 0;
        form.applyMenuEffect(editing::MenuEffect::Mirror); // something to save
        form.savePicture();
        EXPECT_TRUE(form.errors.isEmpty()) << form.errors.join(';').toStdString();
        form.errors.clear();
        EXPECT_FALSE(form.document().PictureModified());
        const QString written = completeFileName(form.saveName, *format);
        ASSERT_TRUE(QFileInfo::exists(written)) << written.toStdString();
        const platform::ReadResult back = platform::readPicture(written);
        ASSERT_TRUE(back.ok()) << back.error.toStdString();
        EXPECT_EQ(back.image.size(), photo.size());
        EXPECT_EQ(form.webpAsked, format->name == QLatin1String("webp") ? 1 : 0);
        if (format->name == QLatin1String("jpeg")) {
            EXPECT_EQ(form.qualityAsked, 1);
            EXPECT_EQ(platform::readExifSoftware(written), QStringLiteral("Kadrion"));
        } else {
            EXPECT_EQ(form.qualityAsked, 0);
        }
        if (format->name == QLatin1String("webp")) { // lossless was asked for
            EXPECT_EQ(back.image.convertToFormat(QImage::Format_RGB888),
                      form.Imaga->picture().convertToFormat(QImage::Format_RGB888));
        }
    }
}

// A camera's photo keeps its metadata through the window: the file may even be gone by the save.
TEST_F(MainWindowTest, SavingACameraPhotoKeepsItsMetadata)
{
    TestForm form;
    const QString camera = writePhoto("camera.jpg", testsupport::samplePhoto(48, 32));
    testsupport::addCameraMetadata(camera, QSize(48, 32), 6); // upright it is 32 × 48
    const QMap<QString, QString> expected = testsupport::metadataValues(camera, testsupport::cameraKeys());
    form.openName = camera;
    form.openPhoto();
    ASSERT_EQ(form.Imaga->picture().size(), QSize(32, 48));
    ASSERT_TRUE(QFile::remove(camera));
    int i = 0;
    for (const char *format : {"jpeg", "png"}) {
        SCOPED_TRACE(format);
        form.chosenFilter = platform::formatFilterEntry(QString::fromLatin1(format));
        form.saveName = root + QStringLiteral("/photos/saved%1").arg(i++);
        form.applyMenuEffect(editing::MenuEffect::Mirror);
        form.savePicture();
        ASSERT_TRUE(form.errors.isEmpty()) << form.errors.join(';').toStdString();
        const QString written = completeFileName(form.saveName, *formatForFilter(form.chosenFilter));
        EXPECT_EQ(testsupport::metadataValues(written, testsupport::cameraKeys()), expected);
        EXPECT_EQ(testsupport::exifNumber(written, "Exif.Image.Orientation"), 1);
        EXPECT_EQ(testsupport::exifNumber(written, "Exif.Photo.PixelXDimension"), 32);
        EXPECT_EQ(testsupport::exifNumber(written, "Exif.Photo.PixelYDimension"), 48);
        if (QLatin1String(format) == QLatin1String("jpeg")) {
            EXPECT_EQ(platform::readExifSoftware(written), QStringLiteral("Kadrion"));
            EXPECT_EQ(testsupport::exifThumbnailSize(written), QSize(160, 240));
        }
    }
}

TEST_F(MainWindowTest, QuickExportPreselectsTheType)
{
    TestForm form;
    form.openName = writePhoto("q.png", testsupport::samplePhoto(16, 12));
    form.openPhoto();
    form.saveName.clear(); // the user cancels; the type stays chosen
    form.quickExport(QStringLiteral("png"));
    EXPECT_EQ(form.offeredFilter, filterForFormat(QStringLiteral("png")));
    form.savePicture();
    EXPECT_EQ(form.offeredFilter, filterForFormat(QStringLiteral("png")));

    // The items of "Быстрый экспорт" by their own names, each preselecting its type.
    const std::pair<const char *, const char *> items[] = {{"BMP1", "bmp"}, {"JPEG2", "jpeg"}, {"PNG1", "png"},
                                                           {"GIF1", "gif"}, {"IFF1", "tiff"},  {"WEBP1", "webp"}};
    auto *quick = form.findChild<QMenu *>(QStringLiteral("QuickExport"));
    ASSERT_NE(quick, nullptr);
    ASSERT_EQ(quick->actions().size(), qsizetype(std::size(items)));
    for (size_t i = 0; i < std::size(items); ++i) {
        SCOPED_TRACE(items[i].first);
        QAction *a = quick->actions()[qsizetype(i)];
        EXPECT_EQ(a->objectName(), QString::fromLatin1(items[i].first));
        a->trigger();
        EXPECT_EQ(form.offeredFilter, filterForFormat(QString::fromLatin1(items[i].second)));
    }
}

TEST_F(MainWindowTest, SaveAsProposesThePhotosNameAndRetitles)
{
    TestForm form;
    form.openName = writePhoto("beach.png", testsupport::samplePhoto(16, 12));
    form.openPhoto();
    form.applyMenuEffect(editing::MenuEffect::Mirror);
    form.saveName.clear();
    form.savePicture();
    EXPECT_EQ(form.offeredName, root + "/photos/beach.jpg") << "JPEG is offered first";
    form.quickExport(QStringLiteral("bmp"));
    EXPECT_EQ(form.offeredName, root + "/photos/beach.bmp");

    form.saveName = root + "/photos/beach-small.jpg";
    form.quickExport(QStringLiteral("jpeg"));
    ASSERT_TRUE(QFileInfo::exists(form.saveName));
    EXPECT_EQ(form.windowFilePath(), form.saveName);
    EXPECT_FALSE(form.isWindowModified());
    form.saveName.clear();
    form.quickExport(QStringLiteral("png"));
    EXPECT_EQ(form.offeredName, root + "/photos/beach-small.png") << "the next save starts from the saved name";

    form.revertToOpened();
    EXPECT_EQ(form.Imaga->picture(), testsupport::samplePhoto(16, 12)) << "revert still goes to the opened photo";
    form.answer = QMessageBox::No;
    form.close();
}

TEST_F(MainWindowTest, CancelInTheQualityWindowWritesNothing)
{
    TestForm form;
    const QString opened = writePhoto("cancel.png", testsupport::samplePhoto(16, 12));
    form.openName = opened;
    form.openPhoto();
    form.applyMenuEffect(editing::MenuEffect::Mirror);
    form.quality.reset();
    form.saveName = root + "/photos/cancel.jpg";
    EXPECT_FALSE(form.savePicture());
    EXPECT_EQ(form.qualityAsked, 1);
    EXPECT_FALSE(QFileInfo::exists(form.saveName));
    EXPECT_TRUE(form.errors.isEmpty());
    EXPECT_TRUE(form.document().needsSaveQuestion());
    EXPECT_EQ(form.windowFilePath(), opened);

    // The window itself: "Отмена" rejects, "Сохранить" accepts.
    TJpegSimple quality(&form);
    auto *cancel = quality.findChild<QPushButton *>(QStringLiteral("CancelButton"));
    auto *save = quality.findChild<QPushButton *>(QStringLiteral("SaveButton"));
    ASSERT_TRUE(cancel && save);
    EXPECT_EQ(cancel->text(), QStringLiteral("Отмена"));
    quality.show();
    cancel->click();
    EXPECT_EQ(quality.result(), int(QDialog::Rejected));
    quality.show();
    save->click();
    EXPECT_EQ(quality.result(), int(QDialog::Accepted));
    // For WebP the same window offers "Без потерь", which leaves no quality to choose.
    auto *lossless = quality.findChild<QCheckBox *>(QStringLiteral("Lossless"));
    ASSERT_NE(lossless, nullptr);
    EXPECT_TRUE(lossless->isHidden());
    quality.askForWebp(true);
    EXPECT_EQ(quality.windowTitle(), QStringLiteral("Настройка качества WebP"));
    EXPECT_FALSE(lossless->isHidden());
    lossless->click();
    EXPECT_TRUE(quality.lossless());
    EXPECT_FALSE(quality.JComp->isEnabled());
    quality.askForWebp(false);
    EXPECT_TRUE(lossless->isHidden());
    EXPECT_TRUE(quality.JComp->isEnabled());
    form.answer = QMessageBox::No;
    form.close();
}

TEST_F(MainWindowTest, CloseQuestionAfterSaveAndEdit)
{
    TestForm form;
    form.openName = writePhoto("c.png", testsupport::samplePhoto(16, 12));
    form.openPhoto();
    form.applyMenuEffect(editing::MenuEffect::Mirror);
    form.saveName = root + "/photos/c-saved.png";
    form.savePicture();
    form.show();
    // Saved: closing asks nothing, but keep the window for the next check.
    EXPECT_FALSE(form.document().needsSaveQuestion());

    form.applyMenuEffect(editing::MenuEffect::Flip);
    form.answer = QMessageBox::Cancel;
    EXPECT_FALSE(form.close());
    EXPECT_EQ(form.questions, 1);
    EXPECT_TRUE(form.isVisible());

    // "Yes", then the save dialog is cancelled: nothing was saved, so the window stays
    // and the edits are still marked.
    form.answer = QMessageBox::Yes;
    form.saveName.clear();
    EXPECT_FALSE(form.close());
    EXPECT_EQ(form.questions, 2);
    EXPECT_TRUE(form.document().needsSaveQuestion());

    // A save that fails (the folder does not exist) is no save either.
    form.saveName = root + "/no-such-folder/c.png";
    EXPECT_FALSE(form.close());
    EXPECT_EQ(form.errors.size(), 1);
    EXPECT_TRUE(form.document().needsSaveQuestion());

    // "Yes" with a file written closes and writes the settings.
    form.saveName = root + "/photos/c-final.png";
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(QFileInfo::exists(root + "/photos/c-final.png"));
    EXPECT_TRUE(QFileInfo::exists(confPath()));

    // "No" closes without saving.
    TestForm other;
    other.openName = root + "/photos/c.png";
    other.openPhoto();
    other.applyMenuEffect(editing::MenuEffect::Mirror);
    other.answer = QMessageBox::No;
    EXPECT_TRUE(other.close());
    EXPECT_EQ(other.questions, 1);
}

TEST_F(MainWindowTest, SettingsSurviveARestart)
{
    const QString photo = writePhoto("r.png", testsupport::samplePhoto(20, 10));
    {
        TestForm form;
        EXPECT_FALSE(form.panelOnLeft()); // no Conf.ini: the panel is on the right
        EXPECT_TRUE(saveProp(form)->isChecked());
        form.openName = photo;
        form.openPhoto();
        form.putPanelLeft();
        saveProp(form)->setChecked(false);
        form.Imaga->setBackgroundColor(QColor(10, 20, 30));
        form.resize(700, 500);
        form.show();
        waitMs(150);
        ASSERT_TRUE(form.close());
    }
    platform::IniFile ini(confPath());
    EXPECT_EQ(ini.keys(kBaseSection), (QStringList{"Window", "Left", "Top", "Width", "Height", "Color", "Skin", "Panel",
                                                   "SaveProp", "Skinable"}));
    EXPECT_EQ(ini.readString(kBaseSection, "Window"), "Custom");
    EXPECT_EQ(ini.readString(kBaseSection, "Panel"), "Left");
    EXPECT_EQ(ini.readString(kBaseSection, "Color"), "$001E140A");

    TestForm again;
    EXPECT_TRUE(again.panelOnLeft());
    EXPECT_TRUE(again.action("N27")->isChecked());
    EXPECT_FALSE(saveProp(again)->isChecked());
    EXPECT_EQ(again.Imaga->backgroundColor(), QColor(10, 20, 30));
    EXPECT_EQ(again.size(), QSize(700, 500));
    EXPECT_EQ(again.recentList(), QStringList{photo});
    again.selectMode(ModeOpen);
    EXPECT_EQ(again.RecentPhoto->count(), 1);
    EXPECT_TRUE(again.sButton5->isEnabled());
    again.openSelectedRecent();
    EXPECT_EQ(again.currentMode(), int(ModeEdit));
    EXPECT_EQ(again.Imaga->picture().size(), QSize(20, 10));
}

TEST_F(MainWindowTest, ExactValuesInConfIni)
{
    writeConf("[Base]\r\nWindow=Max\r\nPanel=left\r\nSaveProp=yes\r\nSkinable=Maybe\r\nSkin=Nowhere\r\n");
    TestForm form;
    EXPECT_TRUE(form.StartMaximized);
    EXPECT_FALSE(form.panelOnLeft());
    EXPECT_TRUE(form.action("N26")->isChecked());
    EXPECT_TRUE(saveProp(form)->isChecked());
    EXPECT_FALSE(form.action("N32")->isChecked());
    EXPECT_FALSE(form.action("N33")->isChecked());
    for (QAction *a : form.skinActions())
        EXPECT_FALSE(a->isChecked());
}

TEST_F(MainWindowTest, SkinMenuInColumnsOfTwelve)
{
    for (int i = 0; i < 13; ++i) {
        const QString dir = root + QStringLiteral("/data/Skins/Skin%1").arg(i, 2, 10, QLatin1Char('0'));
        QDir().mkpath(dir);
        QFile f(dir + "/Options.dat");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("QWidget { }\n");
    }
    {
        QFile f(confPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Base]\nSkin=Skin03\nSkinable=Yes\n");
    }
    TestForm form;
    ASSERT_EQ(form.skinActions().size(), 13);
    EXPECT_EQ(form.skinMenuColumns(), 2);
    EXPECT_TRUE(form.action("N32")->isChecked());
    int checked = 0;
    for (QAction *a : form.skinActions())
        checked += a->isChecked() ? 1 : 0;
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(form.skinActions().at(3)->isChecked());

    form.skinActions().at(12)->trigger();
    EXPECT_EQ(form.skins().skinName(), QStringLiteral("Skin12"));
    EXPECT_TRUE(form.skinActions().at(12)->isChecked());
    EXPECT_FALSE(form.skinActions().at(3)->isChecked());
}

TEST_F(MainWindowTest, FitZoomAndStatus)
{
    TestForm form;
    form.openName = writePhoto("big.png", testsupport::filled(1600, 1200, qRgb(90, 120, 150)));
    form.resize(1000, 760);
    form.show();
    waitMs(150);
    form.openPhoto();
    form.fitToWindow();
    const double expected = platform::fitZoom(QSize(1600, 1200), form.Imaga->viewportDeviceSize());
    EXPECT_DOUBLE_EQ(form.Imaga->zoom(), expected);
    EXPECT_LT(form.Imaga->zoom(), 100.0);
    EXPECT_EQ(form.statusZoom->text(), zoomText(expected));
    EXPECT_EQ(form.ISC->value(), zoomSliderPosition(expected));
    form.zoom100();
    EXPECT_DOUBLE_EQ(form.Imaga->zoom(), 100.0);
    EXPECT_EQ(form.statusZoom->text(), QStringLiteral("Масштаб: 100%"));
    form.ISC->setValue(250);
    EXPECT_DOUBLE_EQ(form.Imaga->zoom(), 250.0);
}

// The slider and the view start at 50 %; an empty view stays there when fitted.
TEST_F(MainWindowTest, ZoomStartsAtTheSlidersStart)
{
    TestForm form;
    EXPECT_EQ(form.ISC->value(), kZoomStart);
    EXPECT_DOUBLE_EQ(form.Imaga->zoom(), double(kZoomStart));
    form.show();
    waitMs(150);
    form.fitToWindow();
    EXPECT_EQ(form.ISC->value(), kZoomStart);
    EXPECT_DOUBLE_EQ(form.Imaga->zoom(), double(kZoomStart));
    form.close();
}

// Every hint the pages show is readable whole at the designed window size and wider:
// the hint panel takes the rest of the bar and wraps onto a second line.
TEST_F(MainWindowTest, HintsAreReadableWhole)
{
    QStringList hints{texts::kStartHint,
                      texts::kOpenedHint,
                      decoration::texts::kCardHint,
                      decoration::texts::kFrameTemplateHint,
                      decoration::texts::kCollageHint,
                      decoration::texts::kAppliedHint,
                      decoration::texts::kClipAdded,
                      decoration::frametexts::kChooseHint,
                      decoration::frametexts::kGeneratingHint};
    for (const ModeInfo &m : modes())
        hints << m.hint;
    for (const QSize window : {kDesignedWindowSize, QSize(1400, 900)}) {
        TestForm form;
        form.resize(window);
        form.show();
        waitMs(100);
        const int others = form.statusBar()->width() - form.statusHint->width();
        EXPECT_GE(form.statusHint->width(), kHintPanelWidth);
        EXPECT_EQ(form.statusHint->width(), hintPanelWidth(form.statusBar()->width(), others));
        for (const QString &hint : hints) {
            SCOPED_TRACE(hint.toStdString());
            form.showHint(hint); // lays the bar out at once: a fit that follows sees the view's height
            const QStringList lines = form.statusHint->lines();
            EXPECT_LE(lines.size(), kHintMaxLines);
            EXPECT_EQ(lines.join(QLatin1Char(' ')), hint);
            EXPECT_GE(form.statusHint->height(), int(lines.size()) * form.statusHint->fontMetrics().lineSpacing());
            EXPECT_EQ(form.centralWidget()->geometry().bottom() + 1, form.statusBar()->geometry().top());
            EXPECT_EQ(form.statusHint->toolTip(), hint);
        }
        form.close();
    }
}

// The size panel shows what is on screen: a card preview (also a second one on the
// same page), apply, cancel, undo and redo.
TEST_F(MainWindowTest, SizePanelFollowsEveryStep)
{
    const QString cards = root + QStringLiteral("/data/Cards/Универсальные/");
    const auto card = [&](const QString &name, QSize size) {
        ASSERT_TRUE(testsupport::writeExactPicture(testsupport::filled(size.width(), size.height(), qRgb(0, 0, 200)),
                                                   cards + name));
        QImage mask = testsupport::filled(size.width(), size.height(), qRgb(255, 255, 255));
        QPainter(&mask).fillRect(QRect(QPoint(10, 10), size - QSize(20, 20)), Qt::black);
        ASSERT_TRUE(testsupport::writeExactPicture(mask, cards + name + QStringLiteral(".jpeg")));
    };
    card(QStringLiteral("a.jpg"), {120, 90});
    card(QStringLiteral("b.jpg"), {90, 120});
    TestForm form;
    form.openName = writePhoto("s.png", testsupport::samplePhoto(100, 60));
    form.resize(kDesignedWindowSize);
    form.show();
    waitMs(100);
    form.openPhoto();
    form.selectMode(ModeCards);
    auto *cardsPage = qobject_cast<decoration::CardsPage *>(form.page(ModeCards));
    ASSERT_TRUE(cardsPage);
    cardsPage->windowShown();
    platform::ThumbnailGrid *grid = cardsPage->activeGrid();
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->count(), 2);
    const auto press = [&form](const char *name) {
        QPushButton *b = form.findChild<QPushButton *>(QString::fromLatin1(name));
        ASSERT_TRUE(b) << name;
        b->click();
    };
    const auto shows = [&form](const char *step, const QString &size) {
        EXPECT_EQ(form.statusSize->text(), size) << step;
        EXPECT_EQ(form.statusSize->text(), pictureSizeText(form.Imaga->picture().size())) << step;
    };
    grid->setSelectedIndex(0);
    press("SeCard");
    shows("first preview", QStringLiteral("120 x 90"));
    press("SeCard");
    shows("the same card again", QStringLiteral("120 x 90"));
    grid->setSelectedIndex(1);
    press("SeCard");
    shows("another card", QStringLiteral("90 x 120"));
    press("sButton1");
    shows("apply", QStringLiteral("90 x 120"));
    form.undo();
    shows("undo", QStringLiteral("100 x 60"));
    form.redo();
    shows("redo", QStringLiteral("90 x 120"));
    press("SeCard");
    press("sButton2");
    shows("cancel", pictureSizeText(form.committedPicture().size()));
    ASSERT_TRUE(form.errors.isEmpty()) << form.errors.join(';').toStdString();
    form.answer = QMessageBox::No;
    form.close();
}

TEST_F(MainWindowTest, PrintsToPdf)
{
    TestForm form;
    form.openName = writePhoto("p.png", testsupport::samplePhoto(60, 40));
    form.openPhoto();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(root + "/photos/print.pdf");
    form.printTo(printer);
    EXPECT_GT(QFileInfo(root + "/photos/print.pdf").size(), 1000);

    // The print command shows the print window, titled "Печать", for the job "Кадрион".
    QString title, job;
    QTimer::singleShot(300, [&] {
        if (auto *window = qobject_cast<platform::PrintWindow *>(QApplication::activeModalWidget())) {
            title = window->windowTitle();
            job = window->printer().docName();
            window->reject();
        }
    });
    form.printPicture();
    EXPECT_EQ(title, QStringLiteral("Печать"));
    EXPECT_EQ(job, QStringLiteral("Кадрион"));
}

TEST_F(MainWindowTest, CopiesThePhotoToTheClipboard)
{
    TestForm form;
    const QImage photo = testsupport::samplePhoto(20, 14);
    form.openName = writePhoto("copy.png", photo);
    form.openPhoto();
    form.copyPicture();
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB888), photo);
}

TEST_F(MainWindowTest, ChooserSwitchesModeAfterItCloses)
{
    TestForm form;
    TAbout about(&form);
    TWhatDo whatDo(form.Imaga->backgroundColor(), &form);
    TJpegSimple jpeg(&form);
    form.attachWindows(&about, &whatDo, &jpeg);
    EXPECT_EQ(whatDo.MV->count(), kChooserCount); // stand-ins for the missing "Func" pictures
    EXPECT_EQ(whatDo.MV->caption(11), QStringLiteral("Надписи"));
    form.openName = writePhoto("w.png", testsupport::samplePhoto(16, 12));
    form.openPhoto();

    int enhanced = 0;
    form.setCommand("N36", [&](TForm1 &) { ++enhanced; });
    whatDo.MV->setSelectedIndex(4);
    whatDo.accept();
    EXPECT_EQ(form.currentMode(), int(ModeEdit)); // not yet: the switch is deferred
    waitMs(200);
    EXPECT_EQ(form.currentMode(), int(ModeFrameGenerator));

    whatDo.MV->setSelectedIndex(1);
    whatDo.accept();
    waitMs(200);
    EXPECT_EQ(enhanced, 1);
    EXPECT_EQ(form.currentMode(), int(ModeFrameGenerator));
}

// "Добавить" leaves the focus on the side panel: Delete still removes the decoration,
// from any control but a text field, and only on the decorations page.
TEST_F(MainWindowTest, DeleteRemovesADecorationWhereverTheFocusIs)
{
    TestForm form;
    form.openName = writePhoto("k.png", testsupport::samplePhoto(16, 12));
    form.openPhoto();
    form.show();
    waitMs(50);
    struct Case {
        const char *name;
        int mode;
        bool inTextField;
        int layersLeft;
    };
    const Case cases[] = {
        {"the add button", ModeClips, false, 1},
        {"a text field", ModeClips, true, 2},
        {"another page", ModeEdit, false, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        form.selectMode(c.mode);
        const int layer = form.Imaga->addLayer();
        form.Imaga->setLayerPicture(layer, testsupport::filled(4, 4, qRgb(255, 0, 0), QImage::Format_ARGB32));
        QLineEdit field(form.page(c.mode));
        field.show();
        QWidget *focus =
            c.inTextField ? static_cast<QWidget *>(&field) : form.findChild<QPushButton *>(QStringLiteral("sButton22"));
        ASSERT_TRUE(focus);
        focus->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(focus, &press);
        EXPECT_EQ(form.Imaga->layerCount(), c.layersLeft);
        form.Imaga->removeAllButBackground();
    }
    form.answer = QMessageBox::No;
    form.close();
}

TEST_F(MainWindowTest, DeleteRemovesADecorationOnlyInMode10)
{
    TestForm form;
    form.openName = writePhoto("d.png", testsupport::samplePhoto(16, 12));
    form.openPhoto();
    form.selectMode(ModeClips);
    const int layer = form.Imaga->addLayer();
    form.Imaga->setLayerPicture(layer, testsupport::filled(4, 4, qRgb(255, 0, 0), QImage::Format_ARGB32));
    emit form.Imaga->keyPressed(Qt::Key_Delete);
    EXPECT_EQ(form.Imaga->layerCount(), 1);
    emit form.Imaga->keyPressed(Qt::Key_Delete); // only the photo left: nothing happens
    EXPECT_EQ(form.Imaga->layerCount(), 1);
}

// "Применить" on the decorations page with nothing added says so and keeps the
// undo of the last real change (an empty step used to replace it).
TEST_F(MainWindowTest, ApplyingNoDecorationStillRecordsItsStep)
{
    TestForm form;
    const QImage photo = testsupport::samplePhoto(40, 30);
    form.openName = writePhoto("u.png", photo);
    form.openPhoto();
    form.applyMenuEffect(editing::MenuEffect::Mirror);
    form.selectMode(ModeClips);
    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    auto *apply = form.findChild<QPushButton *>(QStringLiteral("sButton23"));
    ASSERT_TRUE(apply);
    apply->click();
    EXPECT_EQ(shown, QStringLiteral("Пожалуйста, вначале выберите украшение."));
    EXPECT_TRUE(form.UndoM->isEnabled());
    EXPECT_EQ(form.UndoM->text(), QStringLiteral("Отменить добавление украшений"));
    form.undo();
    EXPECT_EQ(form.Imaga->picture(), photo.mirrored(true, false)) << "undo returns to the committed picture";
}

TEST_F(MainWindowTest, UndoDuringAFramePreviewGivesTheCommittedPicture)
{
    ASSERT_TRUE(testsupport::writeExactPicture(testsupport::filled(20, 20, qRgb(0, 0, 255)),
                                               root + QStringLiteral("/data/SFrames/t.bmp")));
    TestForm form;
    const QImage photo = testsupport::samplePhoto(40, 30);
    form.openName = writePhoto("f.png", photo);
    form.openPhoto();
    form.applyMenuEffect(editing::MenuEffect::Mirror);
    form.selectMode(ModeFrameGenerator);
    auto *preview = form.findChild<QPushButton *>(QStringLiteral("sButton32"));
    ASSERT_TRUE(preview);
    preview->click();
    ASSERT_NE(form.Imaga->picture().size(), photo.size()) << "the frame on screen";
    EXPECT_TRUE(form.UndoM->isEnabled());
    EXPECT_EQ(form.UndoM->text(), QStringLiteral("Отменить наложение рамки"));
    form.undo();
    EXPECT_EQ(form.Imaga->picture(), photo.mirrored(true, false));
    EXPECT_EQ(form.RedoM->text(), QStringLiteral("Повторить наложение рамки"));
}

TEST_F(MainWindowTest, DecorMenuOffersTheModeCommandsAfterTheChooser)
{
    TestForm form;
    const QMenu *decor = form.findChild<QMenu *>(QStringLiteral("N12"));
    ASSERT_TRUE(decor);
    QStringList names;
    for (const QAction *a : decor->actions())
        names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    EXPECT_EQ(names, QStringList({"N8", "-", "N57", "N61", "N58", "N59", "N60", "N62", "N63", "N64"}));
    EXPECT_EQ(form.action("N58")->text(), QStringLiteral("Рамки для фотографий"));
}

TEST_F(MainWindowTest, MenusFollowThePhoto)
{
    TestForm form;
    EXPECT_FALSE(form.action("N39")->isEnabled());
    EXPECT_FALSE(form.action("N57")->isEnabled());
    EXPECT_TRUE(form.action("N10")->isEnabled()); // save and print act on the empty picture
    EXPECT_TRUE(form.action("N14")->isEnabled());
    EXPECT_FALSE(form.action("BT4")->isEnabled());
    EXPECT_FALSE(form.action("N29")->isEnabled()); // built elsewhere, not attached
    form.openName = writePhoto("m.png", testsupport::samplePhoto(16, 12));
    form.openPhoto();
    EXPECT_TRUE(form.action("N39")->isEnabled());
    EXPECT_TRUE(form.action("N57")->isEnabled());
    form.setCommand("BT3", {}); // as if the upload window were not built
    EXPECT_FALSE(form.action("BT3")->isEnabled());
    form.setCommand("BT3", [](TForm1 &) {});
    EXPECT_TRUE(form.action("BT3")->isEnabled());
    form.action("N58")->trigger();
    EXPECT_EQ(form.currentMode(), int(ModeFrames));
    form.action("N56")->trigger();
    EXPECT_EQ(form.currentMode(), int(ModeOpen));
    EXPECT_EQ(form.statusHint->text(), modes()[ModeOpen].hint);
}

TEST_F(MainWindowTest, ImageAndDecorMenuItemsNeedAPictureWiderThanTwoPixels)
{
    TestForm form;
    form.answer = QMessageBox::No;
    // Copy and revert stay on; undo and redo follow the history.
    const QStringList own = {QStringLiteral("N21"), QStringLiteral("N6"), QStringLiteral("UndoM"),
                             QStringLiteral("RedoM")};
    std::function<void(QMenu *, QList<QAction *> &)> collect = [&](QMenu *menu, QList<QAction *> &out) {
        for (QAction *a : menu->actions()) {
            if (a->menu())
                collect(a->menu(), out);
            else if (!a->isSeparator() && !own.contains(a->objectName()))
                out << a;
        }
    };
    for (const auto &[width, enabled] : {std::pair{2, false}, std::pair{3, true}}) {
        form.openName = writePhoto(QStringLiteral("w%1.png").arg(width), testsupport::samplePhoto(width, 8));
        form.openPhoto();
        ASSERT_EQ(form.Imaga->picture().width(), width);
        for (const char *name : {"N11", "N12"}) {
            auto *menu = form.findChild<QMenu *>(QString::fromLatin1(name));
            ASSERT_NE(menu, nullptr);
            emit menu->aboutToShow();
            QList<QAction *> items;
            collect(menu, items);
            ASSERT_GT(items.size(), 5);
            for (QAction *a : items)
                EXPECT_EQ(a->isEnabled(), enabled) << a->objectName().toStdString() << " at width " << width;
        }
    }
}

TEST_F(MainWindowTest, JpegQualityComesFromTheQualityWindow)
{
    TestForm form;
    form.openName = writePhoto("jq.png", testsupport::samplePhoto(96, 64, 7));
    form.openPhoto();
    qint64 sizes[2] = {};
    const int qualities[2] = {10, 95};
    for (int i = 0; i < 2; ++i) {
        form.quality = qualities[i];
        form.saveName = root + QStringLiteral("/photos/q%1.jpg").arg(qualities[i]);
        form.savePicture();
        sizes[i] = QFileInfo(form.saveName).size();
    }
    EXPECT_GT(sizes[0], 0);
    EXPECT_GT(sizes[1], sizes[0] + 1000);
}

TEST_F(MainWindowTest, DroppedPhotoOpens)
{
    TestForm form;
    const QImage photo = testsupport::samplePhoto(24, 18);
    const QString path = writePhoto("drop.png", photo);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    form.drop(&drop);
    waitMs(50);
    EXPECT_EQ(form.Imaga->picture(), photo);
    EXPECT_EQ(form.recentList(), QStringList{path});
    EXPECT_EQ(form.currentMode(), int(ModeEdit));
}

TEST_F(MainWindowTest, RecentListIsWrittenWhenConfIniCannotBe)
{
    // A folder where Conf.ini should be: that file cannot be written.
    ASSERT_TRUE(QDir().mkpath(confPath()));
    const QString photo = writePhoto("w.png", testsupport::samplePhoto(12, 8));
    TestForm form;
    form.openName = photo;
    form.openPhoto();
    ASSERT_TRUE(form.close());
    EXPECT_EQ(form.errors.size(), 1);
    EXPECT_EQ(loadRecentList(root + "/settings/Recent.lst"), QStringList{photo});
}

TEST_F(MainWindowTest, OnlyACalendarResultIsFittedToTheWindow)
{
    struct Case {
        QString caption;
        bool fitted;
    };
    const Case cases[] = {{calendar::texts::kUndoCalendar, true}, {text::texts::kUndoText, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        TestForm form;
        form.openName = writePhoto("ws.png", testsupport::samplePhoto(40, 30));
        form.resize(900, 700);
        form.show();
        waitMs(50);
        form.openPhoto();
        form.Imaga->setZoom(300);
        const QSize page(1600, 1200);
        const QImage flattened = testsupport::filled(page.width(), page.height(), qRgb(200, 210, 220));
        if (c.fitted)
            calendar::handBackCalendar(form, flattened); // the calendar editor's hand-back
        else
            form.takeWorkspaceResult(flattened, c.caption);
        EXPECT_EQ(form.document().undoCaption(), c.caption);
        EXPECT_EQ(form.Imaga->picture().size(), page);
        if (c.fitted)
            EXPECT_DOUBLE_EQ(form.Imaga->zoom(), platform::fitZoom(page, form.Imaga->viewportDeviceSize()));
        else
            EXPECT_DOUBLE_EQ(form.Imaga->zoom(), 300.0);
        form.answer = QMessageBox::No;
        form.close();
    }
}

TEST_F(MainWindowTest, ReplacingAModifiedPhotoAsksFirstOnEveryOpenPath)
{
    const QString first = writePhoto("first.png", testsupport::samplePhoto(20, 14, 1));
    const QString second = writePhoto("second.png", testsupport::samplePhoto(30, 20, 2));
    struct Path {
        const char *name;
        std::function<void(TestForm &)> open;
        bool leavesThePage = false; // which drops what the page showed: only edits are left to lose
    };
    const Path paths[] = {
        {"open dialog",
         [&](TestForm &f) {
             f.openName = second;
             f.openPhoto();
         }},
        {"recent grid",
         [&](TestForm &f) {
             f.selectMode(ModeOpen);
             for (int i = 0; i < f.RecentPhoto->count(); ++i)
                 if (f.RecentPhoto->fileName(i) == second)
                     f.RecentPhoto->setSelectedIndex(i);
             f.openSelectedRecent();
         },
         true},
        {"dropped file",
         [&](TestForm &f) {
             QMimeData mime;
             mime.setUrls({QUrl::fromLocalFile(second)});
             QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
             f.drop(&drop);
             waitMs(50);
         }},
    };
    // What there is to lose: an edit, or what a page shows and has not applied yet.
    const struct {
        const char *name;
        std::function<void(TestForm &)> make;
        bool history;
    } unsaved[] = {
        {"edited", [](TestForm &f) { f.applyMenuEffect(editing::MenuEffect::Mirror); }, true},
        {"decoration layer",
         [](TestForm &f) {
             f.selectMode(ModeClips); // as the page adds one
             decoration::addDecoration(f.layers(), testsupport::filled(4, 4, qRgb(255, 0, 0)));
             f.refresh();
         },
         false},
        {"pixel preview",
         [](TestForm &f) {
             f.selectMode(ModeEffects);
             f.document().showPreview(f.Imaga->picture().mirrored(true, false));
         },
         false},
    };
    for (const Path &path : paths) {
        for (const auto &work : unsaved) {
            if (path.leavesThePage && !work.history)
                continue;
            SCOPED_TRACE(path.name);
            SCOPED_TRACE(work.name);
            TestForm form;
            form.openName = second;
            form.openPhoto(); // second.png is in the recent list
            form.openName = first;
            form.openPhoto();
            work.make(form);
            const QImage shown = form.Imaga->picture();

            form.answer = QMessageBox::Cancel;
            path.open(form);
            EXPECT_EQ(form.questions, 1);
            EXPECT_EQ(form.Imaga->picture(), shown) << "Отмена keeps the photo";
            EXPECT_EQ(form.document().undoEnabled(), work.history) << "and its history";
            EXPECT_EQ(form.document().fileName(), first);

            form.answer = QMessageBox::No;
            path.open(form);
            EXPECT_EQ(form.questions, 2);
            EXPECT_EQ(form.Imaga->picture().size(), QSize(30, 20));
            form.close();
            EXPECT_EQ(form.questions, 2) << "the new photo has nothing to ask about";
        }
    }
}

TEST_F(MainWindowTest, SaveAnswerThatFailsKeepsThePhoto)
{
    TestForm form;
    form.openName = writePhoto("keep.png", testsupport::samplePhoto(20, 14));
    form.openPhoto();
    form.applyMenuEffect(editing::MenuEffect::Mirror);
    const QImage edited = form.Imaga->picture();
    form.answer = QMessageBox::Yes;
    form.saveName.clear(); // the save dialog is cancelled
    form.openName = writePhoto("other.png", testsupport::samplePhoto(8, 8));
    form.openPhoto();
    EXPECT_EQ(form.Imaga->picture(), edited);
    form.answer = QMessageBox::No;
    form.close();
}

TEST_F(MainWindowTest, HelpOpensInItsOwnWindowWithoutABrowser)
{
    writeHelpIndex("<html><body><h1>Справка</h1><a href='https://example.org/'>out</a></body></html>");
    TestForm form;
    form.systemOpens = false;
    form.showHelp();
    auto *help = form.findChild<QDialog *>(QStringLiteral("HelpWindow"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    auto *browser = help->findChild<QTextBrowser *>(QStringLiteral("HelpBrowser"));
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->source().toLocalFile().endsWith(QStringLiteral("Help/index.htm")));
    EXPECT_FALSE(browser->toPlainText().isEmpty());
    EXPECT_TRUE(form.errors.isEmpty());

    // A link to the outside goes to the system, not into the help window.
    form.systemOpens = true;
    emit browser->anchorClicked(QUrl(QStringLiteral("https://example.org/")));
    ASSERT_FALSE(form.openedOutside.isEmpty());
    EXPECT_EQ(form.openedOutside.last(), QUrl(QStringLiteral("https://example.org/")));
    EXPECT_TRUE(browser->source().toLocalFile().endsWith(QStringLiteral("Help/index.htm")));
    help->close();

    // With a browser on the desktop, no window of ours.
    TestForm withBrowser;
    withBrowser.systemOpens = true;
    withBrowser.showHelp();
    EXPECT_EQ(withBrowser.findChild<QDialog *>(QStringLiteral("HelpWindow")), nullptr);
}

TEST_F(MainWindowTest, HelpAskedByAnotherWindowOpensOverThatWindow)
{
    writeHelpIndex("<html><body><h1>Справка</h1></body></html>");
    TestForm form;
    form.systemOpens = false;
    // A modal editor of the main window blocks the main window's own windows:
    // the help belongs to the editor while the editor asks for it.
    auto *editor = new QDialog(&form);
    form.openHelp(editor);
    auto *help = form.findChild<QDialog *>(QStringLiteral("HelpWindow"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->parentWidget(), editor);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    form.showHelp();
    EXPECT_EQ(form.findChildren<QDialog *>(QStringLiteral("HelpWindow")).size(), 1) << "one help window, moved";
    EXPECT_EQ(help->parentWidget(), &form);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(form.errors.isEmpty());
    help->close();

    // With a browser on the desktop, the browser shows it, whoever asks.
    TestForm withBrowser;
    withBrowser.systemOpens = true;
    withBrowser.openHelp(new QDialog(&withBrowser));
    EXPECT_EQ(withBrowser.findChild<QDialog *>(QStringLiteral("HelpWindow")), nullptr);
    ASSERT_EQ(withBrowser.openedOutside.size(), 1);
    EXPECT_TRUE(withBrowser.openedOutside[0].toLocalFile().endsWith(QStringLiteral("Help/index.htm")));
}

TEST_F(MainWindowTest, HelpPagesInASubfolderLinkBackInsideTheHelp)
{
    QDir(root).mkpath(QStringLiteral("data/Help/topics"));
    const auto write = [&](const QString &name, const QByteArray &html) {
        QFile f(root + QStringLiteral("/data/Help/") + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(html);
    };
    write(QStringLiteral("index.htm"), "<html><body><a href='topics/open.htm'>Открытие</a></body></html>");
    write(QStringLiteral("topics/open.htm"), "<html><body><a href='../index.htm'>Оглавление</a></body></html>");
    QList<QUrl> outside;
    HelpWindow help([&](const QUrl &u) {
        outside << u;
        return true;
    });
    help.showPage(QUrl::fromLocalFile(root + QStringLiteral("/data/Help/index.htm")));
    emit help.Browser->anchorClicked(QUrl(QStringLiteral("topics/open.htm")));
    EXPECT_TRUE(help.Browser->source().toLocalFile().endsWith(QStringLiteral("Help/topics/open.htm")));
    emit help.Browser->anchorClicked(QUrl(QStringLiteral("../index.htm")));
    EXPECT_TRUE(help.Browser->source().toLocalFile().endsWith(QStringLiteral("Help/index.htm")));
    EXPECT_TRUE(outside.isEmpty()) << outside.value(0).toString().toStdString();
}

TEST_F(MainWindowTest, TitleShowsTheFileAndTheModifiedMark)
{
    TestForm form;
    const QString file = writePhoto("title.png", testsupport::samplePhoto(20, 14));
    form.openName = file;
    form.openPhoto();
    EXPECT_EQ(form.windowFilePath(), file);
    EXPECT_FALSE(form.isWindowModified());
    form.applyMenuEffect(editing::MenuEffect::Mirror);
    EXPECT_TRUE(form.isWindowModified());
    form.answer = QMessageBox::No;
    form.close();
}

TEST_F(MainWindowTest, ComingBackToTheWindowKeepsTheZoom)
{
    TestForm form;
    form.openName = writePhoto("zoom.png", testsupport::samplePhoto(400, 300));
    form.openPhoto();
    form.show();
    waitMs(50);
    form.zoom100();
    // The click that activates the window again may be the 1:1 button: re-entering the mode keeps it.
    form.enterCurrentMode(false);
    EXPECT_DOUBLE_EQ(form.Imaga->zoom(), 100.0);
    form.answer = QMessageBox::No;
    form.close();
}

TEST_F(MainWindowTest, RecentPhotosAreCaptionedWithTheirNames)
{
    TestForm form;
    const QString file = writePhoto("captioned.png", testsupport::samplePhoto(20, 14));
    form.openName = file;
    form.openPhoto();
    form.selectMode(ModeOpen);
    ASSERT_EQ(form.RecentPhoto->count(), 1);
    EXPECT_EQ(form.RecentPhoto->caption(0), QStringLiteral("captioned.png"));
    EXPECT_EQ(form.RecentPhoto->fileName(0), file);
}
