#include "calendar/CalendarSet.h"

#include "calendar/CalendarPhoto.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/SafeFile.h"
#include "platform/raster/Parallel.h"
#include "text/LayeredCanvas.h"

#include <QBuffer>
#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace calendar {

namespace {

constexpr int kMonths = 12;

struct Page {
    QImage image;      // RGB888, for the PDF
    QByteArray encoded; // the picture file's bytes
};

// One month page: generate, compose, flatten.
QString makePage(const CalendarSetOptions &o, int month, Page &out)
{
    TInfoOfGen info = CloneInfo(*o.page);
    info.DataForCalendar->Month = month;
    QImage photo = o.photo;
    if (!o.photoFiles.isEmpty()) {
        const platform::ReadResult r = platform::readPicture(o.photoFiles[month - 1]);
        if (!r.ok())
            return QStringLiteral("Не удалось прочитать фотографию «%1»: %2").arg(o.photoFiles[month - 1], r.error);
        photo = r.image;
    }
    text::LayeredCanvas canvas;
    GeneratorCalendar generator(&canvas);
    try {
        generator.Generate(info);
    } catch (const std::exception &e) {
        return QString::fromStdString(e.what());
    }
    const TMonthsCalendar &layout = *generator.MonthCalendar();
    if (o.composePage) {
        const QString err = o.composePage(canvas, layout, photo, month);
        if (!err.isEmpty())
            return err;
    } else {
        InsertCalendarPhoto(canvas, layout.PhotoRect(), photo);
    }
    canvas.FlattenLayers();
    out.image = canvas.Document().convertToFormat(QImage::Format_RGB888);
    if (!o.picturesDir.isEmpty()) {
        QString err;
        out.encoded = platform::encodePicture(out.image, o.picturesFormat, {}, &err);
        if (out.encoded.isEmpty())
            return err.isEmpty() ? QStringLiteral("Не удалось записать страницу %1").arg(month) : err;
    }
    if (o.pdfPath.isEmpty())
        out.image = QImage();
    return {};
}

QString checkOptions(const CalendarSetOptions &o)
{
    if (!o.page)
        return QStringLiteral("Не заданы параметры страницы");
    if (o.page->Kind != 2 || o.page->Style < 8 || o.page->Style > 14)
        return QStringLiteral("Набор из 12 месяцев делается только из календарей на месяц (стили 8..14)");
    if (o.page->Width < 1 || o.page->Height < 1)
        return QStringLiteral("Размер страницы должен быть больше нуля");
    if (!o.photoFiles.isEmpty() && o.photoFiles.size() != kMonths)
        return QStringLiteral("Для набора нужно 12 фотографий, а дано %1").arg(o.photoFiles.size());
    if (!(o.dpi >= 1 && o.dpi <= 10000))
        return QStringLiteral("Разрешение должно быть от 1 до 10000 точек на дюйм");
    if (o.pdfPath.isEmpty() && o.picturesDir.isEmpty())
        return QStringLiteral("Не задано, куда записать набор");
    if (!o.picturesDir.isEmpty()) {
        const QString probe = QStringLiteral("x.") + o.picturesFormat;
        const auto &formats = platform::pictureFormats();
        const bool known = std::any_of(formats.begin(), formats.end(), [&](const platform::FormatInfo &f) {
            return f.writable && std::any_of(f.patterns.begin(), f.patterns.end(), [&](const QString &p) {
                       return QDir::match(p, probe);
                   });
        });
        if (!known)
            return QStringLiteral("Неизвестный формат картинок «%1»").arg(o.picturesFormat);
        if (!QDir(o.picturesDir).exists())
            return QStringLiteral("Папки «%1» нет").arg(o.picturesDir);
    }
    return {};
}

// Name order with digit runs compared as numbers ("2" < "10"), letters without case.
bool nameBefore(const QString &a, const QString &b)
{
    int i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            int i2 = i, j2 = j;
            while (i2 < a.size() && a[i2].isDigit())
                ++i2;
            while (j2 < b.size() && b[j2].isDigit())
                ++j2;
            // Compare without leading zeros: longer runs are larger numbers.
            QStringView x = QStringView(a).mid(i, i2 - i), y = QStringView(b).mid(j, j2 - j);
            while (x.size() > 1 && x[0] == QLatin1Char('0'))
                x = x.mid(1);
            while (y.size() > 1 && y[0] == QLatin1Char('0'))
                y = y.mid(1);
            if (x.size() != y.size())
                return x.size() < y.size();
            if (const int c = x.compare(y); c != 0)
                return c < 0;
            i = i2;
            j = j2;
            continue;
        }
        const QChar ca = a[i].toLower(), cb = b[j].toLower();
        if (ca != cb)
            return ca < cb;
        ++i;
        ++j;
    }
    if ((a.size() - i) != (b.size() - j))
        return a.size() - i < b.size() - j;
    return a < b; // a stable order for names equal but for case or zeros
}

} // namespace

QStringList PhotoFilesInFolder(const QString &dir)
{
    QDir d(dir);
    QStringList names;
    for (const QString &n : d.entryList(QDir::Files | QDir::Readable))
        if (platform::isReadablePictureName(n))
            names << n;
    std::sort(names.begin(), names.end(), nameBefore);
    QStringList out;
    for (const QString &n : names)
        out << d.filePath(n);
    return out;
}

CalendarSetResult MakeCalendarSet(const CalendarSetOptions &o)
{
    CalendarSetResult result;
    result.error = checkOptions(o);
    if (!result.error.isEmpty())
        return result;

    std::mutex mutex;
    std::condition_variable ready;
    std::vector<std::optional<Page>> pages(kMonths);
    QString workerError;
    std::atomic<bool> stop{false};
    std::atomic<int> next{0};
    auto cancelled = [&] { return o.cancel && o.cancel->load(); };

    // The workers run inside parallelRows so that the flattening inside each
    // page stays on its worker instead of fanning out again.
    const int workers = std::clamp(int(std::thread::hardware_concurrency()), 1, kMonths);
    std::thread pool([&] {
        platform::parallelRows(workers, [&](int, int) {
            for (;;) {
                const int m = next++;
                if (m >= kMonths || stop || cancelled())
                    return;
                Page page;
                const QString err = makePage(o, m + 1, page);
                std::lock_guard lock(mutex);
                if (!err.isEmpty()) {
                    if (workerError.isEmpty())
                        workerError = err;
                    stop = true;
                } else {
                    pages[size_t(m)] = std::move(page);
                }
                ready.notify_all();
            }
        }, 1);
    });

    QBuffer pdfBytes;
    pdfBytes.open(QIODevice::WriteOnly);
    std::optional<QPdfWriter> writer;
    std::optional<QPainter> painter;
    std::vector<QByteArray> encoded(kMonths);
    if (o.progress)
        o.progress(0, kMonths);
    for (int m = 0; m < kMonths; ++m) {
        Page page;
        {
            std::unique_lock lock(mutex);
            while (!pages[size_t(m)] && !stop && !cancelled())
                ready.wait_for(lock, std::chrono::milliseconds(50));
            if (!pages[size_t(m)] || cancelled())
                break;
            page = std::move(*pages[size_t(m)]);
            pages[size_t(m)].reset();
        }
        encoded[size_t(m)] = std::move(page.encoded);
        if (!o.pdfPath.isEmpty()) {
            const QSizeF inches(o.page->Width / o.dpi, o.page->Height / o.dpi);
            const QPageSize size(inches, QPageSize::Inch); // a wizard format snaps to its paper
            if (!writer) {
                writer.emplace(&pdfBytes);
                writer->setCreator(QStringLiteral("Кадрион"));
                writer->setTitle(QStringLiteral("Календарь %1").arg(o.page->DataForCalendar->Year));
                writer->setResolution(qRound(o.dpi));
                writer->setPageSize(size);
                writer->setPageMargins(QMarginsF(0, 0, 0, 0));
                painter.emplace(&*writer);
            } else {
                writer->newPage();
            }
            painter->drawImage(QRect(0, 0, writer->width(), writer->height()), page.image);
        }
        if (o.progress)
            o.progress(m + 1, kMonths);
    }
    stop = true;
    pool.join();

    if (cancelled()) {
        result.cancelled = true;
        return result;
    }
    if (!workerError.isEmpty()) {
        result.error = workerError;
        return result;
    }
    if (painter)
        painter->end();
    if (!o.pdfPath.isEmpty()) {
        const QString err = platform::writeFileSafely(o.pdfPath, pdfBytes.data());
        if (!err.isEmpty()) {
            result.error = err;
            return result;
        }
    }
    if (!o.picturesDir.isEmpty()) {
        const int year = o.page->DataForCalendar->Year;
        for (int m = 0; m < kMonths; ++m) {
            const QString path = QDir(o.picturesDir)
                                     .filePath(QStringLiteral("%1-%2.%3")
                                                   .arg(year, 4, 10, QLatin1Char('0'))
                                                   .arg(m + 1, 2, 10, QLatin1Char('0'))
                                                   .arg(o.picturesFormat));
            const QString err = platform::writeFileSafely(path, encoded[size_t(m)]);
            if (!err.isEmpty()) {
                result.error = err;
                return result;
            }
            result.pictures << path;
        }
    }
    return result;
}

} // namespace calendar
