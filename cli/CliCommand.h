#pragma once
// Sub-command registry of kadrion-cli. Each command lives in its own file
// and registers itself with a static CliCommand object:
//   static cli::CliCommand reg{"info", "FILE  — print size, format, software", &runInfo};
// The function gets the arguments after the command name and returns the exit code.
// One-photo commands (options, then IN OUT last) are what `batch` runs over a folder.
#include <QMap>
#include <QStringList>
#include <functional>
#include <map>

namespace cli {

using CommandFn = std::function<int(const QStringList &args)>;

// How `batch` may run a one-photo command. SameProcess: on worker threads of
// the batch itself, which needs a command that keeps no state between calls and
// touches nothing shared but its own files. Anything else runs as one child
// kadrion-cli process per photo, which is always safe, only slower.
enum class BatchRun { ChildProcess, SameProcess };

// The application object main makes before running a command. Qt's fonts need
// a Gui application (a platform plugin and the font database, some 30 ms of
// start-up); commands that draw no text run on a plain core application.
enum class CliApp { Gui, Core };
using CliAppFn = std::function<CliApp(const QStringList &args)>;

struct CommandEntry {
    QString usage;
    CommandFn run;
    BatchRun batch = BatchRun::ChildProcess;
    CliApp app = CliApp::Gui;
    CliAppFn appFor; // when set, decides from the arguments instead of `app`
};

std::map<QString, CommandEntry> &commands();

struct CliCommand {
    CliCommand(const char *name, const char *usage, CommandFn fn, BatchRun batch = BatchRun::ChildProcess,
               CliApp app = CliApp::Gui)
    {
        commands()[QString::fromUtf8(name)] = {QString::fromUtf8(usage), std::move(fn), batch, app, {}};
    }
    CliCommand(const char *name, const char *usage, CommandFn fn, BatchRun batch, CliAppFn appFor)
    {
        commands()[QString::fromUtf8(name)] = {QString::fromUtf8(usage), std::move(fn), batch, CliApp::Gui,
                                               std::move(appFor)};
    }
};

// The application a command needs with these arguments (those after its name).
CliApp appNeeded(const CommandEntry &entry, const QStringList &args);

// Small helpers shared by the commands.
void printLine(const QString &line);   // stdout, UTF-8, newline
void printError(const QString &line);  // stderr, UTF-8, newline

// While one lives on a thread, printLine and printError on that thread collect
// their lines here instead of writing them (batch workers report per photo).
class CapturedOutput {
public:
    CapturedOutput();
    ~CapturedOutput();
    CapturedOutput(const CapturedOutput &) = delete;
    CapturedOutput &operator=(const CapturedOutput &) = delete;
    const QString &out() const { return m_out; }
    const QString &err() const { return m_err; }

private:
    friend void printLine(const QString &);
    friend void printError(const QString &);
    QString m_out, m_err;
    CapturedOutput *m_outer;
};

// Parses "--name value" and "--flag" options; positional arguments stay in order.
class Args {
public:
    Args(const QStringList &args, const QStringList &flags);
    bool has(const QString &name) const { return m_values.contains(name); }
    QString value(const QString &name, const QString &def = {}) const { return m_values.value(name, def); }
    // Every value an option was given, in order, for options that may repeat (value() gives the last).
    QStringList values(const QString &name) const { return m_repeated.value(name); }
    int intValue(const QString &name, int def, bool *ok = nullptr) const;
    double doubleValue(const QString &name, double def, bool *ok = nullptr) const;
    const QStringList &positional() const { return m_positional; }
    const QString &error() const { return m_error; }
    QStringList names() const { return m_values.keys(); }
    // "unknown option --NAME" for the first option not in `known`; empty when all are known.
    QString unknownOption(const QStringList &known) const;

private:
    QMap<QString, QString> m_values;
    QMap<QString, QStringList> m_repeated;
    QStringList m_positional;
    QString m_error;
};

} // namespace cli
