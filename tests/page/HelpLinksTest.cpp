// The help menus' web links: what an address opens, and which links a links
// file shows.
#include "page/HelpLinks.h"
#include "tests/support/TestImages.h"

#include <QFile>
#include <gtest/gtest.h>

using page::HelpLink;

TEST(HelpLinks, AddressGivesTheUrlItOpens)
{
    struct Case {
        HelpLink link;
        const char *address;
        const char *url; // nullptr: not shown
    };
    // The rows cover three rules: surrounding spaces are dropped, a page address without a scheme
    // gets http, and a mail address gets exactly one lower-case mailto prefix. An address that is
    // blank, or of the wrong kind for its link, gives an invalid URL.
    const Case cases[] = {
        {HelpLink::ProgramPage, "https://kadrion.example/", "https://kadrion.example/"},
        {HelpLink::ProgramPage, "  kadrion.example/ru  ", "http://kadrion.example/ru"},
        {HelpLink::ProgramPage, "", nullptr},
        {HelpLink::ProgramPage, "   ", nullptr},
        {HelpLink::WriteToDevelopers, "team@kadrion.example", "mailto:team@kadrion.example"},
        {HelpLink::WriteToDevelopers, "MAILTO:team@kadrion.example", "mailto:team@kadrion.example"},
        {HelpLink::WriteToDevelopers, " team@kadrion.example ", "mailto:team@kadrion.example"},
        {HelpLink::WriteToDevelopers, "kadrion.example", nullptr}, // a page is no mail address
        {HelpLink::WriteToDevelopers, "", nullptr},
    };
    for (const Case &k : cases) {
        const QUrl url = page::helpLinkUrl(k.link, QString::fromLatin1(k.address));
        // Rows without a URL end here, because there is no text to compare with.
        if (!k.url) {
            EXPECT_FALSE(url.isValid()) << k.address;
            continue;
        }
        ASSERT_TRUE(url.isValid()) << k.address;
        EXPECT_EQ(url.toString(), QString::fromLatin1(k.url)) << k.address;
    }
}

TEST(HelpLinks, FileShowsOnlyTheLinksWithAnAddressInMenuOrder)
{
    const QString path = testsupport::scratchDir(QStringLiteral("help-links")) + QStringLiteral("/Links.ini");
    // The file object closes when the lambda returns, so the text is on disk before the next read.
    // A failed ASSERT inside leaves only the lambda, not the test.
    const auto write = [&](const QByteArray &text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    // Reads the file afresh on each call and flattens every entry to name=url, so one list
    // comparison checks names, addresses and order together.
    const auto shown = [&] {
        QStringList names;
        for (const page::HelpLinkEntry &e : page::readHelpLinks(path))
            names << QString::fromLatin1(e.row->objectName) + QLatin1Char('=') + e.url.toString();
        return names;
    };

    EXPECT_TRUE(shown().isEmpty()) << "no file, no links";
    // Mail stands before Site in the file, yet ProgramPage is expected first: the order comes from
    // the menu, not from the file.
    write("[Links]\r\nMail=team@kadrion.example\r\nSite=https://kadrion.example/\r\n");
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("ProgramPage=https://kadrion.example/"),
                                    QStringLiteral("WriteToDevelopers=mailto:team@kadrion.example")}));
    write("[Links]\r\nSite=\r\nMail=team@kadrion.example\r\n");
    EXPECT_EQ(shown(), QStringList{QStringLiteral("WriteToDevelopers=mailto:team@kadrion.example")});
    // Section and key names match in either case, and the address without a scheme gets http here
    // too.
    write("[links]\r\nsite=kadrion.example\r\nMail=\r\n");
    EXPECT_EQ(shown(), QStringList{QStringLiteral("ProgramPage=http://kadrion.example")});
}

// The shipped file gives no address of its own: both entries stay hidden until one is filled in.
TEST(HelpLinks, ShippedFileShowsNone)
{
    const QString shipped = QStringLiteral(KADRION_SOURCE_DIR "/assets/data/Links.ini");
    // A missing file also yields no links, so without this check a wrong path would let the test
    // pass.
    ASSERT_TRUE(QFile::exists(shipped));
    EXPECT_TRUE(page::readHelpLinks(shipped).empty());
}
