#include "shell/SaveTypes.h"

#include <QFileInfo>

namespace shell {

QStringList saveFilters()
{
    return platform::saveDialogFilter().split(QStringLiteral(";;"), Qt::SkipEmptyParts);
}

const platform::FormatInfo *formatForFilter(const QString &filter)
{
    for (const auto &f : platform::pictureFormats()) {
        if (f.writable && f.description == filter)
            return &f;
    }
    // Filters that are not the description itself: match by the first pattern.
    for (const auto &f : platform::pictureFormats()) {
        if (f.writable && !f.patterns.isEmpty() && filter.contains(f.patterns.front(), Qt::CaseInsensitive)
            && filter.startsWith(f.description.section(QLatin1Char('('), 0, 0).trimmed(), Qt::CaseInsensitive))
            return &f;
    }
    return nullptr;
}

QString filterForFormat(const QString &formatName)
{
    for (const QString &filter : saveFilters()) {
        const platform::FormatInfo *f = formatForFilter(filter);
        if (f && f->name == formatName)
            return filter;
    }
    return {};
}

const platform::FormatInfo *formatForFileName(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.isEmpty())
        return nullptr;
    const QString pattern = QStringLiteral("*.") + suffix;
    for (const auto &f : platform::pictureFormats()) {
        if (f.writable && f.patterns.contains(pattern, Qt::CaseInsensitive))
            return &f;
    }
    return nullptr;
}

QString completeFileName(const QString &fileName, const platform::FormatInfo &chosen)
{
    if (fileName.isEmpty() || formatForFileName(fileName) || chosen.patterns.isEmpty())
        return fileName;
    QString ext = chosen.patterns.front();
    ext.remove(QLatin1Char('*'));
    if (fileName.endsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    return fileName + ext;
}

QString withFormatExtension(const QString &fileName, const platform::FormatInfo &format)
{
    if (fileName.isEmpty() || format.patterns.isEmpty())
        return fileName;
    QString base = fileName;
    const QString suffix = QFileInfo(fileName).suffix();
    if (!suffix.isEmpty() && (formatForFileName(fileName) || platform::isReadablePictureName(fileName)))
        base.chop(suffix.size() + 1);
    return base + QString(format.patterns.front()).remove(QLatin1Char('*'));
}

const std::vector<QuickExport> &quickExports()
{
    static const std::vector<QuickExport> table{
        {QStringLiteral("BMP"), QStringLiteral("bmp"), QStringLiteral("BMP1")},
        {QStringLiteral("JPEG"), QStringLiteral("jpeg"), QStringLiteral("JPEG2")},
        {QStringLiteral("PNG"), QStringLiteral("png"), QStringLiteral("PNG1")},
        {QStringLiteral("GIF"), QStringLiteral("gif"), QStringLiteral("GIF1")},
        {QStringLiteral("TIFF"), QStringLiteral("tiff"), QStringLiteral("IFF1")},
        {QStringLiteral("WebP"), QStringLiteral("webp"), QStringLiteral("WEBP1")},
    };
    return table;
}

} // namespace shell
