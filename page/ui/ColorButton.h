#pragma once
// A colour swatch on a button; a click opens the colour dialog and a chosen
// colour is reported through colorChanged. It keeps only the colour: the page
// reads it when it builds its parameters. The swatch sits on a tool button (the
// small swatches beside other tool buttons) or on a push button (a swatch
// across a row, or with a caption), so that each stands as the buttons around it
// and a skin styles it as those; the button fills this widget.
#include <QColor>
#include <QRgb>
#include <QSize>
#include <QWidget>

class QAbstractButton;

namespace page {

class ColorButton : public QWidget {
    Q_OBJECT
public:
    enum class Look { Tool, Push };

    explicit ColorButton(QRgb color, QWidget *parent = nullptr);
    ColorButton(QRgb color, Look look, QWidget *parent = nullptr);

    QRgb color() const { return m_color; } // opaque 0xFFRRGGBB
    void setColor(QRgb color);             // no signal

    // The swatch and its one-pixel frame (no frame when `frame` is invalid); 22 × 14 framed by default.
    void setSwatch(const QSize &size, const QColor &frame = QColor(90, 90, 90));
    // A caption beside the swatch.
    void setCaption(const QString &caption);
    // The colour dialog's title; without one the dialog shows its own.
    void setDialogTitle(const QString &title) { m_dialogTitle = title; }
    // The tool tip names the colour (#rrggbb) and follows it.
    void setNameTip(bool on);

    // The button itself (for a click in tests, or to tune it).
    QAbstractButton *button() const { return m_button; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void colorChanged(QRgb color); // the user chose a colour in the dialog

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void choose();
    void updateSwatch();

    QAbstractButton *m_button = nullptr;
    QRgb m_color;
    QColor m_frame{90, 90, 90};
    QString m_dialogTitle;
    bool m_nameTip = false;
};

} // namespace page
