#include "CliCommand.h"

#include "platform/codec/PictureIO.h"
#include "platform/files/AppPaths.h"
#include "publish/MainSnimkor.h"

namespace {

int runUpload(const QStringList &argv)
{
    const cli::Args args(argv, {});
    if (!args.error().isEmpty() || args.positional().size() != 1) {
        cli::printError(QStringLiteral("usage: kadrion-cli upload [--settings FILE] --name NAME [--desc TEXT] [--tags TEXT] PHOTO"));
        return 2;
    }
    const QString settingsFile = args.value(QStringLiteral("settings"), publish::serviceSettingsPath());
    const publish::ServiceSettings settings = publish::loadServiceSettings(settingsFile);
    const platform::ReadResult photo = platform::readPicture(args.positional()[0]);
    if (!photo.ok()) {
        cli::printError(photo.error);
        return 1;
    }
    publish::PhotoUploader uploader(settings, platform::userHome(), publish::defaultHistoryPath());
    const publish::UploadOutcome out = uploader.send(photo.image, args.value(QStringLiteral("name")),
                                                     args.value(QStringLiteral("desc")), args.value(QStringLiteral("tags")));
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

cli::CliCommand reg{"upload", "[--settings FILE] --name NAME [--desc TEXT] [--tags TEXT] PHOTO  — publish a photo", &runUpload};

} // namespace
