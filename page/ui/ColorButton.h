#pragma once
// A tool button showing a colour swatch; a click opens the colour dialog and a
// chosen colour is reported through colorChanged. It keeps only the colour: the
// page reads it when it builds its parameters. The swatch's size and frame, a
// caption beside it and the dialog's title are the only differences between the
// pages' colour buttons.
#include <QColor>
#include <QRgb>
#include <QSize>
#include <QToolButton>

namespace page {

class ColorButton : public QToolButton {
    Q_OBJECT
public:
    explicit ColorButton(QRgb color, QWidget *parent = nullptr);

    QRgb color() const { return m_color; } // opaque 0xFFRRGGBB
    void setColor(QRgb color);             // no signal

    // The swatch and its one-pixel frame (no frame when `frame` is invalid); 22 × 14 framed by default.
    void setSwatch(const QSize &size, const QColor &frame = QColor(90, 90, 90));
    // A caption beside the swatch; the button then takes a push button's width and height rules.
    void setCaption(const QString &caption);
    // The colour dialog's title; without one the dialog shows its own.
    void setDialogTitle(const QString &title) { m_dialogTitle = title; }
    // The tool tip names the colour (#rrggbb) and follows it.
    void setNameTip(bool on);

signals:
    void colorChanged(QRgb color); // the user chose a colour in the dialog

private:
    void choose();
    void updateSwatch();

    QRgb m_color;
    QColor m_frame{90, 90, 90};
    QString m_dialogTitle;
    bool m_nameTip = false;
};

} // namespace page
