// Greeting cards: a themed background, ornaments, a photo window with a soft edge
// and a rim, and a styled greeting; each card with its mask beside it.
#include "Catalogue.h"
#include "TemplateArt.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <functional>

namespace assets {

namespace {

using namespace art;

enum class Theme { Birthday, NewYear, Wedding, March8, Universal };
enum class Shape { Oval, Rounded, Heart, Arch, Scallop, Circle, Cloud };
enum class Layout { TextBottom, TextTop, TextRight };

struct CardSpec {
    const char *group;
    const char *name;
    Theme theme;
    Shape shape;
    Layout layout;
    bool portrait;
    QRgb bgTop, bgBottom, accent;
    const char *greeting;
    const char *subline; // second, smaller line or nullptr
    int variant;         // picks among ornament arrangements of the theme
};

QPainterPath windowPath(Shape s, const QRectF &r)
{
    switch (s) {
    case Shape::Oval:
        return ellipsePath(r);
    case Shape::Rounded:
        return roundedPath(r, std::min(r.width(), r.height()) * 0.12);
    case Shape::Heart: {
        // Scaled so that the heart itself, not its control points, fills the box.
        const QRectF unit = heartPath(QPointF(0, 0), 1).boundingRect();
        const double k = std::min(r.width() / unit.width(), r.height() / unit.height()) * 0.97;
        return heartPath(QPointF(r.center().x() - unit.center().x() * k, r.center().y() - unit.center().y() * k), k);
    }
    case Shape::Arch:
        return archPath(r);
    case Shape::Scallop:
        return scallopPath(r, 22, 0.035);
    case Shape::Circle: {
        const double d = std::min(r.width(), r.height());
        return ellipsePath(QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d));
    }
    case Shape::Cloud:
        return cloudPath(r);
    }
    return ellipsePath(r);
}

struct Geometry {
    QRectF window, text, sub;
};

Geometry layoutFor(const CardSpec &c, int w, int)
{
    Geometry g;
    if (c.portrait) {
        if (c.layout == Layout::TextTop) {
            g.text = QRectF(60, 50, w - 120, 170);
            g.sub = QRectF(60, 1110, w - 120, 70);
            g.window = QRectF(130, 250, w - 260, 820);
        } else {
            g.window = QRectF(130, 90, w - 260, 800);
            g.text = QRectF(60, 920, w - 120, 170);
            g.sub = QRectF(60, 1090, w - 120, 70);
        }
    } else if (c.layout == Layout::TextRight) {
        g.window = QRectF(90, 90, 600, 720);
        g.text = QRectF(720, 210, 450, 280);
        g.sub = QRectF(720, 500, 450, 90);
    } else if (c.layout == Layout::TextTop) {
        g.text = QRectF(80, 30, w - 160, 160);
        g.sub = QRectF(80, 820, w - 160, 60);
        g.window = QRectF(260, 200, w - 520, 600);
    } else {
        g.window = QRectF(250, 60, w - 500, 620);
        g.text = QRectF(80, 700, w - 160, 150);
        g.sub = QRectF(80, 835, w - 160, 55);
    }
    return g;
}

TextLook lookFor(Theme t)
{
    TextLook l;
    switch (t) {
    case Theme::Birthday:
        l.family = QStringLiteral("URW Bookman");
        l.fill = 0xFFFFD84A;
        l.outline = 0xFFB0202A;
        l.outlinePercent = 6;
        l.shadow = 0xFF401020;
        break;
    case Theme::NewYear:
        l.family = QStringLiteral("P052");
        l.fill = 0xFFFFF0B8;
        l.outline = 0xFF9A6A10;
        l.outlinePercent = 4;
        l.shadow = 0xFF000818;
        l.shadowBlur = 8;
        break;
    case Theme::Wedding:
        l.family = QStringLiteral("Z003");
        l.bold = false;
        l.fill = 0xFFB0700C;
        l.outline = 0xFFFFFBF0;
        l.outlinePercent = 6;
        l.shadow = 0xFF604020;
        l.shadowPercent = 4;
        break;
    case Theme::March8:
        l.family = QStringLiteral("Z003");
        l.bold = false;
        l.fill = 0xFFD01858;
        l.outline = 0xFFFFFFFF;
        l.outlinePercent = 7;
        l.shadow = 0xFF601030;
        l.shadowPercent = 5;
        break;
    case Theme::Universal:
        l.family = QStringLiteral("DejaVu Serif");
        l.fill = 0xFFFFFFFF;
        l.outline = 0xFF6A2A80;
        l.outlinePercent = 5;
        l.shadow = 0xFF200830;
        break;
    }
    return l;
}

// Confetti, sparkles and other small things scattered over the card go under the
// window, so the photo hides them and only the card around it is sprinkled.
void scatter(QPainter &p, const CardSpec &c, const QRectF &r, Rng &rng)
{
    switch (c.theme) {
    case Theme::Birthday:
        confetti(p, r, rng, 90,
                 {QColor(240, 60, 70), QColor(250, 200, 40), QColor(60, 160, 230), QColor(90, 200, 110),
                  QColor(200, 90, 220), QColor(255, 255, 255)});
        for (int i = 0; i < 12; ++i)
            star(p, QPointF(rng.range(20, r.width() - 20), rng.range(20, r.height() - 20)), rng.range(10, 20),
                 QColor(255, 220, 60), 5, rng.range(-90, -60));
        break;
    case Theme::NewYear:
        for (int i = 0; i < 16; ++i)
            sparkle(p, QPointF(rng.range(20, r.width() - 20), rng.range(150, r.height() - 20)), rng.range(14, 30),
                    QColor(255, 245, 200));
        break;
    case Theme::Wedding:
        for (int i = 0; i < 10; ++i)
            heart(p, QPointF(rng.range(30, r.width() - 30), rng.range(30, r.height() - 30)), rng.range(10, 18),
                  QColor(c.accent).lighter(120), rng.range(-25, 25));
        break;
    case Theme::March8:
        break;
    case Theme::Universal:
        if (c.variant % 3 == 1)
            for (int i = 0; i < 14; ++i)
                sparkle(p, QPointF(rng.range(0, r.width()), rng.range(0, r.height())), rng.range(12, 26),
                        QColor(255, 250, 220));
        break;
    }
}

void background(Page &pg, const CardSpec &c, Rng &rng)
{
    QPainter p(&pg.base());
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = pg.rect();
    const QColor top(c.bgTop), bottom(c.bgBottom), acc(c.accent);
    linearFill(p, r, top, bottom);
    switch (c.theme) {
    case Theme::Birthday:
        if (c.variant % 2)
            stripes(p, r, QColor(255, 255, 255, 40), 90, 40, 30);
        else
            polka(p, r, QColor(255, 255, 255, 50), 70, 12);
        radialFill(p, r, r.center(), r.width() * 0.8, QColor(255, 255, 255, 70), QColor(255, 255, 255, 0));
        break;
    case Theme::NewYear:
        radialFill(p, r, QPointF(r.center().x(), r.height() * 0.4), r.width() * 0.8,
                   QColor(acc.red(), acc.green(), acc.blue(), 110), QColor(0, 0, 0, 0));
        bokeh(p, r, rng, QColor(255, 240, 200), 40, 8, 34);
        for (int i = 0; i < 50; ++i)
            snowflake(p, QPointF(rng.range(0, r.width()), rng.range(0, r.height())), rng.range(6, 16),
                      QColor(255, 255, 255, 90), rng.range(0, 60));
        break;
    case Theme::Wedding:
        textureWash(p, r, 2, 0.6);
        radialFill(p, r, r.center(), r.width() * 0.7, QColor(255, 255, 255, 120), QColor(255, 255, 255, 0));
        stripes(p, r, QColor(255, 255, 255, 35), 28, 3, -45);
        bokeh(p, r, rng, acc.lighter(130), 20, 20, 60);
        break;
    case Theme::March8:
        radialFill(p, r, QPointF(r.width() * 0.3, r.height() * 0.3), r.width(), QColor(255, 255, 255, 90),
                   QColor(255, 255, 255, 0));
        bokeh(p, r, rng, QColor(255, 255, 255), 26, 14, 50);
        for (int i = 0; i < 14; ++i)
            heart(p, QPointF(rng.range(0, r.width()), rng.range(0, r.height())), rng.range(8, 18), acc.lighter(150),
                  rng.range(-30, 30));
        break;
    case Theme::Universal:
        if (c.variant % 3 == 0)
            rays(p, pg.rect().center(), r.width(), 28, QColor(255, 255, 255, 45));
        else if (c.variant % 3 == 1)
            textureWash(p, r, 5, 0.5);
        else
            bokeh(p, r, rng, QColor(255, 255, 255), 36, 10, 60);
        break;
    }
}

// A satin band across a corner of the card with a bow on it.
void sash(QPainter &p, const QRectF &r, QColor c, bool right)
{
    p.save();
    if (right) {
        p.translate(r.width(), 0);
        p.scale(-1, 1);
    }
    QPainterPath band;
    band.moveTo(0, 200);
    band.lineTo(200, 0);
    band.lineTo(290, 0);
    band.lineTo(0, 290);
    band.closeSubpath();
    QLinearGradient g(0, 0, 240, 240);
    g.setColorAt(0, c.darker(120));
    g.setColorAt(0.45, c.lighter(140));
    g.setColorAt(0.55, c.lighter(125));
    g.setColorAt(1, c.darker(125));
    p.setPen(QPen(c.darker(150), 2));
    p.setBrush(g);
    p.drawPath(band);
    p.restore();
    bow(p, QPointF(right ? r.width() - 122 : 122, 122), 80, c);
}

void rimFor(QPainter &p, const CardSpec &c, const QPainterPath &win)
{
    switch (c.theme) {
    case Theme::Birthday:
        lineRim(p, win, QColor(255, 255, 255), 10, 8);
        lineRim(p, win, QColor(c.accent), 4);
        break;
    case Theme::NewYear:
        goldRim(p, win, 14);
        break;
    case Theme::Wedding:
        goldRim(p, win, 7);
        pearlRim(p, win, 7, QColor(240, 236, 228));
        break;
    case Theme::March8:
        lineRim(p, win, QColor(255, 255, 255), 9, 7);
        pearlRim(p, win, 5, QColor(c.accent).lighter(140));
        break;
    case Theme::Universal:
        if (c.variant % 2)
            goldRim(p, win, 11);
        else
            lineRim(p, win, QColor(255, 255, 255, 230), 12, 9);
        break;
    }
}

// Ornaments around the window and in the corners; `g` says where text and window are.
void ornaments(QPainter &p, const CardSpec &c, const Geometry &g, const QPainterPath &win, const QRectF &r, Rng &rng)
{
    const QRectF w = g.window;
    const QColor acc(c.accent);
    switch (c.theme) {
    case Theme::Birthday: {
        const std::vector<QColor> pal = {QColor(240, 60, 70),  QColor(250, 200, 40), QColor(60, 160, 230),
                                         QColor(90, 200, 110), QColor(200, 90, 220), QColor(255, 140, 40)};
        if (c.variant % 2 == 0)
            garland(p, QPointF(-10, 30), QPointF(r.width() + 10, 30), 90, {pal[0], pal[1], pal[2], pal[3], pal[4]});
        // Balloon clusters tied at the lower corners of the window.
        for (int side : {0, 1}) {
            if (side == 1 && c.layout == Layout::TextRight)
                continue; // the greeting stands there
            const double x = side ? w.right() + 10 : w.left() - 10;
            const QPointF tie(x, w.bottom() - w.height() * 0.15);
            for (int k = 0; k < 3; ++k) {
                const double dx = (side ? 1 : -1) * (k - 1) * 55 + (side ? 20 : -20);
                const QPointF bc(x + dx, w.top() + 90 + k % 2 * 80 + (c.variant % 3) * 20);
                balloon(p, bc, 56, pal[std::size_t((k + side * 3 + c.variant) % 6)], tie);
            }
        }
        if (c.variant % 3 == 1)
            cake(p, QPointF(w.right() - 40, w.bottom() + 25), 220, QColor(255, 250, 245), QColor(220, 30, 60));
        else
            giftBox(p, QRectF(w.left() - 30, w.bottom() - 120, 150, 130), pal[std::size_t((c.variant + 2) % 6)],
                    pal[std::size_t((c.variant + 1) % 6)]);
        break;
    }
    case Theme::NewYear: {
        // Fir branches over the top corners with baubles hanging from them.
        firBranch(p, QPointF(-20, 40), QPointF(r.width() * 0.45, 20 + c.variant * 6), 46, QColor(40, 110, 60));
        firBranch(p, QPointF(r.width() + 20, 60), QPointF(r.width() * 0.55, 10), 46, QColor(30, 100, 55));
        firBranch(p, QPointF(-10, 10), QPointF(r.width() * 0.2, 140), 38, QColor(50, 120, 70));
        const QColor balls[] = {QColor(200, 20, 30), QColor(220, 170, 40), QColor(40, 90, 200), QColor(190, 190, 210)};
        const bool textTop = c.layout == Layout::TextTop;
        const double xs[] = {textTop ? 0.05 : 0.12, textTop ? 0.14 : 0.3, textTop ? 0.86 : 0.7, textTop ? 0.95 : 0.88};
        for (int i = 0; i < 4; ++i)
            bauble(p, QPointF(r.width() * xs[i], 30), 30 + (i + c.variant) % 3 * 7, balls[(i + c.variant) % 4],
                   40 + (i * 37) % 70);
        snowflake(p, QPointF(w.left() + 20, w.bottom() - 20), 46, QColor(255, 255, 255), 10);
        snowflake(p, QPointF(w.right() - 15, w.bottom() - 60), 32, QColor(220, 240, 255), 25);
        if (c.variant % 2)
            giftBox(p, QRectF(w.right() - 70, w.bottom() - 70, 130, 110), QColor(200, 30, 40), QColor(240, 200, 60));
        break;
    }
    case Theme::Wedding: {
        const QColor roseC = acc;
        const QPointF corners[] = {w.topLeft() + QPointF(30, 40), w.bottomRight() - QPointF(30, 40)};
        for (int k = 0; k < 2; ++k) {
            const QPointF q = corners[k];
            const double a0 = k ? 0 : 180;
            for (int i = 0; i < 5; ++i)
                leaf(p, q, 110, a0 - 70 + i * 35 + rng.range(-8, 8), QColor(110, 150, 100));
            rose(p, q + QPointF(k ? -62 : 62, k ? 10 : -10), 52, roseC.lighter(120));
            rose(p, q + QPointF(k ? 10 : -10, k ? -60 : 60), 46, QColor(250, 245, 235));
            rose(p, q, 70, roseC);
        }
        if (c.variant % 2)
            rings(p, QPointF(w.left() + 20, w.bottom() - 30), 48);
        break;
    }
    case Theme::March8: {
        if (c.variant % 2 == 0) {
            // A bouquet of tulips rising from the lower-left corner.
            const QColor tc[] = {QColor(230, 40, 90), QColor(250, 130, 170), QColor(240, 200, 60), QColor(200, 60, 160),
                                 QColor(250, 90, 60)};
            for (int i = 0; i < 5; ++i)
                tulip(p, QPointF(w.left() + 40, w.bottom() + 60), 300 + (i % 3) * 30, -40 + i * 16,
                      tc[(i + c.variant) % 5]);
            bow(p, QPointF(w.left() + 40, w.bottom() + 10), 60, QColor(240, 80, 130));
        } else {
            mimosa(p, w.topLeft() + QPointF(20, 20), 110, rng);
            mimosa(p, w.bottomRight() - QPointF(30, 30), 90, rng);
        }
        for (int i = 0; i < 4; ++i)
            flower(p, QPointF(w.right() - 20 + (i % 2) * 40, w.top() + 60 + i * 70), 34, 5 + i % 2 * 3,
                   QColor(250, 250, 255), QColor(250, 200, 40), i * 20);
        break;
    }
    case Theme::Universal: {
        const int v = c.variant;
        if (v % 3 == 0) {
            // Roses over one corner of the window, a posy of daisies at the opposite one.
            const QColor roseC = acc.lightness() > 170 ? QColor(214, 60, 92) : acc;
            const QPointF tr(w.right() - 30, w.top() + 40), bl(w.left() + 40, w.bottom() - 40);
            for (int i = 0; i < 6; ++i)
                leaf(p, tr, 120, -150 + i * 36, QColor(90, 150, 80));
            rose(p, tr + QPointF(-66, 10), 50, roseC.lighter(125));
            rose(p, tr + QPointF(10, 62), 44, QColor(252, 246, 236));
            rose(p, tr, 66, roseC);
            for (int i = 0; i < 5; ++i)
                leaf(p, bl, 100, 60 + i * 40, QColor(100, 160, 90));
            for (int i = 0; i < 6; ++i)
                flower(p, bl + QPointF(std::cos(i * 1.05) * 50, std::sin(i * 1.05) * 40), 36 + (i % 3) * 6, 10 + i % 3,
                       QColor(255, 255, 255), QColor(250, 200, 40), i * 17);
        } else if (v % 3 == 1) {
            for (int i = 0; i < 7; ++i)
                star(p, QPointF(w.left() + rng.range(-40, 60), w.top() + rng.range(-30, w.height())), rng.range(16, 34),
                     QColor(250, 210, 70), 5, rng.range(-100, -80));
            sash(p, r, acc, c.layout != Layout::TextRight);
        } else {
            // A spray of hearts up one side of the rim and flowers round the opposite one.
            for (int i = 0; i < 7; ++i) {
                const QPointF q = win.pointAtPercent(0.02 + i * 0.035);
                heart(p, q + QPointF(18, 0), 20 + (i % 3) * 9, acc.lighter(100 + (i % 4) * 12), -20 + i * 6);
            }
            for (int i = 0; i < 6; ++i) {
                const QPointF q = win.pointAtPercent(0.45 + i * 0.03);
                leaf(p, q, 70, 120 + i * 25, QColor(90, 150, 80));
                flower(p, q, 34 + (i % 2) * 10, 8, QColor(255, 255, 255), acc.lighter(110), i * 11);
            }
        }
        break;
    }
    }
}

std::uint64_t nameSeed(const char *s)
{
    std::uint64_t h = 1469598103934665603ull; // FNV-1a: the same on every machine and Qt version
    for (; *s; ++s)
        h = (h ^ std::uint8_t(*s)) * 1099511628211ull;
    return h;
}

// Where a greeting breaks into two lines: the space that best balances them, never
// right after a one-letter word ("С Днём" stays together); -1 to keep one line.
int splitPoint(const QString &s)
{
    if (s.size() <= 10)
        return -1;
    int best = -1;
    for (int i = 2; i < s.size() - 1; ++i)
        if (s[i] == QLatin1Char(' ') && s[i - 2] != QLatin1Char(' ')
            && (best < 0 || std::abs(s.size() - 2 * i) < std::abs(s.size() - 2 * best)))
            best = i;
    return best;
}

void drawCard(Page &pg, const CardSpec &c)
{
    Rng rng(nameSeed(c.name) + std::uint64_t(c.variant));
    background(pg, c, rng);
    {
        QPainter p(&pg.base());
        p.setRenderHint(QPainter::Antialiasing);
        scatter(p, c, pg.rect(), rng);
    }
    const Geometry g = layoutFor(c, pg.width(), pg.height());
    const QPainterPath win = windowPath(c.shape, g.window);
    {
        // The card under the window: a light glow that shows where the photo fades out.
        QPainter p(&pg.base());
        p.setRenderHint(QPainter::Antialiasing);
        QRadialGradient glow(g.window.center(), std::max(g.window.width(), g.window.height()) * 0.6);
        glow.setColorAt(0, QColor(255, 255, 255));
        glow.setColorAt(1, QColor(c.bgTop).lighter(160));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawPath(win);
    }
    pg.addWindow(win, 26);
    {
        QPainter p(&pg.overlay());
        p.setRenderHint(QPainter::Antialiasing);
        // A soft shadow under the rim lifts the window off the card.
        QPainterPathStroker s;
        s.setWidth(30);
        QPainterPath halo = s.createStroke(win.translated(6, 8)).subtracted(win);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawPath(halo);
        rimFor(p, c, win);
        ornaments(p, c, g, win, pg.rect(), rng);
    }
    const TextLook look = lookFor(c.theme);
    const QString greeting = QString::fromUtf8(c.greeting);
    const int space = splitPoint(greeting);
    if (c.layout == Layout::TextRight && space > 0) {
        // The narrow column beside the window takes the greeting in two lines.
        const QRectF top(g.text.left(), g.text.top(), g.text.width(), g.text.height() / 2);
        pg.text(top, greeting.left(space), look, 120);
        pg.text(top.translated(0, top.height()), greeting.mid(space + 1), look, 120);
    } else {
        pg.text(g.text, greeting, look, c.portrait ? 110 : 104);
    }
    if (c.subline) {
        TextLook small = look;
        if (c.theme == Theme::Wedding || c.theme == Theme::March8) {
            // Script faces get thin when small: the second line is set in a book face.
            small.family = QStringLiteral("DejaVu Serif");
            small.bold = true;
        }
        small.outlinePercent = 6;
        small.shadowBlur = 4;
        pg.text(g.sub, QString::fromUtf8(c.subline), small, 50);
    }
}

const std::vector<CardSpec> &cards()
{
    using T = Theme;
    using S = Shape;
    using L = Layout;
    static const std::vector<CardSpec> list = {
        // Birthday: bright, balloons, confetti, presents.
        {"День рождения", "Воздушные шары", T::Birthday, S::Oval, L::TextBottom, true, 0xFF3FA7E8, 0xFF1C5FB0,
         0xFFFFD23C, "С Днём рождения!", "Счастья, радости и улыбок!", 0},
        {"День рождения", "Праздничный торт", T::Birthday, S::Rounded, L::TextTop, false, 0xFFFF8A5C, 0xFFE0405A,
         0xFFFFFFFF, "С Днём рождения!", "Пусть сбудутся все мечты", 1},
        {"День рождения", "Подарки", T::Birthday, S::Circle, L::TextRight, false, 0xFF8E5CE0, 0xFF4A2A9A, 0xFFFFD84A,
         "С Днём рождения!", "С любовью от всех нас", 2},
        {"День рождения", "Флажки", T::Birthday, S::Scallop, L::TextBottom, true, 0xFF52C98A, 0xFF1F8A60, 0xFFFF5A6A,
         "Поздравляем!", "С Днём рождения!", 3},
        {"День рождения", "Конфетти", T::Birthday, S::Cloud, L::TextBottom, false, 0xFFFFC040, 0xFFF07A20, 0xFFE02050,
         "С Днём рождения!", nullptr, 4},
        {"День рождения", "Юбилей", T::Birthday, S::Arch, L::TextTop, true, 0xFFE0406A, 0xFF8A1840, 0xFFFFE080,
         "С юбилеем!", "Здоровья и долгих лет!", 5},
        // New Year: night blues and deep reds, fir, baubles, snow.
        {"Новый год", "Ёлочные шары", T::NewYear, S::Oval, L::TextBottom, true, 0xFF0E2458, 0xFF03081C, 0xFF3060C0,
         "С Новым годом!", "Счастья и волшебства!", 0},
        {"Новый год", "Снежинки", T::NewYear, S::Circle, L::TextRight, false, 0xFF1A4C8C, 0xFF061838, 0xFF60A0E0,
         "С Новым годом!", "и Рождеством!", 1},
        {"Новый год", "Зимняя сказка", T::NewYear, S::Arch, L::TextBottom, false, 0xFF22336E, 0xFF0A0F2E, 0xFF8060D0,
         "С Новым годом!", nullptr, 2},
        {"Новый год", "Рождество", T::NewYear, S::Rounded, L::TextTop, true, 0xFF8C1020, 0xFF3A0408, 0xFFE04040,
         "С Рождеством!", "Мира и тепла вашему дому", 3},
        {"Новый год", "Золотой праздник", T::NewYear, S::Scallop, L::TextBottom, true, 0xFF1E1A3A, 0xFF05040E,
         0xFFC09030, "С Новым годом!", "Пусть сбудутся желания", 4},
        {"Новый год", "Подарок под ёлкой", T::NewYear, S::Oval, L::TextTop, false, 0xFF0F4A3A, 0xFF03170F, 0xFF40A070,
         "С Новым годом!", nullptr, 5},
        // Wedding: ivory, roses, pearls, gold.
        {"Свадьба", "Розы", T::Wedding, S::Oval, L::TextBottom, true, 0xFFFBF3EA, 0xFFEBD8C8, 0xFFE87890,
         "С днём свадьбы!", "Совет да любовь", 0},
        {"Свадьба", "Кольца", T::Wedding, S::Heart, L::TextBottom, false, 0xFFFFF5F0, 0xFFF0D8D8, 0xFFD04868,
         "Совет да любовь!", nullptr, 1},
        {"Свадьба", "Кружево", T::Wedding, S::Scallop, L::TextTop, true, 0xFFF8F4EC, 0xFFE4DCCC, 0xFFF0A0B0,
         "С днём свадьбы!", "Любви и согласия", 2},
        {"Свадьба", "Белые розы", T::Wedding, S::Arch, L::TextRight, false, 0xFFF0EEF4, 0xFFD8D0E0, 0xFFF4F0EC,
         "С любовью", "в день вашей свадьбы", 3},
        {"Свадьба", "Сердце", T::Wedding, S::Heart, L::TextBottom, true, 0xFFFCEAF0, 0xFFF0C8D4, 0xFFC83050,
         "Поздравляем!", "С днём свадьбы!", 4},
        {"Свадьба", "Годовщина", T::Wedding, S::Rounded, L::TextTop, false, 0xFFF4ECDC, 0xFFDCC8A8, 0xFFD86070,
         "С годовщиной свадьбы!", nullptr, 5},
        // The Eighth of March: spring pinks and yellows, tulips, mimosa.
        {"8 Марта", "Тюльпаны", T::March8, S::Oval, L::TextBottom, true, 0xFFFFD0E0, 0xFFF080A8, 0xFFE03070,
         "С 8 Марта!", "Весны, любви и красоты!", 0},
        {"8 Марта", "Мимоза", T::March8, S::Rounded, L::TextRight, false, 0xFFFFF4C0, 0xFFF0C850, 0xFFE0A020,
         "С 8 Марта!", "С праздником весны!", 1},
        {"8 Марта", "Весенний букет", T::March8, S::Heart, L::TextBottom, false, 0xFFF8D8F0, 0xFFC890D8, 0xFFA040B0,
         "С 8 Марта!", nullptr, 2},
        {"8 Марта", "Нежность", T::March8, S::Scallop, L::TextTop, true, 0xFFFFE8EC, 0xFFF8B8C8, 0xFFE8507A,
         "С праздником весны!", "8 Марта", 3},
        {"8 Марта", "Солнечная весна", T::March8, S::Arch, L::TextBottom, true, 0xFFFFF0D0, 0xFFF8C060, 0xFFF08030,
         "С 8 Марта!", "Счастья и тепла!", 4},
        {"8 Марта", "Лиловые цветы", T::March8, S::Circle, L::TextTop, false, 0xFFE8D8FF, 0xFF9870D0, 0xFF8040C0,
         "С 8 Марта!", nullptr, 5},
        // Any occasion.
        {"Универсальные", "Цветочная", T::Universal, S::Oval, L::TextBottom, true, 0xFF9A70D8, 0xFF4A2A88, 0xFFE85A90,
         "С праздником!", "Самые тёплые пожелания", 0},
        {"Универсальные", "Звёздная", T::Universal, S::Rounded, L::TextRight, false, 0xFF2A5AA0, 0xFF0C2050, 0xFF3AA0E0,
         "Поздравляем!", "От всей души!", 1},
        {"Универсальные", "Сердечки", T::Universal, S::Heart, L::TextBottom, false, 0xFFF07090, 0xFFB02050, 0xFFFF5070,
         "С любовью", nullptr, 2},
        {"Универсальные", "Золотая", T::Universal, S::Arch, L::TextTop, true, 0xFF5A3A1A, 0xFF24140A, 0xFFE0A040,
         "Поздравляю!", "Счастья и удачи!", 3},
        {"Универсальные", "Лёгкая", T::Universal, S::Cloud, L::TextBottom, true, 0xFF70C8D8, 0xFF2A8098, 0xFFFFD050,
         "С праздником!", nullptr, 4},
        {"Универсальные", "Нарядная", T::Universal, S::Scallop, L::TextBottom, false, 0xFF2A8A6A, 0xFF0E4030,
         0xFFF0C040, "Желаю счастья!", "в этот прекрасный день", 5},
        {"Универсальные", "Благодарю", T::Universal, S::Circle, L::TextRight, false, 0xFFE07A3A, 0xFF9A3018, 0xFFFFE0A0,
         "Спасибо!", "за тепло и заботу", 6},
    };
    return list;
}

} // namespace

QString makeCards(const QString &root)
{
    return forEachTemplate(int(cards().size()), [&root](int i) {
        const CardSpec &c = cards()[std::size_t(i)];
        Page pg(c.portrait ? 900 : 1200, c.portrait ? 1200 : 900);
        drawCard(pg, c);
        return savePair(pg, root + QStringLiteral("/Cards/") + QString::fromUtf8(c.group) + QLatin1Char('/')
                                + QString::fromUtf8(c.name) + QStringLiteral(".jpg"));
    });
}

} // namespace assets
