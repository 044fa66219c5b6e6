#include "CliCommand.h"

#include "platform/HeadlessQt.h"
#include "platform/Version.h"
#include "platform/files/FileNames.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

namespace cli {

std::map<QString, CommandEntry> &commands()
{
    static std::map<QString, CommandEntry> table;
    return table;
}

namespace {
thread_local CapturedOutput *t_captured = nullptr;
}

CapturedOutput::CapturedOutput() : m_outer(t_captured)
{
    t_captured = this;
}

CapturedOutput::~CapturedOutput()
{
    t_captured = m_outer;
}

void printLine(const QString &line)
{
    if (t_captured) {
        t_captured->m_out += line + QLatin1Char('\n');
        return;
    }
    // Names as the file system has them, so that a script can use them again.
    std::fputs(platform::fileNameToBytes(line).constData(), stdout);
    std::fputc('\n', stdout);
}

void printError(const QString &line)
{
    if (t_captured) {
        t_captured->m_err += line + QLatin1Char('\n');
        return;
    }
    // Messages are for reading: bytes that are not UTF-8 shown escaped.
    std::fputs(platform::shownFileName(line).toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

CliApp appNeeded(const CommandEntry &entry, const QStringList &args)
{
    return entry.appFor ? entry.appFor(args) : entry.app;
}

} // namespace cli

static void usage()
{
    cli::printError(QStringLiteral("usage: kadrion-cli COMMAND [options]"));
    cli::printError(QStringLiteral("       kadrion-cli --version"));
    for (const auto &[name, entry] : cli::commands())
        cli::printError(QStringLiteral("  %1 %2").arg(name, entry.usage()));
}

int main(int argc, char *argv[])
{
    // Keep our own copy of the arguments: the application object takes options
    // such as "--style" for itself, and commands have options of that name.
    // File names keep their bytes, whatever encoding they were made in (FileNames.h).
    QStringList args = platform::argumentsFromBytes(argc, argv);
    const QString name = args.isEmpty() ? QString() : args.takeFirst();
    if (name == QLatin1String("--version")) {
        cli::printLine(QStringLiteral("kadrion-cli %1").arg(QLatin1String(platform::kVersion)));
        return 0;
    }
    auto it = cli::commands().find(name);
    // Text rendering needs a Gui application (no window is ever shown); the
    // other commands start faster on a core one.
    int qtArgc = 1;
    std::unique_ptr<QCoreApplication> app;
    if (it != cli::commands().end() && cli::appNeeded(it->second, args) == cli::CliApp::Core) {
        app = std::make_unique<QCoreApplication>(qtArgc, argv);
    } else {
        platform::prepareHeadlessQt();
        app = std::make_unique<QGuiApplication>(qtArgc, argv);
    }
    if (name.isEmpty()) {
        usage();
        return 2;
    }
    if (it == cli::commands().end()) {
        cli::printError(QStringLiteral("unknown command: %1").arg(name));
        usage();
        return 2;
    }
    try {
        return it->second.run(args);
    } catch (const std::exception &e) {
        cli::printError(QString::fromUtf8(e.what()));
        return 1;
    }
}
