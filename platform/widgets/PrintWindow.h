#pragma once
// The window "Печать": the page as it will print on the left, the print choices on
// the right, and printing through the system's print dialog or into a PDF. The layout
// and the drawing are platform/print's; this window only reads its controls, keeps the
// printer's page set-up and stores the choices in a section of Conf.ini.
#include "platform/print/PrintLayout.h"

#include <QDialog>
#include <QImage>
#include <QPrinter>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace platform {

// The sheet of `printer` as it is set up, with its printable area.
print::PrintPage printerPage(const QPrinter &printer);
// Prints `photo` laid out by `s` on `printer` (whole sheet, job "Кадрион"); false when
// nothing could be printed (a refused layout, an empty picture, a printer that fails).
// `photoDpi` is the photo's own resolution, 0 for none.
bool printPhoto(QPrinter &printer, const QImage &photo, const print::PrintSettings &s, double photoDpi = 0);

class PrintWindow : public QDialog {
    Q_OBJECT
public:
    // `photo` prints at its full size; the choices start from `section` of the INI file
    // `iniPath` (or `defaults` where it has none) and go back there when the window closes.
    PrintWindow(const QImage &photo, const QString &iniPath, const QString &section,
                const print::PrintSettings &defaults, QWidget *parent = nullptr);

    QPrinter &printer() { return m_printer; }
    // Turns the sheet (as the page set-up would) and lays the page out again.
    void setPageOrientation(QPageLayout::Orientation orientation);
    // The photo's own resolution for "Исходный размер"; 0 (the start) for none.
    void setPhotoDpi(double dpi);
    print::PrintSettings settings() const;
    void setSettings(const print::PrintSettings &s);
    const print::PrintLayout &layout() const { return m_layout; }
    // The preview's page at `pixelsPerMm`, drawn as the printer draws it.
    QImage previewPage(double pixelsPerMm) const;

    // The page into `path` as PDF; empty on success, else the error.
    QString writePdf(const QString &path) const;
    // Prints the page on the printer as it is set up now.
    void printNow();

    void done(int result) override;

protected:
    // The dialogs, replaceable in tests.
    virtual QString askPdfName();
    virtual bool askPrinter();
    virtual void showError(const QString &text);
    void resizeEvent(QResizeEvent *event) override;

private:
    void choosePageSetup();
    void printWithDialog();
    void saveAsPdf();
    void refresh();
    void showPreview();

    QImage m_photo;
    QImage m_reduced; // the photo brought down for the screen
    QString m_iniPath, m_section;
    double m_dpi = 0;
    QPrinter m_printer;
    print::PrintLayout m_layout;

    QLabel *m_preview = nullptr;
    QComboBox *m_size = nullptr;
    QDoubleSpinBox *m_customWidth = nullptr, *m_customHeight = nullptr;
    QCheckBox *m_crop = nullptr;
    QComboBox *m_position = nullptr;
    QDoubleSpinBox *m_offsetX = nullptr, *m_offsetY = nullptr;
    QDoubleSpinBox *m_margins = nullptr;
    QCheckBox *m_several = nullptr;
    QLabel *m_pageLine = nullptr, *m_copiesLine = nullptr, *m_lowResolution = nullptr, *m_error = nullptr;
    QWidget *m_printButton = nullptr, *m_pdfButton = nullptr;
};

} // namespace platform
