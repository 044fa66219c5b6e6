/*
 * Turns QtKeychain's asynchronous jobs into blocking calls: each job runs in a local event loop,
 * and its error and data are read once it has finished.
 */
#include "KeychainSecretStore.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace publish {

namespace {

// Runs a job to its end.
void runJob(QKeychain::Job &job)
{
    // The jobs are locals of the callers, which read them after the loop, so they must not delete
    // themselves.
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

} // namespace

SecretRead KeychainSecretStore::read(const QString &name)
{
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(name);
    runJob(job);
    SecretRead r;
    // A missing entry is no failure: found stays false and error empty.
    if (job.error() == QKeychain::NoError) {
        r.found = true;
        r.value = job.textData();
    } else if (job.error() != QKeychain::EntryNotFound) {
        r.error = kStoreUnavailableText;
    }
    return r;
}

QString KeychainSecretStore::write(const QString &name, const QString &value)
{
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(name);
    job.setTextData(value);
    runJob(job);
    return job.error() == QKeychain::NoError ? QString() : kStoreUnavailableText;
}

} // namespace publish
