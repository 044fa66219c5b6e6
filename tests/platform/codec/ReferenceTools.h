#pragma once
// Debian's own encoders and decoders of the newer photo formats (heif-enc,
// avifenc, cwebp, cjxl and their decoders), run on files in a scratch folder.
#include "tests/support/TestImages.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <string>
#include <vector>

namespace codectest {

inline bool hasTool(const QString &program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// Runs one tool; the empty string on success, else the command and what it said.
inline std::string runTool(const QStringList &command)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(command.front(), command.mid(1));
    if (!p.waitForFinished(60000))
        return (command.front() + QStringLiteral(" did not finish")).toStdString();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return (command.join(QLatin1Char(' ')) + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll()))
            .toStdString();
    return {};
}

// The first of `programs` that is not installed; empty when all are.
inline QString missingTool(const QStringList &programs)
{
    for (const QString &p : programs)
        if (!hasTool(p))
            return p;
    return {};
}

} // namespace codectest
