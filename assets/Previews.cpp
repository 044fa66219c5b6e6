// The chooser's pictures ("Func", one per chooser function of shell/ModeRows.h)
// and the eight text style previews ("TextStyles"). Every chooser picture is the
// sample landscape put through the program's own operation for that function,
// so the picture shows what the function does.
#include "Catalogue.h"
#include "Noise.h"
#include "PreviewSupport.h"
#include "TemplateArt.h"

#include "decoration/FrameGenerator.h"
#include "editing/Mosaic.h"
#include "platform/raster/Color.h"
#include "platform/raster/Composite.h"
#include "platform/raster/Paint.h"
#include "platform/raster/Reduce.h"
#include "platform/raster/Resample.h"
#include "platform/raster/Selection.h"
#include "platform/raster/filters/AutoLevels.h"
#include "platform/raster/filters/Blur.h"
#include "platform/raster/filters/SoftShadow.h"
#include "platform/raster/filters/Wave.h"
#include "shell/ModeRows.h"
#include "text/StyledText.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <utility>
#include <vector>

namespace assets {

namespace {

namespace pr = platform::raster;

constexpr int kFuncW = 280, kFuncH = 260; // twice the chooser's thumbnail

constexpr double kPi = 3.14159265358979323846;

QImage argb(const QImage &img)
{
    return img.convertToFormat(QImage::Format_ARGB32);
}

// One line of styled text, its box centred on (cx, cy).
void centredText(QImage &target, const QFont &font, const QString &s, int cx, int cy, QRgb outline, int outlinePct,
                 int shadowPct, QRgb shadow, int blur, QRgb fill)
{
    text::TextBitmap bmp{target.convertToFormat(QImage::Format_ARGB32), font, text::CombineMode::Blend};
    const QSize box = text::textExtent(font, QStringLiteral(" ") + s + QStringLiteral(" "));
    text::DrawStyledText(bmp, cx - box.width() / 2, cy - box.height() / 2, outline, outlinePct, shadowPct, shadowPct,
                         shadow, blur, 0, fill, 3, QStringLiteral(" ") + s);
    target = bmp.image.convertToFormat(target.format());
}

QFont font(const QString &family, int points, bool bold, bool italic = false)
{
    QFont f(family);
    f.setPointSize(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// A knob with two arrows on the split line of a before/after picture.
void splitKnob(QImage &img, int x)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(x - 1, 0, 2, img.height()), Qt::white);
    const QPointF c(x, img.height() / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(c + QPointF(1, 2), 14, 14);
    p.setBrush(Qt::white);
    p.drawEllipse(c, 14, 14);
    p.setBrush(QColor(60, 70, 90));
    for (int side : {-1, 1}) {
        QPainterPath a;
        a.moveTo(c + QPointF(side * 10, 0));
        a.lineTo(c + QPointF(side * 3, -6));
        a.lineTo(c + QPointF(side * 3, 6));
        a.closeSubpath();
        p.drawPath(a);
    }
}

// 1. Editing: a crop frame over the photo, the kept part corrected.
QImage funcEditing(const QImage &photo)
{
    const QRect keep(40, 30, 200, 190);
    QImage out = pr::brightnessContrastSaturation(photo, {-55, -10, -30});
    const QImage better = pr::brightnessContrastSaturation(photo, {6, 16, 28});
    QPainter p(&out);
    p.drawImage(keep.topLeft(), better, keep);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 110), 1));
    for (int i = 1; i < 3; ++i) {
        p.drawLine(QPointF(keep.left() + keep.width() * i / 3.0, keep.top()),
                   QPointF(keep.left() + keep.width() * i / 3.0, keep.bottom() + 1));
        p.drawLine(QPointF(keep.left(), keep.top() + keep.height() * i / 3.0),
                   QPointF(keep.right() + 1, keep.top() + keep.height() * i / 3.0));
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(keep);
    // corner brackets and side handles
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const int L = 16, T = 4;
    const int x0 = keep.left() - T / 2, x1 = keep.right() + 1 + T / 2; // outer edges of the brackets
    const int y0 = keep.top() - T / 2, y1 = keep.bottom() + 1 + T / 2;
    for (int cx : {x0, x1})
        for (int cy : {y0, y1}) {
            const int hx = cx == x0 ? cx : cx - L, vy = cy == y0 ? cy : cy - L;
            p.drawRect(QRect(hx, cy == y0 ? cy : cy - T, L, T));
            p.drawRect(QRect(cx == x0 ? cx : cx - T, vy, T, L));
        }
    for (QPoint c : {QPoint(keep.center().x(), keep.top()), QPoint(keep.center().x(), keep.bottom() + 1)})
        p.drawRect(QRect(c.x() - 8, c.y() - 2, 16, 4));
    for (QPoint c : {QPoint(keep.left(), keep.center().y()), QPoint(keep.right() + 1, keep.center().y())})
        p.drawRect(QRect(c.x() - 2, c.y() - 8, 4, 16));
    return out;
}

// 2. Automatic enhancement: a dull, hazy copy on the left, the enhanced one on the right.
QImage funcEnhance(const QImage &photo)
{
    QImage dull = pr::brightnessContrastSaturation(photo, {18, -55, -40});
    dull = pr::addChannels(dull, {16, 8, -14});
    const QImage fixed = pr::autoEnhance(dull, {85, 20, 25, 2});
    QImage out = dull;
    QPainter p(&out);
    const int half = out.width() / 2;
    p.drawImage(QPoint(half, 0), fixed, QRect(half, 0, out.width() - half, out.height()));
    p.end();
    splitKnob(out, half);
    return out;
}

// 3. Effects: one picture, four of the effects page's results in its quarters.
QImage funcEffects(const QImage &photo, const QImage &scratches)
{
    const int w = photo.width(), h = photo.height();
    // old photo: the photo over white through the scratches, toned sepia
    QImage old = argb(photo);
    if (!scratches.isNull())
        pr::ApplyMaskAlpha(old, pr::stretch(scratches, w, h, pr::Resampler::Nearest));
    QImage white(w, h, QImage::Format_RGB888);
    white.fill(Qt::white);
    pr::compositeOver(white, old);
    old = pr::colorize(white, {40, 50, 1.1});

    const QImage waves =
        pr::wave(photo, {int(std::lround(w * 16 / 800.0)), int(std::lround(w * 90 / 800.0)), 100, false});

    QImage mosaic = photo;
    editing::MakeMosaic(mosaic, editing::mosaicCellCount(w, h, 25), 0, true, 1, editing::MosaicShape::Hexagon);

    const QImage colours = pr::toRgb24(pr::reduceColors(photo, 8));

    QImage out(w, h, QImage::Format_RGB888);
    QPainter p(&out);
    const int hw = w / 2, hh = h / 2;
    p.drawImage(QPoint(0, 0), old, QRect(0, 0, hw, hh));
    p.drawImage(QPoint(hw, 0), colours, QRect(hw, 0, w - hw, hh));
    p.drawImage(QPoint(0, hh), mosaic, QRect(0, hh, hw, h - hh));
    p.drawImage(QPoint(hw, hh), waves, QRect(hw, hh, w - hw, h - hh));
    p.fillRect(QRect(hw - 1, 0, 3, h), Qt::white);
    p.fillRect(QRect(0, hh - 1, w, 3), Qt::white);
    return out;
}

// 4. Frame templates: a template picture laid over the photo through its mask
// (red 255 where the template covers the photo).
QImage funcFrameTemplate(const QImage &photo)
{
    const int w = photo.width(), h = photo.height();
    QImage templ(w, h, QImage::Format_ARGB32);
    QPainter tp(&templ);
    tp.drawTiledPixmap(templ.rect(), QPixmap::fromImage(pr::colorizeHue255(texture(5, 128), 150, 45, 0.75)));
    tp.setRenderHint(QPainter::Antialiasing);
    const QRectF window(38, 28, w - 76, h - 56);
    // a darker rim around the window and a gilded ring on its edge
    QRadialGradient rim(window.center(), window.width() * 0.62);
    rim.setColorAt(0.75, QColor(0, 0, 0, 0));
    rim.setColorAt(1, QColor(0, 0, 0, 90));
    tp.setPen(Qt::NoPen);
    tp.setBrush(rim);
    tp.drawRect(templ.rect());
    QLinearGradient gold(window.topLeft(), window.bottomRight());
    gold.setColorAt(0, QColor(250, 226, 140));
    gold.setColorAt(0.5, QColor(176, 128, 40));
    gold.setColorAt(1, QColor(244, 210, 120));
    tp.setBrush(Qt::NoBrush);
    tp.setPen(QPen(QBrush(gold), 5));
    tp.drawEllipse(window);
    tp.setPen(QPen(QBrush(gold), 1.5));
    tp.drawEllipse(window.adjusted(-9, -9, 9, 9));
    // small gilded dots at the corners
    tp.setPen(Qt::NoPen);
    tp.setBrush(QBrush(gold));
    for (QPointF c : {QPointF(16, 16), QPointF(w - 16, 16), QPointF(16, h - 16), QPointF(w - 16, h - 16)}) {
        tp.drawEllipse(c, 5, 5);
        for (int i = 0; i < 4; ++i) {
            const double a = kPi / 4 + i * kPi / 2;
            tp.drawEllipse(c + QPointF(9 * std::cos(a), 9 * std::sin(a)), 2.2, 2.2);
        }
    }
    tp.end();

    QImage mask(w, h, QImage::Format_RGB888);
    mask.fill(Qt::white);
    QPainter mp(&mask);
    mp.setRenderHint(QPainter::Antialiasing);
    mp.setPen(Qt::NoPen);
    mp.setBrush(Qt::black);
    mp.drawEllipse(window.adjusted(2, 2, -2, -2));
    mp.end();
    pr::blur(mask, {1.0});

    pr::ApplyMaskAlpha(templ, mask);
    QImage out = photo;
    pr::compositeOver(out, templ);
    return out;
}

// 5. Frame generator: a mitred gilded frame around the photo.
QImage funcFrameGenerator()
{
    // t = round(9 % of 238) = 21, so the result is 280 × 260.
    const QImage photo = sampleLandscape(238, 218);
    const decoration::FrameResult r = decoration::GenerateFrame(photo, frameTile(23), {9, false, false});
    return smoothScale(r.picture, kFuncW, kFuncH);
}

// 6. Greeting cards: the card (picture + mask) over the photo, with its greeting.
QImage funcCard(const QImage &photo)
{
    const int w = photo.width(), h = photo.height();
    const QRectF window(26, 20, w - 52, 164);
    QImage card(w, h, QImage::Format_ARGB32);
    QPainter cp(&card);
    cp.setRenderHint(QPainter::Antialiasing);
    QRadialGradient bg(QPointF(w / 2.0, h * 0.4), w * 0.8);
    bg.setColorAt(0, QColor(255, 232, 238));
    bg.setColorAt(1, QColor(236, 140, 170));
    cp.fillRect(card.rect(), bg);
    Rng rng(606);
    cp.setPen(Qt::NoPen);
    const QColor confetti[] = {QColor(255, 255, 255, 200), QColor(255, 214, 90, 220), QColor(200, 60, 110, 180)};
    for (int i = 0; i < 46; ++i) {
        const QPointF c(rng.uniform() * w, rng.uniform() * h);
        cp.setBrush(confetti[rng.below(3)]);
        if (i % 3 == 0)
            cp.drawPath(art::starPath(c, 5 + rng.uniform() * 3, 2.2, 5, rng.uniform() * 72));
        else
            cp.drawEllipse(c, 1.5 + rng.uniform() * 2, 1.5 + rng.uniform() * 2);
    }
    cp.setBrush(Qt::NoBrush);
    cp.setPen(QPen(Qt::white, 5));
    cp.drawRoundedRect(window, 16, 16);
    cp.setPen(QPen(QColor(210, 90, 130), 1.5));
    cp.drawRoundedRect(window.adjusted(-5, -5, 5, 5), 20, 20);
    // a heart and a star that overlap the window: the mask keeps them over the photo
    const QPainterPath heart = art::heartPath(QPointF(w - 34, 30), 13);
    const QPainterPath star = art::starPath(QPointF(32, 172), 13, 5.5, 5, -90);
    cp.setPen(QPen(Qt::white, 1.5));
    cp.setBrush(QColor(214, 40, 90));
    cp.drawPath(heart);
    cp.setBrush(QColor(250, 200, 60));
    cp.drawPath(star);
    cp.end();
    centredText(card, font(QStringLiteral("DejaVu Serif"), 21, true, true), QStringLiteral("С праздником!"), w / 2, 222,
                0xFFFFFFFF, 8, 6, 0xFF80304C, 3, 0xFFC2185B);

    QImage mask(w, h, QImage::Format_RGB888);
    mask.fill(Qt::white);
    QPainter mp(&mask);
    mp.setRenderHint(QPainter::Antialiasing);
    mp.setPen(Qt::NoPen);
    mp.setBrush(Qt::black);
    mp.drawRoundedRect(window.adjusted(2.5, 2.5, -2.5, -2.5), 14, 14);
    mp.setBrush(Qt::white);
    mp.setPen(QPen(Qt::white, 1.5));
    mp.drawPath(heart);
    mp.drawPath(star);
    mp.end();

    pr::ApplyMaskAlpha(card, mask);
    QImage out(w, h, QImage::Format_RGB888);
    out.fill(Qt::white);
    QPainter op(&out);
    op.drawImage(window.topLeft() - QPointF(4, 4), sampleLandscape(int(window.width()) + 8, int(window.height()) + 8));
    op.end();
    pr::compositeOver(out, card);
    return out;
}

// 7. Borders: a textured margin around the photo, its shadow and a white outline.
QImage funcBorders(const QImage &canvasTexture)
{
    // margin round(W × 30 / 400) with W = 244: 18 pixels, so the result is 280 × 260
    const int m = 18;
    const QImage photo = sampleLandscape(kFuncW - 2 * m, kFuncH - 2 * m);
    QImage out(kFuncW, kFuncH, QImage::Format_RGB888);
    pr::TileTexture(canvasTexture, out);
    QPoint at;
    const QImage shadowed = pr::softShadow(photo, {4, 5, 5, 75, qRgb(0, 0, 0)}, &at);
    pr::compositeOver(out, shadowed, {QRect(QPoint(m - at.x(), m - at.y()), shadowed.size())});
    pr::drawNestedOutlines(out, QRect(m, m, photo.width(), photo.height()), 2, qRgb(255, 255, 255));
    return out;
}

// A print with a white margin and its soft shadow, turned by `degrees`, centred on c.
void drawPrint(QPainter &p, const QImage &picture, QPointF c, double degrees)
{
    QImage print(picture.width() + 14, picture.height() + 14, QImage::Format_RGB888);
    print.fill(qRgb(250, 250, 246));
    QPainter pp(&print);
    pp.drawImage(7, 7, picture);
    pp.end();
    QPoint at;
    const QImage shadowed = pr::softShadow(print, {4, 3, 4, 65, qRgb(0, 0, 0)}, &at);
    p.save();
    p.translate(c);
    p.rotate(degrees);
    p.drawImage(QPointF(-print.width() / 2.0 - at.x(), -print.height() / 2.0 - at.y()), shadowed);
    p.restore();
}

// 8. Collages: several prints of the photo laid on a cork board.
QImage funcCollage(const QImage &cork)
{
    QImage out(kFuncW, kFuncH, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    p.drawTiledPixmap(out.rect(), QPixmap::fromImage(cork));
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage big = sampleLandscape(420, 360);
    drawPrint(p, big.copy(0, 20, 420, 340).scaled(150, 121, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
              QPointF(86, 78), -7);
    drawPrint(p, big.copy(90, 150, 200, 200).scaled(110, 110, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
              QPointF(206, 84), 6);
    drawPrint(p, big.copy(140, 0, 280, 200).scaled(160, 114, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
              QPointF(150, 190), -2);
    p.end();
    return out.convertToFormat(QImage::Format_RGB888);
}

// 9. Masks: the photo shaped by a soft heart mask, on white.
QImage funcMask(const QImage &photo)
{
    const int w = photo.width(), h = photo.height();
    QImage mask(w, h, QImage::Format_RGB888);
    mask.fill(Qt::black);
    QPainter mp(&mask);
    mp.setRenderHint(QPainter::Antialiasing);
    mp.setPen(Qt::NoPen);
    mp.setBrush(Qt::white);
    mp.drawPath(art::heartPath(QPointF(w / 2.0, h * 0.49), h * 0.43));
    mp.end();
    pr::blur(mask, {3.0});
    QImage shaped = argb(photo);
    pr::intensityToAlpha(shaped, mask);
    QImage out(w, h, QImage::Format_RGB888);
    out.fill(Qt::white);
    pr::compositeOver(out, shaped);
    return out;
}

// 10. Accentuation: the band along the edges lightened, a white line on its inner edge.
QImage funcAccent(const QImage &photo)
{
    const int w = photo.width(), h = photo.height();
    const int f = int(std::lround(w * 60 / 500.0));
    pr::Selection band = pr::Selection::rectangle(photo.size(), QRect(QPoint(f, f), QPoint(w - f - 1, h - f - 1)));
    band.invert();
    QImage out = pr::withinSelection(photo, band, [](const QImage &img) { return pr::hslShift(img, {0, 0, 50}); });
    pr::drawNestedOutlines(out, QRect(QPoint(f, f), QPoint(w - f - 1, h - f - 1)), 2, qRgb(255, 255, 255));
    return out;
}

// 11. Decorations: clip-art of the catalogue placed over the photo.
QImage funcDecor(const QImage &photo, const QString &root, QString *error)
{
    QImage out = photo.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    struct Piece {
        const char *file;
        double x, y, width, turn;
    };
    static const Piece pieces[] = {
        {"Decor/Цветы/Роза.png", 240, 218, 84, -12},          {"Decor/Цветы/Ромашка.png", 196, 236, 54, 10},
        {"Decor/Сердечки/Красное.png", 48, 44, 60, -14},      {"Decor/Сердечки/Розовое.png", 92, 30, 34, 12},
        {"Decor/Звёзды/Золотая.png", 226, 40, 46, 8},         {"Decor/Звёзды/Серебряная.png", 254, 78, 26, -6},
        {"Decor/Праздник/Бант красный.png", 40, 222, 66, -4},
    };
    for (const Piece &piece : pieces) {
        QString err;
        const QImage decor = cataloguePicture(root, QString::fromUtf8(piece.file), &err);
        if (decor.isNull() && error && error->isEmpty())
            *error = err;
        // the shadow a placed decoration casts
        if (!decor.isNull()) {
            QPoint at;
            const QImage sh = pr::softShadow(decor, {6, 4, 5, 45, qRgb(0, 0, 0)}, &at);
            const double k = piece.width / decor.width();
            p.save();
            p.translate(piece.x, piece.y);
            p.rotate(piece.turn);
            p.scale(k, k);
            p.drawImage(QPointF(-decor.width() / 2.0 - at.x(), -decor.height() / 2.0 - at.y()), sh);
            p.restore();
        }
    }
    p.end();
    return out.convertToFormat(QImage::Format_RGB888);
}

// 12. Captions: a word on the photo with outline and shadow.
QImage funcText(const QImage &photo)
{
    QImage out = photo;
    centredText(out, font(QStringLiteral("DejaVu Sans"), 40, true, true), QStringLiteral("Лето!"), kFuncW / 2, 62,
                0xFFFFFFFF, 6, 6, 0xFF1A3A7A, 4, 0xFFFF8000);
    return out;
}

// What the chooser pictures are drawn from.
struct FuncScene {
    QImage photo;     // the sample landscape at the picture's size
    QImage scratches; // the effects page's scratch overlay
    QString root;     // the catalogue being written (decorations are read back from it)
    QString *error;   // the first catalogue picture that could not be read
};

// The chooser picture of a function, named by the page or window type of its row
// (shell/ModeRows.h): one specialisation per type. A chooser function without
// one gets no picture, and the generator stops with its name.
template <typename Function>
QImage funcPicture(FuncScene &)
{
    return {};
}

template <>
QImage funcPicture<editing::EditPage>(FuncScene &s)
{
    return funcEditing(s.photo);
}

template <>
QImage funcPicture<editing::TENH>(FuncScene &s)
{
    return funcEnhance(s.photo);
}

template <>
QImage funcPicture<editing::EffectsPage>(FuncScene &s)
{
    return funcEffects(s.photo, s.scratches);
}

template <>
QImage funcPicture<decoration::FramesPage>(FuncScene &s)
{
    return funcFrameTemplate(s.photo);
}

template <>
QImage funcPicture<decoration::FrameGeneratorPage>(FuncScene &)
{
    return funcFrameGenerator();
}

template <>
QImage funcPicture<decoration::CardsPage>(FuncScene &s)
{
    return funcCard(s.photo);
}

template <>
QImage funcPicture<decoration::BorderPage>(FuncScene &)
{
    return funcBorders(texture(4, 256));
}

template <>
QImage funcPicture<decoration::CollagePage>(FuncScene &)
{
    return funcCollage(texture(9, 256));
}

template <>
QImage funcPicture<decoration::MaskPage>(FuncScene &s)
{
    return funcMask(s.photo);
}

template <>
QImage funcPicture<decoration::AccentPage>(FuncScene &s)
{
    return funcAccent(s.photo);
}

template <>
QImage funcPicture<decoration::ClipsPage>(FuncScene &s)
{
    return funcDecor(s.photo, s.root, s.error);
}

template <>
QImage funcPicture<text::TMainTexterForm>(FuncScene &s)
{
    return funcText(s.photo);
}

} // namespace

QString makeFunc(const QString &root)
{
    QString err;
    QString decorError;
    FuncScene scene{sampleLandscape(kFuncW, kFuncH), cataloguePicture(root, QStringLiteral("M12.png"), &err), root,
                    &decorError};
    // "NN caption.jpg": the chooser lists the folder by name, so slot k gets picture k.
    std::vector<std::pair<QString, QImage>> pictures(static_cast<size_t>(shell::kChooserCount));
    shell::forEachChooserFunction([&scene, &pictures](auto type, int slot, const char *caption) {
        using Function = typename decltype(type)::Type;
        const QString name =
            QStringLiteral("%1 %2").arg(slot + 1, 2, 10, QLatin1Char('0')).arg(QString::fromUtf8(caption));
        pictures[size_t(slot)] = {name, funcPicture<Function>(scene)};
    });
    if (!err.isEmpty())
        return err;
    if (!decorError.isEmpty())
        return decorError;
    for (const auto &[name, picture] : pictures) {
        if (picture.isNull())
            return QStringLiteral("%1: no picture is drawn for it").arg(name);
        if (picture.size() != QSize(kFuncW, kFuncH))
            return QStringLiteral("%1: drawn at the wrong size").arg(name);
        const QString e = save(picture, root + QStringLiteral("/Func/") + name + ".jpg");
        if (!e.isEmpty())
            return e;
    }
    return {};
}

// The text editor's style table: outline always on, shadow on for all but the
// first; fill, outline and shadow colours.
namespace {
struct TextStyle {
    bool shadow;
    QRgb fill, outline, shadowColor;
};
constexpr TextStyle kTextStyles[8] = {
    {false, 0xFFFFFFFF, 0xFFFF0000, 0xFF808080}, {true, 0xFF0000FF, 0xFFFFFF00, 0xFF000000},
    {true, 0xFFFF00FF, 0xFF00FF00, 0xFF00FF00},  {true, 0xFFFF8080, 0xFF804040, 0xFFFFFFFF},
    {true, 0xFF9933FF, 0xFFBBEEA6, 0xFF000000},  {true, 0xFFFFFF00, 0xFF0000FF, 0xFFFF0000},
    {true, 0xFF000000, 0xFFFFFFFF, 0xFFFF0000},  {true, 0xFFFF8000, 0xFFFFFFFF, 0xFF0000FF},
};
} // namespace

QString makeTextStyles(const QString &root)
{
    constexpr int w = 270, h = 180;
    const QFont f = font(QStringLiteral("DejaVu Sans"), 50, true);
    for (int i = 0; i < 8; ++i) {
        const TextStyle &s = kTextStyles[i];
        QImage img(w, h, QImage::Format_ARGB32);
        QPainter p(&img);
        // a light neutral ground, so white fills and white shadows stay visible
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, QColor(238, 241, 246));
        g.setColorAt(1, QColor(212, 218, 228));
        p.fillRect(img.rect(), g);
        p.end();
        centredText(img, f, QStringLiteral("Текст"), w / 2, h / 2, s.outline, 6, s.shadow ? 7 : 0, s.shadowColor,
                    s.shadow ? 4 : 0, s.fill);
        const QString err = save(img.convertToFormat(QImage::Format_RGB888),
                                 root + QStringLiteral("/TextStyles/%1.jpg").arg(i + 1, 2, 10, QLatin1Char('0')));
        if (!err.isEmpty())
            return err;
    }
    return {};
}

} // namespace assets
