#pragma once
// Reading the service's answer to an upload. The answer is lines split by
// carriage returns outside double quotes (CR LF in practice): the page link, the
// full-size link, then the 240- and 150-pixel links. The first two must be there
// and the first must be one web address; the previews may be missing. A piece
// that still holds a line feed means the lines were split another way (LF only),
// and guessing there would record wrong links, so such an answer is refused.
#include "UploadHistory.h"

#include <QString>
#include <QStringList>

namespace publish {

inline const QString kBadAnswerMessage =
    QStringLiteral("Служба размещения прислала ответ не в том виде: ожидались строки со ссылками, разделённые CR LF.");

struct ServiceAnswer {
    QString error;       // empty when the links were read
    QString pageCaption; // the first piece unchanged (its query cut off)
    UploadLinks links;   // trimmed pieces 1..4, queries cut off
};

// `secrets` never reach the error text, which may quote the service.
ServiceAnswer readServiceAnswer(const QString &text, const QStringList &secrets);

} // namespace publish
