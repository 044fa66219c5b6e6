#pragma once
// "Опубликовать фото в Интернет": sends the displayed picture to the photo-hosting
// service and keeps the history of uploads. The send itself is PhotoUploader;
// this window only gathers the fields, shows progress, links and history.
#include <QDialog>
#include <QImage>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace platform {
class ThumbnailGrid;
}

namespace publish {

class PhotoUploader;

class TFormSnimkor : public QDialog {
    Q_OBJECT
public:
    explicit TFormSnimkor(QWidget *parent = nullptr);

    // What the main window's "Отправить" does: empty fields, first tab, show modally.
    int openFor(const QImage &picture);
    // The part of openFor before the window is shown.
    void prepare(const QImage &picture);

    // Controls, by their names.
    QTabWidget *Pags = nullptr;
    QLineEdit *PhotoName = nullptr;
    QLineEdit *PhotoDesc = nullptr;
    QLineEdit *PhotoKeys = nullptr;
    QPushButton *sBitBtn1 = nullptr;
    QPushButton *CancelSend = nullptr;
    QProgressBar *Progs = nullptr;
    QWidget *ResPan = nullptr;
    QLabel *PhotoUrl = nullptr;
    QLineEdit *RSize = nullptr;
    QLineEdit *Size240 = nullptr;
    QLineEdit *Size150 = nullptr;
    platform::ThumbnailGrid *RecentPhoto = nullptr;
    QLineEdit *Hisla = nullptr;
    QPushButton *DeleteFromList = nullptr;

    void sendPhoto();                // `sBitBtn1`
    void showRecentPhoto(int index); // its link in `Hisla`
    void deleteFromHistory();        // `DeleteFromList`

    // Where history and copies go; the per-user folder unless a test sets it.
    void setHomeDir(const QString &dir);
    void setSettingsFile(const QString &file) { m_settingsFile = file; }
    void reloadHistory();

    // While a send runs, closing cancels it and the window closes when it has stopped.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildSendTab();
    QWidget *buildHistoryTab();
    QWidget *linkRow(const QString &caption, QLineEdit *&field);
    void advance();

    QImage m_picture;
    QString m_home;
    QString m_settingsFile;
    PhotoUploader *m_uploader = nullptr; // set while a send runs
    bool m_closeAfterSend = false;
    int m_closeResult = 0;
};

} // namespace publish
