#include "platform/files/ColorText.h"
#include "platform/Arith.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(ColorText, ParsesNamesHexAndDecimal)
{
    struct Case {
        const char *text;
        std::optional<SystemColor> value;
    } cases[] = {
        {"clWhite", 0xFFFFFF},     {"clRed", 0x0000FF},     {"clBlue", 0xFF0000},       {"clwhite", 0xFFFFFF},
        {"$00FF8040", 0xFF8040},   {"$000000FF", 0x0000FF}, {"255", 0x0000FF},          {"-16777201", 0xFF00000F},
        {"clBtnFace", 0xFF00000F}, {"", std::nullopt},      {"nonsense", std::nullopt}, {"$zz", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(colorFromText(QLatin1String(c.text)), c.value) << c.text;
}

TEST(ColorText, WritesNameWhenThereIsOne)
{
    EXPECT_EQ(colorToText(0xFFFFFF), QStringLiteral("clWhite"));
    EXPECT_EQ(colorToText(0xC0C0C0), QStringLiteral("clSilver"));
    EXPECT_EQ(colorToText(0xFF00000C), QStringLiteral("clAppWorkSpace"));
    EXPECT_EQ(colorToText(0x80000005), QStringLiteral("clWindow"));
    EXPECT_EQ(colorToText(0x123456), QStringLiteral("$00123456"));
    for (SystemColor c : {0x000000u, 0x123456u, 0xFF00000Fu, 0xA4A0A0u})
        EXPECT_EQ(colorFromText(colorToText(c)), c);
}

TEST(ColorText, ToArgbSwapsRedAndBlue)
{
    EXPECT_EQ(colorToArgb(0x0000FF), 0xFFFF0000u);
    EXPECT_EQ(colorToArgb(0x123456), 0xFF563412u);
    EXPECT_EQ(colorToArgb(0xFF000005), 0xFFFFFFFFu); // clWindow
    EXPECT_EQ(fromQColor(toQColor(0x123456)), 0x123456u);
}

TEST(Arith, RoundHalfEvenAndDivTrunc)
{
    EXPECT_EQ(roundHalfEven(0.5), 0);
    EXPECT_EQ(roundHalfEven(1.5), 2);
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(2.6), 3);
    EXPECT_EQ(divTrunc(-7, 2), -3);
    EXPECT_EQ(divTrunc(7, -2), -3);
    EXPECT_EQ(divTrunc(7, 2), 3);
}
