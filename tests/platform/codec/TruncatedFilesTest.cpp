// Files that declare a large picture and stop after their header are refused as
// truncated before the picture is allocated: each is read in a child process
// whose address space may grow by 64 MiB and the file's size at most, so an
// early allocation fails there (as "недостаточно памяти") instead of passing unseen.
#include "CodecFixtures.h"

#include "platform/codec/PictureIO.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <fstream>
#include <string>

namespace {

using namespace codectest;

constexpr std::int64_t kHeadroom = std::int64_t(64) << 20;

std::int64_t addressSpaceBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            return std::stoll(line.substr(7)) * 1024;
    return 0;
}

// The reader's cause for `bytes`, read in a child with the address space capped;
// "accepted" when the child read a picture.
std::string causeInChild(const QByteArray &bytes, const QString &name)
{
    int fds[2];
    if (pipe(fds) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const rlim_t cap = rlim_t(addressSpaceBytes() + kHeadroom + bytes.size());
        const rlimit limit{cap, cap};
        std::string said = "no limit";
        if (setrlimit(RLIMIT_AS, &limit) == 0) {
            const platform::ReadResult r = platform::readPictureData(bytes, name);
            said = r.ok() ? std::string("accepted") : r.error.toStdString();
        }
        (void)!write(fds[1], said.data(), said.size());
        _exit(0);
    }
    close(fds[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return "the child crashed: " + said;
    return said;
}

// A copy of `bytes` with one byte changed: another compression of the same header.
QByteArray withByte(QByteArray bytes, int at, char value)
{
    bytes[at] = value;
    return bytes;
}

TEST(TruncatedFiles, RefusedBeforeThePictureIsAllocated)
{
    struct Case {
        const char *name;
        QByteArray bytes;
    } const cases[] = {
        {"raw.bmp", bmpHeaderDeclaring(19000, 19000)}, // 154 bytes
        {"rle.bmp", bmpRleEndingAtOnce(19000, 19000)}, // 1 KB, the end code at once
        {"small-rle.bmp", bmpRleEndingAtOnce(64, 64)}, // ends before its first row
        {"top-down.bmp", bmpHeaderDeclaring(19000, -19000)},
        {"frame.gif", gifHeaderDeclaring(19000, 19000)}, // 35 bytes
        {"deflate.tif", tiffHeaderDeclaring(19000, 19000, 8)},
        {"raw.tif", tiffHeaderDeclaring(19000, 19000)},
        {"lzw.tif", tiffHeaderDeclaring(19000, 19000, 5)},
        {"jpeg.tif", tiffHeaderDeclaring(19000, 19000, 7).left(200)}, // the strip would start at the end
        {"rle.pcx", pcxHeaderDeclaring(19000, 19000)},
        {"raw.pcx", withByte(pcxHeaderDeclaring(19000, 19000), 2, 0)},
        {"rle.psd", psdHeaderDeclaring(19000, 19000)},
        {"raw.psd", withByte(psdHeaderDeclaring(19000, 19000), 39, 0)},
        {"raw.tga", tgaHeaderDeclaring(19000, 19000)},
        {"rle.tga", withByte(tgaHeaderDeclaring(19000, 19000), 2, 10)},
    };
    for (const Case &c : cases) {
        const std::string cause = causeInChild(c.bytes, QString::fromLatin1(c.name));
        EXPECT_NE(cause.find("файл обрезан"), std::string::npos)
            << c.name << " (" << c.bytes.size() << " bytes): " << cause;
    }
}

// The cap itself leaves room for what a small picture needs, so a refusal above
// is the reader's and not the harness's.
TEST(TruncatedFiles, TheCappedChildStillReadsAWholeFile)
{
    QByteArray bmp = bmpHeaderDeclaring(20, 20);
    bmp.append(QByteArray(20 * 20 * 3, '\x40'));
    EXPECT_EQ(causeInChild(bmp, QStringLiteral("whole.bmp")), "accepted");
}

} // namespace
