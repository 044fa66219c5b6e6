#include "TextList.h"
#include "SafeFile.h"
#include "SettingsFile.h"
#include "platform/files/FileNames.h"

#include <QFile>
#include <QStringDecoder>

namespace platform {

namespace {

// A list is small; an absurd file is not swallowed whole.
constexpr qint64 kLargestPathList = 64 * 1024 * 1024;

// Windows-1251 upper half (0x80..0xFF); 0x98 has no character.
const char16_t kCp1251[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C,
    0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122, 0x0459, 0x203A,
    0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9,
    0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    // 0xC0..0xFF: А..я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B,
    0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439,
    0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

QString decodeCp1251(const QByteArray &bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar c = uchar(bytes[i]);
        d[i] = c < 0x80 ? QChar(c) : QChar(kCp1251[c - 0x80]);
    }
    return out;
}

} // namespace

QString decodeText(const QByteArray &bytesIn)
{
    QByteArray bytes = bytesIn;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeCp1251(bytes);
}

QStringList textListFromBytes(const QByteArray &bytes, int maxLines)
{
    const QString text = decodeText(bytes);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i <= n && lines.size() < maxLines; ++i) {
        if (i == n || text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
            if (i == n && start == n)
                break; // no empty entry after the last line end
            lines << text.mid(start, i - start);
            if (i + 1 < n && text[i] == QLatin1Char('\r') && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    return lines;
}

QStringList readTextList(const QString &path, int maxLines)
{
    // A list is small; refuse to swallow an absurd file whole.
    const std::optional<QByteArray> bytes = readSettingsFile(path, 64 * 1024 * 1024);
    return bytes ? textListFromBytes(*bytes, maxLines) : QStringList();
}

QStringList readPathList(const QString &path, int maxLines)
{
    QByteArray bytes = readSettingsFile(path, kLargestPathList).value_or(QByteArray());
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringList names;
    // Line ends are single bytes that no multi-byte character contains.
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i <= n && names.size() < maxLines; ++i) {
        if (i < n && bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        if (i == n && start == n)
            break;
        names << fileNameFromBytes(bytes.mid(start, i - start));
        if (i + 1 < n && bytes[i] == '\r' && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    return names;
}

QString writePathList(const QString &path, const QStringList &names)
{
    QByteArray bytes;
    for (const QString &name : names) {
        bytes += fileNameToBytes(name);
        bytes += "\r\n";
    }
    return writeFileSafely(path, bytes);
}

QString writeTextList(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &l : lines) {
        bytes += l.toUtf8();
        bytes += "\r\n";
    }
    return writeFileSafely(path, bytes);
}

} // namespace platform
