#pragma once
// The desktop's secret store (the Secret Service of GNOME and KDE) through
// QtKeychain. Each call waits for its answer in a local event loop; where no
// store runs (no D-Bus session, no Secret Service) the calls fail with an error
// and ServiceAccount falls back to the settings file.
#include "SecretStore.h"

namespace publish {

inline const QString kKeychainService = QStringLiteral("Кадрион");
inline const QString kStoreUnavailableText = QStringLiteral("хранилище паролей рабочего стола недоступно");

class KeychainSecretStore : public SecretStore {
public:
    explicit KeychainSecretStore(QString service = kKeychainService) : m_service(std::move(service)) {}
    SecretRead read(const QString &name) override;
    QString write(const QString &name, const QString &value) override;

private:
    QString m_service;
};

} // namespace publish
