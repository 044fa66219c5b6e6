#pragma once
// Page 0 "Открыть фотографию": open a photo, or pick one of the recent photos.
// It only reports what the user asked for; the main window opens the file.
#include "page/ui/ModePage.h"

#include <QStringList>
#include <functional>

class QPushButton;
namespace platform {
class ThumbnailGrid;
}

namespace shell {

class OpenPage : public page::ModePage {
    Q_OBJECT
public:
    // `recentList` gives the recent photos, newest first, each time the page is entered.
    OpenPage(page::PageEnvironment &env, std::function<QStringList()> recentList, QWidget *parent = nullptr);

    void enter() override;
    // Refills the grid from the recent list; the newest is selected.
    void fillRecentGrid();

    platform::ThumbnailGrid *RecentPhoto = nullptr;
    QPushButton *sButton5 = nullptr; // "Открыть выбранный файл"
    QPushButton *OpenLink = nullptr;

signals:
    void openRequested();
    void openRecentRequested(const QString &fileName);
    void helpRequested();

private:
    std::function<QStringList()> m_recentList;
};

} // namespace shell
