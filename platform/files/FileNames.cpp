#include "platform/files/FileNames.h"

#include <QDir>

namespace platform {

namespace {

constexpr char16_t kEscapeBase = 0xDC00; // U+DC80..U+DCFF stand for the bytes 0x80..0xFF

// A low surrogate in that range after a high one is half of a real character (U+10000 and up).
bool isEscapedByte(QStringView s, qsizetype i)
{
    const char16_t c = s[i].unicode();
    return c >= 0xDC80 && c <= 0xDCFF && (i == 0 || !s[i - 1].isHighSurrogate());
}

// Length of the well-formed UTF-8 sequence at `s` (of `n` bytes), or 0 when there is none:
// overlong forms, surrogates and values above U+10FFFF are not well formed.
int utf8SequenceLength(const uchar *s, qsizetype n)
{
    const uchar c = s[0];
    if (c < 0x80)
        return 1;
    int len = 0;
    uchar lo = 0x80, hi = 0xBF; // the allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF)
        len = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0)
            lo = 0xA0;
        else if (c == 0xED)
            hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0)
            lo = 0x90;
        else if (c == 0xF4)
            hi = 0x8F;
    } else
        return 0;
    if (n < len || s[1] < lo || s[1] > hi)
        return 0;
    for (int i = 2; i < len; ++i)
        if (s[i] < 0x80 || s[i] > 0xBF)
            return 0;
    return len;
}

} // namespace

QString fileNameFromBytes(const QByteArray &bytes)
{
    QString out;
    const auto *s = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype run = 0; // start of the well-formed text not yet decoded
    for (qsizetype i = 0; i < n;) {
        const int len = utf8SequenceLength(s + i, n - i);
        if (len > 0) {
            i += len;
            continue;
        }
        if (out.isNull())
            out.reserve(n);
        out += QString::fromUtf8(bytes.constData() + run, i - run);
        out += QChar(char16_t(kEscapeBase + s[i]));
        run = ++i;
    }
    if (run == 0)
        return QString::fromUtf8(bytes);
    return out + QString::fromUtf8(bytes.constData() + run, n - run);
}

QString fileNameFromBytes(const char *bytes)
{
    return fileNameFromBytes(QByteArray(bytes));
}

QByteArray fileNameToBytes(const QString &name)
{
    if (!hasForeignBytes(name))
        return name.toUtf8();
    QByteArray out;
    out.reserve(name.size() * 3);
    qsizetype run = 0; // start of the ordinary text not yet encoded
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isEscapedByte(name, i))
            continue;
        out += QStringView(name).mid(run, i - run).toUtf8();
        out += char(name[i].unicode() - kEscapeBase);
        run = i + 1;
    }
    out += QStringView(name).mid(run).toUtf8();
    return out;
}

bool hasForeignBytes(const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i)
        if (isEscapedByte(name, i))
            return true;
    return false;
}

QString absoluteFileName(const QString &name)
{
    return QDir::cleanPath(QDir::isAbsolutePath(name) ? name : QDir::currentPath() + QLatin1Char('/') + name);
}

QString shownFileName(const QString &name)
{
    const QString native = QDir::toNativeSeparators(name);
    if (!hasForeignBytes(native))
        return native;
    QString out;
    for (qsizetype i = 0; i < native.size(); ++i) {
        if (isEscapedByte(native, i))
            out += QLatin1String("\\x") + QString::number(native[i].unicode() - kEscapeBase, 16).toUpper();
        else
            out += native[i];
    }
    return out;
}

QStringList argumentsFromBytes(int argc, const char *const *argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << fileNameFromBytes(argv[i]);
    return args;
}

} // namespace platform
