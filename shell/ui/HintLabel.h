#pragma once
// The status bar's hint panel: at least kHintPanelWidth wide, it grows with the
// bar and wraps a hint that is still too wide onto a second line, so the button a
// hint names stays readable. text() is the whole hint (the window sets it as the
// tooltip too). The wrapping itself is shell::hintLines.
#include <QLabel>
#include <QStringList>

namespace shell {

class HintLabel : public QLabel {
    Q_OBJECT
public:
    explicit HintLabel(QWidget *parent = nullptr);

    void setHint(const QString &text);
    // The lines as painted at the current width.
    QStringList lines() const { return m_lines; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void wrap();
    int textHeight() const;
    QStringList m_lines;
};

} // namespace shell
