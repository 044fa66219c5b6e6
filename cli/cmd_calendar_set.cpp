// kadrion-cli calendar-set: the twelve month pages of a year as one PDF (and,
// on request, twelve pictures), through the same set maker as the editor.
#include "CalendarPageOptions.h"
#include "CliCommand.h"

#include "calendar/CalendarSet.h"
#include "platform/codec/PictureIO.h"

namespace {

using namespace calendar;

int runCalendarSet(const QStringList &args)
{
    const cli::Args a(args, cli::calendarPageFlags());
    if (!a.error().isEmpty()) {
        cli::printError(a.error());
        return 2;
    }
    const QStringList known =
        QStringList{"style", "photo", "photos", "out", "pictures", "pictures-format", "dpi"} + cli::calendarPageOptions();
    if (const QString unknown = a.unknownOption(known); !unknown.isEmpty()) {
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
    if (style < 8 || style > 14) {
        cli::printError(QStringLiteral("--style of a month calendar must be 8..14"));
        return 2;
    }
    if (dpi < 1 || dpi > 10000) {
        cli::printError(QStringLiteral("--dpi must be 1..10000"));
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

const cli::CliCommand reg{
    "calendar-set",
    "--year Y --style 8..14 --width W --height H (--photo FILE | --photos DIR) [the page options of calendar: "
    "--indent --spacing --vertical-weekdays --title|--title-year --title-align --title-scale --font-* "
    "--week-numbers --events FILE --events-color #RRGGBB --official-days FILE] [--dpi N (300)] --out SET.pdf "
    "[--pictures DIR [--pictures-format png|jpg]]  — twelve month pages as one PDF",
    &runCalendarSet};

} // namespace
