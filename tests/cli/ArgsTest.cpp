// The argument reader of kadrion-cli on its own: refusals in the commands' words,
// the usage made from the declaration, choices by name and by number, ranges from
// a control table, and the reader of "a,b,c,d" rectangles.
#include "cli/Args.h"
#include "cli/RectText.h"
#include "editing/Controls.h"

#include <gtest/gtest.h>

using namespace cli;

namespace {

// Checks command-line parsing in memory, without starting a process. An ArgSpec declares a
// command's options, Args reads a list of words against it, and the tests compare the values and
// refusals that come back. The spec built here is shared by several tests, which rely on its start
// values: 7 for width, index 1 for mode, 0 for shade. Reading an option through choice() or
// whole() is what adds its refusal to problems(), so the tests read the value first and look at
// problems() afterwards.
const ArgSpec &demoSpec()
{
    static const ArgSpec spec{
        "demo",
        {text("tile", "T").asRequired(), whole("width", 1, 25, 7),
         choice("shade", {"none", "right", "full"}).numbered(),
         choice("mode", {"standard", "contour", "blur"}, 1).worded(QStringLiteral("--{name} must be {either}")),
         whole(editing::controls::SepSat), flag("shadow"), positional("IN"), positional("OUT")}};
    return spec;
}

} // namespace

TEST(CliArgs, RefusesAsTheCommandsDo)
{
    const QString usage = demoSpec().usage();
    // The rows fix the order of the checks: a missing value wins over an unknown option, and both
    // win over a wrong number of files. With "--bogus a b" the unknown option swallows a and
    // leaves one file, yet the answer names the option, not the usage.
    const struct {
        QStringList args;
        QString problem;
    } cases[] = {
        {{"--tile", "t", "a", "b"}, {}},
        {{"--shadow", "--tile", "t", "a", "b"}, {}}, // a flag takes no value
        {{"--tile", "t", "--bogus", "1", "a", "b"}, "unknown option --bogus"},
        {{"--zeta", "1", "--alpha", "2", "--tile", "t", "a", "b"}, "unknown option --alpha"}, // first by name
        {{"--tile", "t", "--bogus", "a", "b"}, "unknown option --bogus"}, // its value taken, not counted as a file
        {{"--tile", "t", "a", "b", "--width"}, "option --width needs a value"},
        {{"--bogus", "1", "--tile"}, "option --tile needs a value"}, // before the unknown option
        {{"--tile", "t", "a"}, usage},
        {{"--tile", "t", "a", "b", "c"}, usage},
        {{"a", "b"}, usage}, // --tile is required
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(Args(c.args, demoSpec()).problem(), c.problem);
    }
}

TEST(CliArgs, UsageIsMadeFromTheDeclaration)
{
    // The 10..90 of SepSat comes from the control table, so a change there must be followed here
    // and in the range test below.
    EXPECT_EQ(demoSpec().usage(),
              QStringLiteral("usage: kadrion-cli demo --tile T [--width 1..25] [--shade none|right|full (0..2)] "
                             "[--mode standard|contour|blur] [--SepSat 10..90] [--shadow] IN OUT"));
    // orWithNext() joins an entry to the one after it. list and delete share round brackets
    // because list is required; photo and photos are optional and get square ones. showing("N")
    // stands in for the range 1..10000.
    const ArgSpec alternatives{"pick",
                               {flag("list").asRequired().orWithNext(), text("delete", "FILE"),
                                text("photo", "FILE").orWithNext(), text("photos", "DIR"), zeroOrOne("on"),
                                whole("dpi", 1, 10000, 300).showing("N").showingDefault(),
                                text("add", "FILE").repeating(), positional("MORE").asOptional()}};
    EXPECT_EQ(alternatives.synopsis(),
              QStringLiteral("(--list | --delete FILE) [--photo FILE | --photos DIR] [--on 0|1] "
                             "[--dpi N (300)] [--add FILE ...] [MORE]"));
    // One of a required run of alternatives is enough.
    EXPECT_EQ(Args({"--delete", "x"}, alternatives).missingRequired(), QString());
    // When no member of a required group is given, the group is reported by its first name,
    // without dashes.
    EXPECT_EQ(Args({"--photo", "x"}, alternatives).missingRequired(), QStringLiteral("list"));
}

TEST(CliArgs, ChoicesByNameAndByNumber)
{
    // index is what choice() returns even for a refused value: the declared start. mode accepts
    // "0" without being numbered(), and names must match in case, so "Blur" is refused.
    const struct {
        const char *option;
        QStringList given;
        int index;
        QString problem;
    } cases[] = {
        {"shade", {}, 0, {}},
        {"shade", {"right"}, 1, {}},
        {"shade", {"2"}, 2, {}},
        // Known by numbers first: out of range is refused as a number was.
        {"shade", {"3"}, 0, "--shade must be a whole number from 0 to 2"},
        {"shade", {"soft"}, 0, "--shade must be a whole number from 0 to 2"},
        {"shade", {"-1"}, 0, "--shade must be a whole number from 0 to 2"},
        {"mode", {}, 1, {}},
        {"mode", {"blur"}, 2, {}},
        {"mode", {"0"}, 0, {}},
        {"mode", {"Blur"}, 1, "--mode must be standard, contour or blur"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.option, c.given.join(' ')).toStdString());
        QStringList argv{"--tile", "t", "a", "b"};
        if (!c.given.isEmpty())
            argv << QStringLiteral("--") + c.option << c.given;
        const Args a(argv, demoSpec());
        EXPECT_EQ(a.choice(c.option), c.index);
        EXPECT_EQ(a.problems().value(0), c.problem);
    }
}

TEST(CliArgs, WholeNumbersKeepTheTableRange)
{
    // A number outside the range is refused but still returned as given, such as 26 for a width of
    // 1..25, while text that is no number gives the start value. A caller has to check problems()
    // before using the result.
    const struct {
        const char *option;
        const char *given; // null: absent
        int value;
        QString problem;
    } cases[] = {
        {"SepSat", nullptr, editing::controls::SepSat.start, {}},
        {"SepSat", "10", 10, {}},
        {"SepSat", "90", 90, {}},
        {"SepSat", "9", 9, "--SepSat must be a whole number from 10 to 90"},
        {"SepSat", "91", 91, "--SepSat must be a whole number from 10 to 90"},
        {"SepSat", "x", editing::controls::SepSat.start, "--SepSat must be a whole number from 10 to 90"},
        {"width", nullptr, 7, {}},
        {"width", "26", 26, "--width must be a whole number from 1 to 25"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.option, c.given ? c.given : "-").toStdString());
        QStringList argv{"--tile", "t", "a", "b"};
        if (c.given)
            argv << QStringLiteral("--") + c.option << c.given;
        const Args a(argv, demoSpec());
        EXPECT_EQ(a.whole(c.option), c.value);
        EXPECT_EQ(a.problems().value(0), c.problem);
    }

    // A command's own wording, with a separate one for a value that is no number.
    const ArgSpec calendarLike{
        "calendar",
        {whole("month", 1, 12, 1)},
        {QStringLiteral("--{name} must be {min}..{max}"), QStringLiteral("--{name} must be an integer")}};
    EXPECT_EQ(Args({"--month", "13"}, calendarLike).whole("month", 1), 13);
    const Args notNumber({"--month", "May"}, calendarLike);
    notNumber.whole("month");
    EXPECT_EQ(notNumber.problems(), QStringList{"--month must be an integer"});
    const Args outside({"--month", "13"}, calendarLike);
    // The result is not needed; the read records the range problem. It comes before complain()
    // because the list compared below is in the order of the complaints.
    outside.whole("month");
    outside.complain(QStringLiteral("a check of the command's own"));
    EXPECT_EQ(outside.problems(), (QStringList{"--month must be 1..12", "a check of the command's own"}));
}

TEST(CliArgs, OptionsFirstLeavesTheRestAsGiven)
{
    // The closing true ends option reading at the first word that is no option, or at "--", which
    // is itself dropped. The --radius after it therefore stays a plain word and is not refused as
    // unknown.
    const ArgSpec batchLike{"batch", {whole("jobs", 1, 256, 1), flag("processes")}, {}, true};
    const Args a({"--jobs", "2", "--", "op", "--radius", "3", "in", "out"}, batchLike);
    EXPECT_EQ(a.unknownOption(), QString());
    EXPECT_EQ(a.whole("jobs"), 2);
    EXPECT_EQ(a.positional(), (QStringList{"op", "--radius", "3", "in", "out"}));
    EXPECT_EQ(Args({"--processes", "mosaic", "--x", "1"}, batchLike).positional(), (QStringList{"mosaic", "--x", "1"}));
}

TEST(CliRectText, FourNumbersOrNothing)
{
    using Four = std::array<int, 4>;
    // Blanks around a number are accepted, an empty field is not. 99999999999 exceeds the
    // 2147483647 a 32-bit int can hold and gives nothing, not a clipped number.
    const struct {
        const char *text;
        std::optional<Four> numbers;
    } cases[] = {
        {"1,2,3,4", Four{1, 2, 3, 4}},
        {" -5 , 0,30 ,40 ", Four{-5, 0, 30, 40}},
        {"1,2,3", std::nullopt},
        {"1,2,3,4,5", std::nullopt},
        {"1,,3,4", std::nullopt},
        {"a,2,3,4", std::nullopt},
        {"1.5,2,3,4", std::nullopt},
        {"", std::nullopt},
        {"99999999999,2,3,4", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readFourNumbers(QString::fromLatin1(c.text)), c.numbers);
    }
    // Edges: right and bottom exclusive.
    EXPECT_EQ(readEdges(QStringLiteral("5,4,25,14")), QRect(5, 4, 20, 10));
    // Edges become a size by subtraction, above 25 - 5 = 20 wide and 14 - 4 = 10 high; with three
    // numbers there is no rectangle at all.
    EXPECT_EQ(readEdges(QStringLiteral("5,4,25")), std::nullopt);
}
