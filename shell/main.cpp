#include "shell/ui/Main.h"
#include "shell/ShellTexts.h"
#include "shell/ui/About.h"
#include "shell/ui/JpegSimple.h"
#include "shell/ui/QtWords.h"
#include "shell/ui/WhatDo.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QProcess>
#include <QStyleFactory>
#include <QTranslator>
#include <memory>
#include <vector>

namespace {

// A calm light palette for the built-in look (skins replace it with their style sheets).
void applyBaseLook(QApplication &app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette p = app.palette();
    p.setColor(QPalette::Window, QColor(0xf3, 0xf4, 0xf6));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xf7, 0xf8, 0xfa));
    p.setColor(QPalette::Button, QColor(0xfa, 0xfb, 0xfc));
    p.setColor(QPalette::Highlight, QColor(0x2b, 0x7c, 0xd3));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::WindowText, QColor(0x1f, 0x25, 0x2d));
    p.setColor(QPalette::ButtonText, QColor(0x1f, 0x25, 0x2d));
    p.setColor(QPalette::Text, QColor(0x1f, 0x25, 0x2d));
    // setColor() above set every colour group: give disabled items their grey back.
    const QColor disabledInk(0x9a, 0xa1, 0xab);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, role, disabledInk);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0xc4, 0xc9, 0xd0));
    app.setPalette(p);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kadrion"));
    QApplication::setApplicationDisplayName(shell::texts::kAppTitle);
    // Lets the desktop match the window to the installed entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral("org.kadrion.Kadrion"));
    applyBaseLook(app);
    // Qt's own dialogs (files, colours, questions, print preview) speak Russian too: every
    // catalogue of Qt's that is installed for Russian, and Russian number and size formats.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    shell::QtWords missingWords; // first: Qt's own catalogues win where they have a word
    QApplication::installTranslator(&missingWords);
    std::vector<std::unique_ptr<QTranslator>> qtTexts;
    for (const char *catalogue : {"qtbase", "qt"}) {
        auto t = std::make_unique<QTranslator>();
        if (t->load(QLocale(), QString::fromLatin1(catalogue), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QApplication::installTranslator(t.get());
            qtTexts.push_back(std::move(t));
        }
    }

    // Every window once, the main window first; only the main window shows (from its start-up timer).
    shell::TForm1 form1;
    shell::TAbout about(&form1);
    shell::TWhatDo whatDo(form1.Imaga->backgroundColor(), &form1);
    shell::TJpegSimple jpegSimple(&form1);
    form1.attachWindows(&about, &whatDo, &jpegSimple);

    // A window holds one photo: of several files (chosen together in a file manager)
    // this window opens the first and every other one opens in a window of its own.
    const QStringList args = app.arguments();
    if (args.size() > 1)
        form1.setStartupFile(args.at(1));
    for (int i = 2; i < args.size(); ++i)
        QProcess::startDetached(QApplication::applicationFilePath(), {args.at(i)});
    return app.exec();
}
