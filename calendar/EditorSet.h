#pragma once
// The calendar editor's 12-month set: the twelve month pages of the editor's
// year in its month layout, each composed exactly as the preview composes a
// page (background, underlay, photo with its mask or frame), through
// MakeCalendarSet. Headless; the window only asks for the file and shows the
// progress.
#include "calendar/CalendarSet.h"
#include "calendar/EditorComposition.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

namespace calendar {

struct EditorSet {
    std::unique_ptr<TInfoOfGen> page; // what `options.page` points at
    CalendarSetOptions options;       // everything but the targets, progress and cancel
    QStringList notices;              // a mask or frame tile that names no file: the pages go without
};

// Builds the set for `settings` on a page of `pageSize` (turned when the
// month layout wants the other orientation). Returns an empty text, or why
// the set cannot be made (a file background without a readable file).
QString prepareEditorSet(const EditorSettings &settings, QSize pageSize, const QImage &photo,
                         const QString &texturePath, EditorSet &out);

} // namespace calendar
