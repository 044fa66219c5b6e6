// kadrion-cli frame: the generated mitred frame around one picture file.
#include "CliCommand.h"
#include "PhotoOutput.h"
#include "decoration/Controls.h"
#include "decoration/FrameGenerator.h"
#include "platform/codec/PictureIO.h"

namespace cli {

// The width's range is the frame page's slider (FWid).
static const ArgSpec kFrame{"frame",
                            {text("tile", "T").asRequired(), whole("width", decoration::controls::FWid),
                             flag("keep-proportions"), flag("shadow"), positional("IN"), positional("OUT")}};

static int runFrame(const QStringList &args)
{
    const Args a(args, kFrame);
    if (const QString problem = a.problem(); !problem.isEmpty()) {
        printError(problem);
        return 2;
    }
    decoration::FrameSettings s;
    s.thicknessPercent = a.whole(QStringLiteral("width"));
    if (!a.problems().isEmpty()) {
        printError(a.problems().first());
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
    const QString err = writePhotoResult(r.picture, a.positional()[0], a.positional()[1]);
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

static CliCommand reg{kFrame, "mitred frame from a tile", &runFrame, BatchRun::SameProcess, CliApp::Core};

} // namespace cli
