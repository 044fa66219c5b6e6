#pragma once
// The save dialog's file types and the quick-export presets.
// The types come from the picture library's save filter (JPEG first); this file
// maps a chosen filter entry to its format and completes file names.
#include "platform/codec/PictureIO.h"

#include <QString>
#include <QStringList>

namespace shell {

QStringList saveFilters(); // platform::saveDialogFilter() split into its entries

// The writable format a filter entry names; nullptr when none.
const platform::FormatInfo *formatForFilter(const QString &filter);
// The filter entry of a format short name ("jpeg", "png", …); empty when not writable.
QString filterForFormat(const QString &formatName);
// The writable format named by a file's extension; nullptr when none.
const platform::FormatInfo *formatForFileName(const QString &fileName);

// The file name to write: a name whose extension names a writable format keeps
// it; otherwise the chosen format's first extension is appended.
QString completeFileName(const QString &fileName, const platform::FormatInfo &chosen);

// `fileName` with the extension of `format`: an extension that names a picture
// format is replaced, any other part of the name is kept ("/a/beach.png" gives
// "/a/beach.jpg" for JPEG). Empty stays empty.
QString withFormatExtension(const QString &fileName, const platform::FormatInfo &format);

// "Быстрый экспорт" items, each preselecting one type in the save dialog.
struct QuickExport {
    QString caption;
    QString format;
    QString objectName; // of the menu item
};
const std::vector<QuickExport> &quickExports();

} // namespace shell
