#include "MainSnimkor.h"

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
    static const QRegularExpression query(QStringLiteral("((?:https?|ftp)://[^\\s?#\"']*)[?#][^\\s\"']*"));
    text.replace(query, QStringLiteral("\\1"));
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
    // Every redirect is followed only within the same scheme or to https; never https -> http.
    m_net->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

PhotoUploader::~PhotoUploader() = default;

void PhotoUploader::cancel()
{
    m_cancelled = true;
    if (m_current)
        m_current->abort();
}

PhotoUploader::Wait PhotoUploader::waitFor(QNetworkReply *reply)
{
    m_current = reply;
    QEventLoop loop;
    bool timedOut = false;
    bool tooLarge = false;
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(m_settings.timeoutSeconds * 1000);
    // The time-out counts from the last sign of life, so a slow but moving upload goes on.
    auto poke = [&idle] { idle.start(); };
    connect(reply, &QNetworkReply::uploadProgress, &loop, poke);
    connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        // Four links are a few hundred bytes; a service that keeps sending is broken,
        // and its answer must not fill the memory.
        if (received > kMaxAnswerBytes) {
            tooLarge = true;
            reply->abort();
            return;
        }
        idle.start();
    });
    connect(reply, &QNetworkReply::metaDataChanged, &loop, poke);
    connect(&idle, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    idle.start();
    if (!reply->isFinished())
        loop.exec();
    m_current = nullptr;
    if (m_cancelled)
        return Wait::Cancelled;
    if (tooLarge)
        return Wait::TooLarge;
    return timedOut ? Wait::TimedOut : Wait::Done;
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
    QNetworkReply *login = m_net->get(loginReq);
    const Wait lw = waitFor(login);
    const bool loginFailed = lw != Wait::Done || login->error() != QNetworkReply::NoError;
    login->deleteLater(); // the answer is "0" or text that does not matter
    if (lw == Wait::Cancelled) {
        out.message = kCancelledMessage;
        return out;
    }
    if (loginFailed) {
        out.message = kConnectionMessage;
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
    if (!QDir().mkpath(m_home)) {
        out.message = kNoFolderMessage.arg(QDir::toNativeSeparators(m_home));
        return out;
    }
    const QString fileName = freeFileName();
    if (fileName.isEmpty()) {
        out.message = kNoFreeNameMessage.arg(QDir::toNativeSeparators(m_home));
        return out;
    }
    const QString writeError = platform::writePicture(copy, fileName, wo);
    emit advanced();
    if (!writeError.isEmpty() || !QFileInfo::exists(fileName)) {
        out.message = writeError.isEmpty() ? kNoFileMessage : writeError;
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
    QNetworkReply *up = m_net->post(upReq, form);
    form->setParent(up);
    const Wait uw = waitFor(up);
    emit repaintWanted();
    const QByteArray body = up->readAll();
    const QNetworkReply::NetworkError err = up->error();
    const int status = up->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString reason = up->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    up->deleteLater();
    if (uw == Wait::Cancelled) {
        out.message = kCancelledMessage;
        return out;
    }
    if (uw == Wait::TimedOut) {
        out.message = kConnectionMessage;
        return out;
    }
    if (uw == Wait::TooLarge) {
        out.message = kTooLongAnswerMessage;
        return out;
    }
    if (const QString cause = uploadErrorText(err, status, reason, secrets); !cause.isEmpty()) {
        out.message = kUploadFailedPrefix + cause;
        return out;
    }
    emit advanced();

    // 4. The links.
    const QString text = QString::fromUtf8(body);
    if (text.trimmed().isEmpty()) {
        out.message = kEmptyAnswerMessage;
        return out;
    }
    if (text.contains(QLatin1String("<html"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("<!doctype"), Qt::CaseInsensitive)) {
        out.message = kErrorPageMessage;
        return out;
    }
    const QStringList pieces = splitResponse(text);
    // Fewer than four links is fine, but an answer that is not a link at all is
    // the service's complaint (a wrong key, a full account), not an upload.
    const QString page = pieces.value(0).trimmed();
    if (!page.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        && !page.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        QString said = withoutSecrets(page.section(QLatin1Char('\n'), 0, 0).trimmed(), secrets);
        if (said.size() > 200)
            said = said.left(200) + QStringLiteral("…");
        out.message = kEmptyAnswerMessage + QStringLiteral(" Ответ службы: ") + said;
        return out;
    }
    out.pageCaption = pieces.value(0);
    out.links.page = pieces.value(0).trimmed();
    out.links.full = pieces.value(1).trimmed();
    out.links.size240 = pieces.value(2).trimmed();
    out.links.size150 = pieces.value(3).trimmed();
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
