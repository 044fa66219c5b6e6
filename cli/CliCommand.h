#pragma once
// Sub-command registry of kadrion-cli. Each command lives in its own file
// and registers itself with a static CliCommand object, its usage made from
// the arguments it declares (Args.h):
//   static const cli::ArgSpec kInfo{"info", {cli::positional("FILE")}};
//   static cli::CliCommand reg{kInfo, "print size, format, software", &runInfo};
// The function gets the arguments after the command name and returns the exit code.
// One-photo commands (options, then IN OUT last) are what `batch` runs over a folder.
#include "Args.h"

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
    std::function<QString()> usage; // made when listed, after every table it reads exists
    CommandFn run;
    BatchRun batch = BatchRun::ChildProcess;
    CliApp app = CliApp::Gui;
    CliAppFn appFor; // when set, decides from the arguments instead of `app`
};

std::map<QString, CommandEntry> &commands();

struct CliCommand {
    // The usage from the command's declared arguments, then what it does.
    CliCommand(const ArgSpec &spec, const QString &description, CommandFn fn, BatchRun batch = BatchRun::ChildProcess,
               CliApp app = CliApp::Gui)
    {
        commands()[spec.command] = {listed(spec, description), std::move(fn), batch, app, {}};
    }
    CliCommand(const ArgSpec &spec, const QString &description, CommandFn fn, BatchRun batch, CliAppFn appFor)
    {
        commands()[spec.command] = {listed(spec, description), std::move(fn), batch, CliApp::Gui, std::move(appFor)};
    }
    // For options declared from another library's tables: made on first use, not while
    // the program's statics are still being set up.
    using SpecFn = const ArgSpec &(*)();
    CliCommand(const char *name, SpecFn spec, const QString &description, CommandFn fn,
               BatchRun batch = BatchRun::ChildProcess, CliApp app = CliApp::Gui)
    {
        commands()[QString::fromUtf8(name)] = {
            [spec, description] { return listed(spec(), description)(); }, std::move(fn), batch, app, {}};
    }

private:
    static std::function<QString()> listed(const ArgSpec &spec, const QString &description)
    {
        return [&spec, description] { return spec.synopsis() + QStringLiteral("  — ") + description; };
    }
};

// The application a command needs with these arguments (those after its name).
CliApp appNeeded(const CommandEntry &entry, const QStringList &args);

// Small helpers shared by the commands.
void printLine(const QString &line);  // stdout, UTF-8, newline
void printError(const QString &line); // stderr, UTF-8, newline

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

} // namespace cli
