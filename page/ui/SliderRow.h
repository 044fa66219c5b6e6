#pragma once
// A horizontal slider built from a ControlRange (object name, range, start value,
// a page step of a tenth of the range) with its caption and its value shown
// beside it. It holds no value of its own: pages read slider().
#include "page/ControlRange.h"

#include <QList>
#include <QString>
#include <QWidget>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QSlider;

namespace page {

class SliderRow : public QWidget {
    Q_OBJECT
public:
    enum class Caption {
        Above,  // caption and value on a line of their own, the slider under them
        Beside, // caption (when given), slider and value on one line
    };

    SliderRow(const ControlRange &range, const QString &caption, Caption place, QWidget *parent = nullptr);

    // A new row added to `layout`, its parent the layout's widget.
    static SliderRow *add(QBoxLayout *layout, const ControlRange &range, const QString &caption,
                          Caption place = Caption::Above);

    QSlider *slider() const { return m_slider; }
    // The label showing the value (right-aligned, as wide as "-000" above the slider, 28 pixels beside it).
    QLabel *valueLabel() const { return m_value; }

    // Captions at the slider's two ends ("Голубой" … "Красный"), named after the
    // slider with "Left" and "Right".
    void setEnds(const QString &left, const QString &right);
    // The end captions of these rows take one width per side, so that their sliders line up.
    static void alignEnds(const QList<SliderRow *> &rows);

private:
    QSlider *m_slider = nullptr;
    QLabel *m_value = nullptr;
    QHBoxLayout *m_bar = nullptr; // the line holding the slider
    QLabel *m_left = nullptr;
    QLabel *m_right = nullptr;
};

} // namespace page
