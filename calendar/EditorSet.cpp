#include "calendar/EditorSet.h"

#include <QFileInfo>

namespace calendar {

namespace {

bool namesFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

QString prepareEditorSet(const EditorSettings &settings, QSize pageSize, const QImage &photo,
                         const QString &texturePath, EditorSet &out)
{
    LoadedBackground loaded;
    if (const QString err = loadBackground(settings.background, texturePath, loaded); !err.isEmpty())
        return err;
    EditorSettings s = settings;
    s.monthKind = true;
    if (s.monthLayout < 0)
        s.monthLayout = 0;
    const QSize page = needsTurn(true, s.monthLayout, pageSize) ? pageSize.transposed() : pageSize;
    out.page = std::make_unique<TInfoOfGen>();
    fillGeneratorInfo(s, page, *out.page);

    CompositionParams p;
    p.background = s.background;
    p.underlay = s.underlay;
    p.underlayOpacity = s.underlayOpacity;
    p.photo = s.photo;
    // The notices are given once for the set, not from twelve workers.
    if (p.photo.decoration == PhotoDecoration::Mask && !namesFile(p.photo.maskFile)) {
        out.notices << kChooseMask;
        p.photo.decoration = PhotoDecoration::Simple;
    } else if (p.photo.decoration == PhotoDecoration::Frame && !namesFile(p.photo.frameTile)) {
        out.notices << kChooseFrame;
        p.photo.decoration = PhotoDecoration::Simple;
    }
    const bool hasPhoto = styleHasPhoto(out.page->Style);
    out.options.page = out.page.get();
    out.options.photo = photo;
    out.options.composePage = [p, loaded, hasPhoto](platform::LayeredCanvas &canvas, const TMonthsCalendar &layout,
                                                    const QImage &monthPhoto, int) {
        composeCalendarPage(canvas, hasPhoto ? layout.PhotoRect() : TRect{}, monthPhoto, p, loaded);
        return QString();
    };
    return {};
}

} // namespace calendar
