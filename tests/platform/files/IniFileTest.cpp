#include "platform/files/IniFile.h"
#include "platform/files/TextList.h"
#include "tests/support/TestImages.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace platform;

TEST(IniFile, NamesIgnoreCaseValuesDoNot)
{
    IniFile ini;
    ini.loadFromText("[Base]\r\nPanel=left\r\nWindow = Max \r\n");
    EXPECT_EQ(ini.readString(QStringLiteral("base"), QStringLiteral("PANEL")), QStringLiteral("left"));
    EXPECT_EQ(ini.readString(QStringLiteral("Base"), QStringLiteral("Window")), QStringLiteral("Max"));
    EXPECT_EQ(ini.readString(QStringLiteral("Base"), QStringLiteral("Color"), QStringLiteral("dflt")),
              QStringLiteral("dflt"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Base"), QStringLiteral("Panel"), 7), 7);
}

TEST(IniFile, RewriteKeepsOrderCommentsAndUnknownSections)
{
    IniFile ini;
    ini.loadFromText(
        "; settings\r\n[Other]\r\nx=1\r\n\r\n[Base]\r\nColor=clWhite\r\nWindow=Max\r\n\r\n[Tail]\r\ny=2\r\n");
    ini.writeString(QStringLiteral("BASE"), QStringLiteral("window"), QStringLiteral("Custom"));
    ini.writeString(QStringLiteral("Base"), QStringLiteral("Left"), QStringLiteral("10"));
    ini.writeString(QStringLiteral("Base"), QStringLiteral("Top"), QStringLiteral("20"));
    ini.writeString(QStringLiteral("New"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(ini.toText(),
              QByteArray("; settings\r\n[Other]\r\nx=1\r\n\r\n[Base]\r\nColor=clWhite\r\nWindow=Custom\r\n"
                         "Left=10\r\nTop=20\r\n\r\n[Tail]\r\ny=2\r\n[New]\r\nk=v\r\n"));
}

TEST(IniFile, FromScratchKeysInWrittenOrder)
{
    IniFile ini;
    for (const char *k : {"Window", "Left", "Top", "Color"})
        ini.writeString(QStringLiteral("Base"), QLatin1String(k), QStringLiteral("1"));
    EXPECT_EQ(ini.keys(QStringLiteral("base")), (QStringList{QStringLiteral("Window"), QStringLiteral("Left"),
                                                             QStringLiteral("Top"), QStringLiteral("Color")}));
}

TEST(IniFile, Windows1251AndUtf8)
{
    IniFile a;
    a.loadFromText(QByteArray("[S]\r\nk=\xcf\xf0\xe8\xe2\xe5\xf2\r\n")); // "Привет" in Windows-1251
    EXPECT_EQ(a.readString(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("Привет"));
    IniFile b;
    b.loadFromText(QStringLiteral("[S]\nk=Привет\n").toUtf8());
    EXPECT_EQ(b.readString(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("Привет"));
}

TEST(IniFile, SaveAndLoadRoundTrip)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("ini-roundtrip"));
    IniFile ini;
    ini.writeString(QStringLiteral("Base"), QStringLiteral("Skin"), QStringLiteral("Тёмный"));
    ini.writeInteger(QStringLiteral("Base"), QStringLiteral("Width"), -5);
    ASSERT_EQ(ini.save(dir + QStringLiteral("/Conf.ini")), QString());
    IniFile back(dir + QStringLiteral("/Conf.ini"));
    EXPECT_EQ(back.readString(QStringLiteral("Base"), QStringLiteral("Skin")), QStringLiteral("Тёмный"));
    EXPECT_EQ(back.readInteger(QStringLiteral("Base"), QStringLiteral("Width"), 0), -5);
    EXPECT_FALSE(IniFile().load(dir + QStringLiteral("/missing.ini")));
}

TEST(TextList, LineEndsAndRoundTrip)
{
    EXPECT_EQ(textListFromBytes("a\r\nb\nc\rd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(textListFromBytes("a\r\n\r\nb\r\n"), (QStringList{"a", "", "b"}));
    EXPECT_EQ(textListFromBytes(""), QStringList());
    EXPECT_EQ(textListFromBytes("1\n2\n3\n", 2), (QStringList{"1", "2"}));

    const QString dir = testsupport::scratchDir(QStringLiteral("textlist"));
    const QStringList lines{QStringLiteral("/фото/один.jpg"), QStringLiteral("/b.png")};
    ASSERT_EQ(writeTextList(dir + QStringLiteral("/Recent.lst"), lines), QString());
    QFile f(dir + QStringLiteral("/Recent.lst"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().endsWith("/b.png\r\n"));
    EXPECT_EQ(readTextList(dir + QStringLiteral("/Recent.lst")), lines);
    EXPECT_EQ(readTextList(dir + QStringLiteral("/none.lst")), QStringList());
}
