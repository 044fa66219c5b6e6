#include "shell/ui/Main.h"

#include "page/ui/ModePage.h"

#include "platform/codec/PictureResolution.h"
#include "platform/files/AppPaths.h"
#include "platform/widgets/PrintWindow.h"
#include "shell/Modes.h"
#include "shell/SaveTypes.h"
#include "shell/Settings.h"
#include "shell/ShellTexts.h"
#include "shell/Zoom.h"
#include "shell/ui/Busy.h"
#include "shell/ui/FileDialogs.h"
#include "shell/ui/JpegSimple.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QTimer>

namespace shell {

// --- open -----------------------------------------------------------------------

QImage TForm1::readPictureBusy(const QString &fileName, QString *error)
{
    m_busy = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    statusHint->hide();
    WAIT->setRange(0, 0); // busy: the reader reports no steps
    WAIT->show();
    const platform::ReadResult r =
        runKeepingWindowPainted<platform::ReadResult>([fileName] { return platform::readPicture(fileName); });
    onProgress(100);
    QApplication::restoreOverrideCursor();
    m_busy = false;
    if (!r.ok()) {
        *error = r.error.isEmpty() ? fileName : r.error;
        return {};
    }
    return r.image;
}

QString TForm1::writePictureBusy(const QImage &image, const QString &fileName, const platform::WriteOptions &options)
{
    m_busy = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    statusHint->hide();
    WAIT->setRange(0, 0);
    WAIT->show();
    const QString error = runKeepingWindowPainted<QString>(
        [image, fileName, options] { return platform::writePicture(image, fileName, options); });
    onProgress(100);
    QApplication::restoreOverrideCursor();
    m_busy = false;
    return error;
}

bool TForm1::openPhotoFile(const QString &fileName, bool addToRecent)
{
    if (fileName.isEmpty() || m_busy)
        return false;
    // Another photo would replace unsaved work: ask first, as closing does.
    if (!mayDropPhoto(m_doc->needsOpenQuestion()))
        return false;
    QString error;
    const QImage image = readPictureBusy(fileName, &error);
    if (image.isNull()) {
        showError(error); // the previous photo stays
        return false;
    }
    m_doc->openPicture(image, fileName, platform::readPhotoMetadata(fileName));
    if (addToRecent)
        addRecentPhoto(fileName);
    Imaga->setLayerBoxShown(0, false);
    updateWindowTitle();
    for (page::ModePage *p : m_pages)
        p->photoOpened(fileName);
    emit photoOpened(fileName, !addToRecent);
    fitToWindow();
    showHint(texts::kOpenedHint);
    selectMode(ModeEdit);
    enablePhotoCommands();
    updateActions();
    return true;
}

void TForm1::openPhoto()
{
    if (m_busy)
        return;
    const QString name = askOpenFileName();
    if (!name.isEmpty())
        openPhotoFile(name, true);
}

void TForm1::openSelectedRecent()
{
    const QString name = RecentPhoto->selectedFileName();
    if (!name.isEmpty())
        openPhotoFile(name, false);
}

QString TForm1::askOpenFileName()
{
    const QString dir = m_doc->fileName().isEmpty() ? QString() : QFileInfo(m_doc->fileName()).absolutePath();
    QFileDialog dialog(this, texts::kOpenDialogTitle, dir, platform::openDialogFilter());
    dialog.setFileMode(QFileDialog::ExistingFile);
    prepareFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

void TForm1::revertToOpened()
{
    // Nothing was opened in this run: nothing to go back to.
    if (m_busy || m_doc->fileName().isEmpty())
        return;
    QString error;
    const QImage image = readPictureBusy(m_doc->fileName(), &error);
    if (image.isNull()) {
        showError(error);
        return;
    }
    m_doc->revertTo(image);
    fitToWindow();
}

bool TForm1::mayDropPhoto(bool ask)
{
    if (!ask)
        return true;
    switch (askSaveQuestion()) {
    case QMessageBox::Cancel:
        return false;
    case QMessageBox::Yes:
        // A cancelled or failed save keeps the photo.
        return savePicture();
    default:
        return true;
    }
}

// --- save -----------------------------------------------------------------------

bool TForm1::quickExport(const QString &formatName)
{
    const QString filter = filterForFormat(formatName);
    if (!filter.isEmpty())
        m_saveFilter = filter;
    return savePicture();
}

bool TForm1::savePicture()
{
    if (m_busy)
        return false;
    QString filter = m_saveFilter;
    QString name = askSaveFileName(filter, proposedSaveName(filter));
    // A cancelled or failed save keeps the picture marked: only a written file makes it safe.
    if (name.isEmpty())
        return false;
    if (!filter.isEmpty())
        m_saveFilter = filter;
    const platform::FormatInfo *chosen = formatForFilter(m_saveFilter);
    if (!chosen)
        chosen = formatForFilter(platform::defaultSaveFilter());
    if (chosen)
        name = completeFileName(name, *chosen);
    const platform::FormatInfo *format = formatForFileName(name);
    platform::WriteOptions options;
    options.refreshThumbnail = true;
    options.metadata = m_doc->photoMetadata();
    if (format && format->name == QLatin1String("jpeg")) {
        const std::optional<int> quality = askJpegQuality();
        if (!quality)
            return false; // "Отмена" in the quality window: nothing is written
        options.jpegQuality = *quality;
        options.software = QStringLiteral("Kadrion");
    } else if (format && format->name == QLatin1String("webp")) {
        const std::optional<WebpQuality> quality = askWebpQuality();
        if (!quality)
            return false;
        options.jpegQuality = quality->quality;
        options.webpLossless = quality->lossless;
    }
    const QString error = writePictureBusy(Imaga->picture(), name, options);
    if (!error.isEmpty()) {
        showError(error);
        return false;
    }
    m_doc->savedAs(name);
    updateWindowTitle();
    return true;
}

QString TForm1::proposedSaveName(const QString &filter) const
{
    const platform::FormatInfo *format = formatForFilter(filter);
    return format ? withFormatExtension(m_doc->documentName(), *format) : m_doc->documentName();
}

QString TForm1::askSaveFileName(QString &selectedFilter, const QString &proposedName)
{
    QFileDialog dialog(this, texts::kSaveDialogTitle);
    prepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(saveFilters());
    if (!m_doc->documentName().isEmpty())
        dialog.setDirectory(QFileInfo(m_doc->documentName()).absolutePath());
    const auto suffixFor = [](const QString &filter) {
        const platform::FormatInfo *f = formatForFilter(filter);
        return f && !f->patterns.isEmpty() ? QString(f->patterns.front()).remove(QStringLiteral("*.")) : QString();
    };
    dialog.selectNameFilter(selectedFilter);
    dialog.setDefaultSuffix(suffixFor(selectedFilter));
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, suffixFor](const QString &f) {
        dialog.setDefaultSuffix(suffixFor(f));
        // The name typed or proposed takes the new type's extension.
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const platform::FormatInfo *format = formatForFilter(f);
        if (edit && format)
            edit->setText(withFormatExtension(edit->text(), *format));
    });
    if (dialog.exec() != QDialog::Accepted)
        return {};
    selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().value(0);
}

std::optional<int> TForm1::askJpegQuality()
{
    TJpegSimple *w = jpegSimple();
    w->askForWebp(false);
    if (w->exec() != QDialog::Accepted)
        return std::nullopt;
    return w->quality();
}

std::optional<TForm1::WebpQuality> TForm1::askWebpQuality()
{
    TJpegSimple *w = jpegSimple();
    w->askForWebp(true);
    if (w->exec() != QDialog::Accepted)
        return std::nullopt;
    return WebpQuality{w->quality(), w->lossless()};
}

QMessageBox::StandardButton TForm1::askSaveQuestion()
{
    return QMessageBox::question(this, texts::kAppTitle, texts::kSaveQuestion,
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
}

void TForm1::showError(const QString &text)
{
    QMessageBox::warning(this, texts::kAppTitle, text);
}

// --- print ----------------------------------------------------------------------

void TForm1::printPicture()
{
    if (m_busy || isEmptyPicture(Imaga->picture().size()))
        return;
    platform::PrintWindow window(Imaga->picture(), platform::settingsPath(kConfFile), kPrintSection, {}, this);
    // The file's own resolution holds while the photo keeps the file's size.
    const platform::PictureHeader file = platform::readPictureHeader(m_doc->fileName());
    if (file.ok() && QSize(file.width, file.height) == Imaga->picture().size())
        window.setPhotoDpi(platform::readPictureDpi(m_doc->fileName()));
    window.exec();
}

void TForm1::printTo(QPrinter &printer) const
{
    if (!isEmptyPicture(Imaga->picture().size()))
        platform::printPhoto(printer, Imaga->picture(), {});
}

// --- drag and drop -------------------------------------------------------------------

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!m_busy && !urls.isEmpty() && urls.front().isLocalFile()
        && platform::isReadablePictureName(urls.front().toLocalFile()))
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString file = urls.front().toLocalFile();
    // Open after the drop has finished, so the source application is not kept waiting.
    QTimer::singleShot(0, this, [this, file] { openPhotoFile(file, true); });
}

} // namespace shell
