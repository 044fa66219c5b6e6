/*
 * Drives the print window by its named controls and checks the layout, messages, stored settings
 * and PDF files that come out. A subclass answers the window's questions itself, so no dialog
 * waits for a user. The tests open windows on a fixed A4 portrait page, because the copy counts
 * and the fit depend on the paper. Settings pass from one window to the next through an ini file
 * in a scratch folder. Tests that look inside a PDF are skipped when the poppler tools are absent.
 */
#include "platform/widgets/PrintWindow.h"

#include "platform/files/IniFile.h"
#include "platform/print/PrintSettingsIni.h"
#include "platform/print/PrintTexts.h"
#include "tests/support/FindChild.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TestImages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPageSize>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace platform::print;
using testsupport::child;

namespace {

// Replaces the three points where the window would talk to the user, so a click on a button runs
// to its end without blocking.
class TestWindow : public platform::PrintWindow {
public:
    using PrintWindow::PrintWindow;
    QString pdfName;
    QStringList errors;

protected:
    // A test sets pdfName before clicking the PDF button; the window saves under that name.
    QString askPdfName() override { return pdfName; }
    bool askPrinter() override { return false; }
    // Messages are collected so that a test can require that there were none and print them if
    // there were.
    void showError(const QString &text) override { errors << text; }
};

struct PrintWindowTest : ::testing::Test {
    QString dir, ini;
    void SetUp() override
    {
        dir = testsupport::scratchDir(QStringLiteral("print-window"));
        ini = dir + QStringLiteral("/Conf.ini");
    }
    // A window on A4, whatever the machine's default paper.
    std::unique_ptr<TestWindow> open(const QImage &photo)
    {
        // Values stored in the ini file win over the PrintSettings{} given here, which serves as
        // the default while nothing is stored.
        auto w = std::make_unique<TestWindow>(photo, ini, QStringLiteral("Print"), PrintSettings{});
        w->printer().setPageSize(QPageSize(QPageSize::A4));
        w->setPageOrientation(QPageLayout::Portrait);
        return w;
    }
    static void choose(QComboBox *box, const QString &caption)
    {
        const int i = box->findText(caption);
        // findText returns -1 for an unknown caption. The assertion leaves only this helper, so
        // the calling test is marked failed but runs on.
        ASSERT_GE(i, 0) << caption.toStdString();
        box->setCurrentIndex(i);
    }
};

} // namespace

TEST_F(PrintWindowTest, ChoicesDriveTheLayoutAndAreKept)
{
    auto w = open(testsupport::samplePhoto(400, 600));
    EXPECT_EQ(w->windowTitle(), kPrintWindowTitle);
    EXPECT_EQ(w->printer().docName(), kPrintJobName);
    // Nothing has been stored yet, so the window must start from the defaults.
    EXPECT_EQ(w->settings(), PrintSettings{});
    for (const char *name : {"printPageSetup", "printPrint", "printPdf", "printClose"})
        EXPECT_TRUE(child<QPushButton>(*w, name)->isEnabled()) << name;

    choose(child<QComboBox>(*w, "printSize"), QStringLiteral("9 × 13 см"));
    child<QCheckBox>(*w, "printSeveral")->setChecked(true);
    // Two columns of 90 mm and two rows of 130 mm take 180 × 260 mm of the 210 × 297 mm sheet.
    EXPECT_EQ(w->layout().copies.size(), 4u);
    EXPECT_EQ(child<QLabel>(*w, "printCopiesLine")->text(), kCopiesLine.arg(4));
    child<QDoubleSpinBox>(*w, "printMargins")->setValue(2);
    // The margin box counts in centimetres and the layout in millimetres: 210 - 2 × 20 = 170 and
    // 297 - 2 × 20 = 257.
    EXPECT_EQ(w->layout().areaMm, QRectF(20, 20, 170, 257));
    // Upright only one copy fits into 170 × 257. Turned to 130 × 90, two fit one above the other.
    EXPECT_EQ(w->layout().copies.size(), 2u);

    // The photo gives 113 pixels an inch at 9 × 13: the window says so.
    EXPECT_FALSE(child<QLabel>(*w, "printLowResolution")->isHidden());
    // 400 pixels over 90 mm: 400 / (90 / 25.4) is about 112.9, rounded to 113.
    EXPECT_EQ(child<QLabel>(*w, "printLowResolution")->text(), kLowResolution.arg(113));
    choose(child<QComboBox>(*w, "printSize"), kSizeActual);
    EXPECT_TRUE(child<QLabel>(*w, "printLowResolution")->isHidden());

    // A size the sheet cannot take: the reason shows and nothing can be printed.
    choose(child<QComboBox>(*w, "printSize"), QStringLiteral("20 × 30 см"));
    EXPECT_FALSE(child<QLabel>(*w, "printError")->isHidden());
    EXPECT_EQ(child<QLabel>(*w, "printError")->text(), kSizeDoesNotFit);
    EXPECT_FALSE(child<QPushButton>(*w, "printPdf")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(*w, "printPrint")->isEnabled());
    choose(child<QComboBox>(*w, "printSize"), QStringLiteral("10 × 15 см"));
    child<QDoubleSpinBox>(*w, "printMargins")->setValue(1);
    choose(child<QComboBox>(*w, "printPosition"), kPositionOffset);
    child<QDoubleSpinBox>(*w, "printLeft")->setValue(2.5);
    // Taken before the window closes, to compare with what is read back afterwards.
    const PrintSettings chosen = w->settings();
    child<QPushButton>(*w, "printClose")->click();

    // The next window starts where this one ended.
    EXPECT_EQ(readPrintSettings(platform::IniFile(ini), QStringLiteral("Print"), {}), chosen);
    EXPECT_EQ(open(testsupport::samplePhoto(40, 60))->settings(), chosen);
}

TEST_F(PrintWindowTest, PreviewIsThePdfItSaves)
{
    if (!testsupport::havePopplerTools())
        GTEST_SKIP() << "poppler-utils are not installed: the saved PDF is not compared with the preview";
    auto w = open(testsupport::samplePhoto(450, 300));
    choose(child<QComboBox>(*w, "printSize"), QStringLiteral("10 × 15 см"));
    child<QCheckBox>(*w, "printSeveral")->setChecked(true);
    w->pdfName = dir + QStringLiteral("/saved.pdf");
    child<QPushButton>(*w, "printPdf")->click();
    ASSERT_TRUE(w->errors.isEmpty()) << w->errors.join(';').toStdString();
    // Rendered at 50 dots an inch, the resolution the preview gets below.
    const QImage fromPdf = testsupport::renderPdfPage(w->pdfName, 50);
    ASSERT_FALSE(fromPdf.isNull());
    // previewPage takes pixels per millimetre, so 50 dots an inch are divided by 25.4.
    const QImage preview = w->previewPage(50 / 25.4);
    // The two page sizes may round differently by one pixel; the comparison then covers only the
    // part they share.
    ASSERT_LE(std::abs(fromPdf.width() - preview.width()), 1);
    ASSERT_LE(std::abs(fromPdf.height() - preview.height()), 1);
    qint64 diff = 0;
    const int cw = std::min(fromPdf.width(), preview.width()), ch = std::min(fromPdf.height(), preview.height());
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
            diff += std::abs(qGray(fromPdf.pixel(x, y)) - qGray(preview.pixel(x, y)));
    // The mean grey difference per pixel, out of 255. A small one is allowed because two renderers
    // smooth edges differently, but a shifted or missing photo would exceed it.
    EXPECT_LT(double(diff) / (cw * ch), 4);
}

TEST_F(PrintWindowTest, PrintsTheSheetsThePrintDialogAsksFor)
{
    if (!testsupport::havePopplerTools())
        GTEST_SKIP() << "poppler-utils are not installed: the printed pages are not counted";
    for (const int sheets : {1, 3}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir + QStringLiteral("/sheets.pdf"));
        // The sheet count set on the printer must appear as PDF pages, while fillSheet puts
        // several photos on a sheet and must not add pages.
        printer.setCopyCount(sheets);
        PrintSettings s;
        s.size = PrintSize::P9x13;
        s.fillSheet = true;
        ASSERT_TRUE(platform::printPhoto(printer, testsupport::samplePhoto(90, 130), s));
        EXPECT_EQ(testsupport::pdfPageCount(dir + QStringLiteral("/sheets.pdf")), sheets);
    }
    // An empty picture prints nothing.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir + QStringLiteral("/empty.pdf"));
    // A 1 × 1 picture already counts as empty: the call returns false and leaves no file behind.
    EXPECT_FALSE(platform::printPhoto(printer, QImage(1, 1, QImage::Format_RGB888), {}));
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/empty.pdf")));
}
