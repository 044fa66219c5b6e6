#include "calendar/CalendarPresets.h"

namespace calendar {

namespace {

enum class Photo { Unchanged, Frame, Mask };

constexpr QRgb kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0xFF0000;
constexpr int kKeep = 0; // an underlay opacity the row leaves as it is

QRgb opaque(QRgb rgb)
{
    return 0xFF000000u | rgb;
}

struct Background {
    BackgroundKind kind;
    QRgb c1, c2; // the solid colour, or the gradient's two colours
    int gradient;
    const char *file;
};

constexpr Background solid(QRgb c)
{
    return {BackgroundKind::Solid, c, 0, 0, nullptr};
}
constexpr Background gradient(int type, QRgb from, QRgb to)
{
    return {BackgroundKind::Gradient, from, to, type, nullptr};
}
constexpr Background file(const char *name)
{
    return {BackgroundKind::File, 0, 0, 0, name};
}

void setBackground(EditorSettings &s, const Background &b, const QString &root)
{
    s.background.kind = b.kind;
    switch (b.kind) {
    case BackgroundKind::Solid:
        s.background.solid = opaque(b.c1);
        break;
    case BackgroundKind::Gradient:
        s.background.gradientType = b.gradient;
        s.background.color1 = opaque(b.c1);
        s.background.color2 = opaque(b.c2);
        break;
    case BackgroundKind::File:
        s.background.file = root + QString::fromLatin1(b.file);
        break;
    }
}

void setPhoto(EditorSettings &s, Photo photo, const char *name, int dal, const QString &root)
{
    if (photo == Photo::Frame) {
        s.photo.decoration = PhotoDecoration::Frame;
        s.photo.frameTile = root + QString::fromLatin1(name);
        s.photo.framePercent = dal;
    } else if (photo == Photo::Mask) {
        s.photo.decoration = PhotoDecoration::Mask;
        s.photo.maskFile = root + QString::fromLatin1(name);
    }
}

// --- design styles ---------------------------------------------------------------

struct DesignRow {
    bool underlay;
    Background back;
    TitleMode title;
    Photo photo;
    const char *photoFile;
    int dal;
    QRgb titleColour;
    TFontStyles titleStyle;
};

const DesignRow kDesigns[kDesignStyleCount] = {
    {true, solid(0xC0C0C0), TitleMode::Hidden, Photo::Frame, "SFrames/15.bmp", 5, kBlack, 0},
    {true, gradient(12, kWhite, 0x0000FF), TitleMode::Custom, Photo::Frame, "SFrames/02.bmp", 3, kWhite, 0},
    {true, gradient(22, kWhite, 0x008000), TitleMode::Custom, Photo::Frame, "SFrames/08.bmp", 3, kWhite, fsBold},
    {false, gradient(13, kWhite, 0xFFFF00), TitleMode::Hidden, Photo::Frame, "SFrames/09.bmp", 3, kBlack, 0},
    {false, solid(kWhite), TitleMode::Hidden, Photo::Mask, "Masks/19.jpg", 0, kBlack, 0},
    {false, gradient(16, kWhite, 0xFF00FF), TitleMode::Hidden, Photo::Frame, "SFrames/10.bmp", 3, kBlack, 0},
    {false, solid(0xA6CAF0), TitleMode::Hidden, Photo::Frame, "SFrames/11.bmp", 3, kBlack, 0},
    {true, solid(0xC0DCC0), TitleMode::Hidden, Photo::Frame, "SFrames/12.bmp", 4, kBlack, 0},
};

// --- templates -------------------------------------------------------------------

struct TemplateRow {
    int layout;
    bool underlay;
    int opacity; // kKeep: unchanged
    Background back;
    bool vertical; // "Вертикальная" weekdays
    int spacing, margin;
    int titleSize; // 0: "Не показывать"; else "Выводить только год" at this `HeadK`
    Photo photo;
    const char *photoFile;
    int dal;
    QRgb titleColour; // the other fonts get the standard colours
    TFontStyles titleStyle;
};

constexpr TFontStyles kBoldItalic = fsBold | fsItalic;

// Group 0: landscape year calendars.
const TemplateRow kYearLandscape[kTemplatesPerGroup] = {
    {5, false, 50, solid(0xC0C0C0), false, 3, 1, 0, Photo::Frame, "SFrames/23.bmp", 7, kBlack, 0},
    {6, false, 50, gradient(12, 0x008000, 0xFFFF00), false, 3, 1, 0, Photo::Mask, "Masks/Waves.jpg", 0, kBlack, 0},
    {7, true, kKeep, solid(0xA6CAF0), false, 3, 1, 0, Photo::Frame, "SFrames/110.bmp", 5, kBlack, 0},
    {4, true, 50, gradient(21, 0xFFFF00, 0xA6CAF0), false, 3, 1, 0, Photo::Mask, "Masks/007.jpg", 0, kBlack, 0},
    {2, true, 80, gradient(12, 0xFF0000, 0x0000FF), false, 3, 1, 100, Photo::Unchanged, nullptr, 0, kWhite,
     kBoldItalic},
    {5, true, 80, file("Backs/36.jpg"), false, 3, 1, 150, Photo::Mask, "Masks/Mass.jpg", 0, 0x008000, fsBold},
    {6, false, kKeep, file("Backs/25.jpg"), false, 3, 3, 0, Photo::Frame, "SFrames/11.bmp", 2, kBlack, 0},
    {5, false, kKeep, solid(kWhite), false, 3, 1, 0, Photo::Mask, "Masks/19.jpg", 0, kBlack, 0},
    {4, false, kKeep, gradient(11, 0x000080, 0xA6CAF0), false, 3, 1, 0, Photo::Frame, "SFrames/16.bmp", 3, kBlack, 0},
    {6, false, kKeep, gradient(12, 0xFF0000, 0xFFFF00), false, 3, 1, 0, Photo::Frame, "SFrames/02.bmp", 3, kBlack, 0},
};

// Group 1: portrait year calendars.
const TemplateRow kYearPortrait[kTemplatesPerGroup] = {
    {0, false, 50, solid(0xC0DCC0), false, 3, 1, 0, Photo::Frame, "SFrames/23.bmp", 7, kBlack, 0},
    {1, false, 50, gradient(12, 0x008000, 0xFFFF00), false, 3, 1, 0, Photo::Mask, "Masks/Waves.jpg", 0, kBlack, 0},
    {0, true, kKeep, solid(0xA6CAF0), false, 3, 1, 0, Photo::Frame, "SFrames/110.bmp", 5, kBlack, 0},
    {1, true, 50, gradient(21, 0xFFFF00, 0xA6CAF0), false, 3, 1, 0, Photo::Mask, "Masks/007.jpg", 0, kBlack, 0},
    {0, true, 80, gradient(12, 0xFF0000, 0x0000FF), false, 3, 1, 140, Photo::Frame, "SFrames/26.bmp", 3, kWhite,
     kBoldItalic},
    {1, true, 80, file("Backs/36.jpg"), false, 3, 1, 150, Photo::Mask, "Masks/45.jpg", 0, 0x008000, fsBold},
    {0, false, kKeep, file("Backs/024.jpg"), false, 3, 3, 0, Photo::Frame, "SFrames/11.bmp", 2, kBlack, 0},
    {1, false, kKeep, solid(kWhite), false, 3, 1, 0, Photo::Mask, "Masks/19.jpg", 0, kBlack, 0},
    {0, false, kKeep, gradient(11, 0x000080, 0xA6CAF0), false, 3, 1, 0, Photo::Frame, "SFrames/16.bmp", 3, kBlack, 0},
    {1, false, kKeep, gradient(12, 0xFF0000, 0xFFFF00), false, 3, 1, 0, Photo::Frame, "SFrames/02.bmp", 3, kBlack, 0},
};

// Group 2: landscape month calendars.
const TemplateRow kMonthLandscape[kTemplatesPerGroup] = {
    {6, false, 50, solid(0xC0C0C0), false, 3, 1, 0, Photo::Frame, "SFrames/23.bmp", 7, kBlack, 0},
    {4, false, 50, gradient(12, 0x008000, 0xFFFF00), false, 3, 1, 0, Photo::Mask, "Masks/Waves.jpg", 0, kBlack, 0},
    {3, true, kKeep, solid(0xA6CAF0), false, 3, 1, 0, Photo::Frame, "SFrames/110.bmp", 5, kBlack, 0},
    {5, true, 50, gradient(21, 0xFFFF00, 0xA6CAF0), false, 3, 1, 0, Photo::Unchanged, nullptr, 0, kBlack, 0},
    {5, true, 80, gradient(12, 0xFF0000, 0x0000FF), false, 3, 1, 100, Photo::Unchanged, nullptr, 0, kWhite,
     kBoldItalic},
    {6, true, 80, file("Backs/36.jpg"), false, 3, 1, 150, Photo::Frame, "SFrames/08.bmp", 5, kWhite, fsBold},
    {6, false, kKeep, file("Backs/25.jpg"), true, 3, 3, 0, Photo::Frame, "SFrames/11.bmp", 2, kBlack, 0},
    {4, false, kKeep, solid(kWhite), true, 6, 1, 0, Photo::Mask, "Masks/19.jpg", 0, kBlack, 0},
    {3, true, 50, gradient(11, 0x000080, 0xA6CAF0), false, 3, 1, 210, Photo::Frame, "SFrames/16.bmp", 3, kWhite,
     fsBold},
    {6, true, 50, gradient(12, 0xFF0000, 0xFFFF00), false, 3, 1, 0, Photo::Frame, "SFrames/02.bmp", 3, kBlack, 0},
};

// Group 3: portrait month calendars, every row on month layout 0.
const TemplateRow kMonthPortrait[kTemplatesPerGroup] = {
    {0, false, 50, solid(0xC0C0C0), false, 3, 1, 0, Photo::Frame, "SFrames/23.bmp", 7, kBlack, 0},
    {0, false, 50, gradient(12, 0x008000, 0xFFFF00), false, 3, 1, 0, Photo::Mask, "Masks/Waves.jpg", 0, kBlack, 0},
    {0, true, kKeep, solid(0xA6CAF0), false, 3, 1, 0, Photo::Frame, "SFrames/110.bmp", 5, kBlack, 0},
    {0, true, 50, gradient(21, 0xFFFF00, 0xA6CAF0), false, 3, 1, 0, Photo::Unchanged, nullptr, 0, kBlack, 0},
    {0, true, 80, gradient(12, 0xFF0000, 0x0000FF), false, 3, 1, 100, Photo::Unchanged, nullptr, 0, kWhite,
     kBoldItalic},
    {0, true, 80, file("Backs/36.jpg"), false, 3, 1, 150, Photo::Frame, "SFrames/08.bmp", 5, kWhite, fsBold},
    {0, false, kKeep, file("Backs/25.jpg"), true, 3, 3, 0, Photo::Frame, "SFrames/11.bmp", 2, kBlack, 0},
    {0, false, kKeep, solid(kWhite), true, 6, 1, 0, Photo::Mask, "Masks/19.jpg", 0, kBlack, 0},
    {0, true, 50, gradient(11, 0x000080, 0xA6CAF0), false, 3, 1, 210, Photo::Frame, "SFrames/16.bmp", 3, kWhite,
     fsBold},
    {0, true, 50, gradient(12, 0xFF0000, 0xFFFF00), false, 3, 1, 0, Photo::Frame, "SFrames/02.bmp", 3, kBlack, 0},
};

const TemplateRow *const kGroups[kTemplateGroupCount] = {kYearLandscape, kYearPortrait, kMonthLandscape,
                                                         kMonthPortrait};

void setFontColours(EditorSettings &s)
{
    s.workDayFont.color = opaque(kBlack);
    s.weekendFont.color = opaque(kRed);
    s.monthNameFont.color = opaque(kBlack);
}

void applyRow(EditorSettings &s, const TemplateRow &r, bool month, const QString &root)
{
    (month ? s.monthLayout : s.yearLayout) = r.layout;
    s.underlay = r.underlay;
    if (r.opacity != kKeep)
        s.underlayOpacity = r.opacity;
    setBackground(s, r.back, root);
    s.verticalWeekdays = r.vertical;
    s.spacing = r.spacing;
    s.margin = r.margin;
    if (r.titleSize > 0) {
        s.title = TitleMode::YearOnly;
        s.headK = r.titleSize;
    } else {
        s.title = TitleMode::Hidden;
    }
    setPhoto(s, r.photo, r.photoFile, r.dal, root);
    setFontColours(s);
    s.titleFont.color = opaque(r.titleColour);
    s.titleFont.style = r.titleStyle;
}

} // namespace

void applyStandardFonts(EditorSettings &s)
{
    setFontColours(s);
    s.titleFont.color = opaque(kBlack);
    s.titleFont.style = 0;
}

void ApplyDesignStyle(EditorSettings &s, int k, const QString &root)
{
    if (k < 0 || k >= kDesignStyleCount)
        return;
    const DesignRow &d = kDesigns[k];
    s.spacing = 3;
    s.margin = 1;
    s.underlay = d.underlay;
    s.underlayOpacity = 50;
    setBackground(s, d.back, root);
    if (k == 6) {
        // The gradient controls are set too; they do not show while the background is solid.
        s.background.gradientType = 16;
        s.background.color1 = opaque(kWhite);
        s.background.color2 = opaque(0xFF00FF);
    }
    s.title = d.title;
    setPhoto(s, d.photo, d.photoFile, d.dal, root);
    setFontColours(s);
    s.titleFont.color = opaque(d.titleColour);
    s.titleFont.style = d.titleStyle;
}

int templateGroup(bool landscape, bool year)
{
    return (year ? 0 : 2) + (landscape ? 0 : 1);
}

void ApplyTemplatePreset(EditorSettings &s, const TemplateChoice &c, const QString &root)
{
    const int g = templateGroup(c.landscape, c.year);
    s.verticalWeekdays = false;
    if (c.templateIndex >= 0 && c.templateIndex < kTemplatesPerGroup)
        applyRow(s, kGroups[g][c.templateIndex], g >= 2, root);
    s.monthNameFont.style = c.boldItalicMonths ? TFontStyles(fsBold | fsItalic) : TFontStyles(0);
    if (c.boldTitle)
        s.titleFont.style = fsBold;
}

QStringList presetFiles()
{
    QStringList out;
    auto add = [&out](const char *name) {
        if (name && !out.contains(QString::fromLatin1(name)))
            out << QString::fromLatin1(name);
    };
    for (const DesignRow &d : kDesigns) {
        add(d.back.file);
        add(d.photoFile);
    }
    for (const TemplateRow *group : kGroups)
        for (int t = 0; t < kTemplatesPerGroup; ++t) {
            add(group[t].back.file);
            add(group[t].photoFile);
        }
    return out;
}

QString stylePreviewFile(int k)
{
    return kStylePreviewFolder + QStringLiteral("/%1.jpg").arg(k + 1, 2, 10, QLatin1Char('0'));
}

void setGenerationStyle(EditorSettings &s, int style)
{
    s.monthKind = style >= 8;
    if (s.monthKind)
        s.monthLayout = style - 8;
    else
        s.yearLayout = style;
}

EditorSettings templateSettings(int group, int t, const QString &root, bool boldItalicMonths, bool boldTitle)
{
    EditorSettings s;
    TemplateChoice c;
    c.year = group < 2;
    c.landscape = group % 2 == 0;
    c.templateIndex = t;
    c.boldItalicMonths = boldItalicMonths;
    c.boldTitle = boldTitle;
    s.monthKind = !c.year;
    ApplyTemplatePreset(s, c, root);
    return s;
}

} // namespace calendar
