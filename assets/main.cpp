// kadrion-assets ROOT [--only NAME]: draws every shipped picture into ROOT (the
// folder beside the executable). Deterministic: the same build gives the same bytes.
// kadrion-assets --icons ROOT: the desktop icons into ROOT/hicolor.
#include "Catalogue.h"

#include "platform/HeadlessQt.h"
#include "platform/codec/PictureIO.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

namespace assets {

QString save(const QImage &image, const QString &path, int jpegQuality)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    platform::WriteOptions o;
    o.jpegQuality = jpegQuality;
    o.jpegOptimize = true;
    return platform::writePicture(image, path, o);
}

} // namespace assets

int main(int argc, char *argv[])
{
    platform::prepareHeadlessQt();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: kadrion-assets ROOT [--only NAME] | --icons ROOT\n");
        return 2;
    }
    if (args[0] == QLatin1String("--icons")) {
        const QString err = args.size() == 2 ? assets::makeIcons(QDir(args[1]).absolutePath())
                                             : QStringLiteral("--icons needs a folder");
        if (!err.isEmpty())
            std::fprintf(stderr, "icons: %s\n", qPrintable(err));
        return err.isEmpty() ? 0 : 1;
    }
    // A mistyped option must not become a folder that receives the whole catalogue.
    const bool rootOnly = args.size() == 1;
    const bool withOnly = args.size() == 3 && args[1] == QLatin1String("--only") && !args[2].isEmpty();
    if (args[0].startsWith(QLatin1Char('-')) || !(rootOnly || withOnly)) {
        std::fprintf(stderr, "usage: kadrion-assets ROOT [--only NAME] | --icons ROOT\n");
        return 2;
    }
    const QString root = QDir(args[0]).absolutePath();
    const QString only = withOnly ? args[2] : QString();
    int failures = 0;
    for (const assets::Generator &g : assets::generators()) {
        if (!only.isEmpty() && only != QLatin1String(g.name))
            continue;
        const QString err = g.run(root);
        if (!err.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", g.name, qPrintable(err));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
