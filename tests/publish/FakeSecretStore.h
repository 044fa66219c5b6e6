#pragma once
// A secret store in memory; `running = false` acts as a desktop without one.
#include "publish/SecretStore.h"

#include <QHash>

struct FakeSecretStore : publish::SecretStore {
    bool running = true;
    QHash<QString, QString> entries;
    int calls = 0;

    publish::SecretRead read(const QString &name) override
    {
        ++calls;
        if (!running)
            return {{}, false, QStringLiteral("не запущено")};
        return {entries.value(name), entries.contains(name), {}};
    }
    QString write(const QString &name, const QString &value) override
    {
        ++calls;
        if (!running)
            return QStringLiteral("не запущено");
        entries[name] = value;
        return {};
    }
};
