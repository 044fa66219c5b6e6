#include "tests/support/LayeredFiles.h"

#include "platform/codec/PictureIO.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QPainterPath>

namespace testsupport {

namespace {

void put16(QByteArray &b, int v)
{
    b.append(char((v >> 8) & 0xff));
    b.append(char(v & 0xff));
}

void put32(QByteArray &b, quint32 v)
{
    for (int s = 24; s >= 0; s -= 8)
        b.append(char((v >> s) & 0xff));
}

// Channel c of a picture as a plane: 0 red, 1 green, 2 blue, 3 alpha.
QByteArray plane(const QImage &argb, int c)
{
    QByteArray out;
    out.reserve(argb.width() * argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = row[x];
            out.append(char(c == 0 ? qRed(p) : c == 1 ? qGreen(p) : c == 2 ? qBlue(p) : qAlpha(p)));
        }
    }
    return out;
}

} // namespace

std::vector<QImage> templateLayers(int w, int h, unsigned seed)
{
    QImage card(w, h, QImage::Format_ARGB32);
    card.fill(qRgb(40 + int(seed * 53 % 150), 90 + int(seed * 31 % 120), 160 - int(seed * 17 % 100)));
    {
        QPainter p(&card);
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(w * 0.2, h * 0.2, w * 0.6, h * 0.6));
    }
    QImage ornament(w, h, QImage::Format_ARGB32);
    ornament.fill(Qt::transparent);
    {
        QPainter p(&ornament);
        p.fillRect(QRect(0, 0, w, std::max(1, h / 10)), QColor(255, 220, 60, 128));
    }
    return {card, ornament};
}

QImage flattenLayers(const std::vector<QImage> &layers)
{
    if (layers.empty())
        return {};
    QImage out(layers.front().size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    for (const QImage &l : layers)
        p.drawImage(0, 0, l);
    p.end();
    return out.convertToFormat(QImage::Format_ARGB32);
}

QByteArray makeLayeredPsd(const std::vector<QImage> &layers)
{
    const QImage composite = flattenLayers(layers);
    const int w = composite.width(), h = composite.height();
    QByteArray b("8BPS");
    put16(b, 1);
    b.append(QByteArray(6, '\0'));
    put16(b, 4); // R, G, B and the composite's transparency
    put32(b, quint32(h));
    put32(b, quint32(w));
    put16(b, 8);
    put16(b, 3); // RGB
    put32(b, 0); // colour mode data
    put32(b, 0); // image resources

    // Layer info: the records, then every layer's channel data.
    QByteArray info;
    put16(info, int(layers.size()));
    QByteArray channelData;
    static const int ids[4] = {-1, 0, 1, 2};
    for (size_t i = 0; i < layers.size(); ++i) {
        const QImage l = layers[i].convertToFormat(QImage::Format_ARGB32);
        put32(info, 0);
        put32(info, 0);
        put32(info, quint32(l.height()));
        put32(info, quint32(l.width()));
        put16(info, 4);
        for (int id : ids) {
            put16(info, id & 0xffff);
            put32(info, quint32(2 + l.width() * l.height()));
            put16(channelData, 0); // raw
            channelData.append(plane(l, id < 0 ? 3 : id));
        }
        info.append("8BIMnorm");
        info.append(char(255)); // opacity
        info.append(char(0));   // clipping
        info.append(char(0));   // flags
        info.append(char(0));   // filler
        QByteArray name = QByteArray("Layer ") + QByteArray::number(int(i) + 1);
        QByteArray pascal;
        pascal.append(char(name.size()));
        pascal.append(name);
        while (pascal.size() % 4)
            pascal.append('\0');
        QByteArray extra;
        put32(extra, 0); // layer mask
        put32(extra, 0); // blending ranges
        extra.append(pascal);
        put32(info, quint32(extra.size()));
        info.append(extra);
    }
    info.append(channelData);
    if (info.size() % 2)
        info.append('\0');
    QByteArray section;
    put32(section, quint32(info.size()));
    section.append(info);
    put32(section, 0); // global layer mask
    put32(b, quint32(section.size()));
    b.append(section);

    put16(b, 0); // raw composite
    for (int c = 0; c < 4; ++c)
        b.append(plane(composite, c));
    return b;
}

bool writeLayeredFile(const std::vector<QImage> &layers, const QString &path)
{
    if (path.endsWith(QLatin1String(".psd"), Qt::CaseInsensitive)) {
        QFile f(path);
        const QByteArray bytes = makeLayeredPsd(layers);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    return platform::writePicture(flattenLayers(layers), path).isEmpty();
}

bool writeLayeredFolder(const QString &dir, const QStringList &names, int w, int h)
{
    QDir().mkpath(dir);
    bool ok = true;
    for (int i = 0; i < names.size(); ++i)
        ok = writeLayeredFile(templateLayers(w, h, unsigned(i + 1)), dir + QLatin1Char('/') + names[i]) && ok;
    return ok;
}

QStringList filesBelow(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

} // namespace testsupport
