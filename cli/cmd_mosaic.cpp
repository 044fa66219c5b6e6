// kadrion-cli mosaic: the mosaic effect on one picture file.
#include "CliCommand.h"
#include "editing/Mosaic.h"
#include "platform/codec/PictureIO.h"

namespace cli {

static int runMosaic(const QStringList &args)
{
    static const QStringList known{"elements", "contours", "shape", "no-smoothing"};
    const Args a(args, {QStringLiteral("no-smoothing")});
    if (!a.error().isEmpty()) {
        printError(a.error());
        return 2;
    }
    if (const QString unknown = a.unknownOption(known); !unknown.isEmpty()) {
        printError(unknown);
        return 2;
    }
    if (a.positional().size() != 2) {
        printError(QStringLiteral("usage: kadrion-cli mosaic --elements N --contours B "
                                  "--shape hexagon|square|diamond [--no-smoothing] IN OUT"));
        return 2;
    }
    bool okElements = false, okContours = false;
    const int elements = a.intValue(QStringLiteral("elements"), 25, &okElements);
    const int contours = a.intValue(QStringLiteral("contours"), 1, &okContours);
    if (!okElements || elements < 1 || elements > 50) {
        printError(QStringLiteral("--elements must be a whole number from 1 to 50"));
        return 2;
    }
    if (!okContours || contours < 0 || contours > 10) {
        printError(QStringLiteral("--contours must be a whole number from 0 to 10"));
        return 2;
    }
    const editing::MosaicForm *form = editing::findMosaicForm(a.value(QStringLiteral("shape"), QStringLiteral("hexagon")));
    if (!form) {
        printError(QStringLiteral("--shape must be hexagon, square or diamond"));
        return 2;
    }

    const platform::ReadResult in = platform::readPicture(a.positional()[0]);
    if (!in.ok()) {
        printError(in.error);
        return 1;
    }
    QImage picture = in.image;
    const int cells = editing::mosaicCellCount(picture.width(), picture.height(), elements);
    const editing::MosaicGeometry g = editing::MakeMosaic(picture, cells, form->angle,
                                                          !a.has(QStringLiteral("no-smoothing")), contours, form->shape);
    const QString err = platform::writePicture(picture, a.positional()[1]);
    if (!err.isEmpty()) {
        printError(err);
        return 1;
    }
    printLine(QStringLiteral("N=%1 A=%2 side=%3").arg(g.cells).arg(g.area).arg(g.side));
    return 0;
}

static CliCommand reg{"mosaic",
                      "--elements 1..50 --contours 0..10 --shape hexagon|square|diamond [--no-smoothing] IN OUT"
                      "  — mosaic of flat-coloured cells",
                      &runMosaic, BatchRun::SameProcess, CliApp::Core};

} // namespace cli
