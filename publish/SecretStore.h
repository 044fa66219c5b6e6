#pragma once
// Where the upload's API key and password are kept: the desktop's secret store
// (KeychainSecretStore) in the program, a fake in tests. An implementation only
// reads and writes named texts; which secrets go where is ServiceAccount's.
#include <QString>

namespace publish {

struct SecretRead {
    QString value;
    bool found = false;
    QString error; // set when the store itself did not answer (none is running)
};

class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual SecretRead read(const QString &name) = 0;
    // Empty on success, else why the store did not take it.
    virtual QString write(const QString &name, const QString &value) = 0;
};

} // namespace publish
