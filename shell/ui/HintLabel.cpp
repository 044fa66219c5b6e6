#include "shell/ui/HintLabel.h"

#include "shell/HintLayout.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

namespace shell {

HintLabel::HintLabel(QWidget *parent) : QLabel(parent)
{
    // The width comes from the bar, never from the text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(kHintPanelWidth);
    setWordWrap(false);
}

void HintLabel::setHint(const QString &text)
{
    setText(text);
    wrap();
}

int HintLabel::textHeight() const
{
    const int lines = std::max<int>(1, int(m_lines.size()));
    return lines * fontMetrics().lineSpacing() + 2 * margin();
}

QSize HintLabel::minimumSizeHint() const
{
    return {kHintPanelWidth, textHeight()};
}

QSize HintLabel::sizeHint() const
{
    return {kHintPanelWidth, textHeight()};
}

void HintLabel::wrap()
{
    const int width = contentsRect().width() - 2 * margin();
    const QStringList lines = hintLines(text(), fontMetrics(), std::max(width, 1));
    const bool taller = lines.size() != m_lines.size();
    m_lines = lines;
    if (taller)
        updateGeometry(); // the bar grows to two lines or back to one
    update();
}

void HintLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const int lineHeight = fontMetrics().lineSpacing();
    int top = r.top() + (r.height() - int(m_lines.size()) * lineHeight) / 2;
    for (const QString &line : m_lines) {
        style()->drawItemText(&p, QRect(r.left(), top, r.width(), lineHeight),
                              int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), palette(), isEnabled(), line,
                              foregroundRole());
        top += lineHeight;
    }
}

void HintLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    wrap();
}

void HintLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        wrap();
}

} // namespace shell
