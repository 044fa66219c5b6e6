/*
 * Checks where the service key and password are kept: in a secret store when one answers,
 * otherwise in the ini file, with a notice when others can read it. The tests write or save an ini
 * file in a scratch folder, load it through loadServiceAccount with a fake or real store, and
 * compare the settings, the notice and the bytes left on disk. The two-start scenario in
 * expectSecretsMoveIntoStore is shared, so the fake store and the desktop's store are held to the
 * same expectations.
 */
#include "publish/ServiceAccount.h"
#include "publish/KeychainSecretStore.h"
#include "tests/publish/FakeSecretStore.h"
#include "tests/publish/PhpService.h"
#include "tests/support/TestImages.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace publish;

namespace {

// The mode is set with chmod after writing, so it is exact whatever umask the test runs under.
QString writeIni(const QString &dir, unsigned mode, const QString &key = kTestKey, const QString &pass = kTestPassword)
{
    const QString path = dir + QStringLiteral("/Service.ini");
    // Starts from a new file, so neither text nor mode of an earlier case in the same folder
    // carries over.
    QFile::remove(path);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The comment line, the login and the timeout of 7 are looked for again after the secrets have
    // moved.
    f.write(QStringLiteral("; the account\r\n[Service]\r\nAddress=https://photos.example\r\nKey=%1\r\nLogin=tester\r\n"
                           "Password=%2\r\nTimeout=7\r\n")
                .arg(key, pass)
                .toUtf8());
    // Closing flushes the buffered text, so a reader that opens the path next finds all of it.
    f.close();
    ::chmod(QFile::encodeName(path).constData(), mode);
    return path;
}

// A file that cannot be opened reads as empty, so a check that a secret is absent needs a second
// one for text that must be present.
QByteArray contentsOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Keeps the nine permission bits; a failed stat gives 0, so a comparison with 0600 also proves
// that the file exists.
unsigned modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// One of the two is enough, so false means that neither the key nor the password stands there in
// plain text.
bool holdsASecret(const QByteArray &bytes)
{
    return bytes.contains(kTestKey.toLatin1()) || bytes.contains(kTestPassword.toLatin1());
}

// What a first and a second start see with a running store: the secrets move once.
void expectSecretsMoveIntoStore(SecretStore &store, const QString &dir)
{
    const QString path = writeIni(dir, 0644);
    const ServiceSettings first = loadServiceAccount(path, store);
    EXPECT_EQ(first.key, kTestKey);
    EXPECT_EQ(first.password, kTestPassword);
    EXPECT_EQ(first.notice, kSecretsMovedNotice.arg(path));
    // Only the two values may go; the user's comment and the other keys have to survive the
    // rewrite.
    const QByteArray after = contentsOf(path);
    EXPECT_FALSE(holdsASecret(after)) << after.toStdString();
    EXPECT_TRUE(after.contains("; the account")) << after.toStdString();
    EXPECT_TRUE(after.contains("Login=tester"));

    // The file holds no secrets any more, so both values must come from the store, and with
    // nothing left to move there is no notice.
    const ServiceSettings second = loadServiceAccount(path, store);
    EXPECT_EQ(second.key, kTestKey);
    EXPECT_EQ(second.password, kTestPassword);
    EXPECT_TRUE(second.notice.isEmpty()) << second.notice.toStdString();
    EXPECT_EQ(second.timeoutSeconds, 7);
}

} // namespace

TEST(ServiceAccount, SecretsMoveIntoTheStoreOnce)
{
    FakeSecretStore store;
    expectSecretsMoveIntoStore(store, testsupport::scratchDir(QStringLiteral("account-move")));
    // Two entries for two secrets: the second load added none.
    EXPECT_EQ(store.entries.size(), 2);
}

TEST(ServiceAccount, WithoutAStoreTheFileKeepsThemForItsOwnerAlone)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("account-fallback"));
    FakeSecretStore none;
    none.running = false;
    // One read bit for group or for others is enough for the warning: 0640 opens the file to the
    // first, 0604 to the second, 0600 to neither.
    const struct {
        unsigned mode;
        bool warned;
    } cases[] = {{0644, true}, {0640, true}, {0604, true}, {0600, false}};
    for (const auto &c : cases) {
        // The trace prints the mode in decimal: 0644 shows as 420.
        SCOPED_TRACE(c.mode);
        const QString path = writeIni(dir, c.mode);
        const ServiceSettings s = loadServiceAccount(path, none);
        EXPECT_EQ(s.key, kTestKey);
        EXPECT_EQ(s.password, kTestPassword);
        EXPECT_EQ(s.notice, c.warned ? kReadableSecretsWarning.arg(path) : QString());
        // With no store to take them, the secrets must stay in the file whatever its mode, or they
        // would be lost.
        EXPECT_TRUE(holdsASecret(contentsOf(path)));
    }

    // Saving where no store runs writes the file 0600, even one that was open to all.
    const QString path = writeIni(dir, 0644, QString(), QString());
    ServiceSettings edited = loadServiceSettings(path);
    edited.key = kTestKey;
    edited.password = kTestPassword;
    const AccountSaved saved = saveServiceAccount(path, edited, none);
    EXPECT_TRUE(saved.error.isEmpty()) << saved.error.toStdString();
    EXPECT_TRUE(saved.inFile);
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_TRUE(holdsASecret(contentsOf(path)));
    // A file that did not exist has no earlier mode to tighten, so creation is checked separately.
    const QString fresh = dir + QStringLiteral("/New.ini");
    EXPECT_TRUE(saveServiceAccount(fresh, edited, none).error.isEmpty());
    EXPECT_EQ(modeOf(fresh), 0600u);
}

TEST(ServiceAccount, SavedAndGivenSecrets)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("account-save"));
    FakeSecretStore store;
    const QString path = dir + QStringLiteral("/Service.ini");
    ServiceSettings s;
    s.address = QStringLiteral("https://photos.example");
    s.login = QStringLiteral("tester");
    s.key = kTestKey;
    s.password = kTestPassword;
    s.site = QStringLiteral("https://kadrion.example/");
    const AccountSaved saved = saveServiceAccount(path, s, store);
    EXPECT_TRUE(saved.error.isEmpty());
    EXPECT_FALSE(saved.inFile);
    const QByteArray text = contentsOf(path);
    EXPECT_FALSE(holdsASecret(text)) << text.toStdString();
    EXPECT_TRUE(text.contains("Address=https://photos.example"));
    EXPECT_TRUE(text.contains("Site=https://kadrion.example/"));
    const ServiceSettings back = loadServiceAccount(path, store);
    EXPECT_EQ(back.key, kTestKey);
    EXPECT_EQ(back.password, kTestPassword);
    EXPECT_TRUE(back.problem().isEmpty()) << back.problem().toStdString();

    // Scripts hand the secrets in; the store is then not asked for them.
    const GivenSecrets given{QStringLiteral("fedcba9876543210fedcba9876543210"), QStringLiteral("7654321")};
    // Saving and loading above already used the store; counting from zero shows that given secrets
    // cause not even a read.
    store.calls = 0;
    const ServiceSettings scripted = loadServiceAccount(path, store, given);
    EXPECT_EQ(scripted.key, given.key);
    EXPECT_EQ(scripted.password, given.password);
    EXPECT_EQ(store.calls, 0);
}

// The desktop's own store; tests/publish/secret_service.sh runs it inside a
// private D-Bus session with a fresh keyring.
TEST(RealSecretStore, SecretsMoveIntoTheSecretService)
{
    if (qEnvironmentVariableIsEmpty("KADRION_SECRET_SERVICE_TEST"))
        GTEST_SKIP()
            << "runs inside tests/publish/secret_service.sh, which starts a private D-Bus session with gnome-keyring";
    KeychainSecretStore store(QStringLiteral("Кадрион-тест"));
    // A store that does not answer would make the shared checks fail with misleading values, so
    // the test stops here instead.
    ASSERT_TRUE(store.write(QStringLiteral("probe"), QStringLiteral("1")).isEmpty())
        << "the Secret Service did not answer";
    expectSecretsMoveIntoStore(store, testsupport::scratchDir(QStringLiteral("account-real-store")));
}
