/*
 * Joins the settings read from the ini file with secrets kept in a SecretStore. Loading tries to
 * move secrets found in the file into the store, then settles each secret by precedence: the given
 * value, the file's value, the store's entry. Saving goes to the store first, and its outcome
 * decides whether the file gets blanks or the real secrets. Both directions name entries through
 * secretName(), so address and login must be settled before a name is made.
 */
#include "ServiceAccount.h"

#include "PrivateFiles.h"
#include "ServiceAddress.h"

#include "platform/files/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace publish {

namespace {

const QString kSection = QStringLiteral("Service");
const QString kKeyName = QStringLiteral("Key");
const QString kPasswordName = QStringLiteral("Password");

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Moves the file's secrets into the store; false when the store did not take them.
bool moveIntoStore(const QString &path, ServiceSettings &s, SecretStore &store)
{
    // write() returns an error text, empty on success. The file is not touched until both writes
    // are done, so a refused password still leaves both secrets in it.
    if (!s.key.isEmpty() && !store.write(secretName(s, kKeyName), s.key).isEmpty())
        return false;
    if (!s.password.isEmpty() && !store.write(secretName(s, kPasswordName), s.password).isEmpty())
        return false;
    platform::IniFile ini(path);
    // Blanks only keys that are present, so the file gains no new lines.
    for (const QString &name : {kKeyName, kPasswordName})
        if (ini.hasKey(kSection, name))
            ini.writeString(kSection, name, QString());
    // A failed save still counts as moved, since the store has the secrets by now; only the notice
    // differs.
    const QString err = ini.save(path);
    s.notice = err.isEmpty() ? kSecretsMovedNotice.arg(shown(path)) : kSecretsNotBlankedNotice.arg(shown(path), err);
    return true;
}

} // namespace

GivenSecrets secretsFromEnvironment()
{
    return {qEnvironmentVariable(kKeyVariable).trimmed(), qEnvironmentVariable(kPasswordVariable).trimmed()};
}

QString secretName(const ServiceSettings &account, const QString &what)
{
    // The path is left out, so moving the api path keeps the entry, while another login, scheme,
    // host or port names a new one.
    return QStringLiteral("%1 %2 %3").arg(what, account.login, originText(QUrl(account.address)));
}

ServiceSettings loadServiceAccount(const QString &path, SecretStore &store, const GivenSecrets &given)
{
    ServiceSettings s = loadServiceSettings(path);
    const bool fileHasSecrets = !s.key.isEmpty() || !s.password.isEmpty();
    // Permissions are looked at only after the move failed.
    if (fileHasSecrets && !moveIntoStore(path, s, store) && readableByOthers(path))
        s.notice = kReadableSecretsWarning.arg(shown(path));
    const auto fill = [&](QString &value, const QString &givenValue, const QString &what) {
        if (!givenValue.isEmpty()) {
            value = givenValue;
            return;
        }
        if (value.isEmpty())
            value = store.read(secretName(s, what)).value.trimmed();
    };
    fill(s.key, given.key, kKeyName);
    fill(s.password, given.password, kPasswordName);
    return s;
}

AccountSaved saveServiceAccount(const QString &path, const ServiceSettings &account, SecretStore &store)
{
    AccountSaved saved;
    // One refusal is enough to send both secrets to the file.
    const bool stored = store.write(secretName(account, kKeyName), account.key).isEmpty()
                        && store.write(secretName(account, kPasswordName), account.password).isEmpty();
    saved.inFile = !stored;
    platform::IniFile ini(path);
    ini.writeString(kSection, QStringLiteral("Address"), account.address);
    ini.writeString(kSection, QStringLiteral("Login"), account.login);
    ini.writeString(kSection, kKeyName, stored ? QString() : account.key);
    ini.writeString(kSection, kPasswordName, stored ? QString() : account.password);
    // A first own copy takes what it lacks from the settings it replaces.
    if (!ini.hasKey(kSection, QStringLiteral("Site")) && !account.site.isEmpty())
        ini.writeString(kSection, QStringLiteral("Site"), account.site);
    if (!ini.hasKey(kSection, QStringLiteral("Timeout")))
        ini.writeInteger(kSection, QStringLiteral("Timeout"), account.timeoutSeconds);
    // Runs before the save that writes the secrets out; its error stops that save.
    if (!stored)
        saved.error = makePrivate(path);
    if (saved.error.isEmpty())
        saved.error = ini.save(path);
    return saved;
}

} // namespace publish
