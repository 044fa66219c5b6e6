#include "calendar/CalendarSet.h"

#include "calendar/CalendarPhoto.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/FileNames.h"
#include "platform/files/FolderEntries.h"
#include "platform/files/SafeFileSet.h"
#include "platform/raster/Cpus.h"
#include "platform/raster/MemoryGate.h"
#include "platform/raster/Parallel.h"
#include "platform/view/LayeredCanvas.h"

#include <QDir>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>

namespace calendar {

namespace {

constexpr int kMonths = 12;

constexpr int kJpegQuality = 95;

struct Page {
    QByteArray jpeg;    // the page for the PDF
    QByteArray encoded; // the picture file's bytes
};

// The writable format whose patterns match the extension ("jpg" -> "jpeg"); empty when none.
QString formatForExtension(const QString &ext)
{
    const QString probe = QStringLiteral("x.") + ext;
    for (const platform::FormatInfo &f : platform::pictureFormats())
        if (f.writable)
            for (const QString &p : f.patterns)
                if (QDir::match(p, probe))
                    return f.name;
    return {};
}

// A PDF whose pages are full-page JPEG pictures (DCTDecode, DeviceRGB): the
// JPEGs are encoded beforehand, in parallel, and only laid out here.
class ImagePdf {
public:
    ImagePdf(const QString &title, const QString &creator) : m_title(title), m_creator(creator)
    {
        m_out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    }
    // `jpeg` is `width` × `height` pixels, shown on a page of `pointsW` × `pointsH`.
    void addPage(const QByteArray &jpeg, int width, int height, double pointsW, double pointsH)
    {
        const int image = object(QStringLiteral("<< /Type /XObject /Subtype /Image /Width %1 /Height %2 /ColorSpace "
                                                "/DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length %3 >>")
                                     .arg(width)
                                     .arg(height)
                                     .arg(jpeg.size())
                                     .toLatin1(),
                                 &jpeg);
        const QByteArray draw =
            QStringLiteral("q %1 0 0 %2 0 0 cm /Im0 Do Q\n").arg(num(pointsW), num(pointsH)).toLatin1();
        const int content = object("<< /Length " + QByteArray::number(draw.size()) + " >>", &draw);
        m_pages.push_back({image, content, pointsW, pointsH});
    }
    QByteArray finish()
    {
        // Page objects follow the images; the page tree is the object after them all.
        const int pagesId = m_next + int(m_pages.size());
        QByteArray kids;
        for (const PageRef &p : m_pages) {
            const int id =
                object(QStringLiteral("<< /Type /Page /Parent %1 0 R /MediaBox [0 0 %2 %3] /Resources << "
                                      "/XObject << /Im0 %4 0 R >> /ProcSet [/PDF /ImageC] >> /Contents %5 0 R >>")
                           .arg(pagesId)
                           .arg(num(p.w), num(p.h))
                           .arg(p.image)
                           .arg(p.content)
                           .toLatin1());
            kids += QByteArray::number(id) + " 0 R ";
        }
        object("<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " + QByteArray::number(qsizetype(m_pages.size()))
               + " >>");
        const int catalog = object("<< /Type /Catalog /Pages " + QByteArray::number(pagesId) + " 0 R >>");
        const int info = object("<< /Title " + text(m_title) + " /Creator " + text(m_creator) + " /Producer "
                                + text(m_creator) + " >>");
        const qsizetype xref = m_out.size();
        m_out += "xref\n0 " + QByteArray::number(m_next) + "\n0000000000 65535 f \n";
        for (const qsizetype off : m_offsets)
            m_out += QByteArray::number(off).rightJustified(10, '0') + " 00000 n \n";
        m_out += "trailer\n<< /Size " + QByteArray::number(m_next) + " /Root " + QByteArray::number(catalog)
                 + " 0 R /Info " + QByteArray::number(info) + " 0 R >>\nstartxref\n" + QByteArray::number(xref)
                 + "\n%%EOF\n";
        return m_out;
    }

private:
    struct PageRef {
        int image, content;
        double w, h;
    };
    int object(const QByteArray &dict, const QByteArray *stream = nullptr)
    {
        const int id = m_next++;
        m_offsets.push_back(m_out.size());
        m_out += QByteArray::number(id) + " 0 obj\n" + dict + "\n";
        if (stream)
            m_out += "stream\n" + *stream + "\nendstream\n";
        m_out += "endobj\n";
        return id;
    }
    static QString num(double v) { return QString::number(v, 'f', 3); }
    // A text string in UTF-16BE with its byte-order mark, as hexadecimal.
    static QByteArray text(const QString &s)
    {
        QByteArray b("\xFE\xFF", 2);
        for (const QChar c : s) {
            b += char(c.unicode() >> 8);
            b += char(c.unicode() & 0xFF);
        }
        return "<" + b.toHex().toUpper() + ">";
    }

    QString m_title, m_creator;
    QByteArray m_out;
    std::vector<qsizetype> m_offsets;
    std::vector<PageRef> m_pages;
    int m_next = 1;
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
    platform::LayeredCanvas canvas;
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
    const QImage image = canvas.Document().convertToFormat(QImage::Format_RGB888);
    platform::WriteOptions options;
    options.jpegQuality = kJpegQuality;
    QString err;
    if (!o.pdfPath.isEmpty()) {
        out.jpeg = platform::encodePicture(image, QStringLiteral("jpeg"), options, &err);
        if (out.jpeg.isEmpty())
            return err;
    }
    if (!o.picturesDir.isEmpty()) {
        const QString format = formatForExtension(o.picturesFormat);
        out.encoded = format == QLatin1String("jpeg") && !out.jpeg.isEmpty()
                          ? out.jpeg
                          : platform::encodePicture(image, format, options, &err);
        if (out.encoded.isEmpty())
            return err;
    }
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
        if (formatForExtension(o.picturesFormat).isEmpty())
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
    // Names as the file system has them, so that one in an old encoding is found too.
    for (const platform::FolderEntry &e : platform::folderEntries(dir))
        if (e.kind == platform::EntryKind::Regular && !e.name.startsWith(QLatin1Char('.'))
            && platform::isReadablePictureName(e.name)
            && ::access(platform::fileNameToBytes(d.filePath(e.name)).constData(), R_OK) == 0)
            names << e.name;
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

    // The PDF first (its journal sits beside it), then the twelve pictures.
    const bool withPdf = !o.pdfPath.isEmpty(), withPictures = !o.picturesDir.isEmpty();
    QStringList targets;
    if (withPdf)
        targets << o.pdfPath;
    const int firstPicture = int(targets.size());
    if (withPictures)
        for (int m = 1; m <= kMonths; ++m)
            targets << QDir(o.picturesDir)
                           .filePath(QStringLiteral("%1-%2.%3")
                                         .arg(o.page->DataForCalendar->Year, 4, 10, QLatin1Char('0'))
                                         .arg(m, 2, 10, QLatin1Char('0'))
                                         .arg(o.picturesFormat));
    platform::SafeFileSet files(targets, o.fileIo);
    result.error = files.begin();
    if (!result.error.isEmpty())
        return result;

    std::mutex mutex;
    std::condition_variable ready;
    std::vector<std::optional<QByteArray>> pages(kMonths); // each page's JPEG for the PDF
    QString workerError;
    std::atomic<bool> stop{false};
    std::atomic<int> next{0};
    auto cancelled = [&] { return o.cancel && o.cancel->load(); };

    // Few pages are made at once (memory), and each page's own row loops spread
    // over the cores left. Each worker writes its picture at once, so only the
    // PDF's JPEGs wait for their turn.
    std::int64_t photoPixels = 0; // photos read per page: the largest one counted for each
    for (const QString &file : o.photoFiles)
        if (const platform::PictureHeader h = platform::readPictureHeader(file); h.ok())
            photoPixels = std::max(photoPixels, std::int64_t(h.width) * h.height);
    const int workers =
        CalendarSetWorkers(o.page->Width, o.page->Height, platform::usableCpus(),
                           o.memoryBudget > 0 ? o.memoryBudget : platform::defaultMemoryBudget(), photoPixels);
    const int rowThreads = platform::rowThreadsPerJob(platform::usableCpus(), workers);
    auto work = [&] {
        const platform::RowShare share(rowThreads);
        for (;;) {
            const int m = next++;
            if (m >= kMonths || stop || cancelled())
                return;
            Page page;
            QString err = makePage(o, m + 1, page);
            if (err.isEmpty() && withPictures)
                err = files.write(firstPicture + m, page.encoded);
            std::lock_guard lock(mutex);
            if (!err.isEmpty()) {
                if (workerError.isEmpty())
                    workerError = err;
                stop = true;
            } else {
                pages[size_t(m)] = std::move(page.jpeg);
            }
            ready.notify_all();
        }
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < workers; ++i)
        pool.emplace_back(work);

    ImagePdf pdf(QStringLiteral("Календарь %1").arg(o.page->DataForCalendar->Year), QStringLiteral("Кадрион"));
    const double pointsW = o.page->Width / o.dpi * 72, pointsH = o.page->Height / o.dpi * 72;
    if (o.progress)
        o.progress(0, kMonths);
    for (int m = 0; m < kMonths; ++m) {
        QByteArray jpeg;
        {
            std::unique_lock lock(mutex);
            while (!pages[size_t(m)] && !stop && !cancelled())
                ready.wait_for(lock, std::chrono::milliseconds(50));
            if (!pages[size_t(m)] || cancelled())
                break;
            jpeg = std::move(*pages[size_t(m)]);
            pages[size_t(m)].reset();
        }
        if (withPdf)
            pdf.addPage(jpeg, o.page->Width, o.page->Height, pointsW, pointsH);
        if (o.progress)
            o.progress(m + 1, kMonths);
    }
    stop = true;
    for (std::thread &t : pool)
        t.join();

    // A cancelled or failed set goes no further: `files` removes what it wrote.
    if (cancelled()) {
        result.cancelled = true;
        return result;
    }
    if (!workerError.isEmpty()) {
        result.error = workerError;
        return result;
    }
    if (withPdf)
        result.error = files.write(0, pdf.finish());
    if (result.error.isEmpty())
        result.error = files.commit();
    if (result.error.isEmpty())
        result.pictures = targets.mid(firstPicture);
    return result;
}

int CalendarSetWorkers(int width, int height, int cores, std::int64_t budget, std::int64_t photoPixels)
{
    const double pageBytes = double(kCalendarPageBytesPerPixel) * width * double(height) + 4.0 * double(photoPixels);
    const int byMemory = int(std::max(1.0, double(budget) / std::max(1.0, pageBytes)));
    return std::clamp(std::min(cores, byMemory), 1, kMonths);
}

} // namespace calendar
