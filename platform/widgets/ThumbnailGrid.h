#pragma once
// A scrolling grid of thumbnails with one selected entry.
// Entries are picture files (thumbnails made lazily, off the UI thread, when a
// cell is first drawn) or in-memory pictures; of files it keeps only the thumbnails.
// It does not read folders by itself except through fillFromFolder().
// It reports selection changes and double clicks; it reads no settings.
#include "platform/view/ThumbnailList.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>

class QThreadPool;

namespace platform {

class ThumbnailGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ThumbnailGrid(QWidget *parent = nullptr);
    ~ThumbnailGrid() override;

    // --- entries ----------------------------------------------------------
    void clear();
    int appendFile(const QString &fileName); // returns the new index
    // `fileName`, when given, names the file the picture shows; the picture is still what is drawn.
    int appendPicture(const QImage &picture, const QString &caption = {}, const QString &fileName = {});
    int count() const { return m_list.count(); }
    QString fileName(int i) const { return m_list.fileName(i); }
    void setFileName(int i, const QString &fileName);
    QString caption(int i) const { return m_list.caption(i); }
    void setCaption(int i, const QString &caption);
    void removeEntry(int i);
    const ThumbnailList &entries() const { return m_list; }

    // Clears the grid and fills it with the readable pictures of `folder` that match
    // `patterns` (see platform::pictureFilesIn), repainting once at the end; selects entry 0.
    // Returns the number of entries.
    int fillFromFolder(const QString &folder, const QStringList &patterns);

    // --- selection ----------------------------------------------------------
    int selectedIndex() const { return m_list.selected(); } // -1 when none
    void setSelectedIndex(int i);                           // emits selectionChanged when it changes
    QString selectedFileName() const { return m_list.fileName(m_list.selected()); }

    // --- look -----------------------------------------------------------------
    void setCellSize(const QSize &size);
    QSize cellSize() const { return m_layout.cell; }
    void setHorizontalBorder(int pixels);
    void setVerticalBorder(int pixels);
    int horizontalBorder() const { return m_layout.hBorder; }
    int verticalBorder() const { return m_layout.vBorder; }
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_background; }
    void setCellColor(const QColor &color);
    QColor cellColor() const { return m_cellColor; }
    // Frame around each thumbnail; an invalid colour draws none.
    void setThumbnailFrameColor(const QColor &color);
    void setSelectionColor(const QColor &color);
    QColor selectionColor() const { return m_selectionColor; }
    void setSelectionWidth(int pixels);
    int selectionWidth() const { return m_selectionWidth; }
    // Flat cells: no shadow under the cells.
    void setFlat(bool on);
    // Captions under the cells (when entries have them).
    void setShowCaptions(bool on);
    void setCaptionFont(const QFont &font);
    // The entry's full file name as the tooltip of its cell.
    void setFileNameToolTips(bool on) { m_fileToolTips = on; }
    // Caption text colour; an invalid colour (the default) picks black or white against the cell colour.
    void setCaptionColor(const QColor &color);

    // Repainting is held while suspended (nested calls count); resume repaints once.
    void suspendRepaint();
    void resumeRepaint();

    // The thumbnail of entry i when it has been made; a null picture otherwise.
    QImage thumbnail(int i) const;
    // Makes every missing thumbnail now, on this thread (tests, printing).
    void makeAllThumbnails();

    // Cell geometry in viewport coordinates (scrolling included).
    QRect cellRect(int i) const;
    int indexAt(const QPoint &viewportPos) const;
    void scrollToIndex(int i);

signals:
    void selectionChanged(int index);
    void doubleClicked(int index);
    void thumbnailReady(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void relayout();
    void requestThumbnail(int i);
    void thumbnailDone(quint64 generation, int i, const QString &fileName, const QImage &thumb);
    QSize thumbBox() const;
    void repaintSoon();

    ThumbnailList m_list;
    ThumbnailLayout m_layout;
    QColor m_background{Qt::white};
    QColor m_cellColor{Qt::white};
    QColor m_frameColor{Qt::black};
    QColor m_selectionColor{Qt::red};
    int m_selectionWidth = 3;
    bool m_flat = false;
    bool m_showCaptions = true;
    bool m_fileToolTips = false;
    QFont m_captionFont;
    QColor m_captionColor;
    int m_suspended = 0;
    int m_hover = -1; // entry under the mouse
    bool m_dirty = false;

    quint64 m_generation = 0;     // bumped by clear(), so late thumbnails of old entries are dropped
    std::vector<QImage> m_thumbs; // parallel to the entries
    std::vector<char> m_pending;  // a job is running for the entry
    QThreadPool *m_pool = nullptr;
};

} // namespace platform
