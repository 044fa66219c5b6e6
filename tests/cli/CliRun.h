#pragma once
// Runs build/bin/kadrion-cli as a separate process and collects what it said.
#include "tests/support/TestImages.h"

#include <QProcess>
#include <QStringList>

struct CliRun {
    int code = -1;
    QString out, err;
};

inline CliRun cli(const QStringList &args)
{
    QProcess p;
    p.start(testsupport::binDir() + QStringLiteral("/kadrion-cli"), args);
    CliRun r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}
