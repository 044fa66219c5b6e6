/*
 * Turns the raw reply text into either an error or a set of links. Checks run from the coarsest to
 * the finest: empty text, an HTML page, a first piece that is no web address, then wrongly split
 * lines. Each failure returns at once with only the error set, and whatever is quoted or kept goes
 * through withoutSecrets().
 */
#include "ServiceAnswer.h"

#include "MainSnimkor.h"

namespace publish {

namespace {

// A line feed outside double quotes: the piece is more than one line.
bool holdsLineFeed(const QString &piece)
{
    // A doubled quote toggles twice and so leaves the state as it was.
    bool quoted = false;
    for (const QChar c : piece) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char('\n') && !quoted)
            return true;
    }
    return false;
}

bool isWebAddress(const QString &text)
{
    return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

} // namespace

ServiceAnswer readServiceAnswer(const QString &text, const QStringList &secrets)
{
    ServiceAnswer a;
    if (text.trimmed().isEmpty()) {
        a.error = kEmptyAnswerMessage;
        return a;
    }
    if (text.contains(QLatin1String("<html"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("<!doctype"), Qt::CaseInsensitive)) {
        a.error = kErrorPageMessage;
        return a;
    }
    const QStringList pieces = splitResponse(text);
    // An answer that is not a link at all is the service's complaint (a wrong
    // key, a full account), not an upload.
    const QString page = pieces.value(0).trimmed();
    if (!isWebAddress(page)) {
        // Only the first line is quoted. Secrets go before the cut to 200 characters, which could
        // otherwise leave half of one unrecognised.
        QString said = withoutSecrets(page.section(QLatin1Char('\n'), 0, 0).trimmed(), secrets);
        if (said.size() > 200)
            said = said.left(200) + QStringLiteral("…");
        a.error = kEmptyAnswerMessage + QStringLiteral(" Ответ службы: ") + said;
        return a;
    }
    // Splitting "a CR LF b" leaves a line feed at the head of the second piece, which trimmed()
    // removes. One still inside a piece means LF-only lines.
    const QStringList links = pieces.mid(0, 4);
    const bool split =
        std::none_of(links.begin(), links.end(), [](const QString &p) { return holdsLineFeed(p.trimmed()); });
    if (!split || pieces.size() < 2 || pieces[1].trimmed().isEmpty()) {
        a.error = kBadAnswerMessage;
        return a;
    }
    a.pageCaption = withoutSecrets(pieces[0], secrets);
    a.links.page = withoutSecrets(page, secrets);
    a.links.full = withoutSecrets(pieces.value(1).trimmed(), secrets);
    a.links.size240 = withoutSecrets(pieces.value(2).trimmed(), secrets);
    a.links.size150 = withoutSecrets(pieces.value(3).trimmed(), secrets);
    return a;
}

} // namespace publish
