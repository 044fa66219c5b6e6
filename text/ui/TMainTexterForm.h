#pragma once
// "Добавление текста": the text layer editor window. The photo is the document
// of the canvas on the left; the property panel on the right sets the text and
// its look. Every rule lives in text/MainTextUnit (TextLayerEditor): this class
// reads its controls into TextLayerProps, calls the editor and shows the result.
// Created once as a child of the main window and reused; its text, face,
// style, alignment, colours and effects persist between uses.
#include "text/MainTextUnit.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QTextEdit;
class QToolButton;

namespace page {
class ColorButton;
class PageEnvironment;
} // namespace page

namespace platform {
class LayeredImageView;
}

namespace text {

class TTXSamples;

class TMainTexterForm : public QDialog {
    Q_OBJECT
public:
    explicit TMainTexterForm(QWidget *parent = nullptr);

    // Puts `photo` on the canvas and shows the window modally; returns the
    // dialog's result (Accepted after "Применить"). The canvas then holds the
    // photo with the text layer, not yet flattened.
    int openFor(const QImage &photo);
    // The part of openFor before the window is shown (tests call it alone).
    void setPhoto(const QImage &photo);
    // Flattens the canvas and returns the photo with the text in it.
    QImage flattened();

    TextLayerEditor &editor() { return m_editor; }
    // The control values as the editor reads them.
    TextLayerProps readProps() const;

    // --- handlers -------------------------------------------------------------
    void FormActivate();
    void rerender();                 // "Просмотр", and after any change of a control
    void applyControls();            // "Применить": renders what the controls show, then closes
    void enterFontSize();            // Enter in the size box
    void correctFontSize();          // leaving the size box: a size outside its range becomes the bound
    void enableProportions();        // `EnProp`
    void changeFont();               // `Fontos`
    void changeFontStyle();          // BoldButton, ItBut, Under
    void alignText(TextAlign align); // ToolButton12, 13, 14
    void rerenderAfterResize();      // the mouse let go of the view
    void chooseStyle();              // "Выбрать стиль"
    void applyStyle(int index);
    void discardText(); // "Отмена": the default text again, the window closes

    // --- controls (object names as members) ---------------------------------
    platform::LayeredImageView *ImgView_ = nullptr; // object name "ImgView"
    QComboBox *ScaleCombo = nullptr;
    QPushButton *sSpeedButton4 = nullptr; // "Масштаб 100%"
    QPushButton *sSpeedButton5 = nullptr; // "Уместить в окне"
    QTextEdit *Rtf = nullptr;
    QFontComboBox *Fontos = nullptr;
    QComboBox *FoSize = nullptr;
    page::ColorButton *FoColo = nullptr;
    QToolButton *ToolButton12 = nullptr;
    QToolButton *ToolButton13 = nullptr;
    QToolButton *ToolButton14 = nullptr;
    QToolButton *BoldButton = nullptr;
    QToolButton *ItBut = nullptr;
    QToolButton *Under = nullptr;
    QCheckBox *Alpha = nullptr;
    page::ColorButton *BcColo = nullptr;
    QSlider *LayerOpacity = nullptr;
    QCheckBox *LayerInterpolate = nullptr;
    QCheckBox *EnProp = nullptr;
    QSlider *Ratios = nullptr;
    QCheckBox *Contas = nullptr;
    QSlider *SC = nullptr;
    page::ColorButton *ContColor = nullptr;
    QCheckBox *Shadas = nullptr;
    QSlider *ShadPos = nullptr;
    page::ColorButton *ShadColor = nullptr;
    QSpinBox *SR = nullptr;
    QPushButton *Button1 = nullptr;      // "Выбрать стиль"
    QPushButton *Apllas = nullptr;       // "Просмотр"
    QPushButton *OkButton = nullptr;     // "Применить"
    QPushButton *CancelButton = nullptr; // "Отмена"

    // The last message shown (tests read it; also without a screen).
    QString lastMessage() const { return m_lastMessage; }
    // Messages go to a box unless this is off (tests).
    void setShowMessages(bool on) { m_showMessages = on; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    QString renderControls(); // the error text, empty when the layer shows the controls
    void updateTextBoxFont();
    void updateEnabling();
    void writeBack(const TextLayerProps &p);
    void report(const QString &error);
    void syncScaleBox();
    void scaleTextChanged(const QString &text);

    TextLayerEditor m_editor;
    TTXSamples *m_samples = nullptr;
    QString m_lastMessage;
    bool m_showMessages = true;
    bool m_syncingScale = false;
};

// The entry of the main window's "Надписи" and "Добавить надпись": the window
// over the displayed picture; "Применить" hands the flattened photo back as
// one undoable step. Needs a window (does nothing without dialogParent()).
void showTextEditor(page::PageEnvironment &env);

} // namespace text
