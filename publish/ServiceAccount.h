#pragma once
// The service account with its secrets. Service.ini keeps the address and the
// login; the API key and the password live in the desktop's secret store. A
// Service.ini that still holds them (written by hand, or by an older copy of the
// program) has them moved into the store and blanked in the file. Where no store
// runs, the file keeps them, written for its owner alone (0600), and a file that
// others can read is pointed out. Scripts may hand the secrets in through the
// environment instead.
#include "SecretStore.h"
#include "ServiceSettings.h"

namespace publish {

inline const QString kSecretsMovedNotice = QStringLiteral(
    "Ключ API и пароль из файла \"%1\" перенесены в хранилище паролей рабочего стола; в файле они стёрты.");
inline const QString kSecretsNotBlankedNotice = QStringLiteral(
    "Ключ API и пароль из файла \"%1\" перенесены в хранилище паролей рабочего стола, но стереть их в файле не "
    "удалось: %2");
inline const QString kReadableSecretsWarning =
    QStringLiteral("Файл \"%1\" хранит ключ API и пароль, но его могут прочитать другие пользователи. Закройте "
                   "его для них: chmod 600 \"%1\".");
inline const QString kSavedInStoreText =
    QStringLiteral("Ключ API и пароль сохранены в хранилище паролей рабочего стола.");
inline const QString kSavedInFileText = QStringLiteral(
    "Хранилище паролей рабочего стола не запущено: ключ API и пароль сохранены в файле \"%1\", доступном только вам.");
inline const QString kAccountHint =
    QStringLiteral("Ключ API и пароль хранятся в хранилище паролей рабочего стола, в файле Service.ini остаются только "
                   "адрес службы и имя учётной записи. Адрес должен начинаться с https://.");
inline const char kKeyVariable[] = "KADRION_UPLOAD_KEY";
inline const char kPasswordVariable[] = "KADRION_UPLOAD_PASSWORD";

struct GivenSecrets {
    QString key;      // empty: not given
    QString password; // empty: not given
};

// KADRION_UPLOAD_KEY and KADRION_UPLOAD_PASSWORD.
GivenSecrets secretsFromEnvironment();

// The settings of `path` with their secrets: each one given, else from the store,
// else (no store running) from the file. `notice` of the result says once what was
// moved or what needs the user's care.
ServiceSettings loadServiceAccount(const QString &path, SecretStore &store, const GivenSecrets &given = {});

struct AccountSaved {
    QString error;       // empty when saved
    bool inFile = false; // no store runs: the secrets went into the file
};

// Writes the address and login into `path` (keeping its other lines) and the key
// and password into the store, or into the file where no store runs.
AccountSaved saveServiceAccount(const QString &path, const ServiceSettings &account, SecretStore &store);

// The name a secret is kept under: one entry per account and service.
QString secretName(const ServiceSettings &account, const QString &what);

} // namespace publish
