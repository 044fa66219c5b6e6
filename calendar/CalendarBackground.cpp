#include "calendar/CalendarBackground.h"

#include "platform/Arith.h"
#include "platform/codec/PictureIO.h"
#include "platform/raster/Parallel.h"
#include "platform/raster/Resample.h"
#include "platform/view/LayeredCanvas.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace calendar {

const std::array<QString, kGradientTypeCount> &gradientTypeNames()
{
    static const std::array<QString, kGradientTypeCount> names{
        QStringLiteral("Диагональный двусторонний"),
        QStringLiteral("Радиальный центральный"),
        QStringLiteral("Радиальный верхний"),
        QStringLiteral("Радиальный нижний"),
        QStringLiteral("Радиальный левый"),
        QStringLiteral("Радиальный правый"),
        QStringLiteral("Радиальный угловой 1"),
        QStringLiteral("Радиальный угловой 2"),
        QStringLiteral("Радиальный угловой 3"),
        QStringLiteral("Радиальный угловой 4"),
        QStringLiteral("Горизонтальный"),
        QStringLiteral("Вертикальный"),
        QStringLiteral("Отражённый горизонтальный"),
        QStringLiteral("Отражённый вертикальный"),
        QStringLiteral("Диагональный линейный вперёд"),
        QStringLiteral("Диагональный линейный назад"),
        QStringLiteral("Диагональный отражённый вперёд"),
        QStringLiteral("Диагональный отражённый назад"),
        QStringLiteral("Стрела направо"),
        QStringLiteral("Стрела налево"),
        QStringLiteral("Стрела вверх"),
        QStringLiteral("Стрела вниз"),
        QStringLiteral("В форме алмаза"),
        QStringLiteral("В форме бабочки"),
    };
    return names;
}

namespace {

constexpr int kLevels = 1024; // steps of the ramp: finer than any channel can show

// Share of the second colour at pixel centre (x + ½, y + ½) of a w × h pattern.
using ShareFn = std::function<double(double u, double v)>;

ShareFn radial(double cu, double cv, int w, int h)
{
    // Distances in pixels, so the rings stay round on any page; 1 at the farthest corner.
    const double cx = cu * w, cy = cv * h;
    const double fx = std::max(cx, w - cx), fy = std::max(cy, h - cy);
    const double far = std::max(1.0, std::hypot(fx, fy));
    return [=](double u, double v) { return std::hypot(u * w - cx, v * h - cy) / far; };
}

ShareFn shareOf(int type, int w, int h)
{
    switch (type) {
    case 1:
        return radial(0.5, 0.5, w, h);
    case 2:
        return radial(0.5, 0, w, h);
    case 3:
        return radial(0.5, 1, w, h);
    case 4:
        return radial(0, 0.5, w, h);
    case 5:
        return radial(1, 0.5, w, h);
    case 6:
        return radial(0, 0, w, h);
    case 7:
        return radial(1, 0, w, h);
    case 8:
        return radial(1, 1, w, h);
    case 9:
        return radial(0, 1, w, h);
    case 10:
        return [](double u, double) { return u; };
    case 12:
        return [](double u, double) { return 1 - std::abs(2 * u - 1); };
    case 13:
        return [](double, double v) { return 1 - std::abs(2 * v - 1); };
    case 14:
        return [](double u, double v) { return (u + v) / 2; };
    case 15:
        return [](double u, double v) { return (1 - u + v) / 2; };
    case 16:
        return [](double u, double v) { return 1 - std::abs(u + v - 1); };
    case 17:
        return [](double u, double v) { return 1 - std::abs(v - u); };
    case 18:
        return [](double u, double v) { return (u + 0.5 * std::abs(2 * v - 1)) / 1.5; };
    case 19:
        return [](double u, double v) { return (1 - u + 0.5 * std::abs(2 * v - 1)) / 1.5; };
    case 20:
        return [](double u, double v) { return (1 - v + 0.5 * std::abs(2 * u - 1)) / 1.5; };
    case 21:
        return [](double u, double v) { return (v + 0.5 * std::abs(2 * u - 1)) / 1.5; };
    case 22:
        return [](double u, double v) { return 1 - 0.5 * (std::abs(2 * u - 1) + std::abs(2 * v - 1)); };
    case 23:
        return [](double u, double v) {
            const double dx = std::abs(2 * u - 1), dy = std::abs(2 * v - 1);
            return dx + dy > 0 ? dy / (dx + dy) : 0.5;
        };
    default:
        return [](double, double v) { return v; };
    }
}

} // namespace

QImage gradientPattern(int type, QRgb first, QRgb second, QSize size)
{
    const QRgb c1 = first | 0xFF000000u, c2 = second | 0xFF000000u;
    if (type == 0) {
        QImage q(2, 2, QImage::Format_ARGB32);
        q.setPixel(0, 0, c1);
        q.setPixel(1, 1, c1);
        q.setPixel(1, 0, c2);
        q.setPixel(0, 1, c2);
        return q;
    }
    const int w = size.width(), h = size.height();
    if (w <= 0 || h <= 0)
        return {};
    QImage img(w, h, QImage::Format_ARGB32);
    std::vector<QRgb> ramp(kLevels + 1);
    for (int i = 0; i <= kLevels; ++i) {
        const double t = double(i) / kLevels;
        auto ch = [t](int a, int b) { return platform::roundi(a + (b - a) * t); };
        ramp[i] = qRgb(ch(qRed(c1), qRed(c2)), ch(qGreen(c1), qGreen(c2)), ch(qBlue(c1), qBlue(c2)));
    }
    const ShareFn share = shareOf(type, w, h);
    uchar *bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    platform::parallelRows(h, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            QRgb *row = reinterpret_cast<QRgb *>(bits + y * stride);
            const double v = (y + 0.5) / h;
            for (int x = 0; x < w; ++x) {
                const double s = std::clamp(share((x + 0.5) / w, v), 0.0, 1.0);
                row[x] = ramp[size_t(std::lround(s * kLevels))];
            }
        }
    });
    return img;
}

void paintGradient(QImage &page, int type, QRgb first, QRgb second)
{
    if (page.isNull())
        return;
    if (type < 0 || type >= kGradientTypeCount)
        type = kVerticalGradient;
    const QImage pattern = gradientPattern(type, first, second, page.size());
    if (pattern.size() == page.size()) {
        page = pattern;
        return;
    }
    if (page.format() != QImage::Format_ARGB32)
        page = page.convertToFormat(QImage::Format_ARGB32);
    platform::StretchDraw(page, pattern, platform::RealRect::fromEdges(0, 0, page.width(), page.height()),
                          platform::Resampler::Nearest, platform::DrawMode::Opaque, 255);
}

FileCover fileCoverGeometry(QSize page, QSize back, bool stretch)
{
    FileCover c;
    const int W = page.width(), H = page.height();
    if (W <= 0 || H <= 0 || back.width() <= 0 || back.height() <= 0)
        return c;
    const double a = double(W) / H, b = double(back.width()) / back.height();
    // A hair of slack so a ratio that is 0.2 off on paper is not lost to binary fractions.
    if (stretch || std::abs(a - b) <= 0.2 + 1e-12)
        return c;
    c.stretched = false;
    if (a <= b)
        c.scaled = QSize(platform::roundi(H * b), H);
    else
        c.scaled = QSize(W, platform::roundi(W / b));
    c.offset = QPoint(platform::roundi(std::abs(c.scaled.width() - W) / 2.0),
                      platform::roundi(std::abs(c.scaled.height() - H) / 2.0));
    return c;
}

namespace {

// The texture repeated over the whole page from its top-left corner.
void tileTexture(QImage &page, const QImage &texture)
{
    const QImage t = texture.convertToFormat(QImage::Format_ARGB32);
    const int tw = t.width(), th = t.height();
    uchar *bits = page.bits();
    const qsizetype stride = page.bytesPerLine();
    const int w = page.width();
    platform::parallelRows(page.height(), [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            QRgb *row = reinterpret_cast<QRgb *>(bits + y * stride);
            const QRgb *src = reinterpret_cast<const QRgb *>(t.constScanLine(y % th));
            for (int x = 0; x < w; ++x)
                row[x] = src[x % tw] | 0xFF000000u;
        }
    });
}

} // namespace

void paintFileBackground(QImage &page, const QImage &back, const BackgroundParams &p, const QImage &texture)
{
    if (page.isNull() || back.isNull())
        return;
    if (page.format() != QImage::Format_ARGB32)
        page = page.convertToFormat(QImage::Format_ARGB32);
    const int W = page.width(), H = page.height();
    const FileCover cover = fileCoverGeometry(page.size(), back.size(), p.stretch);
    QImage x;
    if (cover.stretched) {
        x = platform::raster::stretch(back, W, H, platform::raster::Resampler::Draft);
    } else {
        const QImage c = platform::raster::stretch(back, cover.scaled.width(), cover.scaled.height(),
                                                   platform::raster::Resampler::Draft);
        x = c.copy(cover.offset.x(), cover.offset.y(), W, H);
    }
    x = x.convertToFormat(QImage::Format_ARGB32);

    int master = 255;
    if (p.matte) {
        page.fill(0xFFFFFFFFu);
        master = 88;
    }
    if (p.relief) {
        if (!texture.isNull() && texture.width() > 0 && texture.height() > 0)
            tileTexture(page, texture);
        else
            page.fill(0xFFFFFFFFu);
        master = 85;
    }
    platform::StretchDraw(page, x, platform::RealRect::fromEdges(0, 0, W, H), platform::Resampler::Nearest,
                          master == 255 ? platform::DrawMode::Opaque : platform::DrawMode::Blend, master);
}

QString unreadableBackgroundText(const QString &file, const QString &reason)
{
    return QStringLiteral("Не удалось прочитать фоновое изображение «%1»: %2").arg(file, reason);
}

QString loadBackground(const BackgroundParams &p, const QString &texturePath, LoadedBackground &out)
{
    out = {};
    if (p.kind != BackgroundKind::File)
        return {};
    if (p.file.isEmpty())
        return kNoBackgroundFile;
    const platform::ReadResult back = platform::readPicture(p.file);
    if (!back.ok())
        return unreadableBackgroundText(p.file, back.error.isEmpty() ? QStringLiteral("пустой файл") : back.error);
    out.picture = back.image;
    if (p.relief)
        out.texture = platform::readPicture(texturePath).image;
    return {};
}

void paintBackground(QImage &page, const BackgroundParams &p, const LoadedBackground &loaded)
{
    switch (p.kind) {
    case BackgroundKind::Solid:
        if (page.format() != QImage::Format_ARGB32)
            page = page.convertToFormat(QImage::Format_ARGB32);
        page.fill(p.solid | 0xFF000000u);
        break;
    case BackgroundKind::Gradient:
        paintGradient(page, p.gradientType, p.color1, p.color2);
        break;
    case BackgroundKind::File:
        paintFileBackground(page, loaded.picture, p, loaded.texture);
        break;
    }
}

QString PaintBackground(QImage &page, const BackgroundParams &p, const QString &texturePath)
{
    LoadedBackground loaded;
    const QString err = loadBackground(p, texturePath, loaded);
    if (err.isEmpty())
        paintBackground(page, p, loaded);
    return err;
}

} // namespace calendar
