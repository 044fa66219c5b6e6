// kadrion-cli info FILE: the picture's size, format, EXIF Software and colour profile in one line.
#include "CliCommand.h"
#include "platform/codec/PictureIO.h"

namespace cli {

static const ArgSpec kInfo{"info", {positional("FILE")}};

static int runInfo(const QStringList &args)
{
    // The one argument is the file, whatever it looks like: a name may begin with "--".
    if (args.size() != kInfo.positionalCount()) {
        printError(kInfo.usage());
        return 2;
    }
    // The header is enough for the size: no pixels decoded.
    const platform::PictureHeader r = platform::readPictureHeader(args[0]);
    if (!r.ok()) {
        printError(r.error);
        return 1;
    }
    printLine(QStringLiteral("width=%1 height=%2 format=%3 software=%4 profile=%5")
                  .arg(r.width)
                  .arg(r.height)
                  .arg(r.format, platform::readExifSoftware(args[0]), r.profile));
    return 0;
}

static CliCommand reg{kInfo, "print width, height, format, EXIF Software and colour profile", &runInfo,
                      BatchRun::ChildProcess, CliApp::Core};

} // namespace cli
