#pragma once
// A button showing a colour swatch; a click opens the colour dialog and a
// chosen colour is reported through colorChanged. It keeps only the colour.
#include <QRgb>
#include <QToolButton>

namespace text {

class ColorButton : public QToolButton {
    Q_OBJECT
public:
    explicit ColorButton(QRgb color, QWidget *parent = nullptr);

    QRgb color() const { return m_color; } // opaque 0xFFRRGGBB
    void setColor(QRgb color);             // no signal

signals:
    void colorChanged(QRgb color);

private:
    void choose();
    void updateSwatch();

    QRgb m_color;
};

} // namespace text
