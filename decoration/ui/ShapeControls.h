#pragma once
// Small controls shared by the mask, accentuation, border and decoration pages:
// a colour button, a captioned slider row, the row of step buttons and the
// catalogue grid as those pages show it. Widgets only; no page rules here.
#include <QColor>
#include <QPushButton>
#include <QSize>

class QSlider;
class QVBoxLayout;

namespace platform {
class ThumbnailGrid;
}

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

// A catalogue grid: white, black thumbnail borders, a red selection 3 pixels wide.
platform::ThumbnailGrid *makeCatalogueGrid(QWidget *owner, const QString &objectName, QSize cell, int hBorder,
                                           int vBorder, bool flat);

// A bold caption above a group of controls.
void addSectionLabel(QVBoxLayout *column, QWidget *owner, const QString &caption);

} // namespace decoration
