#include "TestImages.h"

#include "platform/codec/PictureIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace testsupport {

QImage filled(int w, int h, QRgb color, QImage::Format format)
{
    QImage img(w, h, format);
    img.fill(QColor::fromRgba(color));
    return img;
}

QImage samplePhoto(int w, int h, unsigned seed)
{
    QImage img(w, h, QImage::Format_RGB888);
    std::mt19937 rng(seed);
    const int bx = std::max(1, w / 7), by = std::max(1, h / 5);
    for (int y = 0; y < h; ++y) {
        uchar *p = img.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const int block = (x / bx) * 31 + (y / by) * 17;
            p[3 * x + 0] = uchar((x * 255) / std::max(1, w - 1));
            p[3 * x + 1] = uchar((y * 255) / std::max(1, h - 1));
            p[3 * x + 2] = uchar((block * 37 + (rng() & 15)) & 255);
        }
    }
    return img;
}

int maxChannelDiff(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    const QImage ca = a.convertToFormat(QImage::Format_ARGB32);
    const QImage cb = b.convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    for (int y = 0; y < ca.height(); ++y) {
        const QRgb *pa = reinterpret_cast<const QRgb *>(ca.constScanLine(y));
        const QRgb *pb = reinterpret_cast<const QRgb *>(cb.constScanLine(y));
        for (int x = 0; x < ca.width(); ++x) {
            worst = std::max({worst, std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                              std::abs(qBlue(pa[x]) - qBlue(pb[x])), std::abs(qAlpha(pa[x]) - qAlpha(pb[x]))});
        }
    }
    return worst;
}

bool compareImages(const QImage &actual, const QImage &expected, int tolerance, const QString &name)
{
    const int d = maxChannelDiff(actual, expected);
    if (d >= 0 && d <= tolerance)
        return true;
    const QString dir = QStringLiteral(KADRION_TEST_OUTPUT_DIR);
    QDir().mkpath(dir);
    actual.save(dir + QLatin1Char('/') + name + QStringLiteral("-actual.png"));
    expected.save(dir + QLatin1Char('/') + name + QStringLiteral("-expected.png"));
    return false;
}

QString scratchDir(const QString &name)
{
    // ctest runs every test case as its own process, in parallel: give each test
    // its own folder so that two tests using the same name never share files.
    QString owner = QStringLiteral("shared");
    if (const auto *info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        owner = QString::fromLatin1(info->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(info->name());
        owner.replace(QLatin1Char('/'), QLatin1Char('_'));
    }
    const QString dir = QStringLiteral(KADRION_TEST_OUTPUT_DIR) + QLatin1Char('/') + owner + QLatin1Char('/') + name;
    // By bytes: Qt cannot remove names that are not UTF-8, which some tests make.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(dir).toStdString()), ignored);
    QDir().mkpath(dir);
    return dir;
}

bool writeExactPicture(const QImage &image, const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    const QByteArray bytes = platform::encodePicture(image, QStringLiteral("png"), {}, &error);
    QFile f(path);
    return !bytes.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString binDir()
{
    return QStringLiteral(KADRION_BIN_DIR);
}

} // namespace testsupport
