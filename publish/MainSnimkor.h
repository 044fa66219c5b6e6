#pragma once
// Publishing the photo: the send of the upload window without the window.
// PhotoUploader logs in, writes the JPEG copy into KadrionHome, posts it with
// its name, description and keywords, splits the answer into the four links
// and records them in the upload history. Requests block the caller in a local
// event loop (the window keeps painting); each has a no-answer time-out and can
// be cancelled. No secret (API key, password) ever appears in a message.
#include "ServiceSettings.h"
#include "UploadHistory.h"

#include <QImage>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QNetworkAccessManager;

namespace publish {

inline const QString kNameMissingMessage = QStringLiteral("Пожалуйста, введите название фотографии");
inline const QString kConnectionMessage =
    QStringLiteral("Пожалуйста, проверьте соединение с Интернет. Возможно также, что антивирус или файрволл блокирует "
                   "отправку фотографий из программы.");
inline const QString kNoFileMessage = QStringLiteral("Файл не существует");
inline const QString kCancelledMessage = QStringLiteral("Отправка фотографии отменена.");
inline const QString kUploadFailedPrefix = QStringLiteral("Не удалось отправить фотографию: ");
inline const QString kErrorPageMessage =
    QStringLiteral("Служба размещения вернула страницу ошибки вместо ссылок на фотографию.");
inline const QString kEmptyAnswerMessage = QStringLiteral("Служба размещения не вернула ссылок на фотографию.");
inline const QString kNoFolderMessage = QStringLiteral("Не удалось создать папку \"%1\" для копии фотографии.");
inline const QString kNoFreeNameMessage =
    QStringLiteral("В папке \"%1\" не осталось свободного имени для копии фотографии.");
inline const QString kLoginFailedPrefix = QStringLiteral("Не удалось войти в службу размещения: ");
inline const QString kTooLongAnswerMessage =
    QStringLiteral("Служба размещения прислала слишком длинный ответ вместо ссылок на фотографию.");
inline const QString kUserAgent = QStringLiteral("Mozilla/3.0 (compatible; Indy Library)");
inline constexpr int kMaxUploadWidth = 1600;
inline constexpr int kProgressMax = 5;
inline constexpr qint64 kMaxAnswerBytes = 1 << 20;
inline constexpr quint32 kFileNumbers = 100000; // copies are named 0.jpg .. 99999.jpg

// Splits the service's answer at carriage returns outside double quotes.
QStringList splitResponse(const QString &text);

// The JPEG copy's picture: at most 1600 pixels wide (nearest pixel), height in proportion.
QImage uploadCopy(const QImage &picture);

// Removes query strings from addresses and blanks out the given secrets.
QString withoutSecrets(QString text, const QStringList &secrets);

struct UploadOutcome {
    bool ok = false;
    QString message;     // the failure, or a warning after a successful upload
    QString pageCaption; // the first piece unchanged, for the page link label
    UploadLinks links;   // trimmed pieces 1..4 (empty when they did not come)
    QString fileName;    // the JPEG copy
    int section = -1;    // the history section it was recorded in
};

class PhotoUploader : public QObject {
    Q_OBJECT
public:
    PhotoUploader(ServiceSettings settings, QString homeDir, QString historyPath, QObject *parent = nullptr);
    ~PhotoUploader() override;

    // Runs the whole send; returns when it has ended one way or the other.
    UploadOutcome send(const QImage &picture, const QString &name, const QString &desc, const QString &tags);
    void cancel();

signals:
    void advanced(); // one step of the progress bar
    void repaintWanted();

private:
    // How a request ended, read while it ran: once the reply is closed nothing is read from it.
    struct Answer {
        enum class End { Done, TimedOut, Cancelled, TooLarge, RedirectedElsewhere, TooManyRedirects } end = End::Done;
        QByteArray body; // at most kMaxAnswerBytes
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        int status = 0;
        QString reason;
        QString otherOrigin; // where a refused redirect led
        int hops = 0;        // redirects followed
    };
    Answer await(QNetworkReply *reply);
    // Empty when the request went through; the login's transport failures keep the generic text.
    QString failureOf(const Answer &a, bool atLogin, const QStringList &secrets) const;
    QString freeFileName() const;

    ServiceSettings m_settings;
    QString m_home;
    QString m_historyPath;
    QNetworkAccessManager *m_net;
    QPointer<QNetworkReply> m_current;
    bool m_cancelled = false;
};

} // namespace publish
