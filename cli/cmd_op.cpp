#include "CliCommand.h"
#include "OpRegistry.h"
#include "PhotoOutput.h"
#include "platform/codec/PictureIO.h"

#include <cstring>
#include <stdexcept>

namespace cli {

std::map<QString, OpSpec> &operations()
{
    static std::map<QString, OpSpec> table;
    return table;
}

int OpParams::integer(const QString &name) const
{
    bool ok = false;
    const int v = m_values.value(name).toInt(&ok);
    if (!ok)
        throw std::invalid_argument(QStringLiteral("--%1 must be an integer").arg(name).toStdString());
    return v;
}

OpParam opWhole(const char *name, int min, int max, int def)
{
    const QString range = QString::fromLatin1(max == min + 1 ? "%1|%2" : "%1..%2").arg(min).arg(max);
    return {QString::fromUtf8(name), range, QString::number(def), min, max, true};
}

int OpParams::whole(const QString &name) const
{
    const int v = integer(name);
    if (m_declared)
        for (const OpParam &p : *m_declared)
            if (p.name == name && p.ranged && (v < p.min || v > p.max))
                throw std::invalid_argument(
                    QStringLiteral("--%1 must be in %2..%3").arg(name).arg(p.min).arg(p.max).toStdString());
    return v;
}

double OpParams::real(const QString &name) const
{
    bool ok = false;
    const double v = m_values.value(name).toDouble(&ok);
    if (!ok)
        throw std::invalid_argument(QStringLiteral("--%1 must be a number").arg(name).toStdString());
    return v;
}

static int listOperations()
{
    for (const auto &[name, spec] : operations()) {
        QString line = name;
        for (const OpParam &p : spec.params)
            line += QStringLiteral(" [--%1 %2 (default %3)]").arg(p.name, p.range, p.defaultValue);
        printLine(line + QStringLiteral("  — ") + spec.description);
    }
    return 0;
}

static const ArgSpec kOp{"op",
                         {positional("NAME"), text("param", "value").repeating(), positional("IN"), positional("OUT")}};

// The operation's parameters as options: each shown with its range text.
static ArgSpec opArgs(const OpSpec &spec)
{
    ArgSpec a{QStringLiteral("op ") + spec.name, {}};
    a.wording.unknown = QStringLiteral("unknown parameter --{name} for ") + spec.name;
    for (const OpParam &p : spec.params) {
        if (spec.flags.contains(p.name))
            continue;
        Option o;
        o.name = p.name;
        o.placeholder = p.range;
        o.defaultValue = p.defaultValue;
        a.items.push_back(o);
    }
    for (const QString &f : spec.flags) {
        Option o;
        o.name = f;
        o.kind = Option::Kind::Flag;
        a.items.push_back(o);
    }
    a.items.push_back(positional("IN"));
    a.items.push_back(positional("OUT"));
    return a;
}

static int runOp(const QStringList &args)
{
    if (args.size() == 1 && args[0] == QLatin1String("--list"))
        return listOperations();
    if (args.isEmpty()) {
        printError(QStringLiteral("%1 | op --list").arg(kOp.usage()));
        return 2;
    }
    const auto it = operations().find(args[0]);
    if (it == operations().end()) {
        printError(QStringLiteral("unknown operation: %1 (see op --list)").arg(args[0]));
        return 2;
    }
    const OpSpec &spec = it->second;
    const ArgSpec opSpec = opArgs(spec);
    const Args parsed(args.mid(1), opSpec);
    if (!parsed.error().isEmpty()) {
        printError(parsed.error());
        return 2;
    }
    if (const QString unknown = parsed.unknownOption(); !unknown.isEmpty()) {
        printError(unknown);
        return 2;
    }
    QMap<QString, QString> values;
    for (const OpParam &p : spec.params)
        values.insert(p.name, p.defaultValue);
    for (const QString &n : parsed.names())
        values.insert(n, parsed.value(n));
    if (parsed.positional().size() != 2) {
        printError(opSpec.usage());
        return 2;
    }
    const OpParams params(values, &spec.params);
    const platform::WriteOptions kept = keepingMetadataOf(parsed.positional()[0]);
    if (spec.rowWise && spec.rowWise(params) && values.value(QStringLiteral("sel")).isEmpty()) {
        // Parameters are checked on one pixel first: a bad value touches no file.
        QImage probe(1, 1, QImage::Format_RGB888);
        probe.fill(Qt::gray);
        try {
            spec.run(probe, params);
        } catch (const std::invalid_argument &e) {
            printError(QString::fromUtf8(e.what()));
            return 2;
        }
        const auto band = [&](uchar *rows, qsizetype stride, int, int count, int width, QString &error) {
            const QImage in(rows, width, count, stride, QImage::Format_RGB888);
            QImage out;
            try {
                out = spec.run(in, params);
            } catch (const std::exception &e) {
                error = QString::fromUtf8(e.what());
                return false;
            }
            if (out.size() != in.size()) {
                error = QStringLiteral("%1 produced no picture").arg(spec.name);
                return false;
            }
            if (out.format() != QImage::Format_RGB888)
                out.convertTo(QImage::Format_RGB888);
            for (int y = 0; y < count; ++y)
                std::memcpy(rows + y * stride, out.constScanLine(y), size_t(width) * 3);
            return true;
        };
        auto result = platform::transcodeJpegInBands(parsed.positional()[0], parsed.positional()[1], kept, band);
        if (!result)
            result = platform::transcodePnmInBands(parsed.positional()[0], parsed.positional()[1], band);
        if (result) {
            if (result->isEmpty())
                return 0;
            printError(*result);
            return 1;
        }
    }
    if (spec.rowStream) {
        // The stage is made for the input's size inside the job; a bad parameter
        // shows when it is made, before anything is written.
        QString paramError;
        const auto make = [&](int w, int h) -> std::unique_ptr<platform::RowStream> {
            try {
                return spec.rowStream(params, w, h);
            } catch (const std::invalid_argument &e) {
                paramError = QString::fromUtf8(e.what());
                return nullptr;
            }
        };
        const auto result = platform::transcodeThrough(parsed.positional()[0], parsed.positional()[1], kept, make);
        if (!paramError.isEmpty()) {
            printError(paramError);
            return 2;
        }
        if (result) {
            if (result->isEmpty())
                return 0;
            printError(*result);
            return 1;
        }
    }
    if (spec.keptRect) {
        QRect keep;
        try {
            keep = spec.keptRect(params);
        } catch (const std::invalid_argument &e) {
            printError(QString::fromUtf8(e.what()));
            return 2;
        }
        if (!keep.isEmpty())
            if (const auto result =
                    platform::transcodeJpegInBands(parsed.positional()[0], parsed.positional()[1], kept, {}, keep)) {
                if (result->isEmpty())
                    return 0;
                printError(*result);
                return 1;
            }
        // Or only the kept rows read from a file that can be read a row at a time.
        if (!keep.isEmpty())
            if (auto part = platform::readPictureRect(parsed.positional()[0], keep)) {
                const QString err =
                    part->ok() ? platform::writePicture(part->image, parsed.positional()[1], kept) : part->error;
                if (err.isEmpty())
                    return 0;
                printError(err);
                return 1;
            }
    }
    platform::ReadResult in = platform::readPicture(parsed.positional()[0]);
    if (!in.ok()) {
        printError(in.error);
        return 1;
    }
    QImage out;
    try {
        out = spec.run(std::move(in.image), params);
    } catch (const std::invalid_argument &e) {
        printError(QString::fromUtf8(e.what()));
        return 2;
    }
    if (out.isNull()) {
        printError(QStringLiteral("%1 produced no picture").arg(spec.name));
        return 1;
    }
    const QString err = platform::writePicture(out, parsed.positional()[1], kept);
    if (!err.isEmpty()) {
        printError(err);
        return 1;
    }
    return 0;
}

static CliCommand reg{kOp, "run one picture operation; op --list names them", &runOp, BatchRun::SameProcess,
                      CliApp::Core};

} // namespace cli
