#include "MainSnimkor.h"

#include "PrivateFiles.h"
#include "ServiceAddress.h"
#include "ServiceAnswer.h"
#include "UploadErrors.h"

#include "platform/Arith.h"
#include "platform/codec/PictureIO.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>

namespace publish {

QStringList splitResponse(const QString &text)
{
    QStringList pieces;
    QString current;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char('\r') && !quoted) {
            pieces << current;
            current.clear();
        } else {
            current += c;
        }
    }
    pieces << current;
    return pieces;
}

QImage uploadCopy(const QImage &picture)
{
    if (picture.width() <= kMaxUploadWidth)
        return picture;
    const int h = std::max(1, platform::roundi(double(picture.height()) * kMaxUploadWidth / picture.width()));
    return picture.scaled(kMaxUploadWidth, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QString withoutSecrets(QString text, const QStringList &secrets)
{
    static const QRegularExpression address(QStringLiteral("(?:https?|ftp)://[^\\s\"']*"));
    QString plain;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &m : address.globalMatch(text)) {
        plain += text.mid(from, m.capturedStart() - from) + withoutQuery(m.captured());
        from = m.capturedEnd();
    }
    text = plain + text.mid(from);
    for (const QString &s : secrets) {
        if (s.isEmpty())
            continue;
        text.replace(s, QStringLiteral("***"));
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(s));
        if (encoded != s)
            text.replace(encoded, QStringLiteral("***"));
    }
    return text;
}

PhotoUploader::PhotoUploader(ServiceSettings settings, QString homeDir, QString historyPath, QObject *parent)
    : QObject(parent), m_settings(std::move(settings)), m_home(std::move(homeDir)),
      m_historyPath(std::move(historyPath)), m_net(new QNetworkAccessManager(this))
{
    if (!m_home.endsWith(QLatin1Char('/')))
        m_home += QLatin1Char('/');
    // Each redirect is looked at in await(): only the configured origin is followed.
    m_net->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
}

PhotoUploader::~PhotoUploader() = default;

void PhotoUploader::cancel()
{
    m_cancelled = true;
    if (m_current)
        m_current->abort();
}

PhotoUploader::Answer PhotoUploader::await(QNetworkReply *reply)
{
    using End = Answer::End;
    Answer a;
    m_current = reply;
    // Qt stops reading the socket while this much is waiting, so the cap below
    // is checked as the answer comes and not after the network buffered it all.
    reply->setReadBufferSize(64 * 1024);
    QEventLoop loop;
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(m_settings.timeoutSeconds * 1000);
    const QUrl origin(m_settings.address);
    const auto stop = [&](End why) {
        if (a.end == End::Done)
            a.end = why;
        reply->abort();
    };
    const auto take = [&] {
        if (!reply->isOpen())
            return;
        // Four links are a few hundred bytes; a service that keeps sending is broken,
        // and its answer must not fill the memory.
        a.body += reply->read(kMaxAnswerBytes + 1 - a.body.size());
        if (a.body.size() > kMaxAnswerBytes) {
            a.body.clear();
            stop(End::TooLarge);
        }
    };
    // The time-out counts from the last sign of life, so a slow but moving upload goes on.
    auto poke = [&idle] { idle.start(); };
    connect(reply, &QNetworkReply::uploadProgress, &loop, poke);
    connect(reply, &QNetworkReply::downloadProgress, &loop, poke);
    connect(reply, &QNetworkReply::metaDataChanged, &loop, poke);
    connect(reply, &QIODevice::readyRead, &loop, take);
    connect(reply, &QNetworkReply::redirected, &loop, [&](const QUrl &to) {
        const QUrl next = reply->url().resolved(to);
        // Counted here: Qt's own limit does not end every loop with an error.
        if (++a.hops > kMaxRedirects) {
            stop(End::TooManyRedirects);
            return;
        }
        if (sameOrigin(next, origin)) {
            a.body.clear(); // a moved page's text is not the answer
            emit reply->redirectAllowed();
            return;
        }
        a.otherOrigin = originText(next);
        stop(End::RedirectedElsewhere);
    });
    connect(&idle, &QTimer::timeout, &loop, [&] { stop(End::TimedOut); });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    idle.start();
    if (!reply->isFinished())
        loop.exec();
    take();
    m_current = nullptr;
    if (m_cancelled)
        a.end = End::Cancelled;
    a.error = reply->error();
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    reply->deleteLater();
    return a;
}

QString PhotoUploader::failureOf(const Answer &a, bool atLogin, const QStringList &secrets) const
{
    const QString &prefix = atLogin ? kLoginFailedPrefix : kUploadFailedPrefix;
    using End = Answer::End;
    switch (a.end) {
    case End::Cancelled:
        return kCancelledMessage;
    case End::TimedOut:
        return kConnectionMessage;
    case End::TooLarge:
        return kTooLongAnswerMessage;
    case End::RedirectedElsewhere:
        return kRedirectElsewhereMessage.arg(a.otherOrigin);
    case End::TooManyRedirects:
        return prefix + kRedirectText;
    case End::Done:
        break;
    }
    // The service answered with an error status: that is no connection problem.
    if (a.status >= 400)
        return prefix + uploadErrorText(a.error, a.status, a.reason, secrets);
    if (a.error == QNetworkReply::TooManyRedirectsError)
        return prefix + kRedirectText;
    if (a.error != QNetworkReply::NoError)
        return atLogin ? kConnectionMessage : prefix + uploadErrorText(a.error, 0, {}, secrets);
    // Only a 2xx status is an answer. Qt may end a run of redirects with no error and
    // no final status: that is a redirect left standing too.
    if (a.status < 200 || a.status >= 300)
        return prefix + (a.status >= 300 || a.hops > 0 ? kRedirectText : kProtocolText);
    return {};
}

QString PhotoUploader::freeFileName() const
{
    // Seeded once per send; a name already taken by an earlier upload is skipped
    // so that an uploaded copy in the history is never overwritten. After a run of
    // misses the numbers are tried in turn, so a free one is always found while
    // there is one.
    QRandomGenerator rng(QRandomGenerator::global()->generate());
    auto nameOf = [this](quint32 n) { return m_home + QString::number(n) + QStringLiteral(".jpg"); };
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = nameOf(rng.bounded(kFileNumbers));
        if (!QFileInfo::exists(name))
            return name;
    }
    const quint32 start = rng.bounded(kFileNumbers);
    for (quint32 i = 0; i < kFileNumbers; ++i) {
        const QString name = nameOf((start + i) % kFileNumbers);
        if (!QFileInfo::exists(name))
            return name;
    }
    return {};
}

UploadOutcome PhotoUploader::send(const QImage &picture, const QString &name, const QString &desc, const QString &tags)
{
    UploadOutcome out;
    m_cancelled = false;
    const QStringList secrets{m_settings.key, m_settings.password};
    if (name.isEmpty()) {
        out.message = kNameMissingMessage;
        return out;
    }
    if (const QString p = m_settings.problem(); !p.isEmpty()) {
        out.message = p;
        return out;
    }
    if (picture.isNull()) {
        out.message = QStringLiteral("Нет изображения для отправки.");
        return out;
    }

    // 1. Log in.
    QUrl loginUrl = m_settings.endpoint(QStringLiteral("/api/login.php"));
    QString q = QStringLiteral("key=%1&login=%2&pass=%3")
                    .arg(QString::fromLatin1(QUrl::toPercentEncoding(m_settings.key)),
                         QString::fromLatin1(QUrl::toPercentEncoding(m_settings.login)),
                         QString::fromLatin1(QUrl::toPercentEncoding(m_settings.password)));
    loginUrl.setQuery(q, QUrl::StrictMode);
    QNetworkRequest loginReq(loginUrl);
    loginReq.setHeader(QNetworkRequest::UserAgentHeader, kUserAgent);
    loginReq.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/html"));
    loginReq.setRawHeader("Accept", "text/html, */*");
    // One more than ours, so that await() sees the hop too many and ends the request itself.
    loginReq.setMaximumRedirectsAllowed(kMaxRedirects + 1);
    const Answer login = await(m_net->get(loginReq)); // "0" or text that does not matter
    if (const QString failure = failureOf(login, true, secrets); !failure.isEmpty()) {
        out.message = failure;
        return out;
    }
    emit advanced();

    // 2. The JPEG copy.
    platform::WriteOptions wo;
    wo.jpegQuality = 90;
    wo.software = m_settings.softwareText();
    wo.refreshThumbnail = true;
    const QImage copy = uploadCopy(picture);
    emit advanced();
    // The folder may have gone since start-up; it is made again whenever it is needed.
    // The copies and the history are the user's alone: the folder is 0700, each file 0600.
    if (!makePrivateFolder(m_home).isEmpty()) {
        out.message = kNoFolderMessage.arg(QDir::toNativeSeparators(m_home));
        return out;
    }
    const QString fileName = freeFileName();
    if (fileName.isEmpty()) {
        out.message = kNoFreeNameMessage.arg(QDir::toNativeSeparators(m_home));
        return out;
    }
    // A copy that never reached the service is not kept: nothing in the history names it.
    struct DropCopy {
        const QString &file;
        const UploadOutcome &outcome;
        ~DropCopy()
        {
            if (!outcome.ok)
                QFile::remove(file);
        }
    } dropCopy{fileName, out};
    QString writeError = makePrivate(fileName);
    if (writeError.isEmpty())
        writeError = platform::writePicture(copy, fileName, wo);
    emit advanced();
    if (!writeError.isEmpty() || QFileInfo(fileName).size() == 0) {
        out.message = writeError.isEmpty() ? kNoFileMessage : writeError;
        return out;
    }
    out.fileName = fileName;

    // 3. The upload, fields in the service's order.
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    auto addField = [form](const char *field, const QString &value) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(QLatin1String(field)));
        part.setBody(value.toUtf8());
        form->append(part);
    };
    addField("id", QStringLiteral("0"));
    addField("key", m_settings.key);
    addField("name", name);
    addField("desc", desc);
    addField("tags", tags);
    addField("idsoft", QStringLiteral("1"));
    auto *file = new QFile(fileName, form);
    if (!file->open(QIODevice::ReadOnly)) {
        delete form;
        out.message = kNoFileMessage;
        return out;
    }
    QHttpPart img;
    img.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("image/jpeg"));
    img.setHeader(QNetworkRequest::ContentDispositionHeader,
                  QStringLiteral("form-data; name=\"img1\"; filename=\"%1\"").arg(QFileInfo(fileName).fileName()));
    img.setBodyDevice(file);
    form->append(img);
    emit advanced();

    QNetworkRequest upReq(m_settings.endpoint(QStringLiteral("/api/upload.php")));
    upReq.setHeader(QNetworkRequest::UserAgentHeader, kUserAgent);
    upReq.setRawHeader("Accept", "text/html, */*");
    upReq.setMaximumRedirectsAllowed(kMaxRedirects + 1);
    QNetworkReply *up = m_net->post(upReq, form);
    form->setParent(up);
    const Answer answer = await(up);
    emit repaintWanted();
    if (const QString failure = failureOf(answer, false, secrets); !failure.isEmpty()) {
        out.message = failure;
        return out;
    }
    emit advanced();

    // 4. The links.
    const ServiceAnswer links = readServiceAnswer(QString::fromUtf8(answer.body), secrets);
    if (!links.error.isEmpty()) {
        out.message = links.error;
        return out;
    }
    out.pageCaption = links.pageCaption;
    out.links = links.links;
    emit advanced();
    emit advanced();
    out.ok = true;

    // 5. The history.
    UploadHistory history(m_historyPath);
    QString historyError;
    out.section = history.record(fileName, name, out.links, &historyError);
    if (out.section < 0)
        out.message = QStringLiteral("Фотография отправлена, но историю записать не удалось: ") + historyError;
    return out;
}

} // namespace publish
