// Frame templates: landscape frames with a large window in the middle, in three
// groups (classic mouldings with a mat, children's frames, festive frames).
#include "Catalogue.h"
#include "TemplateArt.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <functional>

namespace assets {

namespace {

using namespace art;

// Every coordinate below is in these units, and makeTempFrames builds each page at exactly this
// size, so kW - x and kH - y place things from the right and bottom edges.
constexpr int kW = 1200, kH = 900;

// A mat board inside the moulding, its window cut with a bevel that catches the light.
void mat(QPainter &p, const QRectF &inner, QColor board, const QPainterPath &window, double bevel)
{
    // The pens and brush set here are put back at the end, so the caller's painter state survives.
    p.save();
    p.fillRect(inner, board);
    textureWash(p, inner, 5, 0.35);
    // Shadow cast by the moulding onto the mat.
    for (int i = 0; i < 14; ++i) {
        // Alpha falls from 60 at the moulding to 8 on the last ring (60 - 13 * 4). Raising the
        // loop count past 16 would make it negative, which is no valid colour.
        p.setPen(QPen(QColor(0, 0, 0, 60 - i * 4), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(inner.adjusted(i, i, -i, -i));
    }
    // The bevel is built from back to front. The pale line goes first, shifted up and left by a
    // third of its width (about 2.3 units for 7), so the board-coloured line drawn over it leaves
    // just a sliver of light on that side. The empty brush set in the loop above keeps these paths
    // as outlines.
    p.setPen(QPen(QColor(255, 255, 255, 200), bevel));
    p.drawPath(window.translated(-bevel / 3, -bevel / 3));
    p.setPen(QPen(board.lighter(125), bevel));
    p.drawPath(window);
    p.setPen(QPen(board.darker(130), 1.5));
    p.drawPath(window);
    p.restore();
}

// One template: group becomes the folder and name the file name, both UTF-8, and draw paints onto
// a fresh page.
struct FrameSpec {
    const char *group;
    const char *name;
    std::function<void(Page &)> draw;
};

// Paints a complete classic frame on the base and opens its window. matInset works as a switch:
// above 0 gives a textured mat with a bevelled cut, 0 a flat fill in the board colour. Callers
// that want a rim over the window edge add it to the overlay afterwards.
void classic(Page &pg, int tile, double m, QColor board, const QPainterPath &window, double matInset)
{
    QPainter p(&pg.base());
    p.setRenderHint(QPainter::Antialiasing);
    // The area left inside the moulding: with m = 96 it starts at (96, 96) and measures 1008 ×
    // 708.
    const QRectF inner(m, m, kW - 2 * m, kH - 2 * m);
    if (matInset > 0)
        mat(p, inner, board, window, 7);
    else
        p.fillRect(inner, board);
    // Comes after the mat so that the moulding lies on top where the two meet.
    moulding(p, tile, m, kW, kH);
    p.end();
    pg.addWindow(window, 4);
}

// Like the other children's frames, this paints the scene on the base, opens the window, then puts
// on the overlay whatever may reach over the photo.
void kidsSky(Page &pg)
{
    Rng rng(101);
    const QRectF win = QRectF(170, 150, kW - 340, kH - 300);
    // The cloud's box is grown by 40 on each side, to 940 × 680 starting at (130, 110).
    const QPainterPath w = cloudPath(win.adjusted(-40, -40, 40, 40));
    {
        QPainter p(&pg.base());
        p.setRenderHint(QPainter::Antialiasing);
        linearFill(p, pg.rect(), QColor(110, 190, 250), QColor(200, 235, 255));
        for (int i = 0; i < 9; ++i) {
            // Clouds may start left of or above the page and run past its right edge, so that the
            // sky doesn't look like it stops at the border.
            const QRectF c(rng.range(-80, kW - 80), rng.range(-40, kH - 60), rng.range(160, 260), rng.range(80, 120));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 200));
            p.drawPath(cloudPath(c));
        }
        // The outer colour has alpha 0, so the glow fades into the sky. The solid disc is drawn
        // over its middle afterwards.
        radialFill(p, QRectF(kW - 220, -60, 280, 280), QPointF(kW - 80, 70), 140, QColor(255, 240, 120),
                   QColor(255, 200, 40, 0));
        p.setBrush(QColor(255, 220, 60));
        p.drawEllipse(QPointF(kW - 80, 70), 60, 60);
        p.setPen(Qt::NoPen);
        // The window is filled white on the base because the photo fades out over the soft edge
        // and the base shows through there. Without this, sky and clouds would tint that edge.
        p.setBrush(QColor(255, 255, 255));
        p.drawPath(w);
    }
    pg.addWindow(w, 18);
    QPainter p(&pg.overlay());
    p.setRenderHint(QPainter::Antialiasing);
    lineRim(p, w, QColor(255, 255, 255), 14);
    // The narrow blue line must follow the wider white one, which would otherwise cover it.
    lineRim(p, w, QColor(90, 170, 240), 4);
    const QColor cols[] = {QColor(240, 60, 70), QColor(250, 200, 40), QColor(60, 200, 120), QColor(200, 90, 220),
                           QColor(255, 140, 40)};
    // Odd balloons hang 70 lower and 10 further right, which staggers the bunch. All five strings
    // end at the same point, (140, 840).
    for (int i = 0; i < 5; ++i)
        balloon(p, QPointF(60 + i * 50 + (i % 2) * 10, 170 + (i % 2) * 70), 46, cols[i], QPointF(140, kH - 60));
    for (int i = 0; i < 3; ++i)
        balloon(p, QPointF(kW - 170 + i * 50, kH - 330 + (i % 2) * 60), 42, cols[(i + 2) % 5],
                QPointF(kW - 110, kH - 30));
}

void kidsStars(Page &pg)
{
    Rng rng(102);
    const QPainterPath w = roundedPath(QRectF(160, 130, kW - 320, kH - 260), 80);
    {
        QPainter p(&pg.base());
        p.setRenderHint(QPainter::Antialiasing);
        linearFill(p, pg.rect(), QColor(70, 40, 140), QColor(20, 20, 70));
        // Sparkles are scattered over the whole page; those that fall in the window are covered by
        // the white fill below.
        for (int i = 0; i < 120; ++i)
            sparkle(p, QPointF(rng.range(0, kW), rng.range(0, kH)), rng.range(3, 9), QColor(255, 250, 220));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255));
        p.drawPath(w);
    }
    pg.addWindow(w, 18);
    QPainter p(&pg.overlay());
    p.setRenderHint(QPainter::Antialiasing);
    lineRim(p, w, QColor(255, 220, 90), 10, 10);
    // Moon with a sleepy face.
    QPainterPath moon = ellipsePath(QRectF(30, 20, 200, 200)).subtracted(ellipsePath(QRectF(90, 0, 200, 190)));
    QRadialGradient mg(QPointF(80, 100), 150);
    mg.setColorAt(0, QColor(255, 250, 190));
    mg.setColorAt(1, QColor(240, 200, 80));
    p.setPen(QPen(QColor(200, 150, 40), 3));
    p.setBrush(mg);
    p.drawPath(moon);
    const QColor sc[] = {QColor(255, 210, 60), QColor(255, 140, 180), QColor(120, 220, 255), QColor(160, 255, 140)};
    const QPointF at[] = {{kW - 90, 80}, {kW - 60, 330}, {kW - 100, 620}, {90, 560}, {60, 800},
                          {400, 60},     {800, 840},     {kW - 260, 840}, {620, 60}};
    int i = 0;
    for (const QPointF &q : at) {
        // Sizes repeat every 3 stars and colours every 4, so a pair of size and colour would recur
        // only after 12; the 9 stars here all differ. Each is also turned 7 degrees further than
        // the one before.
        star(p, q, 30 + (i % 3) * 12, sc[i % 4], 5, -90 + i * 7);
        ++i;
    }
}

void kidsRainbow(Page &pg)
{
    Rng rng(103);
    const QPainterPath w = archPath(QRectF(240, 170, 720, kH - 250));
    {
        QPainter p(&pg.base());
        p.setRenderHint(QPainter::Antialiasing);
        linearFill(p, pg.rect(), QColor(180, 230, 255), QColor(240, 250, 255));
        const QColor rb[] = {QColor(230, 50, 50), QColor(250, 140, 40), QColor(250, 220, 50),
                             QColor(80, 190, 80), QColor(60, 140, 230), QColor(110, 70, 200)};
        // Bands that follow the arch of the window down to the grass.
        for (int i = 0; i < 6; ++i) {
            // Bands are painted from the largest to the smallest, each covering the middle of the
            // last. d runs 188, 160, ... 48, so 28 units of each outer band stay visible, and the
            // innermost shows 48 around the window.
            const double d = 20 + (6 - i) * 28;
            p.setPen(Qt::NoPen);
            p.setBrush(rb[i]);
            // The arches end between y = 882 and y = 1022, below the lowest dip of the hills
            // (835), so the grass painted next hides their feet.
            p.drawPath(archPath(QRectF(240 - d, 170 - d, 720 + 2 * d, kH)));
        }
        // Grass hills along the bottom.
        QPainterPath hills;
        hills.moveTo(0, kH);
        for (int x = 0; x <= kW; x += 20)
            hills.lineTo(x, kH - 110 - 30 * std::sin(x / 140.0) - 15 * std::sin(x / 47.0));
        hills.lineTo(kW, kH);
        QLinearGradient gg(0, kH - 160, 0, kH);
        gg.setColorAt(0, QColor(120, 210, 90));
        gg.setColorAt(1, QColor(50, 150, 50));
        p.setBrush(gg);
        p.drawPath(hills);
        p.setBrush(QColor(255, 255, 255));
        p.drawPath(w);
    }
    pg.addWindow(w, 18);
    QPainter p(&pg.overlay());
    p.setRenderHint(QPainter::Antialiasing);
    lineRim(p, w, QColor(255, 255, 255), 12);
    for (int i = 0; i < 12; ++i)
        flower(p, QPointF(40 + i * 100 + rng.range(-20, 20), kH - 50 + rng.range(-25, 25)), 26, 5 + i % 4,
               i % 3 ? QColor(255, 255, 255) : QColor(255, 120, 170), QColor(250, 200, 40), i * 13);
    radialFill(p, QRectF(0, 0, 260, 260), QPointF(110, 110), 130, QColor(255, 240, 120, 200), QColor(255, 220, 60, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 215, 50));
    p.drawEllipse(QPointF(110, 110), 55, 55);
}

void kidsDots(Page &pg)
{
    const QPainterPath w = roundedPath(QRectF(150, 130, kW - 300, kH - 260), 50);
    {
        QPainter p(&pg.base());
        p.setRenderHint(QPainter::Antialiasing);
        linearFill(p, pg.rect(), QColor(255, 170, 200), QColor(250, 120, 170));
        polka(p, pg.rect(), QColor(255, 255, 255, 170), 60, 11);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255));
        p.drawPath(w);
    }
    pg.addWindow(w, 14);
    QPainter p(&pg.overlay());
    p.setRenderHint(QPainter::Antialiasing);
    lineRim(p, w, QColor(255, 255, 255), 16);
    // Stitches along the rim, as on a sewn patch.
    QPainterPathStroker st;
    // A stroke 40 wide reaches 20 to either side of the edge. Uniting it with the window swallows
    // its inner contour, leaving one outline 20 units outside the window.
    st.setWidth(40);
    const QPainterPath outer = st.createStroke(w).united(w).simplified();
    QPen dash(QColor(200, 40, 110), 4, Qt::DashLine, Qt::RoundCap);
    // Dash lengths count in pen widths: 3 × 4 gives 12 drawn and 12 empty, and the round caps then
    // lengthen each stitch by 2 at both ends.
    dash.setDashPattern({3, 3});
    p.setPen(dash);
    // The outline must stay unfilled: a filled path on the overlay would be opaque across the
    // window and hide the photo.
    p.setBrush(Qt::NoBrush);
    p.drawPath(outer);
    // Buttons in the corners.
    const QPointF corners[] = {{70, 65}, {kW - 70, 65}, {70, kH - 65}, {kW - 70, kH - 65}};
    const QColor bc[] = {QColor(70, 160, 230), QColor(250, 200, 40), QColor(90, 200, 110), QColor(170, 90, 220)};
    for (int i = 0; i < 4; ++i) {
        // The gradient's centre sits up and left of the button's, so the light seems to fall from
        // that side.
        QRadialGradient g(corners[i] - QPointF(10, 10), 50);
        g.setColorAt(0, bc[i].lighter(150));
        g.setColorAt(1, bc[i].darker(120));
        p.setPen(QPen(bc[i].darker(150), 2));
        p.setBrush(g);
        p.drawEllipse(corners[i], 38, 38);
        p.setBrush(bc[i].darker(140));
        for (int k = 0; k < 4; ++k)
            p.drawEllipse(corners[i] + QPointF(k % 2 ? 9 : -9, k / 2 ? 9 : -9), 5, 5);
    }
    heart(p, QPointF(kW / 2.0, 62), 34, QColor(230, 40, 90));
    heart(p, QPointF(kW / 2.0, kH - 58), 34, QColor(230, 40, 90));
}

// Draws one of four festive frames. The three switches on kind choose the window, the background
// and the ornaments, and must be kept in step; default stands for kind 3.
void festive(Page &pg, int kind)
{
    // Each kind has its own seed. The same generator serves the base and then the overlay, so
    // changing the number of draws in a background also moves the ornaments placed later.
    Rng rng(200 + std::uint64_t(kind));
    const QRectF r = pg.rect();
    QPainterPath w;
    switch (kind) {
    case 0:
        w = ellipsePath(QRectF(170, 110, kW - 340, kH - 220));
        break;
    case 1:
        w = roundedPath(QRectF(150, 150, kW - 300, kH - 280), 30);
        break;
    case 2:
        w = scallopPath(QRectF(160, 110, kW - 320, kH - 220), 26, 0.03);
        break;
    default:
        w = roundedPath(QRectF(180, 120, kW - 360, kH - 240), 120);
        break;
    }
    {
        QPainter p(&pg.base());
        p.setRenderHint(QPainter::Antialiasing);
        switch (kind) {
        case 0:
            linearFill(p, r, QColor(20, 40, 100), QColor(5, 10, 35));
            bokeh(p, r, rng, QColor(255, 230, 180), 40, 10, 40);
            for (int i = 0; i < 30; ++i)
                snowflake(p, QPointF(rng.range(20, kW - 20), rng.range(100, kH - 60)), rng.range(12, 26),
                          QColor(255, 255, 255, 220), rng.range(0, 60));
            break;
        case 1:
            linearFill(p, r, QColor(60, 30, 110), QColor(20, 10, 50));
            // A radius of kW is ample: the corners lie 750 from the centre.
            rays(p, r.center(), kW, 36, QColor(255, 255, 255, 30));
            // Under the window: the photo hides what falls inside it.
            confetti(p, r, rng, 140,
                     {QColor(240, 60, 70), QColor(250, 200, 40), QColor(60, 160, 230), QColor(90, 200, 110),
                      QColor(230, 100, 220)});
            break;
        case 2:
            linearFill(p, r, QColor(252, 240, 230), QColor(236, 210, 200));
            textureWash(p, r, 2, 0.6);
            break;
        default:
            linearFill(p, r, QColor(200, 30, 60), QColor(110, 10, 40));
            for (int i = 0; i < 40; ++i)
                heart(p, QPointF(rng.range(0, kW), rng.range(0, kH)), rng.range(10, 26), QColor(255, 120, 150, 120),
                      rng.range(-30, 30));
            break;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255));
        p.drawPath(w);
    }
    pg.addWindow(w, 20);
    QPainter p(&pg.overlay());
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case 0: {
        goldRim(p, w, 14);
        // The branches start beyond the page's sides, so their cut ends don't show. Baubles are
        // drawn after them and hang in front.
        firBranch(p, QPointF(-20, 30), QPointF(460, 10), 50, QColor(40, 110, 60));
        firBranch(p, QPointF(kW + 20, 40), QPointF(kW - 460, 0), 50, QColor(30, 100, 55));
        firBranch(p, QPointF(-20, kH - 20), QPointF(300, kH - 40), 44, QColor(40, 110, 60));
        firBranch(p, QPointF(kW + 20, kH - 30), QPointF(kW - 300, kH - 20), 44, QColor(30, 100, 55));
        const QColor bc[] = {QColor(200, 20, 30), QColor(220, 170, 40), QColor(40, 90, 200), QColor(200, 200, 215)};
        const double xs[] = {120, 300, kW - 300, kW - 120};
        for (int i = 0; i < 4; ++i)
            bauble(p, QPointF(xs[i], 20), 34, bc[i], 30 + (i % 2) * 50);
        break;
    }
    case 1: {
        lineRim(p, w, QColor(255, 215, 90), 8, 10);
        const std::vector<QColor> pal = {QColor(240, 60, 70), QColor(250, 200, 40), QColor(60, 160, 230),
                                         QColor(90, 200, 110), QColor(230, 100, 220)};
        // Both ends lie 10 units off the page, so the garland seems to run on past the frame.
        garland(p, QPointF(-10, 20), QPointF(kW + 10, 20), 110, pal);
        for (int i = 0; i < 6; ++i)
            star(p, QPointF(rng.range(30, kW - 30), rng.range(kH - 120, kH - 30)), rng.range(16, 28),
                 QColor(255, 210, 60));
        break;
    }
    case 2: {
        goldRim(p, w, 6);
        pearlRim(p, w, 6, QColor(245, 240, 235));
        const QPointF corners[] = {{90, 90}, {kW - 90, 90}, {90, kH - 90}, {kW - 90, kH - 90}};
        for (int k = 0; k < 4; ++k) {
            // The middle angle of the leaf fan: 225, 135, 315 and 405 degrees for k = 0 to 3. The
            // five leaves are spread from 60 below it to 60 above, in steps of 30.
            const double a0 = 45 + 90 * ((k == 1) ? -1 : (k == 2 ? 1 : (k == 3 ? 2 : 0))) + 180;
            for (int i = 0; i < 5; ++i)
                leaf(p, corners[k], 130, a0 - 60 + i * 30, QColor(100, 150, 90));
            // The two smaller roses are shifted 50 towards the page's middle, one sideways and one
            // up or down, with signs taken from k as in the corner list. The large rose comes last
            // and covers the point where the leaves meet.
            rose(p, corners[k] + QPointF(k % 2 ? -50 : 50, 0), 40, QColor(250, 190, 200));
            rose(p, corners[k] + QPointF(0, k / 2 ? -50 : 50), 36, QColor(255, 250, 240));
            rose(p, corners[k], 56, QColor(220, 70, 100));
        }
        break;
    }
    default: {
        lineRim(p, w, QColor(255, 255, 255), 10, 8);
        for (int i = 0; i < 14; ++i) {
            const double t = i / 14.0 * 2 * kPi;
            // Hearts sit on an ellipse with half axes 520 and 390. Along the sides they surround
            // the window, but near its corners they lie over the photo: i = 2 lands at about (924,
            // 755). That is why they belong on the overlay.
            const QPointF q(kW / 2.0 + (kW / 2.0 - 80) * std::cos(t), kH / 2.0 + (kH / 2.0 - 60) * std::sin(t));
            heart(p, q, 30 + (i % 3) * 8, QColor(i % 2 ? QColor(255, 90, 120) : QColor(250, 230, 235)),
                  rng.range(-30, 30));
        }
        bow(p, QPointF(kW / 2.0, 120), 80, QColor(250, 240, 245));
        break;
    }
    }
}

// The table is built on the first call and only read afterwards, so parallel drawing can share it.
// Group and name together make the output path, so each pair must be unique or one template would
// overwrite another.
const std::vector<FrameSpec> &frames()
{
    static const std::vector<FrameSpec> list = {
        {"Классические", "Дуб с паспарту",
         [](Page &pg) {
             classic(pg, 1, 96, QColor(238, 230, 210), roundedPath(QRectF(200, 190, kW - 400, kH - 380), 2), 1);
         }},
        {"Классические", "Золотой багет",
         [](Page &pg) {
             const QPainterPath w = ellipsePath(QRectF(210, 170, kW - 420, kH - 340));
             // The oval is passed on and then reused for the rim, so window and gilding share one
             // outline. The rim goes on the overlay because it straddles the edge, where the base
             // fades out under the photo.
             classic(pg, 23, 128, QColor(40, 70, 56), w, 1);
             QPainter p(&pg.overlay());
             p.setRenderHint(QPainter::Antialiasing);
             goldRim(p, w, 6);
         }},
        {"Классические", "Серебро",
         [](Page &pg) {
             classic(pg, 26, 112, QColor(176, 186, 200), roundedPath(QRectF(200, 180, kW - 400, kH - 360), 50), 1);
         }},
        {"Классические", "Красное дерево",
         [](Page &pg) {
             const QPainterPath w = roundedPath(QRectF(150, 150, kW - 300, kH - 300), 1);
             // With matInset 0 the board is a plain dark strip, 30 units wide between the moulding
             // at 120 and the window at 150.
             classic(pg, 16, 120, QColor(60, 20, 14), w, 0);
             QPainter p(&pg.overlay());
             p.setRenderHint(QPainter::Antialiasing);
             goldRim(p, w, 16);
         }},
        {"Классические", "Чёрная галерея",
         [](Page &pg) {
             classic(pg, 15, 80, QColor(248, 247, 243), roundedPath(QRectF(230, 200, kW - 460, kH - 400), 1), 1);
         }},
        {"Детские", "Воздушные шары", kidsSky},
        {"Детские", "Звёздная ночь", kidsStars},
        {"Детские", "Радуга", kidsRainbow},
        {"Детские", "Горошек", kidsDots},
        {"Праздничные", "Новогодняя", [](Page &pg) { festive(pg, 0); }},
        {"Праздничные", "Конфетти", [](Page &pg) { festive(pg, 1); }},
        {"Праздничные", "Розы", [](Page &pg) { festive(pg, 2); }},
        {"Праздничные", "Сердца", [](Page &pg) { festive(pg, 3); }},
    };
    return list;
}

} // namespace

// Draws and saves every frame in the table below root/TempFrames, and returns the error text from
// forEachTemplate, empty on success.
QString makeTempFrames(const QString &root)
{
    // Asking for the size here also builds the table before any drawing starts. root is captured
    // by reference, which holds because forEachTemplate returns only once it has the results.
    return forEachTemplate(int(frames().size()), [&root](int i) {
        const FrameSpec &f = frames()[std::size_t(i)];
        // Each call has its own page, so frames drawn at the same time share no picture.
        Page pg(kW, kH);
        f.draw(pg);
        return savePair(pg, root + QStringLiteral("/TempFrames/") + QString::fromUtf8(f.group) + QLatin1Char('/')
                                + QString::fromUtf8(f.name) + QStringLiteral(".jpg"));
    });
}

} // namespace assets
