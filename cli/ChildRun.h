#pragma once
// Runs a program with arguments passed as the file system's bytes (FileNames.h):
// QProcess would hand a name that is not UTF-8 on as U+FFFD and the child would
// not find the file. Input and output are the null device; what the child says on
// stderr is collected.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace cli {

struct ChildResult {
    QString startError; // why it did not start; empty when it ran
    bool crashed = false;
    int exitCode = -1;
    QByteArray err; // its stderr
};

ChildResult runChildProgram(const QString &program, const QStringList &args);

} // namespace cli
