#include "CliCommand.h"

#include "platform/codec/PictureIO.h"
#include "platform/files/AppPaths.h"
#include "publish/KeychainSecretStore.h"
#include "publish/MainSnimkor.h"
#include "publish/ServiceAccount.h"

namespace {

const cli::ArgSpec kUpload{"upload",
                           {cli::text("settings", "FILE"), cli::text("name", "NAME").asRequired(),
                            cli::text("desc", "TEXT"), cli::text("tags", "TEXT"), cli::positional("PHOTO")}};

int runUpload(const QStringList &argv)
{
    // Only the shape of the call is refused here; the service words what it misses.
    const cli::Args args(argv, kUpload);
    if (!args.error().isEmpty() || args.positional().size() != 1) {
        cli::printError(kUpload.usage());
        return 2;
    }
    const QString settingsFile = args.value(QStringLiteral("settings"), publish::serviceSettingsPath());
    publish::KeychainSecretStore store;
    const publish::ServiceSettings settings =
        publish::loadServiceAccount(settingsFile, store, publish::secretsFromEnvironment());
    if (!settings.notice.isEmpty())
        cli::printError(settings.notice);
    const platform::ReadResult photo = platform::readPicture(args.positional()[0]);
    if (!photo.ok()) {
        cli::printError(photo.error);
        return 1;
    }
    publish::PhotoUploader uploader(settings, platform::userHome(), publish::defaultHistoryPath());
    const publish::UploadOutcome out =
        uploader.send(photo.image, args.value(QStringLiteral("name")), args.value(QStringLiteral("desc")),
                      args.value(QStringLiteral("tags")));
    if (!out.ok) {
        cli::printError(out.message);
        return 1;
    }
    cli::printLine(out.pageCaption.trimmed());
    cli::printLine(out.links.full);
    cli::printLine(out.links.size240);
    cli::printLine(out.links.size150);
    if (!out.message.isEmpty())
        cli::printError(out.message);
    return 0;
}

cli::CliCommand reg{kUpload, "publish a photo", &runUpload};

} // namespace
