#pragma once
// A one-line label that never pushes its neighbours away: text that does not fit
// ends in "…". text() stays the full text (give it as the tooltip where it matters).
#include <QLabel>

namespace platform {

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    bool isElided() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace platform
