#pragma once
// Small controls shared by the mask, accentuation, border and decoration pages:
// a colour button, a captioned slider row and the row of step buttons.
// Widgets only; no page rules here.
#include <QColor>
#include <QPushButton>
#include <QSize>

class QSlider;
class QVBoxLayout;

namespace decoration {

// A button filled with its colour; a click opens the colour dialog.
class ColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColorButton(const QColor &color, QWidget *parent = nullptr);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

signals:
    void colorChanged(const QColor &color);

private:
    void updateSwatch();
    QColor m_color;
};

// "caption  [-----slider-----]  value" added to `column`; the slider gets `objectName`.
QSlider *addSliderRow(QVBoxLayout *column, QWidget *owner, const QString &objectName, const QString &caption,
                      int minimum, int maximum, int value);

// The page's buttons side by side, in the order given.
struct ButtonSpec {
    QString objectName;
    QString caption;
};
std::vector<QPushButton *> addButtonRow(QVBoxLayout *column, QWidget *owner, const std::vector<ButtonSpec> &buttons);

} // namespace decoration
