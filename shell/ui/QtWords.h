#pragma once
// Russian for the few words of Qt's own dialogs that its installed Russian
// catalogue lacks (the file type column: "Folder", "Drive", …). Installed before
// Qt's catalogues, so that any word Qt translates itself keeps Qt's text.
#include <QTranslator>

namespace shell {

class QtWords : public QTranslator {
    Q_OBJECT
public:
    using QTranslator::QTranslator;
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

} // namespace shell
