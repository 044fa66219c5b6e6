#pragma once
// Sub-command registry of kadrion-cli. Each command lives in its own file
// and registers itself with a static CliCommand object:
//   static cli::CliCommand reg{"info", "FILE  — print size, format, software", &runInfo};
// The function gets the arguments after the command name and returns the exit code.
#include <QMap>
#include <QStringList>
#include <functional>
#include <map>

namespace cli {

using CommandFn = std::function<int(const QStringList &args)>;

struct CommandEntry {
    QString usage;
    CommandFn run;
};

std::map<QString, CommandEntry> &commands();

struct CliCommand {
    CliCommand(const char *name, const char *usage, CommandFn fn)
    {
        commands()[QString::fromUtf8(name)] = {QString::fromUtf8(usage), std::move(fn)};
    }
};

// Small helpers shared by the commands.
void printLine(const QString &line);   // stdout, UTF-8, newline
void printError(const QString &line);  // stderr, UTF-8, newline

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
