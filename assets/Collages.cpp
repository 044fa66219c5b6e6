// Collage templates: a finished picture with one window, its mask in "InMask" and a
// descriptor that gives the window's rectangle (left, top, width, height), so the
// program can lay the photo over exactly that rectangle.
#include "Catalogue.h"
#include "TemplateArt.h"

#include "platform/files/SafeFile.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <functional>

namespace assets {

namespace {

using namespace art;

QPointF polarPoint(QPointF c, double r, double deg)
{
    return {c.x() + r * std::cos(deg * kPi / 180), c.y() + r * std::sin(deg * kPi / 180)};
}

// A small painted "photo" for the pictures around the window: sky, sun, hills, water.
void miniScene(QPainter &p, const QRectF &r, int kind)
{
    p.save();
    p.setClipRect(r);
    p.setPen(Qt::NoPen);
    const QColor skies[][2] = {{QColor(250, 170, 90), QColor(120, 60, 130)},
                               {QColor(120, 190, 250), QColor(220, 240, 255)},
                               {QColor(40, 60, 120), QColor(250, 150, 120)},
                               {QColor(150, 210, 240), QColor(250, 250, 230)}};
    const auto &sky = skies[kind % 4];
    linearFill(p, r, sky[1], sky[0]);
    const QPointF sun(r.left() + r.width() * (0.3 + 0.15 * (kind % 3)), r.top() + r.height() * 0.35);
    radialFill(p, r, sun, r.width() * 0.35, QColor(255, 250, 210, 200), QColor(255, 250, 210, 0));
    p.setBrush(QColor(255, 245, 200));
    p.drawEllipse(sun, r.width() * 0.07, r.width() * 0.07);
    const QColor hill[] = {QColor(70, 110, 90), QColor(40, 80, 60)};
    for (int k = 0; k < 2; ++k) {
        QPainterPath h;
        h.moveTo(r.bottomLeft());
        for (int i = 0; i <= 20; ++i) {
            const double x = r.left() + r.width() * i / 20;
            h.lineTo(x,
                     r.top() + r.height() * (0.55 + 0.12 * k) - r.height() * 0.12 * std::sin(i * 0.5 + kind + k * 2.1));
        }
        h.lineTo(r.bottomRight());
        p.setBrush(kind % 2 && k == 1 ? QColor(60, 110, 170) : hill[k]);
        p.drawPath(h);
    }
    p.restore();
}

void tape(QPainter &p, QPointF c, double len, double angleDeg)
{
    p.save();
    p.translate(c);
    p.rotate(angleDeg);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 245, 220, 190));
    QPainterPath t;
    t.moveTo(-len / 2, -18);
    for (int i = 0; i <= 6; ++i)
        t.lineTo(len / 2 + (i % 2 ? 4 : 0), -18 + i * 6);
    for (int i = 0; i <= 6; ++i)
        t.lineTo(-len / 2 - (i % 2 ? 4 : 0), 18 - i * 6);
    p.drawPath(t);
    p.restore();
}

void pin(QPainter &p, QPointF c, QColor col)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(c + QPointF(5, 7), 15, 15);
    QRadialGradient g(c - QPointF(5, 5), 20);
    g.setColorAt(0, col.lighter(170));
    g.setColorAt(1, col.darker(130));
    p.setBrush(g);
    p.drawEllipse(c, 15, 15);
    p.restore();
}

// A tilted print with a white border and a painted scene.
void print(QPainter &p, QPointF c, QSizeF s, double angleDeg, int scene, bool polaroid)
{
    p.save();
    p.translate(c);
    p.rotate(angleDeg);
    const QRectF card(-s.width() / 2, -s.height() / 2, s.width(), s.height());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRect(card.translated(8, 10));
    p.setBrush(QColor(252, 250, 244));
    p.drawRect(card);
    const double m = s.width() * 0.06;
    const QRectF img = card.adjusted(m, m, -m, polaroid ? -s.height() * 0.2 : -m);
    miniScene(p, img, scene);
    p.restore();
}

struct CollageSpec {
    const char *name;
    int w, h;
    QRect window; // left, top, width, height in design units
    std::function<void(Page &, const QRectF &)> draw;
};

void polaroids(Page &pg, const QRectF &win)
{
    {
        QPainter p(&pg.base());
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(pg.rect(), QBrush(texture(9, 256)));
        radialFill(p, pg.rect(), pg.rect().center(), 900, QColor(0, 0, 0, 0), QColor(0, 0, 0, 110));
        print(p, QPointF(200, 220), QSizeF(300, 340), -12, 0, true);
        print(p, QPointF(230, 650), QSizeF(320, 260), 8, 1, false);
        print(p, QPointF(1040, 700), QSizeF(260, 300), 14, 2, true);
        print(p, QPointF(1060, 190), QSizeF(240, 200), -6, 3, false);
        pin(p, QPointF(200, 80), QColor(220, 40, 40));
        pin(p, QPointF(1060, 110), QColor(40, 120, 220));
        // The main print, square to the page: its window takes the photo.
        const QRectF card = win.adjusted(-30, -30, 30, 130);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 80));
        p.drawRect(card.translated(10, 12));
        p.setBrush(QColor(253, 252, 248));
        p.drawRect(card);
        p.setBrush(QColor(230, 230, 230));
        p.drawRect(win);
    }
    pg.addWindow(roundedPath(win.adjusted(3, 3, -3, -3), 2), 4);
    QPainter p(&pg.overlay());
    p.setRenderHint(QPainter::Antialiasing);
    tape(p, QPointF(win.left() + 10, win.top() - 20), 150, -35);
    tape(p, QPointF(win.right() - 10, win.top() - 20), 150, 35);
    tape(p, QPointF(1040, 560), 120, 10);
    p.end();
    TextLook hand;
    hand.family = QStringLiteral("Z003");
    hand.bold = false;
    hand.fill = 0xFF2A3A7A;
    hand.outlinePercent = 0;
    hand.shadowBlur = 0;
    pg.text(QRectF(win.left(), win.bottom() + 20, win.width(), 90), QStringLiteral("Лучшее лето!"), hand, 76);
}

void filmStrip(Page &pg, const QRectF &win)
{
    const QRectF strip(0, win.top() - 80, pg.width(), win.height() + 160);
    {
        QPainter p(&pg.base());
        p.setRenderHint(QPainter::Antialiasing);
        linearFill(p, pg.rect(), QColor(60, 64, 80), QColor(20, 20, 28));
        textureWash(p, pg.rect(), 7, 0.25);
        p.fillRect(strip.translated(0, 12), QColor(0, 0, 0, 90));
        linearFill(p, strip, QColor(34, 26, 20), QColor(18, 12, 8));
        const double fw = win.width() + 40;
        for (int k = -1; k <= 1; ++k) {
            const QRectF f = win.translated(k * fw, 0);
            if (k != 0)
                miniScene(p, f, k < 0 ? 0 : 2);
        }
        p.setBrush(QColor(240, 236, 225));
        p.setPen(Qt::NoPen);
        for (double x = 10; x < pg.width(); x += 48) {
            p.drawRoundedRect(QRectF(x, strip.top() + 22, 26, 34), 5, 5);
            p.drawRoundedRect(QRectF(x, strip.bottom() - 56, 26, 34), 5, 5);
        }
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(win);
        p.setPen(QColor(230, 170, 60));
        QFont f(QStringLiteral("DejaVu Sans Mono"));
        f.setPixelSize(18);
        f.setBold(true);
        p.setFont(f);
        for (int k = 0; k < 5; ++k)
            p.drawText(QPointF(60 + k * 260, strip.bottom() - 4), QStringLiteral("KADRION 400   %1").arg(12 + k));
    }
    pg.addWindow(roundedPath(win.adjusted(3, 3, -3, -3), 6), 5);
    TextLook title;
    title.family = QStringLiteral("DejaVu Sans");
    title.italic = false;
    title.fill = 0xFFFFE6A0;
    title.outline = 0xFF5A3A10;
    title.outlinePercent = 4;
    pg.text(QRectF(0, 20, pg.width(), win.top() - 100), QStringLiteral("ЛУЧШИЕ МОМЕНТЫ"), title, 78);
    TextLook sub = title;
    sub.family = QStringLiteral("Z003");
    sub.bold = false;
    sub.italic = true;
    sub.fill = 0xFFFFFFFF;
    pg.text(QRectF(0, strip.bottom() + 10, pg.width(), pg.height() - strip.bottom() - 20),
            QStringLiteral("кадр за кадром"), sub, 64);
}

void magazine(Page &pg, const QRectF &win)
{
    {
        QPainter p(&pg.base());
        p.fillRect(pg.rect(), QColor(250, 250, 250));
        p.fillRect(win, QColor(200, 200, 200));
    }
    pg.addWindow(roundedPath(win.adjusted(2, 2, -2, -2), 1), 3);
    {
        QPainter p(&pg.overlay());
        p.setRenderHint(QPainter::Antialiasing);
        // A white band under the barcode, price and issue.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255));
        const QRectF code(win.right() - 190, win.bottom() - 140, 160, 110);
        p.drawRect(code);
        p.setBrush(QColor(20, 20, 20));
        Rng rng(77);
        for (double x = code.left() + 12; x < code.right() - 12;) {
            const double bw = 1.5 + rng.below(3) * 1.5;
            p.drawRect(QRectF(x, code.top() + 12, bw, 66));
            x += bw + 1.5 + rng.below(3) * 1.5;
        }
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(15);
        p.setFont(f);
        p.setPen(QColor(20, 20, 20));
        p.drawText(QRectF(code.left(), code.bottom() - 28, code.width(), 24), Qt::AlignCenter,
                   QStringLiteral("4 607001 771234"));
        p.setBrush(QColor(220, 30, 40));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(win.right() - 110, win.top() + 330), 80, 80);
    }
    TextLook mast;
    mast.family = QStringLiteral("DejaVu Serif");
    mast.italic = false;
    mast.fill = 0xFFE01E2C;
    mast.outline = 0xFFFFFFFF;
    mast.outlinePercent = 3;
    mast.shadow = 0xFF000000;
    mast.shadowPercent = 3;
    mast.shadowBlur = 8;
    pg.text(QRectF(win.left() + 20, win.top() + 20, win.width() - 40, 190), QStringLiteral("ФОТОМИР"), mast, 190);
    TextLook line;
    line.family = QStringLiteral("DejaVu Sans");
    line.italic = false;
    line.fill = 0xFFFFFFFF;
    line.outline = 0xFF101010;
    line.outlinePercent = 6;
    line.shadowPercent = 4;
    line.shadowBlur = 5;
    pg.text(QRectF(win.left() + 20, win.top() + 210, win.width() - 40, 50), QStringLiteral("ЖУРНАЛ О ЛЮДЯХ И СОБЫТИЯХ"),
            line, 34);
    TextLook badge = line;
    badge.outline = 0xFF801010;
    badge.outlinePercent = 3;
    pg.text(QRectF(win.right() - 180, win.top() + 290, 140, 40), QStringLiteral("НОМЕР"), badge, 28);
    pg.text(QRectF(win.right() - 180, win.top() + 322, 140, 60), QStringLiteral("ГОДА"), badge, 40);
    TextLook head = line;
    head.fill = 0xFFFFD23C;
    pg.text(QRectF(win.left() + 30, win.bottom() - 330, win.width() * 0.62, 70), QStringLiteral("Звезда обложки"), head,
            60);
    pg.text(QRectF(win.left() + 30, win.bottom() - 250, win.width() * 0.62, 50),
            QStringLiteral("Секреты удачного кадра"), line, 36);
    pg.text(QRectF(win.left() + 30, win.bottom() - 195, win.width() * 0.62, 50), QStringLiteral("Лучшие снимки года"),
            line, 36);
    pg.text(QRectF(win.left() + 30, win.bottom() - 140, win.width() * 0.62, 50), QStringLiteral("Интервью и история"),
            line, 36);
}

void stamp(Page &pg, const QRectF &win)
{
    const QRectF st = win.adjusted(-44, -44, 44, 110);
    QPainterPath perforated;
    perforated.addRect(st);
    const double hole = 11, stepX = st.width() / std::round(st.width() / 32),
                 stepY = st.height() / std::round(st.height() / 32);
    for (double x = st.left(); x <= st.right() + 1; x += stepX)
        for (double y : {st.top(), st.bottom()}) {
            QPainterPath c;
            c.addEllipse(QPointF(x, y), hole, hole);
            perforated = perforated.subtracted(c);
        }
    for (double y = st.top() + stepY; y < st.bottom() - 1; y += stepY)
        for (double x : {st.left(), st.right()}) {
            QPainterPath c;
            c.addEllipse(QPointF(x, y), hole, hole);
            perforated = perforated.subtracted(c);
        }
    {
        QPainter p(&pg.base());
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(pg.rect(), QBrush(texture(2, 256)));
        // Air-mail border.
        stripes(p, pg.rect(), QColor(200, 40, 50), 120, 60, 45);
        QColor blue(40, 70, 160);
        p.save();
        p.setClipRect(pg.rect());
        p.translate(60, 0);
        stripes(p, pg.rect().translated(-60, 0), blue, 120, 60, 45);
        p.restore();
        p.fillRect(pg.rect().adjusted(34, 34, -34, -34), QBrush(texture(2, 256)));
        // Address lines.
        p.setPen(QPen(QColor(120, 110, 100), 2));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(st.right() + 80, 520 + i * 70), QPointF(pg.width() - 90, 520 + i * 70));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawPath(perforated.translated(6, 8));
        p.setBrush(QColor(252, 248, 236));
        p.drawPath(perforated);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(win);
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setBold(true);
        f.setPixelSize(34);
        p.setFont(f);
        p.setPen(QColor(150, 30, 40));
        p.drawText(QRectF(win.left(), win.bottom() + 12, win.width() / 2, 50), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("ПОЧТА"));
        p.drawText(QRectF(win.center().x(), win.bottom() + 12, win.width() / 2, 50), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("25 руб."));
    }
    pg.addWindow(roundedPath(win.adjusted(2, 2, -2, -2), 1), 3);
    {
        // The postmark crosses the corner of the stamp.
        QPainter p(&pg.overlay());
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c(st.right() + 40, st.top() + 120);
        p.setPen(QPen(QColor(30, 40, 90, 170), 5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 110, 110);
        p.drawEllipse(c, 80, 80);
        for (int k = 0; k < 4; ++k) {
            QPainterPath wv;
            for (int i = 0; i <= 40; ++i) {
                const QPointF q(c.x() + 120 + i * 8, c.y() - 45 + k * 30 + 10 * std::sin(i * 0.5));
                i == 0 ? wv.moveTo(q) : wv.lineTo(q);
            }
            p.drawPath(wv);
        }
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(26);
        p.setFont(f);
        p.setPen(QColor(30, 40, 90, 190));
        p.drawText(QRectF(c.x() - 80, c.y() - 20, 160, 40), Qt::AlignCenter, QStringLiteral("ПРИВЕТ"));
    }
    TextLook hand;
    hand.family = QStringLiteral("Z003");
    hand.bold = false;
    hand.fill = 0xFF1E2E6E;
    hand.outlinePercent = 0;
    hand.shadowBlur = 0;
    pg.text(QRectF(st.right() + 60, 360, pg.width() - st.right() - 120, 110), QStringLiteral("Привет из отпуска!"),
            hand, 80);
}

void chalkboard(Page &pg, const QRectF &win)
{
    {
        QPainter p(&pg.base());
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = pg.rect();
        const QRectF board = r.adjusted(50, 50, -50, -50);
        linearFill(p, board, QColor(48, 82, 62), QColor(30, 58, 44));
        textureWash(p, board, 7, 0.35);
        radialFill(p, board, board.center(), 800, QColor(255, 255, 255, 20), QColor(0, 0, 0, 60));
        p.setPen(QPen(QColor(0, 0, 0, 90), 6));
        p.setBrush(Qt::NoBrush);
        p.drawRect(board);
        moulding(p, 1, 50, pg.width(), pg.height());
        // Chalk doodles.
        const QColor chalk(245, 245, 235, 200);
        p.setPen(QPen(chalk, 4, Qt::SolidLine, Qt::RoundCap));
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(48);
        f.setItalic(true);
        p.setFont(f);
        p.drawText(QPointF(80, 330), QStringLiteral("2 + 2 = 4"));
        p.drawText(QPointF(90, 820), QStringLiteral("А Б В Г Д"));
        p.drawText(QPointF(pg.width() - 330, 820), QStringLiteral("5 × 5 = 25"));
        const QPointF sun(pg.width() - 160, 170);
        p.drawEllipse(sun, 45, 45);
        for (int i = 0; i < 10; ++i)
            p.drawLine(polarPoint(sun, 60, i * 36.0), polarPoint(sun, 90, i * 36.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(starPath(QPointF(170, 560), 50, 22, 5));
        p.drawPath(heartPath(QPointF(pg.width() - 150, 460), 40));
        p.setBrush(QColor(200, 200, 200));
        p.setPen(Qt::NoPen);
        p.drawRect(win);
    }
    pg.addWindow(roundedPath(win.adjusted(2, 2, -2, -2), 1), 3);
    QPainter p(&pg.overlay());
    p.setRenderHint(QPainter::Antialiasing);
    // A white chalk frame drawn twice by hand around the photo.
    p.setPen(QPen(QColor(250, 250, 240, 210), 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawRect(win.adjusted(-14, -14, 14, 14));
    p.drawRect(win.adjusted(-22, -18, 19, 22));
    tape(p, win.topLeft() + QPointF(10, 0), 120, -40);
    tape(p, win.topRight() + QPointF(-10, 0), 120, 40);
    // Chalk and a sponge on the ledge.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 245));
    p.drawRoundedRect(QRectF(300, pg.height() - 44, 90, 16), 7, 7);
    p.setBrush(QColor(240, 200, 90));
    p.drawRoundedRect(QRectF(420, pg.height() - 46, 70, 18), 7, 7);
    p.end();
    TextLook chalkText;
    chalkText.family = QStringLiteral("Z003");
    chalkText.bold = false;
    chalkText.fill = 0xF0F8F8EE;
    chalkText.outlinePercent = 0;
    chalkText.shadowBlur = 0;
    pg.text(QRectF(0, 56, pg.width(), win.top() - 80), QStringLiteral("Школьные годы чудесные"), chalkText, 74);
}

void sea(Page &pg, const QRectF &win)
{
    const QPointF c = win.center();
    const double rad = std::min(win.width(), win.height()) / 2;
    const QPainterPath w = ellipsePath(QRectF(c.x() - rad + 4, c.y() - rad + 4, 2 * rad - 8, 2 * rad - 8));
    {
        QPainter p(&pg.base());
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = pg.rect();
        linearFill(p, r, QColor(120, 190, 240), QColor(230, 245, 255));
        const double horizon = r.height() * 0.55;
        radialFill(p, QRectF(0, 0, r.width(), horizon), QPointF(r.width() * 0.82, 140), 220, QColor(255, 250, 210, 230),
                   QColor(255, 250, 210, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 240, 170));
        p.drawEllipse(QPointF(r.width() * 0.82, 140), 60, 60);
        QLinearGradient wg(0, horizon, 0, r.height());
        wg.setColorAt(0, QColor(30, 110, 170));
        wg.setColorAt(1, QColor(10, 60, 110));
        p.fillRect(QRectF(0, horizon, r.width(), r.height() - horizon), wg);
        for (int k = 0; k < 7; ++k) {
            QPainterPath wv;
            const double y = horizon + 30 + k * 50;
            for (int i = 0; i <= 60; ++i) {
                const QPointF q(r.width() * i / 60, y + 8 * std::sin(i * 0.7 + k * 1.3));
                i == 0 ? wv.moveTo(q) : wv.lineTo(q);
            }
            p.setPen(QPen(QColor(255, 255, 255, 90 - k * 8), 3));
            p.setBrush(Qt::NoBrush);
            p.drawPath(wv);
        }
        // Gulls.
        p.setPen(QPen(QColor(60, 60, 70), 4, Qt::SolidLine, Qt::RoundCap));
        const QPointF gulls[] = {{150, 130}, {230, 90}, {300, 170}, {980, 280}};
        for (const QPointF &g : gulls) {
            QPainterPath b;
            b.moveTo(g + QPointF(-28, 0));
            b.quadTo(g + QPointF(-14, -16), g);
            b.quadTo(g + QPointF(14, -16), g + QPointF(28, 0));
            p.drawPath(b);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 210, 210));
        p.drawPath(w);
    }
    pg.addWindow(w, 8);
    QPainter p(&pg.overlay());
    p.setRenderHint(QPainter::Antialiasing);
    // A life ring around the round window: red and white quarters, a rope over it.
    const double ring = 70;
    for (int i = 0; i < 8; ++i) {
        QPainterPath seg;
        seg.arcMoveTo(QRectF(c.x() - rad - ring, c.y() - rad - ring, 2 * (rad + ring), 2 * (rad + ring)), i * 45);
        seg.arcTo(QRectF(c.x() - rad - ring, c.y() - rad - ring, 2 * (rad + ring), 2 * (rad + ring)), i * 45, 45);
        seg.arcTo(QRectF(c.x() - rad, c.y() - rad, 2 * rad, 2 * rad), i * 45 + 45, -45);
        seg.closeSubpath();
        QRadialGradient g(c, rad + ring);
        const QColor col = i % 2 ? QColor(245, 245, 245) : QColor(220, 40, 40);
        g.setColorAt(rad / (rad + ring), col.darker(125));
        g.setColorAt((rad + ring * 0.45) / (rad + ring), col.lighter(115));
        g.setColorAt(1, col.darker(130));
        p.setPen(QPen(QColor(0, 0, 0, 60), 1));
        p.setBrush(g);
        p.drawPath(seg);
    }
    QPen rope(QColor(230, 200, 140), 9, Qt::DashLine, Qt::RoundCap);
    rope.setDashPattern({1.5, 1.2});
    p.setPen(rope);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, rad + ring / 2, rad + ring / 2);
    p.end();
    TextLook look;
    look.family = QStringLiteral("Z003");
    look.bold = false;
    look.fill = 0xFFFFFFFF;
    look.outline = 0xFF0A3A6A;
    look.outlinePercent = 6;
    pg.text(QRectF(c.x() + rad + ring + 10, pg.height() * 0.62, pg.width() - (c.x() + rad + ring) - 30, 120),
            QStringLiteral("Море зовёт!"), look, 96);
}

void album(Page &pg, const QRectF &win)
{
    Rng rng(91);
    {
        QPainter p(&pg.base());
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = pg.rect();
        p.fillRect(r, QBrush(texture(2, 256)));
        p.fillRect(r, QColor(190, 150, 100, 110));
        // A lace ribbon down the left edge.
        p.fillRect(QRectF(70, 0, 70, r.height()), QColor(250, 248, 240));
        p.setBrush(QColor(190, 150, 100, 200));
        p.setPen(Qt::NoPen);
        for (double y = 10; y < r.height(); y += 34) {
            p.drawEllipse(QPointF(105, y), 9, 9);
            p.drawEllipse(QPointF(70, y + 17), 10, 12);
            p.drawEllipse(QPointF(140, y + 17), 10, 12);
        }
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawRect(win.adjusted(-18, -18, 18, 18).translated(8, 10));
        p.setBrush(QColor(253, 252, 248));
        p.drawRect(win.adjusted(-18, -18, 18, 18));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(win);
        for (int i = 0; i < 7; ++i)
            heart(p,
                  QPointF(rng.range(win.right() + 60, r.width() - 60),
                          i % 2 ? rng.range(60, 250) : rng.range(600, r.height() - 60)),
                  rng.range(12, 24), QColor(200, 60, 80), rng.range(-30, 30));
    }
    pg.addWindow(roundedPath(win.adjusted(2, 2, -2, -2), 1), 3);
    QPainter p(&pg.overlay());
    p.setRenderHint(QPainter::Antialiasing);
    // Black photo corners.
    const QPointF corners[] = {win.topLeft(), win.topRight(), win.bottomRight(), win.bottomLeft()};
    for (int k = 0; k < 4; ++k) {
        p.save();
        p.translate(corners[k]);
        p.rotate(90 * k);
        QPainterPath t;
        t.moveTo(-26, -26);
        t.lineTo(70, -26);
        t.lineTo(-26, 70);
        t.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 28, 26));
        p.drawPath(t);
        p.restore();
    }
    flower(p, QPointF(win.right() + 20, win.top() + 10), 44, 6, QColor(240, 120, 150), QColor(250, 210, 60), 10);
    flower(p, QPointF(win.right() - 30, win.top() - 10), 30, 5, QColor(255, 250, 250), QColor(250, 210, 60), 30);
    p.end();
    TextLook hand;
    hand.family = QStringLiteral("Z003");
    hand.bold = false;
    hand.fill = 0xFF5A2A1A;
    hand.outline = 0xFFFFF8E8;
    hand.outlinePercent = 4;
    hand.shadowBlur = 0;
    pg.text(QRectF(win.right() + 40, pg.height() * 0.38, pg.width() - win.right() - 70, 120),
            QStringLiteral("Наша семья"), hand, 100);
    TextLook small = hand;
    small.family = QStringLiteral("DejaVu Serif");
    pg.text(QRectF(win.right() + 40, pg.height() * 0.38 + 120, pg.width() - win.right() - 70, 60),
            QStringLiteral("самые тёплые дни"), small, 40);
}

const std::vector<CollageSpec> &collages()
{
    static const std::vector<CollageSpec> list = {
        {"Альбом", 1200, 900, QRect(230, 150, 560, 600), album},
        {"Журнал", 900, 1200, QRect(30, 30, 840, 1140), magazine},
        {"Киноплёнка", 1200, 900, QRect(300, 250, 600, 420), filmStrip},
        {"Марка", 1200, 900, QRect(150, 130, 420, 520), stamp},
        {"Море", 1200, 900, QRect(150, 150, 560, 560), sea},
        {"Полароид", 1200, 900, QRect(380, 110, 440, 520), polaroids},
        {"Школа", 1200, 900, QRect(360, 220, 480, 520), chalkboard},
    };
    return list;
}

QByteArray descriptor(const QString &maskName, const QRect &w)
{
    return QStringLiteral("[Frame]\r\nMaskFileName=%1\r\nx0=%2\r\ny0=%3\r\nx1=%4\r\ny1=%5\r\n")
        .arg(maskName)
        .arg(w.left())
        .arg(w.top())
        .arg(w.width())
        .arg(w.height())
        .toUtf8();
}

} // namespace

QString makeCollages(const QString &root)
{
    return forEachTemplate(int(collages().size()), [&root](int i) {
        const CollageSpec &c = collages()[std::size_t(i)];
        Page pg(c.w, c.h);
        c.draw(pg, QRectF(c.window));
        const QString name = QString::fromUtf8(c.name);
        QString err = save(pg.picture(), root + QStringLiteral("/Custom/") + name + QStringLiteral(".jpg"), 92);
        if (err.isEmpty())
            err = save(pg.mask(), root + QStringLiteral("/Custom/InMask/") + name + QStringLiteral(".jpg"), 95);
        if (err.isEmpty())
            err = platform::writeFileSafely(
                root + QStringLiteral("/Custom/") + name + QStringLiteral(".INI"),
                descriptor(name + QStringLiteral(".jpg"),
                           QRect(c.window.topLeft() * kPrintScale, c.window.size() * kPrintScale)));
        return err;
    });
}

} // namespace assets
