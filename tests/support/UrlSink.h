#pragma once
// Catches the addresses a test makes the program hand to the desktop: while it
// lives it handles the given schemes, so that no browser or mail program starts.
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace testsupport {

class UrlSink : public QObject {
    Q_OBJECT
public:
    explicit UrlSink(const QStringList &schemes);
    ~UrlSink() override;

    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }

private:
    QStringList m_schemes;
};

} // namespace testsupport
