#pragma once
// A page environment without a window: the photo document over a layer stack,
// with messages, hints and settings recorded for the test to read.
#include "platform/view/LayeredCanvas.h"
#include "shell/DocumentEnvironment.h"
#include "shell/PhotoDocument.h"

#include <QStringList>
#include <map>

namespace testsupport {

class FakePageEnvironment : public shell::DocumentEnvironment {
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
    std::vector<QWidget *> helpWindows; // the window of each help request
    int fits = 0;
    int refreshes = 0;
    int mode = 0;
    MouseMode mouseMode = MouseMode::None;
    bool keepProportions = false;
    std::vector<int> progressReported;
    std::map<QString, QString> settings;

    // --- PageEnvironment: the document half is DocumentEnvironment's ---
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
    void openHelp(QWidget *window) override { helpWindows.push_back(window); }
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
