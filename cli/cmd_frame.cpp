// kadrion-cli frame: the generated mitred frame around one picture file.
#include "CliCommand.h"
#include "decoration/FrameGenerator.h"
#include "platform/codec/PictureIO.h"

namespace cli {

static int runFrame(const QStringList &args)
{
    static const QStringList known{"tile", "width", "keep-proportions", "shadow"};
    const Args a(args, {QStringLiteral("keep-proportions"), QStringLiteral("shadow")});
    if (!a.error().isEmpty()) {
        printError(a.error());
        return 2;
    }
    if (const QString unknown = a.unknownOption(known); !unknown.isEmpty()) {
        printError(unknown);
        return 2;
    }
    if (a.positional().size() != 2 || !a.has(QStringLiteral("tile"))) {
        printError(QStringLiteral("usage: kadrion-cli frame --tile T --width PERCENT [--keep-proportions] [--shadow] IN OUT"));
        return 2;
    }
    decoration::FrameSettings s;
    bool okWidth = false;
    s.thicknessPercent = a.intValue(QStringLiteral("width"), 7, &okWidth);
    if (!okWidth || s.thicknessPercent < 1 || s.thicknessPercent > 25) {
        printError(QStringLiteral("--width must be a whole number from 1 to 25"));
        return 2;
    }
    s.keepProportions = a.has(QStringLiteral("keep-proportions"));
    s.innerShadow = a.has(QStringLiteral("shadow"));

    QString tileError;
    const QImage tile = decoration::loadFrameTile(a.value(QStringLiteral("tile")), &tileError);
    if (tile.isNull()) {
        printError(tileError);
        return 1;
    }
    const platform::ReadResult in = platform::readPicture(a.positional()[0]);
    if (!in.ok()) {
        printError(in.error);
        return 1;
    }
    const decoration::FrameResult r = decoration::GenerateFrame(in.image, tile, s);
    if (!r.ok()) {
        printError(r.error);
        return 1;
    }
    const QString err = platform::writePicture(r.picture, a.positional()[1]);
    if (!err.isEmpty()) {
        printError(err);
        return 1;
    }
    const decoration::FrameGeometry &g = r.geometry;
    printLine(QStringLiteral("t=%1 u=%2 Fw=%3 Fh=%4 width=%5 height=%6 x=%7 y=%8")
                  .arg(g.t)
                  .arg(g.u)
                  .arg(g.Fw)
                  .arg(g.Fh)
                  .arg(r.picture.width())
                  .arg(r.picture.height())
                  .arg(g.photo.x())
                  .arg(g.photo.y()));
    return 0;
}

static CliCommand reg{"frame",
                      "--tile T --width 1..25 [--keep-proportions] [--shadow] IN OUT  — mitred frame from a tile",
                      &runFrame, BatchRun::SameProcess, CliApp::Core};

} // namespace cli
