#pragma once
// A page environment without a window: the photo document over a layer stack,
// with messages, hints and settings recorded for the test to read.
#include "page/PageEnvironment.h"
#include "platform/view/LayeredCanvas.h"
#include "shell/PhotoDocument.h"

#include <QStringList>
#include <map>

namespace testsupport {

class FakePageEnvironment : public page::PageEnvironment {
public:
    FakePageEnvironment();

    // Opens `photo` as the main window does: shown, committed, history off.
    void open(const QImage &photo, const QString &fileName = QStringLiteral("photo.jpg"));

    platform::LayeredCanvas stack;
    shell::StackPhotoView view{stack};
    shell::PhotoDocument doc{view};

    QStringList hints;
    QStringList messages;
    QStringList questions;
    bool answerYes = true;
    int fits = 0;
    int refreshes = 0;
    int mode = 0;
    MouseMode mouseMode = MouseMode::None;
    bool keepProportions = false;
    std::vector<int> progressReported;
    std::map<QString, QString> settings;

    // --- PageEnvironment ---
    QImage displayedPicture() const override { return doc.displayedPicture(); }
    QImage committedPicture() const override { return doc.CommittedPicture(); }
    void beginUndoableStep(const QString &caption) override { doc.beginStep(caption); }
    void beginUndoableStepFromCommitted(const QString &caption) override { doc.beginStepFromCommitted(caption); }
    void commitPicture() override { doc.CommitPicture(); }
    void restoreCommittedPicture() override { doc.RestoreCommittedPicture(); }
    void changePicture(const QImage &image) override { doc.changePicture(image); }
    void showPreviewPicture(const QImage &image) override { doc.showPreview(image); }
    void removePreviews() override { doc.removePreviews(); }
    void disableHistory() override { doc.disableHistory(); }
    void undo() override { doc.undo(); }
    bool templatePreviewActive() const override { return doc.TemplatePreviewActive(); }
    void setTemplatePreviewActive(bool on) override { doc.setTemplatePreviewActive(on); }
    void takeWorkspaceResult(const QImage &flattened, const QString &caption) override
    {
        doc.takeWorkspaceResult(flattened, caption);
    }
    QString undoCaption() const override { return doc.undoCaption(); }
    bool undoEnabled() const override { return doc.undoEnabled(); }
    platform::LayeredCanvas &layers() override { return stack; }
    void refresh() override { ++refreshes; }
    void setMouseMode(MouseMode m) override
    {
        mouseMode = m;
        if (m == MouseMode::None)
            view.mouseModeNone = true;
    }
    void setKeepProportions(bool on) override { keepProportions = on; }
    platform::LayeredImageView *imageView() override { return nullptr; }
    QWidget *dialogParent() override { return nullptr; }
    void fitToWindow() override { ++fits; }
    void showHint(const QString &text) override { hints << text; }
    void showMessage(const QString &text, page::MessageKind) override { messages << text; }
    bool askYesNo(const QString &text) override
    {
        questions << text;
        return answerYes;
    }
    int currentMode() const override { return mode; }
    void runBusy(const std::function<void(const Progress &)> &work) override
    {
        work([this](int p) { progressReported.push_back(p); });
    }
    QString setting(const QString &key) const override
    {
        const auto it = settings.find(key);
        return it == settings.end() ? QString() : it->second;
    }
    void setSetting(const QString &key, const QString &value) override { settings[key] = value; }
};

} // namespace testsupport
