#include "text/MainTextUnit.h"

#include "platform/Arith.h"
#include "text/StyledText.h"
#include "text/TextStyles.h"

#include <algorithm>
#include <cmath>

namespace text {

std::optional<int> parseFontSize(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString fontSizeError(const QString &text)
{
    return texts::kFontSizeNotInteger.arg(text);
}

int drawnFontSize(int fontSize)
{
    return std::max(kMinDrawnFontSize, fontSize);
}

QFont textFont(const TextLayerProps &p, int pointSize)
{
    QFont f(p.face);
    f.setPointSize(std::max(1, pointSize));
    f.setBold(p.bold);
    f.setItalic(p.italic);
    f.setUnderline(p.underline);
    return f;
}

double squeezeFactor(const TextLayerProps &p)
{
    return p.proportions ? (100 - p.ratios) / 100.0 : 1.0;
}

double textLayerAspect(const QImage &picture, const TextLayerProps &p)
{
    if (picture.isNull())
        return 0;
    return double(picture.width()) / picture.height() / squeezeFactor(p);
}

// Hinted advances at the small size drift from
// the large glyphs by up to a pixel a letter, which would clip long lines.
QSize lineExtent(const QFont &font, const QString &s)
{
    constexpr int K = 1 << kTextSupersampling;
    QFont big = font;
    big.setPointSize(std::max(1, font.pointSize() * K));
    const QSize e = textExtent(big, s);
    return {(e.width() + K - 1) / K, (e.height() + K - 1) / K};
}

namespace {

int leadingTabs(const QString &line)
{
    int j = 0;
    while (j < line.size() && line[j] == QLatin1Char('\t'))
        ++j;
    return j;
}

QStringList textLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return lines;
}

} // namespace

QImage RenderTextLines(const TextLayerProps &p, int pointSize)
{
    TextBitmap scratch;
    scratch.font = textFont(p, pointSize);
    const QStringList lines = textLines(p.text);

    const int hl = lineExtent(scratch.font, lines.front()).height();
    int wl = 0;
    for (const QString &line : lines)
        wl = std::max(wl, lineExtent(scratch.font, line).width());
    const int ws = lineExtent(scratch.font, QStringLiteral("  ")).width();

    scratch.image = QImage(wl + ws, hl * int(lines.size()) + 10, QImage::Format_ARGB32);
    if (scratch.image.isNull())
        return {};
    if (p.transparentBackground) {
        scratch.image.fill(0);
        scratch.combineMode = CombineMode::Merge; // the fill must build up alpha on a clear picture
    } else {
        scratch.image.fill(p.backgroundColor | 0xFF000000u);
        scratch.combineMode = CombineMode::Blend;
    }

    const QRgb opaqueMask = 0xFF000000u;
    int y = 5;
    for (qsizetype i = 0; i < lines.size(); ++i, y += hl) {
        // Only the tabs the line starts with indent it; tabs further in are text.
        const int j = leadingTabs(lines[i]);
        const QString drawn = lines[i].mid(j);
        const int w = lineExtent(scratch.font, drawn).width();
        const TextAlign a = size_t(i) < p.align.size() ? p.align[size_t(i)] : TextAlign::Left;
        int x = 0;
        switch (a) {
        case TextAlign::Left:
        case TextAlign::Justify:
            x = kTabIndent * j + 1;
            break;
        case TextAlign::Right:
            x = wl + kTabIndent * j - w;
            break;
        case TextAlign::Center:
            x = kTabIndent * j + platform::roundi((wl - w) / 2.0);
            break;
        }
        DrawStyledText(scratch, x, y, p.contourColor | opaqueMask, p.contour ? p.contourWidth : 0,
                       p.shadow ? p.shadowPos : 0, p.shadow ? p.shadowPos : 0, p.shadowColor | opaqueMask,
                       p.shadow ? p.shadowBlur : 0, 0.0, p.textColor | opaqueMask, kTextSupersampling,
                       QLatin1Char(' ') + drawn);
    }
    return scratch.image;
}

void applyTextStyle(TextLayerProps &p, int index)
{
    if (index < 0 || index >= int(kTextStyles.size()))
        return;
    const TextStyle &s = kTextStyles[size_t(index)];
    p.contour = s.contour;
    p.shadow = s.shadow;
    p.textColor = s.textColor;
    p.contourColor = s.contourColor;
    if (s.shadowColor)
        p.shadowColor = *s.shadowColor;
}

// ---------------------------------------------------------------------------

TextLayerEditor::TextLayerEditor(platform::LayeredCanvas &canvas) : m_canvas(canvas) {}

platform::BitmapLayer *TextLayerEditor::TextLayer() const
{
    for (platform::BitmapLayer *l : m_canvas.BitmapLayers())
        if (l->tag == TextLayerTag)
            return l;
    return nullptr;
}

QString TextLayerEditor::Activate(TextLayerProps &p, std::optional<int> fontSize)
{
    m_placeNext = true;
    const QImage &photo = m_canvas.Document();
    p.fontSize = QString::number(fontSize ? *fontSize : platform::roundi(photo.width() / 20.0));
    if (!photo.isNull())
        m_canvas.ZoomToFit();
    return MakeTextLayer(p);
}

QString TextLayerEditor::MakeTextLayer(TextLayerProps &p)
{
    const std::optional<int> size = parseFontSize(p.fontSize);
    if (!size)
        return fontSizeError(p.fontSize);
    const QImage picture = RenderTextLines(p, drawnFontSize(*size));
    if (picture.isNull())
        return texts::kTextTooLarge;

    QPointF topLeft = m_lastTopLeft;
    if (platform::BitmapLayer *old = TextLayer()) {
        topLeft = {old->location.left, old->location.top};
        m_canvas.SelectLayer(old);
        m_canvas.DeleteSelectedLayer();
    }
    const int w = picture.width(), h = picture.height();
    if (m_placeNext) {
        QPoint c;
        if (m_fixedCentre) {
            c = *m_fixedCentre;
        } else {
            const QRect v = m_canvas.ViewportRect();
            const QPointF d = m_canvas.MapViewPoint(QPointF(v.left() + v.width() / 2, v.top() + v.height() / 3));
            c = QPoint(int(std::floor(d.x())), int(std::floor(d.y())));
        }
        topLeft = QPointF(c.x() - w / 2, c.y() - h / 2);
    }

    platform::BitmapLayer &layer = m_canvas.AddBitmapLayer();
    layer.picture = picture;
    layer.drawMode = platform::DrawMode::Blend;
    layer.scaled = true;
    layer.tag = TextLayerTag;
    layer.opacity = std::clamp(p.layerOpacity, 0, 255);
    layer.resampler = platform::Resampler::Draft;
    layer.location = {topLeft.x(), topLeft.y(), topLeft.x() + w, topLeft.y() + h * squeezeFactor(p)};
    m_canvas.SelectLayer(&layer);
    m_placeNext = false;
    m_lastTopLeft = topLeft;
    p.layerInterpolate = true;
    return {};
}

double TextLayerEditor::widthRatio() const
{
    const platform::BitmapLayer *l = TextLayer();
    if (!l || l->picture.isNull())
        return 1;
    return std::abs(l->location.right - l->location.left) / l->picture.width();
}

QString TextLayerEditor::rerender(TextLayerProps &p, double k, bool keepDraggedRect)
{
    const std::optional<int> size = parseFontSize(p.fontSize);
    if (!size)
        return fontSizeError(p.fontSize);
    // The size the picture was drawn at, so that a layer below the smallest
    // size still grows when it is dragged larger.
    const int wanted = platform::roundi(drawnFontSize(*size) * k);
    if (wanted <= kMaxRerenderFontSize) {
        const QString old = p.fontSize;
        p.fontSize = QString::number(wanted);
        const QString err = MakeTextLayer(p);
        if (!err.isEmpty())
            p.fontSize = old;
        return err;
    }
    const platform::BitmapLayer *before = TextLayer();
    const platform::RealRect old = before ? before->location : platform::RealRect{};
    const QString oldSize = p.fontSize;
    p.fontSize = QString::number(kMaxRerenderFontSize);
    if (const QString err = MakeTextLayer(p); !err.isEmpty()) {
        p.fontSize = oldSize;
        return err;
    }
    platform::BitmapLayer *fresh = TextLayer();
    if (!before || !fresh)
        return {};
    // Shown at the scale the wanted size would have had, so that the text keeps
    // its displayed size (for a layer drawn at 200 this is k itself).
    const double stretch = drawnFontSize(*size) * k / kMaxRerenderFontSize;
    const platform::RealRect r =
        keepDraggedRect ? old
                        : platform::RealRect{old.left, old.top, old.left + fresh->picture.width() * stretch,
                                             old.top + fresh->picture.height() * stretch * squeezeFactor(p)};
    m_canvas.RestoreLayer(m_canvas.IndexOf(fresh), fresh->picture, r);
    m_lastTopLeft = {r.left, r.top};
    return {};
}

QString TextLayerEditor::RerenderAfterResize(TextLayerProps &p)
{
    const platform::BitmapLayer *l = TextLayer();
    if (!l || m_canvas.Selected() != l)
        return {};
    const double k = widthRatio();
    if (k == 0 || (k >= 1 - kResizeTolerance && k <= 1 + kResizeTolerance))
        return {}; // small changes stay stretched until the next re-render
    return rerender(p, k, true);
}

QString TextLayerEditor::RerenderAfterChange(TextLayerProps &p)
{
    double k = widthRatio();
    if (k == 0)
        k = 1;
    return rerender(p, k, false);
}

double TextLayerEditor::Aspect(const TextLayerProps &p) const
{
    const platform::BitmapLayer *l = TextLayer();
    return l ? textLayerAspect(l->picture, p) : 0;
}

} // namespace text
