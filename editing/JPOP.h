#pragma once
// JPEG size optimisation: encoding the photo with the optimiser's settings,
// the size texts under its two views, the scratch file and the search for the
// highest quality that fits a size. Headless; nothing here shows anything.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace editing {

struct JpegSettings {
    int quality = 80;     // 1..100 (`Compress`)
    int smoothing = 0;    // 0..100 (`Smooth`)
    bool optimal = false; // optimised entropy coding (`Optimal`)
};

struct JpegEncoding {
    QByteArray bytes; // the encoded file; empty on failure
    QString error;    // the encoder's words on failure
    bool ok() const { return error.isEmpty() && !bytes.isEmpty(); }
};
JpegEncoding encodeJpeg(const QImage &photo, const JpegSettings &settings);

// Kilobytes of 1024 bytes, rounded (halves to even).
int uncompressedKb(int width, int height); // W × H × 3 / 1024
int kilobytes(qint64 bytes);
// "Размер 5625 Kb" and "Размер 312 Kb при качестве 80%".
QString sourceSizeText(int width, int height);
QString jpegSizeText(qint64 bytes, int quality);

// The scratch file "temp.jpg": beside the executable when that folder can be
// written, else in the per-user folder.
QString scratchFilePath();
// Writes `bytes` to the scratch file (safely), in the per-user folder when the
// executable's folder refuses it. The error text, empty on success; `writtenTo`
// gets the file written.
QString writeScratchFile(const QByteArray &bytes, QString *writtenTo = nullptr);

// The name a JPEG of the photo `photoFile` is first offered under: its folder and
// name with ".jpg" in place of its extension. Empty when the photo has no file.
QString jpegNameFor(const QString &photoFile);
// The chosen name with ".jpg" appended unless it already ends with it.
QString withJpgExtension(const QString &fileName);

struct FitResult {
    bool found = false; // false: even quality 1 is larger than the limit
    int quality = 0;    // the highest quality whose file is at most the limit
    JpegEncoding encoding;
};
// Bisection over the quality 1..100 for the highest one whose file has at most
// `maxBytes` bytes, with the smoothing and coding of `settings`. The size grows
// with the quality, so about seven encodings are made.
FitResult fitJpegToSize(const QImage &photo, qint64 maxBytes, const JpegSettings &settings);

} // namespace editing
