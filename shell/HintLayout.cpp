#include "shell/HintLayout.h"

#include <algorithm>

namespace shell {

int hintPanelWidth(int barWidth, int otherPanelsWidth)
{
    return std::max(kHintPanelWidth, barWidth - otherPanelsWidth);
}

QStringList hintLines(const QString &text, const QFontMetrics &metrics, int width)
{
    QStringList lines;
    QString rest = text;
    while (!rest.isEmpty()) {
        // elidedText() may cut a text that fits by its advance; only a longer one is elided.
        if (metrics.horizontalAdvance(rest) <= width) {
            lines << rest;
            break;
        }
        if (lines.size() == kHintMaxLines - 1) {
            lines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        // The longest run of whole words that fits.
        qsizetype cut = -1;
        for (qsizetype i = rest.indexOf(QLatin1Char(' ')); i > 0; i = rest.indexOf(QLatin1Char(' '), i + 1)) {
            if (metrics.horizontalAdvance(rest.left(i)) > width)
                break;
            cut = i;
        }
        if (cut < 0) {
            lines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << rest.left(cut);
        rest = rest.mid(cut + 1);
    }
    return lines;
}

} // namespace shell
