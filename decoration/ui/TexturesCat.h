#pragma once
// The texture catalogue "Каталог текстур": a grid of the "Textures" folder
// (cells 70 × 70 on the view's background colour), `FDepth` "Размыть фон", OK and
// "Отмена". It only holds the choice; the border page reads it and previews on OK.
#include <QColor>
#include <QDialog>

class QCheckBox;
class QPushButton;

namespace platform {
class ThumbnailGrid;
}

namespace decoration {

class TTexturesCat : public QDialog {
    Q_OBJECT
public:
    explicit TTexturesCat(QWidget *parent = nullptr);

    // Lists the "Textures" folder again, keeping the chosen file when it is still there.
    void fill();
    bool filled() const { return m_filled; }
    // The grid's background follows the main view's.
    void setGridBackground(const QColor &color);
    // The chosen texture's file (the first one when none is chosen); empty when there are none.
    QString chosenTexture();
    bool blurBackground() const;

    platform::ThumbnailGrid *Grid = nullptr;
    QCheckBox *FDepth = nullptr;
    QPushButton *OK = nullptr;
    QPushButton *Cancel = nullptr;

private:
    bool m_filled = false;
};

} // namespace decoration
