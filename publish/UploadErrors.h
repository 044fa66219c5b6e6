#pragma once
// What the user reads when a request to the photo-hosting service fails: the
// service's HTTP status with its reason phrase, or one text per class of transport
// error. The texts never name the address (it carries the key and password in its
// query); Qt's own English error strings are never shown.
#include <QNetworkReply>
#include <QString>
#include <QStringList>

namespace publish {

inline const QString kHttpStatusText = QStringLiteral("Служба размещения ответила ошибкой %1");
inline const QString kRefusedText = QStringLiteral("Служба размещения отказала в соединении");
inline const QString kTimedOutText = QStringLiteral("Служба размещения не ответила вовремя");
inline const QString kHostNotFoundText =
    QStringLiteral("Адрес службы размещения не найден; проверьте соединение с Интернет и адрес в настройках");
inline const QString kTlsText = QStringLiteral(
    "Не удалось установить защищённое соединение со службой размещения: её сертификат не прошёл проверку");
inline const QString kClosedText = QStringLiteral("Служба размещения разорвала соединение, не закончив ответ");
inline const QString kProxyText = QStringLiteral("Не удалось соединиться через прокси-сервер");
inline const QString kNetworkDownText = QStringLiteral("Сеть недоступна");
inline const QString kRedirectText = QStringLiteral("Служба размещения перенаправила запрос по недопустимому адресу");
inline const QString kProtocolText = QStringLiteral("Ответ службы размещения не удалось разобрать");
inline const QString kAbortedText = QStringLiteral("Соединение со службой размещения прервано");
inline const QString kNetworkErrorText = QStringLiteral("Ошибка сети (код %1)");
inline constexpr int kMaxReasonLength = 100; // characters of the service's reason phrase shown

// The cause of a failed request. An answer with a status of 400 or more gives
// "Служба размещения ответила ошибкой 500 (Internal Server Error)": the service's
// reason phrase in brackets (left out when empty), its addresses without their query
// and `secrets` blanked out before it is cut to kMaxReasonLength. Otherwise `error`
// picks its class's text. Empty for NoError with a status below 400.
QString uploadErrorText(QNetworkReply::NetworkError error, int httpStatus, const QString &reasonPhrase,
                        const QStringList &secrets = {});

} // namespace publish
