// The 12-month set: one PDF page per month at the format's size, the same
// pages as single generation gives, progress in order, cancel and failures
// that leave the files alone; and the cover crop of the photo.
#include "calendar/CalendarSet.h"
#include "calendar/CalendarPhoto.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/SafeFile.h"
#include "platform/raster/Resample.h"
#include "platform/view/LayeredCanvas.h"
#include "tests/support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

using namespace calendar;

namespace {

void fillInfo(TInfoOfGen &info, int style, int width, int height)
{
    info.Kind = 2;
    info.Style = quint8(style);
    info.Width = width;
    info.Height = height;
    info.Indent = 1;
    info.AntiAlias = 4;
    info.DataForCalendar->Year = 2027;
    info.DataForCalendar->Month = 1;
    info.Presentation->RowSpacing = 3;
    info.Presentation->ColumnSpacing = 3;
    info.Presentation->WeekdayLabels = 1;
    info.Presentation->WeekNumbers = true;
    info.HeadInfo->Visible = true;
    info.HeadInfo->Text = QStringLiteral("2027");
    info.HeadInfo->SetScale(1.0);
    info.HeadInfo->Color = 0xFF1A2A4A;
    info.HeadInfo->FontStyle = fsBold;
    info.MonthInfo->WorkDayColor = 0xFF000000;
    info.MonthInfo->WeekendColor = 0xFFD01818;
    info.MonthInfo->MonthTitle->Color = 0xFF1F3F8F;
}

struct PdfPages {
    int count = 0;
    std::vector<QSizeF> sizes; // points
};

// Pages and their media boxes, read from the file's own objects.
PdfPages readPdf(const QString &path)
{
    QFile f(path);
    PdfPages out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QByteArray bytes = f.readAll();
    if (!bytes.startsWith("%PDF-"))
        return out;
    const QString text = QString::fromLatin1(bytes);
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    out.count = int(text.count(page));
    static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
    for (auto it = box.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out.sizes.push_back(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return out;
}

// One month page made the single-page way: generate, insert the photo, flatten.
QImage singlePage(const TInfoOfGen &base, int month, const QImage &photo)
{
    TInfoOfGen info = CloneInfo(base);
    info.DataForCalendar->Month = month;
    platform::LayeredCanvas canvas;
    GeneratorCalendar gen(&canvas);
    gen.Generate(info);
    InsertCalendarPhoto(canvas, gen.MonthCalendar()->PhotoRect(), photo);
    canvas.FlattenLayers();
    return canvas.Document().convertToFormat(QImage::Format_RGB888);
}

} // namespace

TEST(CalendarPhoto, CoverCropTakesTheCentredWindow)
{
    const QImage photo = testsupport::samplePhoto(3000, 2000);
    const CroppedPhoto c = CropPhotoToArea(photo, {10, 20, 1010, 820});
    EXPECT_EQ(c.scaled, QSize(1200, 800));
    EXPECT_EQ(c.offset, QPoint(100, 0));
    ASSERT_EQ(c.picture.size(), QSize(1000, 800));
    // The window of the nearest-neighbour scaled photo.
    const QImage scaled = platform::raster::stretch(photo, 1200, 800, platform::raster::Resampler::Nearest);
    EXPECT_TRUE(testsupport::compareImages(c.picture.convertToFormat(QImage::Format_RGB888),
                                           scaled.copy(100, 0, 1000, 800).convertToFormat(QImage::Format_RGB888), 0,
                                           QStringLiteral("calendar-photo-window")));

    const CroppedPhoto tall = CropPhotoToArea(testsupport::samplePhoto(1000, 3000), {0, 0, 500, 500});
    EXPECT_EQ(tall.scaled, QSize(500, 1500));
    EXPECT_EQ(tall.offset, QPoint(0, 500));
    // Same proportions: the whole photo, stretched when drawn.
    const CroppedPhoto same = CropPhotoToArea(testsupport::samplePhoto(400, 200), {0, 0, 200, 100});
    EXPECT_EQ(same.picture.size(), QSize(400, 200));
    EXPECT_TRUE(CropPhotoToArea(QImage(), {0, 0, 10, 10}).picture.isNull());
    platform::LayeredCanvas canvas;
    InsertCalendarPhoto(canvas, {}, photo);
    EXPECT_EQ(canvas.LayerCount(), 0); // no photo area, no layer
}

TEST(CalendarSet, TwelveA4PagesAtTheFormatsSizeAndTheSinglePageResult)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("calendar-set-a4"));
    TInfoOfGen info;
    fillInfo(info, 8, 2480, 3508); // A4 portrait at 300 dpi
    const QImage photo = testsupport::samplePhoto(1600, 1000);
    CalendarSetOptions o;
    o.page = &info;
    o.photo = photo;
    o.pdfPath = dir + QStringLiteral("/set.pdf");
    o.picturesDir = dir;
    std::vector<std::pair<int, int>> progress;
    const auto caller = QThread::currentThread();
    bool sameThread = true;
    o.progress = [&](int done, int total) {
        progress.emplace_back(done, total);
        sameThread = sameThread && QThread::currentThread() == caller;
    };
    const CalendarSetResult r = MakeCalendarSet(o);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();

    const PdfPages pdf = readPdf(o.pdfPath);
    EXPECT_EQ(pdf.count, 12);
    ASSERT_EQ(pdf.sizes.size(), 12u);
    for (const QSizeF &s : pdf.sizes) {
        EXPECT_NEAR(s.width(), 210 / 25.4 * 72, 1.0); // A4: 210 × 297 mm
        EXPECT_NEAR(s.height(), 297 / 25.4 * 72, 1.0);
    }
    ASSERT_EQ(progress.size(), 13u);
    for (int i = 0; i <= 12; ++i)
        EXPECT_EQ(progress[size_t(i)], std::make_pair(i, 12));
    EXPECT_TRUE(sameThread);

    ASSERT_EQ(r.pictures.size(), 12);
    EXPECT_TRUE(r.pictures[0].endsWith(QStringLiteral("/2027-01.png")));
    EXPECT_TRUE(r.pictures[11].endsWith(QStringLiteral("/2027-12.png")));
    // A set's page is the page made alone, month by month.
    for (int month : {1, 7, 12}) {
        const platform::ReadResult page = platform::readPicture(r.pictures[month - 1]);
        ASSERT_TRUE(page.ok()) << page.error.toStdString();
        EXPECT_TRUE(testsupport::compareImages(page.image.convertToFormat(QImage::Format_RGB888),
                                               singlePage(info, month, photo), 0,
                                               QStringLiteral("calendar-set-month-%1").arg(month)))
            << "month " << month;
    }
}

TEST(CalendarSet, OnePhotoPerMonthFromAFolderInNameOrder)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("calendar-set-folder"));
    const QString photos = dir + QStringLiteral("/photos");
    QDir().mkpath(photos);
    for (int i = 1; i <= 12; ++i) // 1.png .. 12.png: "10" after "9"
        ASSERT_TRUE(platform::writePicture(testsupport::filled(300, 200, qRgb(20 * i, 255 - 20 * i, 90)),
                                           photos + QStringLiteral("/%1.png").arg(i))
                        .isEmpty());
    QFile(photos + QStringLiteral("/notes.txt")).open(QIODevice::WriteOnly);
    const QStringList files = PhotoFilesInFolder(photos);
    ASSERT_EQ(files.size(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(files[i].endsWith(QStringLiteral("/%1.png").arg(i + 1))) << files[i].toStdString();

    TInfoOfGen info;
    fillInfo(info, 11, 1535, 1063); // 9 × 13 landscape at 300 dpi, photo on the right
    CalendarSetOptions o;
    o.page = &info;
    o.photoFiles = files;
    o.pdfPath = dir + QStringLiteral("/set.pdf");
    o.picturesDir = dir;
    o.picturesFormat = QStringLiteral("bmp"); // lossless, to read the photo colour back
    const CalendarSetResult r = MakeCalendarSet(o);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const PdfPages pdf = readPdf(o.pdfPath);
    EXPECT_EQ(pdf.count, 12);
    ASSERT_FALSE(pdf.sizes.empty());
    EXPECT_NEAR(pdf.sizes[0].width(), 1535 / 300.0 * 72, 1.0);
    EXPECT_NEAR(pdf.sizes[0].height(), 1063 / 300.0 * 72, 1.0);
    TInfoOfGen probe = CloneInfo(info);
    platform::LayeredCanvas canvas;
    GeneratorCalendar gen(&canvas);
    gen.Generate(probe);
    const TRect area = gen.MonthCalendar()->PhotoRect();
    for (int m = 1; m <= 12; ++m) {
        const platform::ReadResult page = platform::readPicture(r.pictures[m - 1]);
        ASSERT_TRUE(page.ok());
        const QRgb c = page.image.pixel((area.Left + area.Right) / 2, (area.Top + area.Bottom) / 2);
        EXPECT_EQ(c & 0xFFFFFF, qRgb(20 * m, 255 - 20 * m, 90) & 0xFFFFFF) << "month " << m;
    }
}

TEST(CalendarSet, CancelAndFailuresLeaveTheFilesAlone)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("calendar-set-cancel"));
    const QString pdf = dir + QStringLiteral("/set.pdf");
    const QByteArray old = "old contents";
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    auto unchanged = [&] {
        QFile f(pdf);
        return f.open(QIODevice::ReadOnly) && f.readAll() == old && QDir(dir).entryList(QDir::Files).size() == 1;
    };
    TInfoOfGen info;
    fillInfo(info, 9, 600, 800);

    std::atomic<bool> cancel{false};
    CalendarSetOptions o;
    o.page = &info;
    o.pdfPath = pdf;
    o.picturesDir = dir;
    o.cancel = &cancel;
    int last = -1;
    o.progress = [&](int done, int) {
        last = done;
        if (done == 3)
            cancel = true;
    };
    const CalendarSetResult c = MakeCalendarSet(o);
    EXPECT_TRUE(c.cancelled);
    EXPECT_TRUE(c.error.isEmpty());
    EXPECT_EQ(last, 3);
    EXPECT_TRUE(unchanged());

    // A photo that cannot be read: its name in the message, nothing written.
    CalendarSetOptions bad;
    bad.page = &info;
    bad.pdfPath = pdf;
    QStringList files;
    for (int i = 0; i < 12; ++i)
        files << dir + QStringLiteral("/missing-%1.jpg").arg(i);
    bad.photoFiles = files;
    const CalendarSetResult b = MakeCalendarSet(bad);
    EXPECT_FALSE(b.ok());
    EXPECT_TRUE(b.error.contains(QStringLiteral("missing-"))) << b.error.toStdString();
    EXPECT_TRUE(unchanged());

    // Wrong requests are refused before any work.
    TInfoOfGen year;
    fillInfo(year, 9, 600, 800);
    year.Kind = 0;
    year.Style = 0;
    for (CalendarSetOptions w : {CalendarSetOptions{}, bad}) {
        if (w.page)
            w.photoFiles = QStringList{QStringLiteral("a.jpg")}; // not twelve
        else
            w.page = &year;
        w.pdfPath = pdf;
        EXPECT_FALSE(MakeCalendarSet(w).ok());
    }
    EXPECT_TRUE(unchanged());
}

// The thirteen files are one set: a writer that fails at any of them leaves the
// whole old set, with nothing beside it; a good run replaces all thirteen.
TEST(CalendarSet, AFailingWriterLeavesTheWholeOldSet)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("calendar-set-writer"));
    QStringList names{QStringLiteral("set.pdf")};
    for (int m = 1; m <= 12; ++m)
        names << QStringLiteral("2027-%1.jpg").arg(m, 2, 10, QLatin1Char('0'));
    for (const QString &n : names) {
        QFile f(dir + QLatin1Char('/') + n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    auto contents = [&] {
        QStringList out;
        for (const QString &n : names) {
            QFile f(dir + QLatin1Char('/') + n);
            out << (f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.read(3)) : QStringLiteral("-"));
        }
        return out;
    };
    auto hidden = [&] { return QDir(dir).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden); };
    TInfoOfGen info;
    fillInfo(info, 9, 300, 400);
    CalendarSetOptions o;
    o.page = &info;
    o.pdfPath = dir + QStringLiteral("/set.pdf");
    o.picturesDir = dir;
    o.picturesFormat = QStringLiteral("jpg");

    // The PDF is written last, after the twelve workers' pictures: fail at the first, a middle and the last file.
    for (const int failing : {0, 6, 12}) {
        std::atomic<int> calls{0};
        o.fileIo.write = [&](const QString &temp, const QByteArray &data, unsigned mode) {
            if (calls++ == failing)
                return QStringLiteral("нет места на диске");
            return platform::writeNewFileSynced(temp, data, mode);
        };
        const CalendarSetResult r = MakeCalendarSet(o);
        EXPECT_TRUE(r.error.contains(QStringLiteral("нет места на диске"))) << r.error.toStdString();
        EXPECT_EQ(contents(), QStringList(13, QStringLiteral("old"))) << "failing " << failing;
        EXPECT_TRUE(hidden().isEmpty()) << hidden().join(' ').toStdString();
    }

    o.fileIo = {};
    const CalendarSetResult ok = MakeCalendarSet(o);
    ASSERT_TRUE(ok.ok()) << ok.error.toStdString();
    const QStringList done = contents();
    EXPECT_EQ(done.first(), QStringLiteral("%PD"));
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(done[m], QStringLiteral("\xFF\xD8\xFF")) << "month " << m;
    EXPECT_EQ(ok.pictures.size(), 12);
    EXPECT_TRUE(hidden().isEmpty());
}

// Pages in flight are bounded by memory, not by the cores: an A4 page at 300 dpi
// takes about 140 MB while it is made.
TEST(CalendarSet, PagesInFlight)
{
    struct Case {
        int width, height, cores, workers;
    } const cases[] = {
        {2480, 3508, 15, 3}, {2480, 3508, 64, 3}, {2480, 3508, 2, 2}, {4961, 7016, 15, 1},
        {600, 800, 15, 12},  {600, 800, 4, 4},    {600, 800, 0, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CalendarSetWorkers(c.width, c.height, c.cores, std::int64_t(448) << 20), c.workers)
            << c.width << "x" << c.height << " on " << c.cores;
}

// The budget decides with the photos read per page counted too: an A4 page at
// 300 dpi is counted at 139 MB, a 24-MP photo at 96 MB more.
TEST(CalendarSet, PagesInFlightFollowTheBudget)
{
    constexpr std::int64_t kMiB = std::int64_t(1) << 20;
    struct Case {
        std::int64_t budget, photoPixels;
        int cores, workers;
    } const cases[] = {
        {1024 * kMiB, 0, 15, 7},   {1024 * kMiB, 6000 * 4000, 15, 4}, {100 * kMiB, 0, 15, 1},
        {16384 * kMiB, 0, 15, 12}, {16384 * kMiB, 0, 1, 1},           {0, 0, 15, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CalendarSetWorkers(2480, 3508, c.cores, c.budget, c.photoPixels), c.workers)
            << c.budget / kMiB << " MiB, photo " << c.photoPixels << " px, " << c.cores << " CPUs";
}
