#pragma once
// Drawing pieces shared by the card, frame and collage templates: shapes for the
// photo window, ornaments drawn with QPainter, styled greetings, and the page that
// collects them into a template picture with its mask.
//
// A template is painted on two pictures: the base (opaque, never near the window
// edge) and the overlay (transparent, for the rim, ornaments and text that may lie
// over the window). The mask is opaque everywhere but in the window, whose edge
// fades over `soft` pixels; the overlay's own alpha is added to it, so whatever is
// drawn over the window stays visible over the photo.
#include "Noise.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <functional>
#include <vector>

namespace assets::art {

constexpr double kPi = 3.14159265358979323846;

// Window and ornament outlines.
QPainterPath heartPath(QPointF c, double s); // about 2.4 s wide, 2 s high, centred on c
QPainterPath starPath(QPointF c, double outer, double inner, int points, double turnDeg = -90);
QPainterPath ellipsePath(const QRectF &r);
QPainterPath roundedPath(const QRectF &r, double radius);
QPainterPath archPath(const QRectF &r);                             // round top, square bottom
QPainterPath scallopPath(const QRectF &r, int bumps, double depth); // oval with a wavy edge
QPainterPath cloudPath(const QRectF &r);

// Backgrounds (fill the painter's whole `r`).
void linearFill(QPainter &p, const QRectF &r, QColor a, QColor b, bool vertical = true);
void radialFill(QPainter &p, const QRectF &r, QPointF c, double radius, QColor inner, QColor outer);
void textureWash(QPainter &p, const QRectF &r, int textureIndex, double opacity, double scale = 1.0);
void bokeh(QPainter &p, const QRectF &r, Rng &rng, QColor c, int count, double minR, double maxR);
void polka(QPainter &p, const QRectF &r, QColor c, double step, double radius);
void rays(QPainter &p, QPointF c, double radius, int count, QColor c1);
void stripes(QPainter &p, const QRectF &r, QColor c, double step, double width, double angleDeg);

// Ornaments.
void leaf(QPainter &p, QPointF base, double len, double angleDeg, QColor c);
void flower(QPainter &p, QPointF c, double r, int petals, QColor petal, QColor middle, double turnDeg);
void rose(QPainter &p, QPointF c, double r, QColor c1);
void tulip(QPainter &p, QPointF base, double h, double angleDeg, QColor c);
void mimosa(QPainter &p, QPointF c, double r, Rng &rng);
void heart(QPainter &p, QPointF c, double s, QColor c1, double tiltDeg = 0);
void star(QPainter &p, QPointF c, double r, QColor c1, int points = 5, double turnDeg = -90);
void sparkle(QPainter &p, QPointF c, double r, QColor c1);
void snowflake(QPainter &p, QPointF c, double r, QColor c1, double turnDeg = 0);
void balloon(QPainter &p, QPointF c, double r, QColor c1, QPointF stringEnd);
void bow(QPainter &p, QPointF c, double s, QColor c1);
void bauble(QPainter &p, QPointF hook, double r, QColor c1, double stringLen);
void firBranch(QPainter &p, QPointF a, QPointF b, double needle, QColor c1);
void confetti(QPainter &p, const QRectF &r, Rng &rng, int count, const std::vector<QColor> &colours);
void rings(QPainter &p, QPointF c, double r);
void giftBox(QPainter &p, const QRectF &r, QColor box, QColor ribbon);
void cake(QPainter &p, QPointF bottomCentre, double w, QColor cream, QColor berry);
void garland(QPainter &p, QPointF a, QPointF b, double sag, const std::vector<QColor> &flags);

// Rims around a window.
void goldRim(QPainter &p, const QPainterPath &window, double width);
void lineRim(QPainter &p, const QPainterPath &window, QColor c, double width, double gap = 0);
void pearlRim(QPainter &p, const QPainterPath &window, double r, QColor c);

// A moulding of width `m` around a w × h picture, built from the frame tile with that
// number (its top row is the outer edge); the four sides meet in mitres.
void moulding(QPainter &p, int tileNumber, double m, int w, int h);

// One line of styled text centred in `box`, shrunk to fit its width.
struct TextLook {
    QString family = QStringLiteral("DejaVu Serif");
    bool bold = true;
    bool italic = true;
    QRgb fill = 0xFFFFFFFF;
    QRgb outline = 0xFF802020;
    int outlinePercent = 5;
    QRgb shadow = 0xFF000000;
    int shadowPercent = 6;
    int shadowBlur = 6;
};
QFont fontFor(const TextLook &look, int pixels);

// Templates are drawn in design units (1200 × 900 for a landscape one) and stored at
// kPrintScale pixels a unit: 2400 × 1800, which prints 20 × 15 cm at 300 dpi. A whole
// number keeps the collage windows and every text position on exact pixels.
constexpr int kPrintScale = 2;

// The two pictures of a template and its window. Everything about a page is in design
// units: the pictures carry kPrintScale as their device pixel ratio, so a painter on
// base() or overlay() draws in units and fills the print-sized pixels beneath.
class Page {
public:
    Page(int w, int h); // in design units
    int width() const { return m_w; }
    int height() const { return m_h; }
    QRectF rect() const { return QRectF(0, 0, width(), height()); }
    QImage &base() { return m_base; }    // ARGB32_Premultiplied, opaque
    QImage &overlay() { return m_over; } // ARGB32_Premultiplied, transparent
    // Where the photo shows through (several calls add windows); `soft` is the fade width.
    void addWindow(const QPainterPath &path, double soft);
    const QPainterPath &window() const { return m_window; }
    // `pixels` is the text's height in design units, like the box.
    void text(const QRectF &box, const QString &s, const TextLook &look, int pixels);
    // The template picture (RGB888) and its mask (grey, red = opacity over the photo),
    // both width() × height() times kPrintScale, with a device pixel ratio of 1.
    QImage picture() const;
    QImage mask() const;

private:
    int m_w, m_h;
    QImage m_base, m_over, m_hole; // m_hole: grey, 0 in the window, in pixels (ratio 1)
    QPainterPath m_window;
};

// Saves a card or frame pair: `path` (".jpg") and `path` + ".jpeg".
QString savePair(const Page &page, const QString &path);

// Runs `drawOne(i)` for every i in 0..count-1, spread over the cores: print-sized
// templates take long one after another. Each call draws and saves its own files.
// Returns the error of the lowest i that failed, or "".
QString forEachTemplate(int count, const std::function<QString(int)> &drawOne);

} // namespace assets::art
