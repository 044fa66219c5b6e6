// kadrion-cli convert IN OUT: rewrites a picture in the format of OUT's extension.
#include "CliCommand.h"
#include "platform/codec/PictureIO.h"

#include <QFileInfo>

namespace cli {

static int runConvert(const QStringList &argv)
{
    const Args args(argv, {QStringLiteral("optimize")});
    if (!args.error().isEmpty() || args.positional().size() != 2) {
        printError(args.error().isEmpty()
                       ? QStringLiteral("usage: kadrion-cli convert IN OUT [--quality N] [--smoothing N] [--optimize] "
                                        "[--software TEXT]")
                       : args.error());
        return 2;
    }
    if (const QString unknown = args.unknownOption({QStringLiteral("quality"), QStringLiteral("smoothing"), QStringLiteral("optimize"), QStringLiteral("software")}); !unknown.isEmpty()) {
        printError(unknown);
        return 2;
    }
    const QString in = args.positional()[0], out = args.positional()[1];
    platform::WriteOptions options;
    bool ok = true;
    options.jpegQuality = args.intValue(QStringLiteral("quality"), options.jpegQuality, &ok);
    if (!ok || options.jpegQuality < 1 || options.jpegQuality > 100) {
        printError(QStringLiteral("--quality must be an integer from 1 to 100"));
        return 2;
    }
    options.jpegSmoothing = args.intValue(QStringLiteral("smoothing"), options.jpegSmoothing, &ok);
    if (!ok || options.jpegSmoothing < 0 || options.jpegSmoothing > 100) {
        printError(QStringLiteral("--smoothing must be an integer from 0 to 100"));
        return 2;
    }
    options.jpegOptimize = args.has(QStringLiteral("optimize"));
    if (args.has(QStringLiteral("software")))
        options.software = args.value(QStringLiteral("software"));

    // JPEG to JPEG without metadata to carry: in bands, decoding and encoding side by side.
    platform::WriteOptions banded = options;
    banded.exifSource = in;
    if (const auto result = platform::transcodeJpegInBands(in, out, banded)) {
        if (result->isEmpty())
            return 0;
        printError(*result);
        return 1;
    }
    const platform::ReadResult r = platform::readPicture(in);
    if (!r.ok()) {
        printError(r.error);
        return 1;
    }
    const QString outSuffix = QFileInfo(out).suffix().toLower();
    const bool outJpeg = outSuffix == QLatin1String("jpg") || outSuffix == QLatin1String("jpeg")
                         || outSuffix == QLatin1String("jpe") || outSuffix == QLatin1String("jif");
    if (r.format == QLatin1String("jpeg") && outJpeg)
        options.exifSource = in;
    const QString error = platform::writePicture(r.image, out, options);
    if (!error.isEmpty()) {
        printError(error);
        return 1;
    }
    return 0;
}

static CliCommand reg{"convert",
                      "IN OUT [--quality N] [--smoothing N] [--optimize] [--software TEXT]  — convert by OUT's extension",
                      &runConvert, BatchRun::SameProcess, CliApp::Core};

} // namespace cli
