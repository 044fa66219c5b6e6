#pragma once
// "Опубликовать фото в Интернет": sends the displayed picture to the photo-hosting
// service and keeps the history of uploads. The send itself is PhotoUploader;
// this window only gathers the fields, shows progress, links and history, and
// edits the account (its key and password go to the secret store, ServiceAccount).
#include "publish/KeychainSecretStore.h"
#include "publish/ServiceSettings.h"

#include <QDialog>
#include <QImage>
#include <QSet>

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
    QLineEdit *ServiceAddress = nullptr;
    QLineEdit *ServiceLogin = nullptr;
    QLineEdit *ServiceKey = nullptr;
    QLineEdit *ServicePassword = nullptr;
    QPushButton *SaveAccount = nullptr;

    void sendPhoto();                // `sBitBtn1`
    void showRecentPhoto(int index); // its link in `Hisla`
    void deleteFromHistory();        // `DeleteFromList`
    void loadAccount();              // the account tab's fields from the settings and the store
    void saveAccount();              // `SaveAccount`

    // Where history and copies go; the per-user folder unless a test sets it.
    void setHomeDir(const QString &dir);
    void setSettingsFile(const QString &file) { m_settingsFile = file; }
    // The secret store for the key and password; the desktop's own unless a test sets one.
    void setSecretStore(SecretStore *store) { m_store = store; }
    void reloadHistory();

    // While a send runs, closing cancels it and the window closes when it has stopped.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildSendTab();
    QWidget *buildHistoryTab();
    QWidget *buildAccountTab();
    QString settingsFile() const;
    ServiceSettings readAccount();
    QWidget *linkRow(const QString &caption, QLineEdit *&field);
    void advance();

    QImage m_picture;
    QString m_home;
    QString m_settingsFile;
    KeychainSecretStore m_keychain;
    SecretStore *m_store = &m_keychain;
    QSet<QString> m_said;                // notices are said once per window
    PhotoUploader *m_uploader = nullptr; // set while a send runs
    bool m_closeAfterSend = false;
    int m_closeResult = 0;
};

} // namespace publish
