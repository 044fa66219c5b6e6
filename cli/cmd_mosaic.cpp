// kadrion-cli mosaic: the mosaic effect on one picture file.
#include "CliCommand.h"
#include "EditingNames.h"
#include "PhotoOutput.h"
#include "editing/Controls.h"
#include "editing/Mosaic.h"
#include "platform/codec/PictureIO.h"

namespace cli {

// The effects page's mosaic sliders under the command's own names.
static const ArgSpec kMosaic{"mosaic",
                             {whole("elements", editing::controls::MosEl),
                              whole("contours", editing::controls::MosCont),
                              choice("shape", mosaicFormNames()).worded(QStringLiteral("--{name} must be {either}")),
                              flag("no-smoothing"), positional("IN"), positional("OUT")}};

static int runMosaic(const QStringList &args)
{
    const Args a(args, kMosaic);
    if (const QString problem = a.problem(); !problem.isEmpty()) {
        printError(problem);
        return 2;
    }
    const int elements = a.whole(QStringLiteral("elements"));
    const int contours = a.whole(QStringLiteral("contours"));
    const editing::MosaicForm &form = editing::kMosaicForms[size_t(a.choice(QStringLiteral("shape")))];
    if (!a.problems().isEmpty()) {
        printError(a.problems().first());
        return 2;
    }

    const platform::ReadResult in = platform::readPicture(a.positional()[0]);
    if (!in.ok()) {
        printError(in.error);
        return 1;
    }
    QImage picture = in.image;
    const int cells = editing::mosaicCellCount(picture.width(), picture.height(), elements);
    const editing::MosaicGeometry g =
        editing::MakeMosaic(picture, cells, form.angle, !a.has(QStringLiteral("no-smoothing")), contours, form.shape);
    const QString err = writePhotoResult(picture, a.positional()[0], a.positional()[1]);
    if (!err.isEmpty()) {
        printError(err);
        return 1;
    }
    printLine(QStringLiteral("N=%1 A=%2 side=%3").arg(g.cells).arg(g.area).arg(g.side));
    return 0;
}

static CliCommand reg{kMosaic, "mosaic of flat-coloured cells", &runMosaic, BatchRun::SameProcess, CliApp::Core};

} // namespace cli
