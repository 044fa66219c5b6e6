#include "PrintLayout.h"

#include "PrintTexts.h"

#include <algorithm>
#include <cmath>

namespace platform::print {

namespace {

constexpr double kEps = 1e-6;
constexpr double kMaxPageMm = 5000;   // a poster roll, not a typing slip
constexpr double kMinAreaMm = 5;      // room left inside the margins
constexpr double kMarkOffsetMm = 0.5; // cut marks start this far from the corner,
constexpr double kMarkLengthMm = 2;   // and stay inside the gap between copies

bool isLength(double v, double max)
{
    return std::isfinite(v) && v >= 0 && v <= max;
}

// The middle part of `picture` with the proportions of `box`.
QRectF middleCrop(QSizeF picture, QSizeF box)
{
    const double aspect = box.width() / box.height();
    if (picture.width() / picture.height() > aspect) {
        const double w = picture.height() * aspect;
        return {(picture.width() - w) / 2, 0, w, picture.height()};
    }
    const double h = picture.width() / aspect;
    return {0, (picture.height() - h) / 2, picture.width(), h};
}

int countAlong(double room, double item)
{
    return int(std::floor((room + kCopyGapMm + kEps) / (item + kCopyGapMm)));
}

bool fitsIn(QSizeF s, QSizeF room)
{
    return s.width() <= room.width() + kEps && s.height() <= room.height() + kEps;
}

QRectF centred(QSizeF size, const QRectF &in)
{
    return {in.center().x() - size.width() / 2, in.center().y() - size.height() / 2, size.width(), size.height()};
}

void addCutMarks(const QRectF &box, std::vector<QLineF> &marks)
{
    for (const double x : {box.left(), box.right()})
        for (const double y : {box.top(), box.bottom()}) {
            const double dx = x == box.left() ? -1 : 1, dy = y == box.top() ? -1 : 1;
            marks.emplace_back(x + dx * kMarkOffsetMm, y, x + dx * (kMarkOffsetMm + kMarkLengthMm), y);
            marks.emplace_back(x, y + dy * kMarkOffsetMm, x, y + dy * (kMarkOffsetMm + kMarkLengthMm));
        }
}

} // namespace

const PrintSizeChoice &sizeChoice(PrintSize id)
{
    return *std::find_if(kPrintSizes.begin(), kPrintSizes.end(), [id](const auto &c) { return c.id == id; });
}

std::optional<PrintSize> sizeByKey(const QString &key)
{
    for (const auto &c : kPrintSizes)
        if (key == QLatin1String(c.key))
            return c.id;
    return std::nullopt;
}

QString sizeCaption(PrintSize id)
{
    switch (id) {
    case PrintSize::FitPage:
        return kSizeFitPage;
    case PrintSize::FillPage:
        return kSizeFillPage;
    case PrintSize::Actual:
        return kSizeActual;
    case PrintSize::Custom:
        return kSizeCustom;
    default:
        return kSizePresetFormat.arg(sizeChoice(id).widthCm).arg(sizeChoice(id).heightCm);
    }
}

std::optional<PrintPosition> positionByKey(const QString &key)
{
    for (const auto &c : kPrintPositions)
        if (key == QLatin1String(c.key))
            return c.id;
    return std::nullopt;
}

QString positionKey(PrintPosition id)
{
    for (const auto &c : kPrintPositions)
        if (c.id == id)
            return QLatin1String(c.key);
    return {};
}

QString positionCaption(PrintPosition id)
{
    switch (id) {
    case PrintPosition::Center:
        return kPositionCenter;
    case PrintPosition::TopLeft:
        return kPositionTopLeft;
    case PrintPosition::Offset:
        return kPositionOffset;
    }
    return {};
}

PrintLayout layOutPrint(QSize picture, double pictureDpi, const PrintPage &page, const PrintSettings &s)
{
    PrintLayout out;
    out.pageMm = page.sizeMm;
    out.pictureSize = picture;
    const auto refuse = [&out](const QString &why) {
        out.error = why;
        return out;
    };
    if (!isLength(page.sizeMm.width(), kMaxPageMm) || !isLength(page.sizeMm.height(), kMaxPageMm)
        || page.sizeMm.width() < kMinAreaMm || page.sizeMm.height() < kMinAreaMm)
        return refuse(kBadPage);
    const double margin = s.marginCm * 10;
    if (!isLength(margin, kMaxPageMm))
        return refuse(kBadMargins);
    QRectF area = QRectF(QPointF(0, 0), page.sizeMm).adjusted(margin, margin, -margin, -margin);
    if (page.printableMm && area.isValid())
        area = area.intersected(*page.printableMm);
    if (!area.isValid() || area.width() < kMinAreaMm || area.height() < kMinAreaMm)
        return refuse(kBadMargins);
    out.areaMm = area;

    // Offsets move the print's room away from the top-left corner of the margins.
    QRectF room = area;
    if (s.position == PrintPosition::Offset) {
        const double ox = s.offsetXCm * 10, oy = s.offsetYCm * 10;
        if (!isLength(ox, kMaxPageMm) || !isLength(oy, kMaxPageMm) || ox >= area.width() || oy >= area.height())
            return refuse(kBadOffset);
        room.adjust(ox, oy, 0, 0);
    }
    const bool fixedSize = s.size != PrintSize::FitPage && s.size != PrintSize::FillPage;
    if (s.size == PrintSize::Custom
        && (!isLength(s.customWidthCm, kMaxPageMm / 10) || !isLength(s.customHeightCm, kMaxPageMm / 10)
            || s.customWidthCm * 10 < 1 || s.customHeightCm * 10 < 1))
        return refuse(kBadSize);
    if (!std::isfinite(pictureDpi) || pictureDpi < 0)
        return refuse(kBadSize);
    if (picture.width() <= 1 && picture.height() <= 1)
        return out;
    if (picture.isEmpty())
        return out;

    // The box and the photo's part in it, in the photo's own orientation.
    const QSizeF px(picture);
    QSizeF box, image;
    QRectF source(QPointF(0, 0), px);
    switch (s.size) {
    case PrintSize::FitPage:
        box = image = px.scaled(room.size(), Qt::KeepAspectRatio);
        break;
    case PrintSize::FillPage:
        box = image = room.size();
        source = middleCrop(px, box);
        break;
    case PrintSize::Actual:
        box = image = px * 25.4 / (pictureDpi > 0 ? pictureDpi : kDefaultDpi);
        break;
    default: {
        if (s.size == PrintSize::Custom) {
            box = QSizeF(s.customWidthCm, s.customHeightCm) * 10;
        } else {
            const PrintSizeChoice &c = sizeChoice(s.size);
            box = QSizeF(c.widthCm, c.heightCm) * 10;
            if (px.width() > px.height())
                box.transpose();
        }
        if (s.crop) {
            image = box;
            source = middleCrop(px, box);
        } else {
            image = px.scaled(box, Qt::KeepAspectRatio);
        }
    }
    }

    // How many go on the sheet, straight and turned a quarter; the turn only when it gives more.
    const auto grid = [&](QSizeF cell) {
        if (!fixedSize || !s.fillSheet)
            return fitsIn(cell, room.size()) ? QSize(1, 1) : QSize(0, 0);
        return QSize(countAlong(room.width(), cell.width()), countAlong(room.height(), cell.height()));
    };
    QSize counts = grid(box);
    const QSize turnedCounts = grid(box.transposed());
    bool turned = false;
    if (turnedCounts.width() * turnedCounts.height() > counts.width() * counts.height()) {
        counts = turnedCounts;
        turned = true;
    }
    if (counts.isEmpty()) {
        if (s.size != PrintSize::Actual)
            return refuse(s.position == PrintPosition::Offset && fitsIn(box, area.size()) ? kBadOffset
                                                                                          : kSizeDoesNotFit);
        // A photo bigger than the room at its own size prints its middle part.
        const QSizeF shown = box.boundedTo(room.size());
        source = QRectF(px.width() * (1 - shown.width() / box.width()) / 2,
                        px.height() * (1 - shown.height() / box.height()) / 2, px.width() * shown.width() / box.width(),
                        px.height() * shown.height() / box.height());
        box = image = shown;
        counts = QSize(1, 1);
    }

    const QSizeF cell = turned ? box.transposed() : box;
    const QSizeF cellImage = turned ? image.transposed() : image;
    const QSizeF all(counts.width() * cell.width() + (counts.width() - 1) * kCopyGapMm,
                     counts.height() * cell.height() + (counts.height() - 1) * kCopyGapMm);
    const QPointF origin = s.position == PrintPosition::Center ? centred(all, room).topLeft() : room.topLeft();
    for (int row = 0; row < counts.height(); ++row)
        for (int col = 0; col < counts.width(); ++col) {
            const QRectF where(origin + QPointF(col * (cell.width() + kCopyGapMm), row * (cell.height() + kCopyGapMm)),
                               cell);
            out.copies.push_back({where, centred(cellImage, where), source, turned});
        }
    if (out.copies.size() > 1)
        for (const PrintCopy &c : out.copies)
            addCutMarks(c.boxMm, out.cutMarksMm);
    out.ppi = std::min(source.width() / (image.width() / 25.4), source.height() / (image.height() / 25.4));
    return out;
}

PrintLayout layOutPrintEitherWay(QSize picture, double pictureDpi, QSizeF portraitMm, const PrintSettings &s)
{
    const QSizeF portrait = portraitMm.width() > portraitMm.height() ? portraitMm.transposed() : portraitMm;
    PrintLayout upright = layOutPrint(picture, pictureDpi, {portrait, std::nullopt}, s);
    PrintLayout across = layOutPrint(picture, pictureDpi, {portrait.transposed(), std::nullopt}, s);
    if (!across.ok() || across.copies.empty())
        return upright;
    if (!upright.ok() || across.copies.size() > upright.copies.size())
        return across;
    const auto printed = [](const PrintLayout &l) {
        return l.copies.empty() ? 0.0 : l.copies.front().imageMm.width() * l.copies.front().imageMm.height();
    };
    return across.copies.size() == upright.copies.size() && printed(across) > printed(upright) + kEps ? across
                                                                                                      : upright;
}

QRectF toPoints(const QRectF &mm)
{
    return {mm.x() * kPointsPerMm, mm.y() * kPointsPerMm, mm.width() * kPointsPerMm, mm.height() * kPointsPerMm};
}

} // namespace platform::print
