#pragma once
// The JPEG optimiser `TVisualJPEG` ("JPEG - оптимизация"): the displayed
// picture on the left, the same after JPEG compression on the right, their
// sizes under them, quality, smoothing and optimised coding, a search for the
// highest quality that fits a size, and saving of the compressed file. It never
// changes the photo document (nor its modified flag). Encoding is editing/JPOP's.
#include "editing/JPOP.h"
#include "page/PageEnvironment.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace platform {
class LayeredImageView;
}

namespace editing {

class TVisualJPEG : public QDialog {
    Q_OBJECT
public:
    TVisualJPEG(page::PageEnvironment &env, QWidget *parent = nullptr);

    void FormActivate(); // the left view gets the displayed picture, then a preview
    void TryToSave();    // "Просмотр"
    void saveJpeg();     // "Сохранить"
    void fitToSize();    // "Подобрать"
    JpegSettings settings() const;
    // The photo's file: the save dialog offers its name as a JPEG.
    void setPhotoFileName(const QString &fileName) { m_photoFileName = fileName; }
    // The bytes of the last preview (what the right view shows decoded).
    const QByteArray &encoded() const { return m_encoded; }

    platform::LayeredImageView *SR = nullptr;
    platform::LayeredImageView *DS = nullptr;
    QLabel *Source = nullptr;
    QLabel *Dest = nullptr;
    QSlider *Compress = nullptr;
    QSlider *Smooth = nullptr;
    QCheckBox *Optimal = nullptr;
    QSpinBox *FitKb = nullptr;
    QPushButton *FitButton = nullptr;
    QPushButton *sButton1 = nullptr; // "Просмотр"
    QPushButton *sButton2 = nullptr; // "Сохранить"
    QPushButton *sButton3 = nullptr; // "Закрыть"
    QLabel *Status = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    // The save dialog, offering `proposedName`; tests answer it. Empty when cancelled.
    virtual QString askSaveFileName(const QString &proposedName);

private:
    void showEncoding(const JpegEncoding &e, int quality);

    page::PageEnvironment &m_env;
    QImage m_picture;
    QByteArray m_encoded;
    QString m_photoFileName;
};

// Menu "Сохранить как JPEG c настройкой": shows the window modally (created
// once as a child of the main window and reused) for the photo of `photoFileName`.
void showJpegOptimiser(page::PageEnvironment &env, const QString &photoFileName);

} // namespace editing
