#pragma once
// Runs a program of build/bin as a separate process and collects what it said.
#include "tests/support/TestImages.h"

#include <QProcess>
#include <QStringList>

namespace testsupport {

struct ProgramRun {
    int code = -1; // -1: it crashed or did not end in time
    QString out, err;
};

inline ProgramRun runProgram(const QString &program, const QStringList &args, int timeoutMs = 120000)
{
    QProcess p;
    p.start(binDir() + QLatin1Char('/') + program, args);
    ProgramRun r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace testsupport
