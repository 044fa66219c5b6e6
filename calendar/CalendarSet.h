#pragma once
// The 12-month set: one month page for every month of a year in one month
// layout, written as one multi-page PDF (each page the format's size at its
// resolution: width / dpi × 72 points, the picture at full resolution as a
// JPEG of quality 95) and, on request, as twelve pictures. The months are
// made and encoded in parallel on the usable CPUs (each page is independent) and
// laid into the PDF in order; how many are made at once is bounded by a memory
// budget (CalendarSetWorkers).
//
// Headless: the calendar editor's "Набор из 12 месяцев…" and `kadrion-cli
// calendar-set` call it. `progress` and the writing run on the calling thread;
// a window calls MakeCalendarSet from a worker thread (QtConcurrent::run) and
// forwards progress to its progress bar through a queued signal, and sets
// `cancel` from its cancel button. The files are written as one set
// (platform::SafeFileSet): every page goes to a temporary file first, and the
// targets are switched only once all of them are complete and synced. A
// cancelled, failed or killed set leaves the target files as they were; a set
// killed while switching is finished by the next set for the same files.
#include "calendar/uGeneratorCalendar.h"
#include "platform/files/SafeFileSet.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

namespace platform {
class LayeredCanvas;
}

namespace calendar {

struct CalendarSetOptions {
    // The page: Kind 2, a month style 8..14, the year in DataForCalendar;
    // DataForCalendar->Month is set for each page.
    const TInfoOfGen *page = nullptr;
    QImage photo;                                   // the same photo on every page (null: none)
    QStringList photoFiles;                         // or twelve files, January first (read in the workers)
    double dpi = 300;                               // resolution: the PDF page is width × height pixels at it
    QString pdfPath;                                // empty: no PDF
    QString picturesDir;                            // empty: no pictures; else "<year>-<MM>.<picturesFormat>" in it
    QString picturesFormat = QStringLiteral("png"); // an extension platform::writePicture knows
    // After each page is in the PDF: pages done (1..12) of 12.
    std::function<void(int done, int total)> progress;
    const std::atomic<bool> *cancel = nullptr;
    // The page after generation and before flattening (background, photo);
    // runs on a worker thread, returns an error text or empty. Unset: the photo
    // goes into the layout's photo area (InsertCalendarPhoto).
    std::function<QString(platform::LayeredCanvas &canvas, const TMonthsCalendar &layout, const QImage &photo,
                          int month)>
        composePage;
    platform::SafeFileSet::Io fileIo; // how the files reach the disk; tests put faults here
    std::int64_t memoryBudget = 0;    // bytes for the pages made at once; 0: platform::defaultMemoryBudget()
};

struct CalendarSetResult {
    QString error; // Russian; empty on success or cancel
    bool cancelled = false;
    QStringList pictures; // files written
    bool ok() const { return error.isEmpty() && !cancelled; }
};

CalendarSetResult MakeCalendarSet(const CalendarSetOptions &options);

// The picture files of a folder in name order (numbers compared as numbers:
// "2.jpg" before "10.jpg"), readable picture formats only.
QStringList PhotoFilesInFolder(const QString &dir);

// How many month pages of width × height pixels are made at once on `cores` CPUs
// (1..12) so that they fit in `budget` bytes; each page counted at
// kCalendarPageBytesPerPixel for its pixels and 4 bytes a pixel of its photo
// (`photoPixels`, the largest of the photos read per page; 0 when shared).
int CalendarSetWorkers(int width, int height, int cores, std::int64_t budget, std::int64_t photoPixels = 0);

// A page in the making holds about this much a pixel: the page, its layers, the
// flattened copy, the encoders' buffers (about 140 MB on A4 at 300 dpi).
constexpr std::int64_t kCalendarPageBytesPerPixel = 16;

// Texts shared with the windows.
inline const QString kCalendarSetCommand = QStringLiteral("Набор из 12 месяцев…");

} // namespace calendar
