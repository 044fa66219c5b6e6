#pragma once
// The command-line reader of every kadrion-cli command. A command declares what
// it takes once, as an ArgSpec: its options (with a value, or bare flags), whole
// numbers with their ranges, choices by name (their numbers accepted too) and
// its positional arguments, in the order the usage line shows them. From that
// one declaration come the parse, the usage line and the checked reads, so a
// range typed in the usage cannot drift from the range checked.
//
// It reads and words complaints; it prints nothing and picks no exit code.
//
//   static const ArgSpec kSpec{"frame", {text("tile", "T").asRequired(), whole("width", 1, 25, 7),
//                                        flag("shadow"), positional("IN"), positional("OUT")}};
//   const Args a(argv, kSpec);
//   if (const QString p = a.problem(); !p.isEmpty()) { printError(p); return 2; }
//   const int width = a.whole("width");
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

namespace cli {

// One item of a command line: an option after "--", or a positional argument.
struct Option {
    enum class Kind { Flag, Text, Whole, Choice, Positional };

    QString name; // without "--"; for a positional, its usage name ("IN")
    Kind kind = Kind::Text;
    QString placeholder;  // the value in the usage; for Whole and Choice made from the range or names when empty
    int min = 0, max = 0; // Whole: the accepted range, both ends included
    QStringList choices;  // Choice: the names, by their numbers 0, 1, …
    bool numbersShown =
        false;             // Choice known by numbers first: the usage shows them, a bad value is refused as a number
    QString defaultValue;  // what a read gives when the option is absent
    QString wording;       // the complaint about a bad value; empty takes the command's
    bool required = false; // shown without brackets; problem() asks for it
    bool orNext = false;   // shown in one bracket with the next item, " | " between
    bool repeats = false;  // may be given more than once (values() has them all)
    bool defaultShown = false; // the usage gives the default in brackets after the value

    // Modifiers, each giving a changed copy.
    Option asRequired() const;
    Option asOptional() const;
    Option showing(const QString &text) const;
    Option orWithNext() const;
    Option worded(const QString &text) const;
    Option numbered() const;
    Option repeating() const;
    Option showingDefault() const;

    // The usage piece of this item alone, brackets not included: "--width 1..25".
    QString synopsis() const;
};

Option flag(const char *name);
Option text(const char *name, const char *placeholder, const char *def = "");
Option whole(const char *name, int min, int max, int def);
Option choice(const char *name, const QStringList &names, int def = 0);
Option positional(const char *name);
// A switch of the pages typed as 0 or 1, refused in those words.
Option zeroOrOne(const char *name, int def = 0);

// A whole-number option from a row of a control table (anything with name, min,
// max and start): the same range the window's control has.
template <class Row>
Option whole(const Row &row)
{
    return whole(row.name, row.min, row.max, row.start);
}
// The same under another name.
template <class Row>
Option whole(const char *name, const Row &row)
{
    return whole(name, row.min, row.max, row.start);
}

// How a command words its complaints. Tokens: {name} the option's name, {min}
// and {max} a range, {names} the choices joined by "|", {either} the choices as
// "a, b or c", {value} the value given.
struct Wording {
    QString range = QStringLiteral("--{name} must be a whole number from {min} to {max}");
    QString notNumber; // a value that is no whole number; empty: as `range`
    QString choice = QStringLiteral("--{name} must be one of {names}");
    QString unknown = QStringLiteral("unknown option --{name}");
};

struct ArgSpec {
    QString command;           // as typed after "kadrion-cli": "frame", "decorate mask"
    std::vector<Option> items; // options and positionals, in usage order
    Wording wording = {};
    // Options end at "--" or at the first positional argument; the rest is
    // positional as given (batch's COMMAND and its own options).
    bool optionsFirst = false;
    // The usage line as printed: "usage: kadrion-cli frame --tile T …".
    QString usage() const;
    // What follows the command name in the usage.
    QString synopsis() const;
    const Option *option(const QString &name) const;
    int positionalCount() const;
};

// Fills a wording's tokens for one option.
QString wordFor(const QString &wording, const Option &o, const QString &value = {});

// The arguments of one call, read against a spec.
class Args {
public:
    Args(const QStringList &args, const ArgSpec &spec);

    // "option --NAME needs a value" when the last option lacks its value; empty otherwise.
    const QString &error() const { return m_error; }
    // "unknown option --NAME" (in the command's wording) for the first unknown option by name; empty when all are
    // known.
    QString unknownOption() const;
    // The usual refusal, first that applies: a missing value, an unknown option,
    // then the usage when the count of positional arguments is wrong or a
    // required option is absent. Empty when the call is sound.
    QString problem() const;
    // The first required option not given, or empty.
    QString missingRequired() const;

    bool has(const QString &name) const { return m_values.contains(name); }
    QString value(const QString &name) const;
    QString value(const QString &name, const QString &def) const { return m_values.value(name, def); }
    // Every value an option was given, in order (value() gives the last).
    QStringList values(const QString &name) const { return m_repeated.value(name); }
    const QStringList &positional() const { return m_positional; }
    QStringList names() const { return m_values.keys(); }

    // A declared whole number (its default when absent), or a choice's number,
    // checked against its range; a bad value adds its complaint to problems()
    // and gives the default.
    int whole(const QString &name) const;
    int whole(const QString &name, int def) const;
    // A choice by name or by number; the default's number when absent.
    int choice(const QString &name) const;
    // Whether v lies in the declared range of a whole-number option (for checks worded over several options).
    bool inRange(const QString &name, int v) const;
    // Complaints of the checked reads, in the order of the reads.
    const QStringList &problems() const { return m_problems; }
    // Adds a complaint of the command's own check (a colour, a pair), in its place among the reads.
    void complain(const QString &text) const { m_problems << text; }
    // Unchecked reads for values no table describes.
    int intValue(const QString &name, int def, bool *ok = nullptr) const;
    double doubleValue(const QString &name, double def, bool *ok = nullptr) const;

    const ArgSpec &spec() const { return m_spec; }

private:
    const Option &declared(const QString &name) const;

    const ArgSpec &m_spec;
    QMap<QString, QString> m_values;
    QMap<QString, QStringList> m_repeated;
    QStringList m_positional;
    QString m_error;
    mutable QStringList m_problems;
};

} // namespace cli
