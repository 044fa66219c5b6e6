#pragma once
// The entries of a thumbnail grid and the arithmetic of its cells, apart from
// the widget: an ordered list of picture files (or in-memory pictures), each with
// an optional caption, and at most one selected entry.
// It holds no thumbnails; ThumbnailGrid makes and caches them.
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

struct ThumbnailEntry {
    QString fileName; // full path; empty for an in-memory picture
    QImage picture;   // in-memory picture, used when set
    QString caption;
};

class ThumbnailList {
public:
    int count() const { return int(m_entries.size()); }
    const ThumbnailEntry &entry(int i) const { return m_entries.at(size_t(i)); }

    void clear();
    int appendFile(const QString &fileName); // returns the new index
    int appendPicture(const QImage &picture, const QString &caption = {});
    void setFileName(int i, const QString &fileName);
    QString fileName(int i) const; // empty for an index out of range
    void setCaption(int i, const QString &caption);
    QString caption(int i) const;
    void setPicture(int i, const QImage &picture);
    void remove(int i);

    int selected() const { return m_selected; } // -1 when nothing is selected
    // Out-of-range indices select nothing. Returns true when the selection changed.
    bool setSelected(int i);

private:
    std::vector<ThumbnailEntry> m_entries;
    int m_selected = -1;
};

// The files of `folder` that match one of `patterns` (wildcards, letter case
// ignored; "*.*" or empty for all), are plain, not hidden files and have an extension of a
// readable picture format, as full paths sorted by name without regard to case.
// A missing folder gives an empty list.
QStringList pictureFilesIn(const QString &folder, const QStringList &patterns);

// Cells laid out left to right, top to bottom, the columns centred in the width.
// Each cell is `cell` big and has `hBorder` pixels of space left and right of it
// and `vBorder` above and below, so columns are cell.width() + 2 × hBorder apart.
struct ThumbnailLayout {
    QSize cell{120, 120};
    int hBorder = 4;
    int vBorder = 4;
    int captionHeight = 0; // extra height under each cell for its caption

    int columns(int viewportWidth) const;    // at least 1
    int leftMargin(int viewportWidth) const; // space left of the first column
    int rows(int count, int viewportWidth) const;
    QSize contentSize(int count, int viewportWidth) const;
    QRect cellRect(int index, int viewportWidth) const; // thumbnail area, without the caption
    QRect captionRect(int index, int viewportWidth) const;
    int indexAt(const QPoint &p, int count, int viewportWidth) const; // -1 between cells
};

// A thumbnail: `picture` scaled to fit `box` with its proportions kept, never enlarged.
QImage makeThumbnail(const QImage &picture, const QSize &box);

} // namespace platform
