// Number boxes beside clamping sliders: the value a typed text stands for and
// the text the box shows after the user leaves it.
#include "page/TypedNumber.h"

#include <gtest/gtest.h>

namespace {

constexpr page::ControlRange kAngle{"ALV", -180, 180, 0};
constexpr page::ControlRange kFontSize{"FoSize", 1, 1000, 30};

struct Case {
    const char *typed;
    const page::ControlRange &range;
    std::optional<int> value;
    const char *shown; // after leaving the box
};

TEST(TypedNumber, LimitsWholeNumbersToTheRangeAndLeavesOtherTextAlone)
{
    const Case cases[] = {
        {"45", kAngle, 45, "45"},
        {" -45 ", kAngle, -45, " -45 "}, // in range: the text stays as typed
        {"+7", kAngle, 7, "+7"},
        {"99999", kAngle, 180, "180"},
        {"-181", kAngle, -180, "-180"},
        {"180", kAngle, 180, "180"},
        {"99999999999999999999999", kAngle, 180, "180"}, // more digits than any integer holds
        {"-99999999999999999999999", kAngle, -180, "-180"},
        {"0", kFontSize, 1, "1"},
        {"-5", kFontSize, 1, "1"},
        {"1001", kFontSize, 1000, "1000"},
        {" 5000 ", kFontSize, 1000, "1000"},
        {"70", kFontSize, 70, "70"},
        {"31,5", kFontSize, std::nullopt, "31,5"}, // not a whole number: reported by the reader
        {"abc", kAngle, std::nullopt, "abc"},
        {"", kAngle, std::nullopt, ""},
        {"1e3", kFontSize, std::nullopt, "1e3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(page::typedNumber(typed, c.range), c.value);
        EXPECT_EQ(page::correctedNumberText(typed, c.range), QString::fromUtf8(c.shown));
    }
}

} // namespace
