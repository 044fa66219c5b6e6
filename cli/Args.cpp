/*
 * Turns a declared command line into a usage text, a parse and checked reads. The factory
 * functions and modifiers build Options, an ArgSpec lines them up, and Args sorts the raw words
 * into option values and positionals against it. Parsing refuses nothing by itself: the caller
 * asks problem() first and then reads values. Bad numbers and choices show up only during those
 * reads, which gather complaints in m_problems, so problems() is complete only after the last
 * read.
 */
#include "Args.h"

namespace cli {

namespace {
// A copy of `o` with one change made.
template <class Change>
Option changed(Option o, Change change)
{
    // `o` came by value, so the original Option stays unchanged and modifiers can be chained on a
    // temporary.
    change(o);
    return o;
}
} // namespace

Option Option::asRequired() const
{
    return changed(*this, [](Option &o) { o.required = true; });
}

Option Option::asOptional() const
{
    return changed(*this, [](Option &o) { o.required = false; });
}

Option Option::showing(const QString &text) const
{
    return changed(*this, [&text](Option &o) { o.placeholder = text; });
}

Option Option::orWithNext() const
{
    // The mark belongs on every item of a run but the last: for A, B or C, set it on A and B.
    return changed(*this, [](Option &o) { o.orNext = true; });
}

Option Option::worded(const QString &text) const
{
    // Tokens such as {name} may stay in the text; wordFor() fills them when a complaint is made.
    return changed(*this, [&text](Option &o) { o.wording = text; });
}

Option Option::numbered() const
{
    return changed(*this, [](Option &o) { o.numbersShown = true; });
}

Option Option::repeating() const
{
    return changed(*this, [](Option &o) { o.repeats = true; });
}

Option Option::showingDefault() const
{
    return changed(*this, [](Option &o) { o.defaultShown = true; });
}

QString Option::synopsis() const
{
    QString shownValue = placeholder;
    // Two neighbouring numbers read better as a pair: 0 and 1 give "0|1", while 1 and 25 give
    // "1..25".
    if (shownValue.isEmpty() && kind == Kind::Whole)
        shownValue = QString::fromLatin1(max == min + 1 ? "%1|%2" : "%1..%2").arg(min).arg(max);
    if (shownValue.isEmpty() && kind == Kind::Choice) {
        shownValue = choices.join(QLatin1Char('|'));
        // Three names end in " (0..2)", the numbers Args::choice() accepts in their place.
        if (numbersShown)
            shownValue += QStringLiteral(" (0..%1)").arg(choices.size() - 1);
    }
    QString piece;
    if (kind == Kind::Positional)
        piece = shownValue.isEmpty() ? name : shownValue;
    else if (kind == Kind::Flag)
        piece = QStringLiteral("--") + name;
    else
        piece = QStringLiteral("--%1 %2").arg(name, shownValue);
    // A range 1 to 25 with default 7 becomes "--width 1..25 (7)".
    if (defaultShown)
        piece += QStringLiteral(" (%1)").arg(defaultValue);
    return repeats ? piece + QStringLiteral(" ...") : piece;
}

Option flag(const char *name)
{
    Option o;
    o.name = QString::fromUtf8(name);
    o.kind = Option::Kind::Flag;
    return o;
}

Option text(const char *name, const char *placeholder, const char *def)
{
    Option o;
    o.name = QString::fromUtf8(name);
    o.placeholder = QString::fromUtf8(placeholder);
    o.defaultValue = QString::fromUtf8(def);
    return o;
}

Option whole(const char *name, int min, int max, int def)
{
    Option o;
    o.name = QString::fromUtf8(name);
    o.kind = Option::Kind::Whole;
    o.min = min;
    o.max = max;
    // Defaults of all kinds are kept as text, like typed values; Args::whole(name) turns this one
    // back into a number.
    o.defaultValue = QString::number(def);
    return o;
}

Option choice(const char *name, const QStringList &names, int def)
{
    Option o;
    o.name = QString::fromUtf8(name);
    o.kind = Option::Kind::Choice;
    o.choices = names;
    // The range follows from the names, so {min}, {max} and inRange() work for choices too: three
    // names give 0 to 2.
    o.min = 0;
    o.max = int(names.size()) - 1;
    // An index outside the list gives an empty default, which Args::choice() then reads as number
    // 0.
    o.defaultValue = names.value(def);
    return o;
}

Option positional(const char *name)
{
    Option o;
    o.name = QString::fromUtf8(name);
    o.kind = Option::Kind::Positional;
    o.required = true;
    return o;
}

Option zeroOrOne(const char *name, int def)
{
    return whole(name, 0, 1, def).worded(QStringLiteral("--{name} must be 0 or 1"));
}

QString wordFor(const QString &wording, const Option &o, const QString &value)
{
    QString either;
    for (qsizetype i = 0; i < o.choices.size(); ++i) {
        // Only the last name gets " or " before it: "a or b" for two names, "a, b or c" for three.
        if (i > 0)
            either += i + 1 == o.choices.size() ? QStringLiteral(" or ") : QStringLiteral(", ");
        either += o.choices[i];
    }
    QString out = wording;
    // {value} is filled last, so a token that the user typed inside a value is not replaced in
    // turn.
    out.replace(QLatin1String("{name}"), o.name)
        .replace(QLatin1String("{min}"), QString::number(o.min))
        .replace(QLatin1String("{max}"), QString::number(o.max))
        .replace(QLatin1String("{names}"), o.choices.join(QLatin1Char('|')))
        .replace(QLatin1String("{either}"), either)
        .replace(QLatin1String("{value}"), value);
    return out;
}

QString ArgSpec::synopsis() const
{
    QStringList pieces;
    for (size_t i = 0; i < items.size(); ++i) {
        // A run of alternatives shares one bracket, as required as its first item.
        const Option &first = items[i];
        QString piece = first.synopsis();
        // `i` moves on within the run, so the outer loop continues after its last item. The bounds
        // test ends a run whose mark stands on the very last item.
        while (items[i].orNext && i + 1 < items.size())
            piece += QStringLiteral(" | ") + items[++i].synopsis();
        // Looks for the bar with spaces around it, so a lone "0|1" range doesn't count as
        // alternatives. A required run becomes "(--a A | --b B)", an optional one "[--a A | --b
        // B]".
        const bool alternatives = piece.contains(QLatin1String(" | "));
        if (!first.required)
            piece = QStringLiteral("[%1]").arg(piece);
        else if (alternatives)
            piece = QStringLiteral("(%1)").arg(piece);
        pieces << piece;
    }
    return pieces.join(QLatin1Char(' '));
}

QString ArgSpec::usage() const
{
    return QStringLiteral("usage: kadrion-cli %1 %2").arg(command, synopsis());
}

const Option *ArgSpec::option(const QString &name) const
{
    // Positionals are passed over, so typing "--IN" for a positional named IN is an unknown
    // option. The pointer leads into `items` and holds only while that vector is unchanged.
    for (const Option &o : items)
        if (o.kind != Option::Kind::Positional && o.name == name)
            return &o;
    return nullptr;
}

int ArgSpec::positionalCount() const
{
    int n = 0;
    for (const Option &o : items)
        n += o.kind == Option::Kind::Positional;
    return n;
}

// Keeps a reference to the spec, not a copy, so the spec has to outlive this object; a static
// const one does.
Args::Args(const QStringList &args, const ArgSpec &spec) : m_spec(spec)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // "--" itself is dropped, while a first positional is kept with all that follows: "frame
        // --tile T" stays three positional words. Without optionsFirst a bare "--" is an ordinary
        // positional.
        if (spec.optionsFirst && (a == QLatin1String("--") || !a.startsWith(QLatin1String("--")))) {
            m_positional << args.mid(a == QLatin1String("--") ? i + 1 : i);
            break;
        }
        if (a.startsWith(QLatin1String("--")) && a.size() > 2) {
            const QString name = a.mid(2);
            const Option *o = spec.option(name);
            // An unknown option takes a value, so that it is named as unknown rather than its value as extra.
            if (o && o->kind == Option::Kind::Flag) {
                // The value only marks the flag as present for has(); flags leave nothing in
                // m_repeated, so values() is empty for them.
                m_values.insert(name, QStringLiteral("1"));
            } else if (i + 1 < args.size()) {
                // The next word is taken whatever it looks like, so "-5" can be a value. insert()
                // replaces an earlier value, while m_repeated keeps them all.
                m_values.insert(name, args[++i]);
                m_repeated[name] << args[i];
            } else {
                // Reached only on the last word, so at most one such error can arise.
                m_error = QStringLiteral("option --%1 needs a value").arg(name);
            }
        } else {
            m_positional << a;
        }
    }
}

QString Args::unknownOption() const
{
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        if (!m_spec.option(it.key())) {
            Option unknown;
            unknown.name = it.key();
            return wordFor(m_spec.wording.unknown, unknown);
        }
    return {};
}

QString Args::missingRequired() const
{
    // A required run of alternatives is there when any one of them is.
    const std::vector<Option> &items = m_spec.items;
    for (size_t i = 0; i < items.size(); ++i) {
        const Option &first = items[i];
        bool given = has(first.name);
        // has() stands on the left on purpose: with `given` first, || would skip ++i once an
        // alternative was found, and the loop would never end.
        while (items[i].orNext && i + 1 < items.size())
            given = has(items[++i].name) || given;
        // Only the first item's `required` counts for the whole run. Positionals never appear in
        // m_values; problem() checks them by count.
        if (first.required && first.kind != Option::Kind::Positional && !given)
            return first.name;
    }
    return {};
}

QString Args::problem() const
{
    // A missing value comes first because that option is absent from m_values and could otherwise
    // be reported as a missing required one.
    if (!m_error.isEmpty())
        return m_error;
    if (QString unknown = unknownOption(); !unknown.isEmpty())
        return unknown;
    if (m_positional.size() != m_spec.positionalCount() || !missingRequired().isEmpty())
        return m_spec.usage();
    return {};
}

QString Args::value(const QString &name) const
{
    const Option *o = m_spec.option(name);
    return m_values.value(name, o ? o->defaultValue : QString());
}

const Option &Args::declared(const QString &name) const
{
    // In a build without asserts an undeclared name gets this empty Option with range 0 to 0;
    // being static, it stays valid behind the returned reference.
    static const Option kUndeclared;
    const Option *o = m_spec.option(name);
    Q_ASSERT_X(o, "cli::Args", "an option read that the command does not declare");
    return o ? *o : kUndeclared;
}

int Args::whole(const QString &name) const
{
    return whole(name, declared(name).defaultValue.toInt());
}

int Args::whole(const QString &name, int def) const
{
    const Option &o = declared(name);
    bool ok = true;
    // The default goes through the range check below as well, so one outside min to max raises a
    // complaint even when the option is absent.
    const int v = m_values.contains(name) ? m_values.value(name).toInt(&ok) : def;
    const QString &range = o.wording.isEmpty() ? m_spec.wording.range : o.wording;
    // For text such as "7x" the command's notNumber wording, when set, goes before the option's
    // own; for a number out of range the option's own wording goes first.
    if (!ok)
        complain(wordFor(m_spec.wording.notNumber.isEmpty() ? range : m_spec.wording.notNumber, o, value(name)));
    else if (v < o.min || v > o.max)
        complain(wordFor(range, o, value(name)));
    return ok ? v : def;
}

bool Args::inRange(const QString &name, int v) const
{
    const Option &o = declared(name);
    return v >= o.min && v <= o.max;
}

int Args::choice(const QString &name) const
{
    const Option &o = declared(name);
    // indexOf() gives -1 for a default that is not among the names; it becomes 0.
    const int def = std::max(0, int(o.choices.indexOf(o.defaultValue)));
    if (!m_values.contains(name))
        return def;
    const QString v = m_values.value(name);
    // Names are tried before numbers, so a choice whose name is itself a number is found by name.
    // With names a, b, c both "c" and "2" give 2. The match is case-sensitive.
    if (const qsizetype byName = o.choices.indexOf(v); byName >= 0)
        return int(byName);
    bool isNumber = false;
    const int n = v.toInt(&isNumber);
    if (isNumber && n >= 0 && n < o.choices.size())
        return n;
    // A choice known by its numbers first keeps the complaint of a number out of range.
    const QString &fallback = o.numbersShown ? m_spec.wording.range : m_spec.wording.choice;
    complain(wordFor(o.wording.isEmpty() ? fallback : o.wording, o, v));
    return def;
}

int Args::intValue(const QString &name, int def, bool *ok) const
{
    bool good = true;
    // An absent option counts as good and gives `def`; text that is no number gives `def` too, and
    // only `ok` tells the two apart. No complaint is recorded.
    const int v = m_values.contains(name) ? m_values.value(name).toInt(&good) : def;
    if (ok)
        *ok = good;
    return good ? v : def;
}

double Args::doubleValue(const QString &name, double def, bool *ok) const
{
    bool good = true;
    const double v = m_values.contains(name) ? m_values.value(name).toDouble(&good) : def;
    if (ok)
        *ok = good;
    return good ? v : def;
}

} // namespace cli
