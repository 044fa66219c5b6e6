#include "FuzzTargets.h"

#include "calendar/OfficialDays.h"
#include "calendar/PersonalDates.h"
#include "decoration/CollageDescriptor.h"
#include "platform/codec/CodecCommon.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/IniFile.h"
#include "platform/files/TextList.h"
#include "publish/MainSnimkor.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <cstring>

namespace fuzz {

namespace {

// Pixels and size of a decoded picture; a failure fingerprints as its message.
QByteArray fingerprint(const platform::codec::DecodeResult &d)
{
    if (d.image.isNull())
        return "error:" + d.error.toUtf8();
    QCryptographicHash h(QCryptographicHash::Sha1);
    const QImage &img = d.image;
    h.addData(QByteArray::number(img.width()) + 'x' + QByteArray::number(img.height()) + ':'
              + QByteArray::number(int(img.format())));
    const qsizetype rowBytes = qsizetype(img.width()) * img.depth() / 8;
    for (int y = 0; y < img.height(); ++y)
        h.addData(QByteArrayView(reinterpret_cast<const char *>(img.constScanLine(y)), rowBytes));
    h.addData(d.icc);
    return h.result();
}

// Fuzzed pictures stay small so that a run spends its time parsing, not allocating.
void smallLimits()
{
    platform::PictureLimits l;
    l.maxWidth = 4096;
    l.maxHeight = 4096;
    l.maxPixels = 4'000'000;
    platform::setPictureLimits(l);
}

QByteArray joined(const QStringList &l)
{
    return l.join(QLatin1Char('\n')).toUtf8();
}

// Every date as read, then what a page of 2024 would ask of them.
QByteArray personalDatesFingerprint(const calendar::PersonalDatesFile &f)
{
    if (!f.ok())
        return "error:" + f.error.toUtf8();
    QByteArray out = joined(f.warnings);
    for (const calendar::PersonalDate &d : f.dates->Dates())
        out += '\n' + QByteArray::number(d.Day) + '.' + QByteArray::number(d.Month) + '.' + QByteArray::number(d.Year)
               + (d.Yearly ? " yearly " : " once ") + QByteArray::number(d.FirstYear) + '/'
               + QByteArray::number(d.Interval) + '/' + QByteArray::number(d.Count) + ' '
               + d.Until.toString(Qt::ISODate).toUtf8() + ' ' + d.Text.toUtf8();
    for (const QStringList &day : f.dates->TextsIn(QDate(2024, 1, 1), QDate(2024, 12, 31)))
        out += '\n' + joined(day);
    return out;
}

// The days off of 2024 and the notice of the years around it.
QByteArray officialDaysFingerprint(const calendar::OfficialDaysFile &f)
{
    if (!f.ok())
        return "error:" + f.error.toUtf8();
    QByteArray out = QByteArray::number(f.days->Count()) + ':';
    for (QDate day(2024, 1, 1); day.year() == 2024; day = day.addDays(1)) {
        const std::optional<bool> off = f.days->IsDayOff(day);
        out += !off ? '-' : *off ? 'o' : 'w';
    }
    for (int year : {1, 2023, 2025, 9999})
        out += calendar::transfersNotice(calendar::HolidayRule::Law, f.days.get(), year).toUtf8();
    return out;
}

} // namespace

const std::vector<Target> &targets()
{
    using namespace platform::codec;
    static const std::vector<Target> list = {
        {"jpeg", [](const QByteArray &b) { return fingerprint(decodeJpeg(b)); }},
        {"png", [](const QByteArray &b) { return fingerprint(decodePng(b)); }},
        {"gif", [](const QByteArray &b) { return fingerprint(decodeGif(b)); }},
        {"pcx", [](const QByteArray &b) { return fingerprint(decodePcx(b)); }},
        {"dcx", [](const QByteArray &b) { return fingerprint(decodeDcx(b)); }},
        {"psd", [](const QByteArray &b) { return fingerprint(decodePsd(b)); }},
        {"tga", [](const QByteArray &b) { return fingerprint(decodeTga(b)); }},
        {"wbmp", [](const QByteArray &b) { return fingerprint(decodeWbmp(b)); }},
        {"tiff", [](const QByteArray &b) { return fingerprint(decodeTiff(b)); }},
        {"bmp", [](const QByteArray &b) { return fingerprint(decodeBmp(b)); }},
        {"ico", [](const QByteArray &b) { return fingerprint(decodeIco(b)); }},
        // HEIF and AVIF share the reader.
        {"heif", [](const QByteArray &b) { return fingerprint(decodeHeif(b)); }},
        {"webp", [](const QByteArray &b) { return fingerprint(decodeWebp(b)); }},
        {"jxl", [](const QByteArray &b) { return fingerprint(decodeJxl(b)); }},
        {"pnm", [](const QByteArray &b) { return fingerprint(decodePnm(b)); }},
        {"pnmfile",
         [](const QByteArray &b) {
             // The same decoder reading rows straight from an open file.
             QBuffer file;
             file.setData(b);
             file.open(QIODevice::ReadOnly);
             bool handled = false;
             const DecodeResult d = decodePnmFile(file, b.size(), &handled);
             return handled ? fingerprint(d) : QByteArray("not handled");
         }},
        {"pnmqt",
         [](const QByteArray &b) {
             // Plain PBM is ours, the other text kinds and binary PBM Qt's.
             return fingerprint(b.startsWith("P1") ? decodePlainPbm(b) : decodeWithQt(b, "ppm"));
         }},
        {"picture",
         [](const QByteArray &b) {
             const platform::ReadResult r = platform::readPictureData(b, QStringLiteral("input"));
             return fingerprint(DecodeResult{r.image, r.error, {}});
         }},
        {"ini",
         [](const QByteArray &b) {
             platform::IniFile ini;
             ini.loadFromText(b);
             for (const QString &s : ini.sections())
                 for (const QString &k : ini.keys(s))
                     (void)ini.readString(s, k);
             ini.writeString(QStringLiteral("Base"), QStringLiteral("Window"), QStringLiteral("Max"));
             return ini.toText();
         }},
        {"textlist", [](const QByteArray &b) { return joined(platform::textListFromBytes(b, 1000)); }},
        {"collage",
         [](const QByteArray &b) {
             const decoration::CollageWindow w = decoration::parseCollageDescriptor(b);
             const QRect r = decoration::collagePhotoRect(QSize(1600, 900), w);
             return QByteArray::number(r.x()) + ',' + QByteArray::number(r.y()) + ',' + QByteArray::number(r.width())
                    + ',' + QByteArray::number(r.height());
         }},
        {"ics",
         [](const QByteArray &b) {
             const calendar::PersonalDatesFile f = calendar::ParsePersonalDates(b, QStringLiteral("fuzz.ics"));
             QStringList out{f.error};
             out << f.warnings;
             if (f.dates)
                 for (const QStringList &day : f.dates->TextsIn(QDate(2026, 12, 1), QDate(2028, 1, 31)))
                     out << day.join(QLatin1Char('|'));
             return joined(out);
         }},
        {"response", [](const QByteArray &b) { return joined(publish::splitResponse(QString::fromUtf8(b))); }},
        // The plain "DD.MM text" list; a file that opens as a calendar takes the ICS path of the same reader.
        {"datelist",
         [](const QByteArray &b) {
             return personalDatesFingerprint(calendar::ParsePersonalDates(b, QStringLiteral("dates.txt")));
         }},
        {"officialdays",
         [](const QByteArray &b) {
             return officialDaysFingerprint(calendar::ParseOfficialDays(b, calendar::kOfficialDaysFileName));
         }},
    };
    return list;
}

const Target *findTarget(const char *name)
{
    for (const Target &t : targets())
        if (std::strcmp(t.name, name) == 0)
            return &t;
    return nullptr;
}

void initialise(int *argc, char ***argv)
{
    static QCoreApplication *app = nullptr;
    if (!app)
        app = new QCoreApplication(*argc, *argv);
    smallLimits();
}

} // namespace fuzz
