#include "CliCommand.h"

#include "platform/HeadlessQt.h"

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
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

void printError(const QString &line)
{
    if (t_captured) {
        t_captured->m_err += line + QLatin1Char('\n');
        return;
    }
    std::fputs(line.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

Args::Args(const QStringList &args, const QStringList &flags)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a.startsWith(QLatin1String("--")) && a.size() > 2) {
            const QString name = a.mid(2);
            if (flags.contains(name)) {
                m_values.insert(name, QStringLiteral("1"));
            } else if (i + 1 < args.size()) {
                m_values.insert(name, args[++i]);
                m_repeated[name] << args[i];
            } else {
                m_error = QStringLiteral("option --%1 needs a value").arg(name);
            }
        } else {
            m_positional << a;
        }
    }
}

QString Args::unknownOption(const QStringList &known) const
{
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        if (!known.contains(it.key()))
            return QStringLiteral("unknown option --%1").arg(it.key());
    return {};
}

int Args::intValue(const QString &name, int def, bool *ok) const
{
    bool good = true;
    int v = m_values.contains(name) ? m_values.value(name).toInt(&good) : def;
    if (ok)
        *ok = good;
    return good ? v : def;
}

double Args::doubleValue(const QString &name, double def, bool *ok) const
{
    bool good = true;
    double v = m_values.contains(name) ? m_values.value(name).toDouble(&good) : def;
    if (ok)
        *ok = good;
    return good ? v : def;
}

CliApp appNeeded(const CommandEntry &entry, const QStringList &args)
{
    return entry.appFor ? entry.appFor(args) : entry.app;
}

} // namespace cli

static void usage()
{
    cli::printError(QStringLiteral("usage: kadrion-cli COMMAND [options]"));
    for (const auto &[name, entry] : cli::commands())
        cli::printError(QStringLiteral("  %1 %2").arg(name, entry.usage));
}

int main(int argc, char *argv[])
{
    // Keep our own copy of the arguments: the application object takes options
    // such as "--style" for itself, and commands have options of that name.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const QString name = args.isEmpty() ? QString() : args.takeFirst();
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
