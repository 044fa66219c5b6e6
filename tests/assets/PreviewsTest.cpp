// The generated previews (chooser pictures, text styles, calendar templates),
// the files the calendar presets name, and the catalogue contact sheet, all
// through the real programs in build/bin.
#include "platform/codec/PictureIO.h"
#include "shell/Modes.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestImages.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using testsupport::ProgramRun;

ProgramRun run(const QString &program, const QStringList &args)
{
    return testsupport::runProgram(program, args);
}

// Runs the catalogue generator for each named part into root.
void generate(const QString &root, const QStringList &parts)
{
    for (const QString &part : parts) {
        const ProgramRun r = run(QStringLiteral("kadrion-assets"), {root, QStringLiteral("--only"), part});
        ASSERT_EQ(r.code, 0) << part.toStdString() << ": " << r.err.toStdString();
    }
}

// Picture files of a folder in the order the program lists them.
QStringList pictures(const QString &dir)
{
    QStringList out;
    for (const QString &name : QDir(dir).entryList(QDir::Files, QDir::Name))
        if (platform::isReadablePictureName(name))
            out << name;
    return out;
}

// Relative path -> SHA-1 of the bytes, for every file below dir.
QMap<QString, QByteArray> digests(const QString &dir)
{
    QMap<QString, QByteArray> out;
    const QDir base(dir);
    QStringList todo{dir};
    while (!todo.isEmpty()) {
        const QDir d(todo.takeFirst());
        for (const QFileInfo &fi : d.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            if (fi.isDir()) {
                todo << fi.filePath();
                continue;
            }
            QFile f(fi.filePath());
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            out.insert(base.relativeFilePath(fi.filePath()),
                       QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1));
        }
    }
    return out;
}

// Share of pixels within `tolerance` of `colour` on every channel.
double shareNear(const QImage &img, QRgb colour, int tolerance)
{
    const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
    qint64 n = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (std::abs(qRed(row[x]) - qRed(colour)) <= tolerance
                && std::abs(qGreen(row[x]) - qGreen(colour)) <= tolerance
                && std::abs(qBlue(row[x]) - qBlue(colour)) <= tolerance)
                ++n;
    }
    return double(n) / (qint64(rgb.width()) * rgb.height());
}

} // namespace

// The calendar presets load these by name; a missing one breaks a template.
TEST(CatalogueFiles, EveryFileThePresetsNameIsThereAndReadable)
{
    const QString root = testsupport::scratchDir(QStringLiteral("catalogue"));
    generate(root, {QStringLiteral("SFrames"), QStringLiteral("Masks"), QStringLiteral("Backs"),
                    QStringLiteral("Textures"), QStringLiteral("M12")});
    const char *named[] = {
        "SFrames/02.bmp",  "SFrames/08.bmp",  "SFrames/09.bmp", "SFrames/10.bmp", "SFrames/11.bmp",  "SFrames/12.bmp",
        "SFrames/15.bmp",  "SFrames/16.bmp",  "SFrames/23.bmp", "SFrames/26.bmp", "SFrames/110.bmp", "Masks/19.jpg",
        "Masks/Waves.jpg", "Masks/007.jpg",   "Masks/Mass.jpg", "Masks/45.jpg",   "Backs/36.jpg",    "Backs/25.jpg",
        "Backs/024.jpg",   "Textures/01.jpg", "M12.png",
    };
    for (const char *rel : named) {
        const platform::ReadResult r = platform::readPicture(root + QLatin1Char('/') + QString::fromUtf8(rel));
        EXPECT_TRUE(r.ok()) << rel << ": " << r.error.toStdString();
    }
}

TEST(Previews, FoldersHoldTheirPicturesInTheOrderTheProgramMapsThem)
{
    const QString root = testsupport::scratchDir(QStringLiteral("previews"));
    generate(root, {QStringLiteral("Func"), QStringLiteral("TextStyles"), QStringLiteral("Templates")});

    // The chooser captions thumbnail i with entry i: the listing order must follow the table.
    const QStringList func = pictures(root + QStringLiteral("/Func"));
    ASSERT_EQ(func.size(), shell::kChooserCount);
    for (int i = 0; i < func.size(); ++i) {
        EXPECT_EQ(func[i], QStringLiteral("%1 %2.jpg")
                               .arg(i + 1, 2, 10, QLatin1Char('0'))
                               .arg(shell::chooserEntries()[size_t(i)].caption))
            << i;
        const platform::ReadResult r = platform::readPicture(root + QStringLiteral("/Func/") + func[i]);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.image.size(), QSize(280, 260)) << func[i].toStdString();
    }

    // Thumbnail k of the style chooser applies style k: preview k shows the colour of
    // style k (its outline for style 0, whose fill is white, its fill for the others)
    // more than any other preview does.
    const QStringList styles = pictures(root + QStringLiteral("/TextStyles"));
    ASSERT_EQ(styles.size(), 8);
    const QRgb shown[8] = {0xFF0000, 0x0000FF, 0xFF00FF, 0xFF8080, 0x9933FF, 0xFFFF00, 0x000000, 0xFF8000};
    double share[8][8]; // [picture][colour]
    for (int i = 0; i < 8; ++i) {
        const platform::ReadResult r = platform::readPicture(root + QStringLiteral("/TextStyles/") + styles[i]);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.image.size(), QSize(270, 180));
        for (int c = 0; c < 8; ++c)
            share[i][c] = shareNear(r.image, shown[c], 30);
    }
    for (int c = 0; c < 8; ++c) {
        EXPECT_GT(share[c][c], 0.01) << "style " << c;
        for (int i = 0; i < 8; ++i) {
            if (i != c) {
                EXPECT_GT(share[c][c], share[i][c]) << "preview " << i << " shows the colour of style " << c;
            }
        }
    }

    // Ten thumbnails per folder, landscape in "Hor", upright in "Vert", each one different.
    for (const char *folder :
         {"Templates/Year/Hor", "Templates/Year/Vert", "Templates/Month/Hor", "Templates/Month/Vert"}) {
        const QString dir = root + QLatin1Char('/') + QString::fromUtf8(folder);
        const QStringList names = pictures(dir);
        ASSERT_EQ(names.size(), 10) << folder;
        const bool landscape = QString::fromUtf8(folder).endsWith(QLatin1String("Hor"));
        const QMap<QString, QByteArray> sums = digests(dir);
        EXPECT_EQ(QSet<QByteArray>(sums.begin(), sums.end()).size(), 10) << folder;
        for (const QString &name : names) {
            const platform::ReadResult r = platform::readPicture(dir + QLatin1Char('/') + name);
            ASSERT_TRUE(r.ok()) << r.error.toStdString();
            EXPECT_EQ(std::max(r.image.width(), r.image.height()), 300) << folder << "/" << name.toStdString();
            EXPECT_EQ(r.image.width() > r.image.height(), landscape) << folder << "/" << name.toStdString();
        }
    }
}

// A rebuild must give the same bytes, so an unchanged catalogue is not rewritten as new.
TEST(Previews, TwoRunsGiveIdenticalBytes)
{
    const QStringList parts{QStringLiteral("Func"), QStringLiteral("TextStyles"), QStringLiteral("Templates")};
    const QString a = testsupport::scratchDir(QStringLiteral("a")), b = testsupport::scratchDir(QStringLiteral("b"));
    generate(a, parts);
    generate(b, parts);
    const QMap<QString, QByteArray> da = digests(a), db = digests(b);
    EXPECT_EQ(da.size(), 12 + 8 + 40);
    EXPECT_EQ(da.keys(), db.keys());
    for (auto it = da.begin(); it != da.end(); ++it)
        EXPECT_EQ(it.value(), db.value(it.key())) << it.key().toStdString();
}

TEST(CatalogueSheet, DrawsEveryPictureAndMarksBrokenOnes)
{
    const QString root = testsupport::scratchDir(QStringLiteral("root"));
    QDir().mkpath(root + QStringLiteral("/Masks/InMask"));
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(120, 90), root + QStringLiteral("/Masks/a.jpg")),
              QString());
    ASSERT_EQ(platform::writePicture(testsupport::filled(40, 40, 0x80FF0000, QImage::Format_ARGB32),
                                     root + QStringLiteral("/Masks/InMask/b.png")),
              QString());
    QFile broken(root + QStringLiteral("/Masks/c.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    QFile text(root + QStringLiteral("/Masks/notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("ignored");
    text.close();

    // Written into the folder it shows: a second run must not count the first sheet.
    const QString out = root + QStringLiteral("/sheet.png");
    for (int pass = 0; pass < 2; ++pass) {
        const ProgramRun r = run(QStringLiteral("kadrion-cli"),
                                 {QStringLiteral("catalogue-sheet"), out, QStringLiteral("--root"), root});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.trimmed(), QStringLiteral("3 pictures in 2 folders, 1 unreadable"));
        EXPECT_TRUE(r.err.contains(QLatin1String("c.jpg")));
    }
    const platform::ReadResult sheet = platform::readPicture(out);
    ASSERT_TRUE(sheet.ok()) << sheet.error.toStdString();
    EXPECT_GT(sheet.image.width(), 8 * 150);
    EXPECT_GT(sheet.image.height(), 2 * 150);
}

TEST(CatalogueSheet, RefusesWhatItCannotShow)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("bad"));
    const QString out = dir + QStringLiteral("/sheet.png");
    const struct {
        QStringList args;
        int code;
    } cases[] = {
        {{QStringLiteral("catalogue-sheet"), out, QStringLiteral("--root"), dir + QStringLiteral("/missing")}, 1},
        {{QStringLiteral("catalogue-sheet"), out, QStringLiteral("--root"), dir}, 1}, // no pictures at all
        {{QStringLiteral("catalogue-sheet")}, 2},
        {{QStringLiteral("catalogue-sheet"), out, QStringLiteral("--columns"), QStringLiteral("0"),
          QStringLiteral("--root"), dir},
         2},
        {{QStringLiteral("catalogue-sheet"), out, QStringLiteral("--size"), QStringLiteral("3")}, 2},
    };
    for (const auto &c : cases) {
        const ProgramRun r = run(QStringLiteral("kadrion-cli"), c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

// A mistyped command line is refused before anything is drawn: "--help" once became
// a folder beside the caller holding the whole catalogue.
TEST(AssetsCommandLine, RefusesOptionsItDoesNotKnowAndWritesNothing)
{
    const QString cwd = testsupport::scratchDir(QStringLiteral("assets-command-line"));
    const QString root = cwd + QStringLiteral("/root");
    const QList<QStringList> cases = {
        {QStringLiteral("--help")},
        {QStringLiteral("-h")},
        {root, QStringLiteral("--onyl"), QStringLiteral("masks")},
        {root, QStringLiteral("--only")},
        {root, QStringLiteral("extra")},
    };
    for (const QStringList &args : cases) {
        QProcess p;
        p.setWorkingDirectory(cwd);
        p.start(testsupport::binDir() + QStringLiteral("/kadrion-assets"), args);
        ASSERT_TRUE(p.waitForFinished(60000)) << args.join(' ').toStdString();
        EXPECT_EQ(p.exitCode(), 2) << args.join(' ').toStdString();
        EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError()).startsWith(QStringLiteral("usage:")));
        EXPECT_TRUE(QDir(cwd).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            << args.join(' ').toStdString() << ": "
            << QDir(cwd).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(',').toStdString();
    }
}
