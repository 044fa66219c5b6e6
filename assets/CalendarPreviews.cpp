// The thumbnails of the calendar templates ("Templates/{Year,Month}/{Hor,Vert}")
// and the pictures of the style chooser ("CalendarStyles"): each is the page
// the calendar editor's own preview makes from that preset — the same
// settings, generation, background, underlay, photo and flatten — with the
// sample landscape as the photo, on the template dialog's default sheet,
// reduced. So a thumbnail shows what choosing it produces. The files are
// numbered in preset order, the order the editor maps them in.
#include "Catalogue.h"
#include "PreviewSupport.h"

#include "calendar/CalendarPresets.h"
#include "calendar/CalendarWizard.h"
#include "calendar/EditorComposition.h"
#include "calendar/uGeneratorCalendar.h"
#include "platform/view/LayeredCanvas.h"

#include <QFileInfo>

namespace assets {

namespace {

using namespace calendar;

constexpr const char *kYear = "2027";

// A preset's file that the root does not hold yet (a `--only` run) is drawn
// into the scratch folder; the page then reads it from there.
QString present(const QString &root, QString &path)
{
    const QString prefix = root + QLatin1Char('/');
    if (!path.startsWith(prefix) || QFileInfo::exists(path))
        return {};
    QString err;
    const QString found = cataloguePath(root, path.mid(prefix.size()), &err);
    if (found.isEmpty())
        return err;
    path = found;
    return {};
}

// The editor's page of `s` on the sheet `sheet` (turned as the layout wants),
// with the sample photo, reduced to fit `box`.
QString renderPage(const QString &root, EditorSettings s, QSize sheet, QSize box, const QString &path)
{
    for (QString *file : {&s.background.file, &s.photo.frameTile, &s.photo.maskFile})
        if (const QString err = present(root, *file); !err.isEmpty())
            return err;
    s.yearText = QString::fromLatin1(kYear);
    s.fitAfterPreview = false;
    platform::LayeredCanvas canvas;
    GeneratorCalendar generator(&canvas);
    TInfoOfGen info;
    QSize mk = sheet;
    canvas.SetDocument(QImage(sheet, QImage::Format_ARGB32));
    // The photo at the proportions of the page, as a photo usually is.
    const QImage photo = sampleLandscape(1200, 900);
    const PreviewOutcome out =
        runEditorPreview(s, mk, canvas, generator, info, photo, root + QLatin1Char('/') + kReliefTexture);
    if (!out.generated)
        return QStringLiteral("%1: %2").arg(path, out.error);
    if (!out.messages.isEmpty())
        return QStringLiteral("%1: %2").arg(path, out.messages.join(QLatin1Char(' ')));
    const QSize thumb = canvas.Document().size().scaled(box, Qt::KeepAspectRatio);
    return save(smoothScale(canvas.Document().convertToFormat(QImage::Format_RGB888), thumb.width(), thumb.height()),
                path);
}

} // namespace

QString makeCalendarTemplates(const QString &root)
{
    const QString slash = root + QLatin1Char('/');
    const QSize sheet = templateFormatPixels(kBlankFormat); // the dialog's default "1600 x 1200 точек"
    for (int g = 0; g < kTemplateGroupCount; ++g) {
        const bool year = g < 2, landscape = g % 2 == 0;
        for (int t = 0; t < kTemplatesPerGroup; ++t) {
            const QString path =
                slash + templateFolder(landscape, year) + QStringLiteral("%1.jpg").arg(t + 1, 2, 10, QLatin1Char('0'));
            EditorSettings s = templateSettings(g, t, slash);
            if (const QString err = renderPage(root, s, sheet, QSize(300, 300), path); !err.isEmpty())
                return err;
        }
    }
    return {};
}

QString makeCalendarStyles(const QString &root)
{
    const QString slash = root + QLatin1Char('/');
    // Each design on a landscape year page with a photo.
    for (int k = 0; k < kDesignStyleCount; ++k) {
        EditorSettings s;
        s.yearLayout = 5; // "Горизонтальный боковой"
        s.titleText = QStringLiteral("Календарь %1").arg(QLatin1String(kYear));
        ApplyDesignStyle(s, k, slash);
        if (const QString err = renderPage(root, s, QSize(1600, 1200), QSize(168, 126), slash + stylePreviewFile(k));
            !err.isEmpty())
            return err;
    }
    return {};
}

} // namespace assets
