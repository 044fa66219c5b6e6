#pragma once
// Runs build/bin/kadrion-cli as a separate process and collects what it said.
#include "tests/support/RunProgram.h"

using CliRun = testsupport::ProgramRun;

inline CliRun cli(const QStringList &args)
{
    return testsupport::runProgram(QStringLiteral("kadrion-cli"), args, 60000);
}
