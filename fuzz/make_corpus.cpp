// Writes the seed corpus of every fuzz target into OUT/<target>/ with our own
// encoders and hand-built headers:  fuzz_make_corpus OUT
// The committed fuzz/corpus/ was made by this program.
#include "platform/codec/PictureIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <cstdio>

namespace {

QString g_out;

void put(const char *target, const QString &name, const QByteArray &bytes)
{
    const QString dir = g_out + QLatin1Char('/') + QLatin1String(target);
    QDir().mkpath(dir);
    QFile f(dir + QLatin1Char('/') + name);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QImage picture(int w, int h, QImage::Format format)
{
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgba((x * 53) & 255, (y * 97) & 255, ((x + y) * 31) & 255, 255 - ((x * 7 + y * 3) & 127)));
    return img.convertToFormat(format);
}

void encoded(const char *target, const char *format)
{
    const struct {
        int w, h;
        QImage::Format f;
    } shapes[] = {{1, 1, QImage::Format_RGB888}, {7, 5, QImage::Format_RGB888}, {16, 9, QImage::Format_ARGB32},
                  {13, 3, QImage::Format_Grayscale8}, {33, 17, QImage::Format_RGB888}};
    int i = 0;
    for (const auto &s : shapes) {
        QString err;
        platform::WriteOptions o;
        o.jpegQuality = 40 + 10 * i;
        o.jpegOptimize = i % 2 == 1;
        const QByteArray b = platform::encodePicture(picture(s.w, s.h, s.f), QLatin1String(format), o, &err);
        if (!b.isEmpty()) {
            put(target, QStringLiteral("seed%1.%2").arg(i).arg(QLatin1String(format)), b);
            put(target, QStringLiteral("seed%1-cut.%2").arg(i).arg(QLatin1String(format)), b.left(b.size() * 2 / 3));
        }
        ++i;
    }
}

void be16(QByteArray &b, int v) { b.append(char((v >> 8) & 255)).append(char(v & 255)); }
void be32(QByteArray &b, quint32 v) { be16(b, int(v >> 16)); be16(b, int(v & 0xFFFF)); }

// A composite-only PSD: channels, depth 8 or 16, mode 1 (grey) or 3 (RGB), raw or RLE.
QByteArray psd(int w, int h, int channels, int depth, int mode, bool rle)
{
    QByteArray b("8BPS");
    be16(b, 1);
    b.append(QByteArray(6, '\0'));
    be16(b, channels);
    be32(b, quint32(h));
    be32(b, quint32(w));
    be16(b, depth);
    be16(b, mode);
    be32(b, 0); // colour mode data
    be32(b, 0); // resources
    be32(b, 0); // layers
    const int bpp = depth / 8;
    be16(b, rle ? 1 : 0);
    if (!rle) {
        for (int c = 0; c < channels; ++c)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w * bpp; ++x)
                    b.append(char((x * 40 + y * 20 + c * 70) & 255));
        return b;
    }
    // One literal run per row: header byte n-1, then n bytes (rows of up to 128 bytes).
    const int rowBytes = w * bpp;
    for (int c = 0; c < channels; ++c)
        for (int y = 0; y < h; ++y)
            be16(b, rowBytes + 1);
    for (int c = 0; c < channels; ++c)
        for (int y = 0; y < h; ++y) {
            b.append(char(rowBytes - 1));
            for (int x = 0; x < rowBytes; ++x)
                b.append(char((x * 40 + y * 20 + c * 70) & 255));
        }
    return b;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_corpus OUT\n");
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    encoded("jpeg", "jpeg");
    encoded("png", "png");
    encoded("gif", "gif");
    encoded("pcx", "pcx");
    encoded("tga", "tga");
    encoded("wbmp", "wbmp");
    encoded("tiff", "tiff");
    encoded("bmp", "bmp");
    encoded("ico", "ico");
    encoded("pnm", "ppm");
    encoded("pnm", "pgm");
    for (const char *f : {"jpeg", "png", "gif", "pcx", "tga", "bmp", "tiff", "ico", "ppm"})
        encoded("picture", f);

    // DCX: magic, page offsets (0-terminated), then the PCX pages.
    QString err;
    const QByteArray page = platform::encodePicture(picture(9, 6, QImage::Format_RGB888), QStringLiteral("pcx"), {}, &err);
    QByteArray dcx;
    const quint32 magic = 987654321;
    dcx.append(reinterpret_cast<const char *>(&magic), 4);
    const quint32 first = 12, none = 0;
    dcx.append(reinterpret_cast<const char *>(&first), 4);
    dcx.append(reinterpret_cast<const char *>(&none), 4);
    dcx.append(page);
    put("dcx", QStringLiteral("one.dcx"), dcx);
    put("dcx", QStringLiteral("cut.dcx"), dcx.left(dcx.size() / 2));
    put("picture", QStringLiteral("one.dcx"), dcx);

    int n = 0;
    for (int depth : {8, 16})
        for (int mode : {1, 3})
            for (bool rle : {false, true})
                for (int extra : {0, 1}) {
                    const int channels = (mode == 3 ? 3 : 1) + extra;
                    const QByteArray b = psd(5, 4, channels, depth, mode, rle);
                    put("psd", QStringLiteral("psd%1.psd").arg(n), b);
                    put("psd", QStringLiteral("psd%1-cut.psd").arg(n), b.left(b.size() - 7));
                    if (n % 3 == 0)
                        put("picture", QStringLiteral("psd%1.psd").arg(n), b);
                    ++n;
                }

    put("ini", QStringLiteral("conf.ini"),
        "[Base]\r\nWindow=Custom\r\nLeft=10\r\nTop=20\r\nWidth=994\r\nHeight=771\r\nColor=clBtnFace\r\nSkin=Светлый\r\n"
        "Panel=Left\r\nSaveProp=No\r\nSkinable=Yes\r\n");
    put("ini", QStringLiteral("comments.ini"), "; c\n[A]\nx = 1\n\n[b]\ny=\xcf\xf0\xe8\n[]\n=v\nno equals\n");
    put("textlist", QStringLiteral("recent.lst"), "/home/u/a.jpg\r\n/home/u/б.png\r\n");
    put("textlist", QStringLiteral("mixed.lst"), "a\rb\nc\r\n\xff\xfe\r\n");
    put("collage", QStringLiteral("frame.ini"), "[Frame]\r\nMaskFileName=a.jpg\r\nx0=100\r\ny0=50\r\nx1=400\r\ny1=300\r\n");
    put("collage", QStringLiteral("odd.ini"), "[frame]\nx1=0\ny1=-3\nx0=2147483647\n");
    put("response", QStringLiteral("four.txt"), "http://a/p\r\nhttp://a/m.jpg\r\nhttp://a/2.jpg\r\nhttp://a/1.jpg");
    put("response", QStringLiteral("quoted.txt"), "\"x\ry\"\r\n\"\r\n");
    return 0;
}
