// kadrion-cli calendar-set: the twelve month pages of a year as one PDF (and,
// on request, twelve pictures), through the same set maker as the editor.
#include "CalendarPageOptions.h"
#include "CliCommand.h"
#include "MemoryOption.h"

#include "calendar/CalendarSet.h"
#include "platform/codec/PictureIO.h"

namespace {

using namespace calendar;

// Month layouts only.
cli::ArgSpec calendarSetSpec()
{
    const auto [first, last] = cli::calendarStyleRange(true);
    std::vector<cli::Option> items{cli::text("year", "Y").asRequired(),
                                   cli::whole("style", first, last, first).asRequired()};
    for (const cli::Option &o : cli::calendarPageOptions())
        items.push_back(o);
    items.push_back(cli::text("photo", "FILE").orWithNext());
    items.push_back(cli::text("photos", "DIR"));
    items.push_back(cli::whole("dpi", 1, 10000, 300).showingDefault());
    items.push_back(cli::text("out", "SET.pdf").asRequired());
    items.push_back(cli::text("pictures", "DIR"));
    items.push_back(cli::text("pictures-format", "png|jpg"));
    items.push_back(cli::memoryOption());
    return {QStringLiteral("calendar-set"),
            items,
            {QStringLiteral("--{name} must be {min}..{max}"), QStringLiteral("--{name} must be an integer")}};
}

const cli::ArgSpec kCalendarSet = calendarSetSpec();

int runCalendarSet(const QStringList &args)
{
    const cli::Args a(args, kCalendarSet);
    if (!a.error().isEmpty()) {
        cli::printError(a.error());
        return 2;
    }
    if (const QString unknown = a.unknownOption(); !unknown.isEmpty()) {
        cli::printError(unknown);
        return 2;
    }
    if (!a.positional().isEmpty()) {
        cli::printError(QStringLiteral("unexpected argument: %1").arg(a.positional().first()));
        return 2;
    }
    for (const char *required : {"year", "style", "width", "height", "out"})
        if (!a.has(QString::fromLatin1(required))) {
            cli::printError(QStringLiteral("--%1 is required").arg(QString::fromLatin1(required)));
            return 2;
        }
    int style = 0, dpi = 300;
    if (!cli::readIntOption(a, "style", 0, style) || !cli::readIntOption(a, "dpi", 300, dpi))
        return 2;
    if (!a.inRange("style", style)) {
        const cli::Option &s = *kCalendarSet.option("style");
        cli::printError(QStringLiteral("--style of a month calendar must be %1..%2").arg(s.min).arg(s.max));
        return 2;
    }
    a.whole("dpi", dpi);
    if (!a.problems().isEmpty()) {
        cli::printError(a.problems().first());
        return 2;
    }
    if (a.has("photo") && a.has("photos")) {
        cli::printError(QStringLiteral("give either --photo FILE or --photos DIR"));
        return 2;
    }
    const bool hasPhotoArea = CalendarStyles()[size_t(style)].hasPhoto;
    if (hasPhotoArea && !a.has("photo") && !a.has("photos")) {
        cli::printError(QStringLiteral("style %1 has a photo area: give --photo FILE or --photos DIR").arg(style));
        return 2;
    }
    const QString format = a.value("pictures-format", QStringLiteral("png")).toLower();
    if (a.has("pictures-format") && !a.has("pictures")) {
        cli::printError(QStringLiteral("--pictures-format needs --pictures DIR"));
        return 2;
    }

    TInfoOfGen info;
    EditorSettings settings = cli::commandPageSettings();
    if (const int code = cli::readCalendarPage(a, style, settings, info); code != 0)
        return code;
    if (info.DataForCalendar->Year < 1 || info.DataForCalendar->Year > 9999) {
        cli::printError(QStringLiteral("Неверный год: %1 (допустимы годы 1..9999)").arg(info.DataForCalendar->Year));
        return 1;
    }

    CalendarSetOptions o;
    o.page = &info;
    o.dpi = dpi;
    o.pdfPath = a.value("out");
    o.picturesDir = a.value("pictures");
    o.picturesFormat = format;
    o.memoryBudget = cli::memoryBudgetOption(a);
    if (hasPhotoArea && a.has("photo")) {
        const platform::ReadResult r = platform::readPicture(a.value("photo"));
        if (!r.ok()) {
            cli::printError(QStringLiteral("Не удалось прочитать фотографию «%1»: %2").arg(a.value("photo"), r.error));
            return 1;
        }
        o.photo = r.image;
    } else if (hasPhotoArea) {
        const QStringList files = PhotoFilesInFolder(a.value("photos"));
        if (files.size() < 12) {
            cli::printError(QStringLiteral("В папке «%1» фотографий: %2, а для набора нужно 12 (по одной на месяц)")
                                .arg(a.value("photos"))
                                .arg(files.size()));
            return 1;
        }
        o.photoFiles = files.mid(0, 12);
    }
    const CalendarSetResult r = MakeCalendarSet(o);
    if (!r.ok()) {
        cli::printError(r.error);
        return 1;
    }
    return 0;
}

const cli::CliCommand reg{kCalendarSet, "twelve month pages as one PDF", &runCalendarSet};

} // namespace
