#include "platform/view/ThumbnailList.h"

#include "platform/codec/PictureIO.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace platform {

void ThumbnailList::clear()
{
    m_entries.clear();
    m_selected = -1;
}

int ThumbnailList::appendFile(const QString &fileName)
{
    m_entries.push_back(ThumbnailEntry{fileName, {}, {}});
    return count() - 1;
}

int ThumbnailList::appendPicture(const QImage &picture, const QString &caption)
{
    m_entries.push_back(ThumbnailEntry{{}, picture, caption});
    return count() - 1;
}

void ThumbnailList::setFileName(int i, const QString &fileName)
{
    if (i >= 0 && i < count())
        m_entries[size_t(i)].fileName = fileName;
}

QString ThumbnailList::fileName(int i) const
{
    return i >= 0 && i < count() ? m_entries[size_t(i)].fileName : QString();
}

void ThumbnailList::setCaption(int i, const QString &caption)
{
    if (i >= 0 && i < count())
        m_entries[size_t(i)].caption = caption;
}

QString ThumbnailList::caption(int i) const
{
    return i >= 0 && i < count() ? m_entries[size_t(i)].caption : QString();
}

void ThumbnailList::setPicture(int i, const QImage &picture)
{
    if (i >= 0 && i < count())
        m_entries[size_t(i)].picture = picture;
}

void ThumbnailList::remove(int i)
{
    if (i < 0 || i >= count())
        return;
    m_entries.erase(m_entries.begin() + i);
    if (m_selected == i)
        m_selected = -1;
    else if (m_selected > i)
        --m_selected;
}

bool ThumbnailList::setSelected(int i)
{
    const int s = i >= 0 && i < count() ? i : -1;
    if (s == m_selected)
        return false;
    m_selected = s;
    return true;
}

QStringList pictureFilesIn(const QString &folder, const QStringList &patterns)
{
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    QStringList filters;
    for (const QString &p : patterns)
        if (!p.isEmpty() && p != QLatin1String("*.*"))
            filters << p;
    dir.setNameFilters(filters); // QDir matches without regard to case on every system here
    // Plain files only: hidden ones (a dot file such as "._card.jpg" left by
    // another system) and special files are not catalogue entries.
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    QStringList out;
    const QFileInfoList infos = dir.entryInfoList();
    for (const QFileInfo &fi : infos)
        if (isReadablePictureName(fi.fileName()))
            out << fi.absoluteFilePath();
    return out;
}

int ThumbnailLayout::columns(int viewportWidth) const
{
    const int pitch = cell.width() + 2 * hBorder;
    return pitch > 0 ? std::max(1, viewportWidth / pitch) : 1;
}

int ThumbnailLayout::rows(int count, int viewportWidth) const
{
    const int c = columns(viewportWidth);
    return (count + c - 1) / c;
}

QSize ThumbnailLayout::contentSize(int count, int viewportWidth) const
{
    const int c = std::min(columns(viewportWidth), std::max(count, 1));
    const int r = rows(count, viewportWidth);
    return QSize(c * (cell.width() + 2 * hBorder), r * (cell.height() + captionHeight + 2 * vBorder));
}

int ThumbnailLayout::leftMargin(int viewportWidth) const
{
    const int used = columns(viewportWidth) * (cell.width() + 2 * hBorder);
    return std::max(0, (viewportWidth - used) / 2);
}

QRect ThumbnailLayout::cellRect(int index, int viewportWidth) const
{
    const int c = columns(viewportWidth);
    const int col = index % c, row = index / c;
    const int x = leftMargin(viewportWidth) + col * (cell.width() + 2 * hBorder) + hBorder;
    const int y = row * (cell.height() + captionHeight + 2 * vBorder) + vBorder;
    return QRect(QPoint(x, y), cell);
}

QRect ThumbnailLayout::captionRect(int index, int viewportWidth) const
{
    const QRect c = cellRect(index, viewportWidth);
    return QRect(c.left(), c.bottom() + 1, c.width(), captionHeight);
}

int ThumbnailLayout::indexAt(const QPoint &p, int count, int viewportWidth) const
{
    const int x = p.x() - leftMargin(viewportWidth);
    if (x < 0 || p.y() < 0)
        return -1;
    const int c = columns(viewportWidth);
    const int col = x / (cell.width() + 2 * hBorder);
    const int row = p.y() / (cell.height() + captionHeight + 2 * vBorder);
    if (col >= c)
        return -1;
    const int i = row * c + col;
    if (i >= count)
        return -1;
    const QRect r = cellRect(i, viewportWidth).adjusted(0, 0, 0, captionHeight);
    return r.contains(p) ? i : -1;
}

QImage makeThumbnail(const QImage &picture, const QSize &box)
{
    if (picture.isNull() || box.isEmpty())
        return {};
    if (picture.width() <= box.width() && picture.height() <= box.height())
        return picture;
    return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace platform
