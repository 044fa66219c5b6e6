/*
 * Lets the user set up a photo print, see it on a sheet, and send it to a printer or a PDF. A
 * change in one of the setting widgets runs refresh(), which reads them all through settings(),
 * lays the photo out on the page of m_printer, and updates the message lines, the enabled states
 * and the preview. The PDF is drawn from that stored layout, while printPhoto lays the page out
 * again for the printer it is given. The preview uses a reduced copy of the photo; both outputs
 * use the full one. Settings come from the ini file in the constructor and go back to it in
 * done().
 */
#include "PrintWindow.h"

#include "platform/files/IniFile.h"
#include "platform/files/SafeFile.h"
#include "platform/print/PrintRender.h"
#include "platform/print/PrintSettingsIni.h"
#include "platform/print/PrintTexts.h"
#include "platform/raster/Resample.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace platform {

using namespace print;

namespace {

constexpr int kPreviewLongSide = 1600; // pixels of the photo kept for the screen
constexpr QSize kPreviewMinimum{360, 480};

// With one decimal the box holds steps of a millimetre: a stored 12.34 cm is rounded to 12.3 and
// read back as such.
QDoubleSpinBox *centimetres(const char *name, double min, double max, double step, QWidget *parent)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(min, max);
    box->setSingleStep(step);
    box->setDecimals(1);
    return box;
}

QPushButton *button(const QString &caption, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a number box would
    // then press one of them.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Gives the sheet and its printable area in millimetres, both measured from the sheet's corner. A
// 210 x 297 sheet with minimum margins of 5 gives an area at 5,5 of 200 x 287. The unit is changed
// on a copy of the layout, so the printer keeps its own.
PrintPage printerPage(const QPrinter &printer)
{
    QPageLayout pl = printer.pageLayout();
    pl.setUnits(QPageLayout::Millimeter);
    const QRectF sheet = pl.fullRect();
    // The printer's own unprintable edges; margins never reach into them.
    return {sheet.size(), QRectF(QPointF(0, 0), sheet.size()).marginsRemoved(pl.minimumMargins())};
}

// Lays out and draws the page, returning false if the layout has an error or no copies, or if the
// painter cannot start, get a further sheet or finish the job.
bool printPhoto(QPrinter &printer, const QImage &photo, const PrintSettings &s, double photoDpi)
{
    // Puts the painter's origin at the sheet's corner, where the layout measures from, instead of
    // at the printable area's corner.
    printer.setFullPage(true);
    printer.setDocName(kPrintJobName);
    const PrintLayout layout = layOutPrint(photo.size(), photoDpi, printerPage(printer), s);
    if (!layout.ok() || layout.copies.empty())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Sheets the print dialog asked for that the printer does not make by itself.
    const int sheets = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    for (int i = 0; i < sheets; ++i) {
        // begin() has already opened the first sheet, so three sheets need only two calls of
        // newPage().
        if (i > 0 && !printer.newPage())
            return false;
        // Dots per inch become dots per millimetre: 600 dpi gives about 23.6.
        drawPrintPage(painter, layout, photo, printer.resolution() / 25.4);
    }
    return painter.end();
}

PrintWindow::PrintWindow(const QImage &photo, const QString &iniPath, const QString &section,
                         const PrintSettings &defaults, QWidget *parent)
    : QDialog(parent), m_photo(photo), m_iniPath(iniPath), m_section(section), m_printer(QPrinter::HighResolution)
{
    setWindowTitle(kPrintWindowTitle);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    m_printer.setDocName(kPrintJobName);
    m_printer.setCreator(kPrintJobName);
    m_printer.setFullPage(true);
    // Keeps preview redraws cheap for large photos: 4000 x 3000 becomes 1600 x 1200. A photo
    // within the limit is used as it is, never enlarged.
    if (std::max(photo.width(), photo.height()) > kPreviewLongSide) {
        const QSize small = photo.size().scaled(kPreviewLongSide, kPreviewLongSide, Qt::KeepAspectRatio);
        m_reduced = raster::stretch(photo, small.width(), small.height(), raster::Resampler::Draft);
    } else {
        m_reduced = photo;
    }

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("printPreview"));
    m_preview->setMinimumSize(kPreviewMinimum);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("printSize"));
    // Each entry carries its id as data, so settings() and setSettings() do not depend on the row
    // order or the caption.
    for (const PrintSizeChoice &c : kPrintSizes)
        m_size->addItem(sizeCaption(c.id), int(c.id));
    m_customWidth = centimetres("printWidth", 1, 200, 0.5, this);
    m_customHeight = centimetres("printHeight", 1, 200, 0.5, this);
    m_crop = new QCheckBox(kCropBox, this);
    m_crop->setObjectName(QStringLiteral("printCrop"));
    m_position = new QComboBox(this);
    m_position->setObjectName(QStringLiteral("printPosition"));
    for (const PrintPositionChoice &c : kPrintPositions)
        m_position->addItem(positionCaption(c.id), int(c.id));
    m_offsetX = centimetres("printLeft", 0, 200, 0.5, this);
    m_offsetY = centimetres("printTop", 0, 200, 0.5, this);
    m_margins = centimetres("printMargins", 0, 10, 0.1, this);
    m_several = new QCheckBox(kFillSheetBox, this);
    m_several->setObjectName(QStringLiteral("printSeveral"));

    m_pageLine = new QLabel(this);
    m_pageLine->setObjectName(QStringLiteral("printPageLine"));
    m_copiesLine = new QLabel(this);
    m_copiesLine->setObjectName(QStringLiteral("printCopiesLine"));
    m_lowResolution = new QLabel(this);
    m_lowResolution->setObjectName(QStringLiteral("printLowResolution"));
    m_lowResolution->setWordWrap(true);
    m_lowResolution->setStyleSheet(QStringLiteral("color: #a04000"));
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("printError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #c00000"));

    auto *pageSetup = button(kPageSetupButton, "printPageSetup", this);
    auto *print = button(kPrintButton, "printPrint", this);
    auto *pdf = button(kSavePdfButton, "printPdf", this);
    auto *close = button(kCloseButton, "printClose", this);
    // refresh() enables and disables these two, so they must be set before setSettings() runs
    // below.
    m_printButton = print;
    m_pdfButton = pdf;

    auto *form = new QFormLayout;
    form->addRow(kSizeLabel, m_size);
    form->addRow(kCustomWidthLabel, m_customWidth);
    form->addRow(kCustomHeightLabel, m_customHeight);
    form->addRow(m_crop);
    form->addRow(kPositionLabel, m_position);
    form->addRow(kOffsetXLabel, m_offsetX);
    form->addRow(kOffsetYLabel, m_offsetY);
    form->addRow(kMarginsLabel, m_margins);
    form->addRow(m_several);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(pdf);
    buttons->addStretch();
    buttons->addWidget(close);

    auto *side = new QVBoxLayout;
    side->addLayout(form);
    side->addWidget(m_pageLine);
    side->addWidget(pageSetup, 0, Qt::AlignLeft);
    side->addWidget(m_copiesLine);
    side->addWidget(m_lowResolution);
    side->addWidget(m_error);
    side->addStretch();
    side->addLayout(buttons);

    auto *whole = new QHBoxLayout(this);
    whole->addWidget(m_preview, 1);
    whole->addLayout(side);

    // Comes after all widgets exist, because setSettings() ends in a refresh() that touches them,
    // and before the connections, so filling in the stored values sets off no handlers.
    setSettings(readPrintSettings(IniFile(iniPath), section, defaults));
    const auto changed = [this] { refresh(); };
    connect(m_size, &QComboBox::currentIndexChanged, this, changed);
    connect(m_position, &QComboBox::currentIndexChanged, this, changed);
    for (QDoubleSpinBox *box : {m_customWidth, m_customHeight, m_offsetX, m_offsetY, m_margins})
        connect(box, &QDoubleSpinBox::valueChanged, this, changed);
    connect(m_crop, &QCheckBox::toggled, this, changed);
    connect(m_several, &QCheckBox::toggled, this, changed);
    connect(pageSetup, &QPushButton::clicked, this, &PrintWindow::choosePageSetup);
    connect(print, &QPushButton::clicked, this, &PrintWindow::printWithDialog);
    connect(pdf, &QPushButton::clicked, this, &PrintWindow::saveAsPdf);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(980, 720);
    refresh();
}

// Disabled boxes are read as well, so a custom width survives while another size is chosen and is
// saved with the rest.
PrintSettings PrintWindow::settings() const
{
    PrintSettings s;
    s.size = PrintSize(m_size->currentData().toInt());
    s.customWidthCm = m_customWidth->value();
    s.customHeightCm = m_customHeight->value();
    s.crop = m_crop->isChecked();
    s.position = PrintPosition(m_position->currentData().toInt());
    s.offsetXCm = m_offsetX->value();
    s.offsetYCm = m_offsetY->value();
    s.marginCm = m_margins->value();
    s.fillSheet = m_several->isChecked();
    return s;
}

void PrintWindow::setPageOrientation(QPageLayout::Orientation orientation)
{
    m_printer.setPageOrientation(orientation);
    refresh();
}

void PrintWindow::setPhotoDpi(double dpi)
{
    // The resolution feeds the layout, so the copies and the warning may both change.
    m_dpi = dpi;
    refresh();
}

void PrintWindow::setSettings(const PrintSettings &s)
{
    // With signals blocked, the nine widgets change without a layout for each half-applied state;
    // the single refresh() at the end sees them all.
    const QSignalBlocker b1(m_size), b2(m_position), b3(m_customWidth), b4(m_customHeight), b5(m_offsetX),
        b6(m_offsetY), b7(m_margins), b8(m_crop), b9(m_several);
    m_size->setCurrentIndex(m_size->findData(int(s.size)));
    m_customWidth->setValue(s.customWidthCm);
    m_customHeight->setValue(s.customHeightCm);
    m_crop->setChecked(s.crop);
    m_position->setCurrentIndex(m_position->findData(int(s.position)));
    m_offsetX->setValue(s.offsetXCm);
    m_offsetY->setValue(s.offsetYCm);
    m_margins->setValue(s.marginCm);
    m_several->setChecked(s.fillSheet);
    refresh();
}

void PrintWindow::refresh()
{
    // Without the size box there are no widgets to read yet.
    if (!m_size)
        return;
    const PrintSettings s = settings();
    // Measured with the full photo, not the reduced one, so the reported pixels per inch are those
    // of the real print.
    m_layout = layOutPrint(m_photo.size(), m_dpi, printerPage(m_printer), s);
    // Fitting or filling the page takes the size from the sheet, so cropping and filling the sheet
    // with copies apply only to the other sizes. Actual size has no given frame to crop to either,
    // hence the extra test below.
    const bool fixed = s.size != PrintSize::FitPage && s.size != PrintSize::FillPage;
    m_customWidth->setEnabled(s.size == PrintSize::Custom);
    m_customHeight->setEnabled(s.size == PrintSize::Custom);
    m_crop->setEnabled(fixed && s.size != PrintSize::Actual);
    m_offsetX->setEnabled(s.position == PrintPosition::Offset);
    m_offsetY->setEnabled(s.position == PrintPosition::Offset);
    m_several->setEnabled(fixed);
    // Whole millimetres are enough here: a 215.9 x 279.4 sheet is shown as 216 and 279.
    m_pageLine->setText(kPageLine.arg(std::lround(m_layout.pageMm.width())).arg(std::lround(m_layout.pageMm.height())));
    m_copiesLine->setText(kCopiesLine.arg(m_layout.copies.size()));
    // The resolution means something only when at least one copy was laid out, so the warning
    // stays hidden otherwise.
    const bool low = m_layout.ok() && !m_layout.copies.empty() && m_layout.ppi < kLowPpi;
    m_lowResolution->setText(low ? kLowResolution.arg(std::lround(m_layout.ppi)) : QString());
    m_lowResolution->setVisible(low);
    m_error->setText(m_layout.error);
    m_error->setVisible(!m_layout.ok());
    // A layout without an error can still hold no copies; printing and saving need both
    // conditions.
    const bool printable = m_layout.ok() && !m_layout.copies.empty();
    m_printButton->setEnabled(printable);
    m_pdfButton->setEnabled(printable);
    showPreview();
}

// Draws the same layout as the PDF with the reduced photo, so positions match and only the detail
// differs.
QImage PrintWindow::previewPage(double pixelsPerMm) const
{
    return renderPrintPage(m_layout, m_reduced, pixelsPerMm);
}

void PrintWindow::showPreview()
{
    const QSizeF sheet = m_layout.pageMm;
    // Without a sheet size the divisions below would have no meaning; the previous picture stays.
    if (sheet.isEmpty())
        return;
    // The 8 spare pixels leave room for the frame, which adds 2 in each direction.
    const QSize room = m_preview->size() - QSize(8, 8);
    // The tighter direction decides. A 500 x 700 label has room for 492 x 692; for a 210 x 297
    // sheet that gives 2.34 and 2.33, so 2.33 is used. The lower bound keeps the scale positive
    // when the label is tiny.
    const double ppm = std::max(0.1, std::min(room.width() / sheet.width(), room.height() / sheet.height()));
    const QImage page = previewPage(ppm);
    // A thin frame shows the edge of the white sheet on a light window.
    QPixmap shown(page.size() + QSize(2, 2));
    shown.fill(Qt::darkGray);
    QPainter p(&shown);
    p.drawImage(1, 1, page);
    // The painter must let go of the pixmap before it is handed to the label.
    p.end();
    m_preview->setPixmap(shown);
}

void PrintWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The window's size affects only the preview scale, so the stored layout is reused.
    showPreview();
}

// Returns an error text, empty on success. The PDF is built in memory first, so if that fails the
// target file is not touched.
QString PrintWindow::writePdf(const QString &path) const
{
    const QByteArray pdf = printPageToPdf(m_layout, m_photo);
    if (pdf.isEmpty())
        return kPdfWriteFailed;
    return writeFileSafely(path, pdf);
}

void PrintWindow::printNow()
{
    // The print dialog may have changed the printer or paper, so the layout is checked again. If
    // nothing fits now, no job starts and the window itself shows the state; the message box is
    // for a job that failed.
    refresh();
    if (m_layout.ok() && !m_layout.copies.empty() && !printPhoto(m_printer, m_photo, settings(), m_dpi))
        showError(kPrintFailed);
}

void PrintWindow::choosePageSetup()
{
    // The dialog works directly on m_printer, so the accepted paper and orientation reach the next
    // layout without copying.
    QPageSetupDialog dialog(&m_printer, this);
    if (dialog.exec() == QDialog::Accepted)
        refresh();
}

void PrintWindow::printWithDialog()
{
    if (askPrinter())
        printNow();
}

void PrintWindow::saveAsPdf()
{
    const QString path = askPdfName();
    // An empty path means the dialog was cancelled, which is not an error.
    if (path.isEmpty())
        return;
    if (const QString error = writePdf(path); !error.isEmpty())
        showError(error);
}

QString PrintWindow::askPdfName()
{
    // Qt's own dialog, as the main window's saving shows it.
    QFileDialog dialog(this, kSavePdfTitle, QString(), kPdfFilter);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets one: photo becomes photo.pdf.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.resize(900, 600);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().front()
                                                                                   : QString();
}

// Accepted choices end up in m_printer, where printNow() finds them; false means the user
// cancelled.
bool PrintWindow::askPrinter()
{
    QPrintDialog dialog(&m_printer, this);
    dialog.setWindowTitle(kPrintWindowTitle);
    return dialog.exec() == QDialog::Accepted;
}

void PrintWindow::showError(const QString &text)
{
    QMessageBox::warning(this, kPrintWindowTitle, text);
}

// Accepting and rejecting a QDialog both pass through here, so the settings are kept even when the
// window is just closed. An empty ini path turns saving off.
void PrintWindow::done(int result)
{
    if (!m_iniPath.isEmpty()) {
        IniFile ini(m_iniPath);
        writePrintSettings(ini, m_section, settings());
        ini.save();
    }
    QDialog::done(result);
}

} // namespace platform
