// kadrion-cli convert IN OUT: rewrites a picture in the format of OUT's extension.
#include "CliCommand.h"
#include "editing/Controls.h"
#include "editing/JPOP.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/SafeFile.h"

#include <QFileInfo>

namespace cli {

// Quality and smoothing are the JPEG optimiser's sliders; quality and --lossless also serve WebP.
static const ArgSpec kConvert{
    "convert",
    {positional("IN"), positional("OUT"), whole("quality", editing::controls::Compress),
     whole("smoothing", editing::controls::Smooth), flag("optimize"), flag("lossless"), text("software", "TEXT"),
     whole("max-kb", 1, 1000000, 0).worded(QStringLiteral("--{name} must be a whole number from {min} to {max}"))},
    {QStringLiteral("--{name} must be an integer from {min} to {max}")}};

// --max-kb N: the highest quality whose file is at most N KB (1024 bytes); the
// bytes measured are the bytes written, so no EXIF is copied into them.
static int fitToSize(const Args &args, const QImage &image, const QString &out, bool outJpeg)
{
    const int maxKb = args.whole(QStringLiteral("max-kb"));
    if (!args.problems().isEmpty()) {
        printError(args.problems().first());
        return 2;
    }
    if (!outJpeg || args.has(QStringLiteral("quality")) || args.has(QStringLiteral("software"))) {
        printError(QStringLiteral("--max-kb needs a JPEG output and no --quality or --software"));
        return 2;
    }
    editing::JpegSettings settings;
    settings.smoothing = args.intValue(QStringLiteral("smoothing"), 0);
    settings.optimal = args.has(QStringLiteral("optimize"));
    const editing::FitResult fit = editing::fitJpegToSize(image, qint64(maxKb) * 1024, settings);
    if (!fit.encoding.error.isEmpty()) {
        printError(fit.encoding.error);
        return 1;
    }
    if (!fit.found) {
        printError(QStringLiteral("even quality 1 gives more than %1 KB; nothing written").arg(maxKb));
        return 1;
    }
    const QString error = platform::writeFileSafely(out, fit.encoding.bytes);
    if (!error.isEmpty()) {
        printError(error);
        return 1;
    }
    printLine(QStringLiteral("quality=%1 bytes=%2").arg(fit.quality).arg(fit.encoding.bytes.size()));
    return 0;
}

static int runConvert(const QStringList &argv)
{
    const Args args(argv, kConvert);
    // The count of files before unknown options, as the command has always answered.
    if (!args.error().isEmpty() || args.positional().size() != 2) {
        printError(args.error().isEmpty() ? kConvert.usage() : args.error());
        return 2;
    }
    if (const QString unknown = args.unknownOption(); !unknown.isEmpty()) {
        printError(unknown);
        return 2;
    }
    const QString in = args.positional()[0], out = args.positional()[1];
    platform::WriteOptions options;
    options.jpegQuality = args.whole(QStringLiteral("quality"), options.jpegQuality);
    options.jpegSmoothing = args.whole(QStringLiteral("smoothing"), options.jpegSmoothing);
    if (!args.problems().isEmpty()) {
        printError(args.problems().first());
        return 2;
    }
    options.jpegOptimize = args.has(QStringLiteral("optimize"));
    options.webpLossless = args.has(QStringLiteral("lossless"));
    if (args.has(QStringLiteral("software")))
        options.software = args.value(QStringLiteral("software"));

    // JPEG to JPEG: in bands, decoding and encoding side by side, the metadata written ahead.
    platform::WriteOptions banded = options;
    banded.exifSource = in;
    // A PPM to PPM or PGM: rows read and written a band at a time.
    auto result = args.has(QStringLiteral("max-kb")) ? std::nullopt : platform::transcodeJpegInBands(in, out, banded);
    if (!result && !args.has(QStringLiteral("max-kb")))
        result = platform::transcodePnmInBands(in, out, {});
    if (result) {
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
    if (args.has(QStringLiteral("max-kb")))
        return fitToSize(args, r.image, out, outJpeg);
    options.exifSource = in;
    const QString error = platform::writePicture(r.image, out, options);
    if (!error.isEmpty()) {
        printError(error);
        return 1;
    }
    return 0;
}

static CliCommand reg{kConvert, "convert by OUT's extension; --max-kb: the highest JPEG quality within N KB",
                      &runConvert, BatchRun::SameProcess, CliApp::Core};

} // namespace cli
