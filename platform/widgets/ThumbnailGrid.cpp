#include "platform/widgets/ThumbnailGrid.h"

#include "platform/codec/PictureIO.h"
#include "platform/raster/Cpus.h"

#include <QDir>
#include <QFutureWatcher>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QThreadPool>
#include <QToolTip>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int kPadding = 4; // between the cell's edge and its thumbnail
enum : char { kIdle = 0, kRunning = 1, kFailed = 2 };

} // namespace

ThumbnailGrid::ThumbnailGrid(QWidget *parent) : QAbstractScrollArea(parent)
{
    m_pool = new QThreadPool(this);
    // A few threads are enough to keep up with scrolling without starving the rest.
    m_pool->setMaxThreadCount(std::clamp(platform::usableCpus() / 2, 1, 4));
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(24);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    m_captionFont = font();
}

ThumbnailGrid::~ThumbnailGrid()
{
    ++m_generation;
    m_pool->clear();
    m_pool->waitForDone();
}

// --- entries -----------------------------------------------------------------

void ThumbnailGrid::clear()
{
    const bool hadSelection = m_list.selected() >= 0;
    ++m_generation;
    m_hover = -1;
    m_list.clear();
    m_thumbs.clear();
    m_pending.clear();
    verticalScrollBar()->setValue(0);
    repaintSoon();
    if (hadSelection)
        emit selectionChanged(-1);
}

int ThumbnailGrid::appendFile(const QString &fileName)
{
    const int i = m_list.appendFile(fileName);
    m_thumbs.emplace_back();
    m_pending.push_back(kIdle);
    repaintSoon();
    return i;
}

int ThumbnailGrid::appendPicture(const QImage &picture, const QString &caption, const QString &fileName)
{
    const int i = m_list.appendPicture(picture, caption);
    m_list.setFileName(i, fileName);
    m_thumbs.emplace_back();
    m_pending.push_back(kIdle);
    repaintSoon();
    return i;
}

void ThumbnailGrid::setFileName(int i, const QString &fileName)
{
    if (i < 0 || i >= count())
        return;
    m_list.setFileName(i, fileName);
    m_list.setPicture(i, {});
    m_thumbs[size_t(i)] = QImage();
    m_pending[size_t(i)] = kIdle;
    repaintSoon();
}

void ThumbnailGrid::setCaption(int i, const QString &caption)
{
    if (i < 0 || i >= count())
        return;
    m_list.setCaption(i, caption);
    repaintSoon();
}

void ThumbnailGrid::removeEntry(int i)
{
    if (i < 0 || i >= count())
        return;
    const int before = m_list.selected();
    m_list.remove(i);
    m_thumbs.erase(m_thumbs.begin() + i);
    m_pending.erase(m_pending.begin() + i);
    // Indices moved: results still on their way would land on the wrong entry.
    ++m_generation;
    for (char &p : m_pending)
        if (p == kRunning)
            p = kIdle;
    repaintSoon();
    if (m_list.selected() != before)
        emit selectionChanged(m_list.selected());
}

int ThumbnailGrid::fillFromFolder(const QString &folder, const QStringList &patterns)
{
    suspendRepaint();
    clear();
    const QStringList files = pictureFilesIn(folder, patterns);
    for (const QString &f : files)
        appendFile(f);
    resumeRepaint();
    setSelectedIndex(0);
    return count();
}

// --- selection -----------------------------------------------------------------

void ThumbnailGrid::setSelectedIndex(int i)
{
    if (!m_list.setSelected(i))
        return;
    if (m_list.selected() >= 0)
        scrollToIndex(m_list.selected());
    viewport()->update();
    emit selectionChanged(m_list.selected());
}

// --- look ------------------------------------------------------------------------

void ThumbnailGrid::setCellSize(const QSize &size)
{
    m_layout.cell = size.expandedTo(QSize(8, 8));
    ++m_generation; // thumbnails are made for the cell size
    std::fill(m_thumbs.begin(), m_thumbs.end(), QImage());
    std::fill(m_pending.begin(), m_pending.end(), char(kIdle));
    repaintSoon();
}

void ThumbnailGrid::setHorizontalBorder(int pixels)
{
    m_layout.hBorder = std::max(0, pixels);
    repaintSoon();
}

void ThumbnailGrid::setVerticalBorder(int pixels)
{
    m_layout.vBorder = std::max(0, pixels);
    repaintSoon();
}

void ThumbnailGrid::setBackgroundColor(const QColor &color)
{
    m_background = color;
    repaintSoon();
}

void ThumbnailGrid::setCellColor(const QColor &color)
{
    m_cellColor = color;
    repaintSoon();
}

void ThumbnailGrid::setThumbnailFrameColor(const QColor &color)
{
    m_frameColor = color;
    repaintSoon();
}

void ThumbnailGrid::setSelectionColor(const QColor &color)
{
    m_selectionColor = color;
    repaintSoon();
}

void ThumbnailGrid::setSelectionWidth(int pixels)
{
    m_selectionWidth = std::max(0, pixels);
    repaintSoon();
}

void ThumbnailGrid::setFlat(bool on)
{
    m_flat = on;
    repaintSoon();
}

void ThumbnailGrid::setShowCaptions(bool on)
{
    m_showCaptions = on;
    repaintSoon();
}

void ThumbnailGrid::setCaptionFont(const QFont &font)
{
    m_captionFont = font;
    repaintSoon();
}

void ThumbnailGrid::setCaptionColor(const QColor &color)
{
    m_captionColor = color;
    repaintSoon();
}

void ThumbnailGrid::suspendRepaint()
{
    ++m_suspended;
}

void ThumbnailGrid::resumeRepaint()
{
    if (m_suspended > 0 && --m_suspended == 0) {
        m_dirty = true;
        repaintSoon();
    }
}

void ThumbnailGrid::repaintSoon()
{
    if (m_suspended > 0) {
        m_dirty = true;
        return;
    }
    m_dirty = false;
    relayout();
    viewport()->update();
}

// --- geometry --------------------------------------------------------------------

void ThumbnailGrid::relayout()
{
    bool anyCaption = false;
    if (m_showCaptions)
        for (int i = 0; i < count() && !anyCaption; ++i)
            anyCaption = !m_list.caption(i).isEmpty();
    m_layout.captionHeight = anyCaption ? QFontMetrics(m_captionFont).height() + 6 : 0;
    const QSize content = m_layout.contentSize(count(), viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - viewport()->height()));
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
}

QRect ThumbnailGrid::cellRect(int i) const
{
    return m_layout.cellRect(i, viewport()->width()).translated(0, -verticalScrollBar()->value());
}

int ThumbnailGrid::indexAt(const QPoint &pos) const
{
    return m_layout.indexAt(pos + QPoint(0, verticalScrollBar()->value()), count(), viewport()->width());
}

void ThumbnailGrid::scrollToIndex(int i)
{
    if (i < 0 || i >= count())
        return;
    const QRect r = m_layout.cellRect(i, viewport()->width())
                        .adjusted(0, -m_layout.vBorder, 0, m_layout.captionHeight + m_layout.vBorder);
    QScrollBar *sb = verticalScrollBar();
    if (r.top() < sb->value())
        sb->setValue(r.top());
    else if (r.bottom() > sb->value() + viewport()->height())
        sb->setValue(r.bottom() - viewport()->height());
}

QSize ThumbnailGrid::thumbBox() const
{
    const double dpr = std::max(1.0, devicePixelRatioF());
    const QSize inner = m_layout.cell - QSize(2 * kPadding, 2 * kPadding);
    return QSize(std::max(1, int(inner.width() * dpr)), std::max(1, int(inner.height() * dpr)));
}

// --- thumbnails --------------------------------------------------------------------

QImage ThumbnailGrid::thumbnail(int i) const
{
    return i >= 0 && i < int(m_thumbs.size()) ? m_thumbs[size_t(i)] : QImage();
}

void ThumbnailGrid::requestThumbnail(int i)
{
    if (m_pending[size_t(i)] != kIdle || !m_thumbs[size_t(i)].isNull())
        return;
    const ThumbnailEntry &e = m_list.entry(i);
    if (!e.picture.isNull()) {
        thumbnailDone(m_generation, i, e.fileName, makeThumbnail(e.picture, thumbBox()));
        return;
    }
    if (e.fileName.isEmpty()) {
        m_pending[size_t(i)] = kFailed;
        return;
    }
    m_pending[size_t(i)] = kRunning;
    const quint64 gen = m_generation;
    const QString file = e.fileName;
    const QSize box = thumbBox();
    auto *watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, gen, i, file] {
        thumbnailDone(gen, i, file, watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(m_pool, [file, box] { return makeThumbnail(readPicture(file).image, box); }));
}

void ThumbnailGrid::thumbnailDone(quint64 generation, int i, const QString &fileName, const QImage &thumb)
{
    if (generation != m_generation || i < 0 || i >= count() || m_list.fileName(i) != fileName)
        return;
    QImage t = thumb;
    if (!t.isNull())
        t.setDevicePixelRatio(std::max(1.0, devicePixelRatioF()));
    m_thumbs[size_t(i)] = t;
    m_pending[size_t(i)] = t.isNull() ? kFailed : kIdle;
    if (m_suspended == 0)
        viewport()->update(
            cellRect(i).adjusted(-m_selectionWidth, -m_selectionWidth, m_selectionWidth, m_selectionWidth));
    emit thumbnailReady(i);
}

void ThumbnailGrid::makeAllThumbnails()
{
    for (int i = 0; i < count(); ++i) {
        if (!m_thumbs[size_t(i)].isNull())
            continue;
        const ThumbnailEntry &e = m_list.entry(i);
        const QImage src = e.picture.isNull() ? readPicture(e.fileName).image : e.picture;
        thumbnailDone(m_generation, i, e.fileName, makeThumbnail(src, thumbBox()));
    }
}

// --- painting ---------------------------------------------------------------------

void ThumbnailGrid::paintEvent(QPaintEvent *event)
{
    QPainter p(viewport());
    p.fillRect(event->rect(), m_background);
    if (count() == 0)
        return;
    p.setRenderHint(QPainter::Antialiasing, false);
    const int vw = viewport()->width();
    const int top = verticalScrollBar()->value();
    const int rowH = m_layout.cell.height() + m_layout.captionHeight + 2 * m_layout.vBorder;
    const int cols = m_layout.columns(vw);
    const int firstRow = std::max(0, (top + event->rect().top()) / std::max(1, rowH));
    const int lastRow = (top + event->rect().bottom()) / std::max(1, rowH);
    const int first = firstRow * cols;
    const int last = std::min(count() - 1, (lastRow + 1) * cols - 1);

    for (int i = first; i <= last; ++i) {
        const QRect cell = cellRect(i);
        const QRect box = cell.adjusted(0, 0, 0, m_layout.captionHeight);
        p.fillRect(box, m_cellColor);
        if (i == m_hover)
            p.fillRect(box, QColor(m_selectionColor.red(), m_selectionColor.green(), m_selectionColor.blue(), 28));
        if (!m_flat) {
            // Raised cells: a faint outline and a soft edge below.
            p.setPen(QColor(0, 0, 0, 30));
            p.setBrush(Qt::NoBrush);
            p.drawRect(box.adjusted(-1, -1, 0, 0));
            p.fillRect(QRect(box.left(), box.bottom() + 1, box.width(), 2), QColor(0, 0, 0, 22));
        }

        const QImage &t = m_thumbs[size_t(i)];
        const QRect inner = cell.adjusted(kPadding, kPadding, -kPadding, -kPadding);
        if (t.isNull()) {
            if (m_pending[size_t(i)] == kIdle)
                requestThumbnail(i);
            if (m_thumbs[size_t(i)].isNull()) {
                // Still being made (or unreadable): a quiet placeholder.
                p.fillRect(inner, QColor(236, 236, 236));
                if (m_pending[size_t(i)] == kFailed) {
                    p.setPen(QPen(QColor(190, 80, 80), 1));
                    p.drawLine(inner.topLeft(), inner.bottomRight());
                    p.drawLine(inner.topRight(), inner.bottomLeft());
                }
            }
        }
        if (!m_thumbs[size_t(i)].isNull()) {
            const QImage &th = m_thumbs[size_t(i)];
            const QSizeF logical = QSizeF(th.size()) / th.devicePixelRatio();
            const QPointF at(inner.left() + std::floor((inner.width() - logical.width()) / 2),
                             inner.top() + std::floor((inner.height() - logical.height()) / 2));
            p.drawImage(at, th);
            if (m_frameColor.isValid()) {
                p.setPen(QPen(m_frameColor, 1));
                p.setBrush(Qt::NoBrush);
                const QRect tr = QRectF(at, logical).toAlignedRect();
                p.drawRect(tr.adjusted(-1, -1, 0, 0));
            }
        }

        if (m_layout.captionHeight > 0) {
            const QString cap = m_list.caption(i);
            if (!cap.isEmpty()) {
                p.setFont(m_captionFont);
                // The cells keep their own colour under any skin, so the text follows the cell.
                p.setPen(m_captionColor.isValid()         ? m_captionColor
                         : m_cellColor.lightness() >= 128 ? QColor(40, 40, 40)
                                                          : QColor(235, 235, 235));
                const QRect cr = m_layout.captionRect(i, vw).translated(0, -top);
                p.drawText(cr, Qt::AlignHCenter | Qt::AlignVCenter,
                           QFontMetrics(m_captionFont).elidedText(cap, Qt::ElideRight, cr.width()));
            }
        }

        if (i == m_list.selected() && m_selectionWidth > 0) {
            const int w = m_selectionWidth;
            QRect frame = cell.adjusted(0, 0, 0, m_layout.captionHeight);
            p.setPen(Qt::NoPen);
            p.setBrush(m_selectionColor);
            // Drawn as four bars so that the frame is exactly w pixels wide at any width.
            p.drawRect(QRect(frame.left() - w, frame.top() - w, frame.width() + 2 * w, w));
            p.drawRect(QRect(frame.left() - w, frame.bottom() + 1, frame.width() + 2 * w, w));
            p.drawRect(QRect(frame.left() - w, frame.top(), w, frame.height()));
            p.drawRect(QRect(frame.right() + 1, frame.top(), w, frame.height()));
        }
    }
}

void ThumbnailGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

// --- input ----------------------------------------------------------------------------

void ThumbnailGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const int i = indexAt(event->position().toPoint());
        if (i >= 0)
            setSelectedIndex(i);
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void ThumbnailGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const int i = indexAt(event->position().toPoint());
        if (i >= 0) {
            setSelectedIndex(i);
            emit doubleClicked(i);
            return;
        }
    }
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

bool ThumbnailGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && m_fileToolTips) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int i = indexAt(help->pos());
        if (i >= 0 && !fileName(i).isEmpty())
            QToolTip::showText(help->globalPos(), QDir::toNativeSeparators(fileName(i)), viewport(), cellRect(i));
        else
            QToolTip::hideText();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void ThumbnailGrid::mouseMoveEvent(QMouseEvent *event)
{
    const int i = indexAt(event->position().toPoint());
    if (i != m_hover) {
        const int old = m_hover;
        m_hover = i;
        const int w = m_selectionWidth + 2;
        for (int k : {old, i})
            if (k >= 0 && k < count())
                viewport()->update(cellRect(k).adjusted(-w, -w, w, m_layout.captionHeight + w));
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void ThumbnailGrid::leaveEvent(QEvent *event)
{
    if (m_hover >= 0 && m_hover < count())
        viewport()->update(cellRect(m_hover).adjusted(0, 0, 0, m_layout.captionHeight));
    m_hover = -1;
    QAbstractScrollArea::leaveEvent(event);
}

void ThumbnailGrid::keyPressEvent(QKeyEvent *event)
{
    const int cols = m_layout.columns(viewport()->width());
    const int s = m_list.selected();
    int next = s;
    switch (event->key()) {
    case Qt::Key_Left:
        next = s - 1;
        break;
    case Qt::Key_Right:
        next = s + 1;
        break;
    case Qt::Key_Up:
        next = s - cols;
        break;
    case Qt::Key_Down:
        next = s + cols;
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = count() - 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (s >= 0)
            emit doubleClicked(s);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (s < 0)
        next = 0;
    if (next >= 0 && next < count())
        setSelectedIndex(next);
}

} // namespace platform
