// kadrion-cli catalogue-sheet: a contact sheet of every picture under the data
// folder (the shipped catalogue), folder by folder in the order the program
// lists them, each thumbnail with its file name and size under a heading that
// names its folder, so the whole catalogue can be looked over in one picture.
#include "CliCommand.h"

#include "platform/codec/PictureIO.h"
#include "platform/files/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <vector>

namespace {

struct Folder {
    QString relative;  // "" for the root itself
    QStringList files; // names, in listing order
};

// Every folder holding readable pictures, depth first, entries by name.
void collect(const QDir &root, const QString &relative, const QString &skip, std::vector<Folder> &out)
{
    const QDir dir(relative.isEmpty() ? root.path() : root.filePath(relative));
    Folder f{relative, {}};
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
        if (platform::isReadablePictureName(name) && QFileInfo(dir.filePath(name)).absoluteFilePath() != skip)
            f.files << name;
    if (!f.files.isEmpty())
        out.push_back(f);
    for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        collect(root, relative.isEmpty() ? sub : relative + QLatin1Char('/') + sub, skip, out);
}

constexpr int kCellW = 200, kThumbW = 184, kThumbH = 138, kCellH = kThumbH + 44, kHeadH = 40, kMargin = 16;

void checkerboard(QPainter &p, const QRect &r)
{
    p.fillRect(r, QColor(255, 255, 255));
    for (int y = r.top(); y < r.bottom(); y += 8)
        for (int x = r.left(); x < r.right(); x += 8)
            if (((x - r.left()) / 8 + (y - r.top()) / 8) % 2)
                p.fillRect(QRect(x, y, 8, 8).intersected(r), QColor(222, 222, 222));
}

const cli::ArgSpec kCatalogueSheet{
    "catalogue-sheet",
    {cli::positional("OUT.png"), cli::text("root", "DIR"), cli::whole("columns", 1, 40, 8)},
    {QStringLiteral("--{name} must be {min}..{max}")}};

int runCatalogueSheet(const QStringList &args)
{
    const cli::Args a(args, kCatalogueSheet);
    if (const QString problem = a.problem(); !problem.isEmpty()) {
        cli::printError(problem);
        return 2;
    }
    const int columns = a.whole(QStringLiteral("columns"));
    if (!a.problems().isEmpty()) {
        cli::printError(a.problems().first());
        return 2;
    }
    const QString out = a.positional().first();
    const QDir root(a.has("root") ? a.value("root") : platform::dataDir());
    if (!root.exists()) {
        cli::printError(QStringLiteral("no such folder: %1").arg(root.path()));
        return 1;
    }
    std::vector<Folder> folders;
    collect(root, QString(), QFileInfo(out).absoluteFilePath(), folders);
    if (folders.empty()) {
        cli::printError(QStringLiteral("no pictures under %1").arg(root.path()));
        return 1;
    }

    int height = kMargin + kHeadH;
    int count = 0;
    for (const Folder &f : folders) {
        height += kHeadH + int((f.files.size() + columns - 1) / columns) * kCellH;
        count += int(f.files.size());
    }
    height += kMargin;
    const int width = 2 * kMargin + columns * kCellW;
    const platform::PictureLimits limits = platform::pictureLimits();
    if (height > limits.maxHeight) {
        cli::printError(
            QStringLiteral("%1 pictures make a sheet %2 pixels high; give more --columns").arg(count).arg(height));
        return 1;
    }

    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(246, 246, 244));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(20);
    title.setBold(true);
    QFont heading = title;
    heading.setPixelSize(16);
    QFont label(QStringLiteral("DejaVu Sans"));
    label.setPixelSize(11);
    const QFontMetrics labelMetrics(label);

    int y = kMargin;
    p.setFont(title);
    p.setPen(QColor(30, 36, 48));
    p.drawText(QRect(kMargin, y, width - 2 * kMargin, kHeadH), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("%1 — %2 pictures").arg(QDir::toNativeSeparators(root.absolutePath())).arg(count));
    y += kHeadH;
    int unreadable = 0;
    for (const Folder &f : folders) {
        p.setFont(heading);
        p.setPen(QColor(30, 36, 48));
        const QString name = f.relative.isEmpty() ? QStringLiteral("/") : f.relative;
        p.drawText(QRect(kMargin, y + 8, width - 2 * kMargin, kHeadH - 10), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1  (%2)").arg(name).arg(f.files.size()));
        p.fillRect(QRect(kMargin, y + kHeadH - 2, width - 2 * kMargin, 1), QColor(160, 166, 176));
        y += kHeadH;
        for (int i = 0; i < f.files.size(); ++i) {
            const int cx = kMargin + (i % columns) * kCellW, cy = y + (i / columns) * kCellH;
            const QString rel = f.relative.isEmpty() ? f.files[i] : f.relative + QLatin1Char('/') + f.files[i];
            const platform::ReadResult r = platform::readPicture(root.filePath(rel));
            const QRect box(cx + (kCellW - kThumbW) / 2, cy + 6, kThumbW, kThumbH);
            QString sizeText;
            if (r.ok()) {
                const QSize fit = r.image.size().scaled(box.size(), Qt::KeepAspectRatio);
                const QSize shown(std::max(1, std::min(fit.width(), r.image.width() * 2)),
                                  std::max(1, std::min(fit.height(), r.image.height() * 2)));
                const QRect at(box.center().x() - shown.width() / 2 + 1, box.center().y() - shown.height() / 2 + 1,
                               shown.width(), shown.height());
                if (r.image.hasAlphaChannel())
                    checkerboard(p, at);
                p.drawImage(at, r.image);
                p.setPen(QColor(150, 150, 150));
                p.setBrush(Qt::NoBrush);
                p.drawRect(at.adjusted(0, 0, -1, -1));
                sizeText = QStringLiteral("%1 × %2").arg(r.image.width()).arg(r.image.height());
            } else {
                ++unreadable;
                cli::printError(QStringLiteral("%1: %2").arg(rel, r.error));
                p.fillRect(box, QColor(255, 228, 228));
                p.setPen(QPen(QColor(200, 40, 40), 2));
                p.drawLine(box.topLeft(), box.bottomRight());
                p.drawLine(box.topRight(), box.bottomLeft());
                sizeText = QStringLiteral("не читается");
            }
            p.setFont(label);
            p.setPen(QColor(40, 40, 40));
            p.drawText(QRect(cx + 2, cy + kThumbH + 8, kCellW - 4, 16), Qt::AlignHCenter | Qt::AlignVCenter,
                       labelMetrics.elidedText(f.files[i], Qt::ElideMiddle, kCellW - 6));
            p.setPen(QColor(110, 110, 110));
            p.drawText(QRect(cx + 2, cy + kThumbH + 23, kCellW - 4, 16), Qt::AlignHCenter | Qt::AlignVCenter, sizeText);
        }
        y += int((f.files.size() + columns - 1) / columns) * kCellH;
    }
    p.end();
    const QString err = platform::writePicture(sheet.convertToFormat(QImage::Format_RGB888), out);
    if (!err.isEmpty()) {
        cli::printError(err);
        return 1;
    }
    cli::printLine(QStringLiteral("%1 pictures in %2 folders%3")
                       .arg(count)
                       .arg(folders.size())
                       .arg(unreadable ? QStringLiteral(", %1 unreadable").arg(unreadable) : QString()));
    return 0;
}

const cli::CliCommand reg{kCatalogueSheet,
                          "contact sheet of every picture in the catalogue (default: the program's folder)",
                          &runCatalogueSheet};

} // namespace
