// The text editor window offscreen: its controls and defaults, the handlers
// over the editor, the style chooser, and the hand-back to the main window.
#include "text/ui/TMainTexterForm.h"
#include "page/ui/ColorButton.h"
#include "platform/widgets/LayeredImageView.h"
#include "platform/widgets/ThumbnailGrid.h"
#include "tests/support/FakePageEnvironment.h"
#include "tests/support/TestImages.h"
#include "text/TextStyles.h"
#include "text/ui/TTXSamples.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace text;

namespace {

template <typename W>
W *control(QWidget &form, const char *name)
{
    W *w = form.findChild<W *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// A window over a photo, activated as when it is shown.
struct Form {
    TMainTexterForm form;
    Form(int w = 900, int h = 600)
    {
        form.setShowMessages(false);
        form.resize(1200, 760);
        form.setPhoto(testsupport::samplePhoto(w, h));
        form.FormActivate();
    }
    platform::BitmapLayer *layer() { return form.editor().TextLayer(); }
};

// The window's environment with a parent for its dialogs.
class WindowEnvironment : public testsupport::FakePageEnvironment {
public:
    QWidget parent;
    QWidget *dialogParent() override { return &parent; }
};

} // namespace

TEST(TMainTexterForm, ControlsAndDefaults)
{
    TMainTexterForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Добавление текста"));
    EXPECT_NE(form.findChild<platform::LayeredImageView *>(QStringLiteral("ImgView")), nullptr);
    EXPECT_EQ(control<QTextEdit>(form, "Rtf")->toPlainText(), QStringLiteral("Text"));
    const QString face = control<QFontComboBox>(form, "Fontos")->currentFont().family();
    EXPECT_TRUE(face == QStringLiteral("Arial") || face == QStringLiteral("Liberation Sans")) << face.toStdString();
    auto *size = control<QComboBox>(form, "FoSize");
    EXPECT_EQ(size->itemText(0), QStringLiteral("15"));
    EXPECT_EQ(size->itemText(size->count() - 1), QStringLiteral("200"));
    EXPECT_EQ(size->currentText(), QStringLiteral("30"));
    EXPECT_EQ(control<page::ColorButton>(form, "FoColo")->color(), 0xFF0000FFu);
    EXPECT_EQ(control<page::ColorButton>(form, "BcColo")->color(), 0xFFA6CAF0u);
    EXPECT_EQ(control<page::ColorButton>(form, "ContColor")->color(), 0xFF00FF00u);
    EXPECT_EQ(control<page::ColorButton>(form, "ShadColor")->color(), 0xFF808080u);
    EXPECT_TRUE(control<QCheckBox>(form, "Alpha")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(form, "LayerInterpolate")->isChecked());
    EXPECT_EQ(control<QSlider>(form, "LayerOpacity")->value(), 255);
    for (const char *off : {"EnProp", "Contas", "Shadas"})
        EXPECT_FALSE(control<QCheckBox>(form, off)->isChecked()) << off;
    for (const char *name : {"ToolButton12", "ToolButton13", "ToolButton14", "BoldButton", "ItBut", "Under"})
        control<QToolButton>(form, name);
    // The amounts wait for their check boxes.
    for (const char *name : {"Ratios", "SC", "ShadPos"})
        EXPECT_FALSE(control<QSlider>(form, name)->isEnabled()) << name;
    EXPECT_FALSE(control<QSpinBox>(form, "SR")->isEnabled());
    EXPECT_EQ(control<QSlider>(form, "SC")->value(), 3);
    EXPECT_EQ(control<QSpinBox>(form, "SR")->value(), 3);
    auto *zoom = control<QComboBox>(form, "ScaleCombo");
    ASSERT_EQ(zoom->count(), 9);
    EXPECT_EQ(zoom->itemText(0), QStringLiteral("    25%"));
    EXPECT_EQ(zoom->itemText(8), QStringLiteral("1600%"));
    for (const char *name : {"sSpeedButton4", "sSpeedButton5", "Button1", "Apllas", "OkButton", "CancelButton"})
        control<QPushButton>(form, name);
}

TEST(TMainTexterForm, ActivationSetsTheSizeAndMakesOneSelectedTextLayer)
{
    Form f(2000, 1200);
    EXPECT_EQ(f.form.FoSize->currentText(), QStringLiteral("100"));
    ASSERT_NE(f.layer(), nullptr);
    EXPECT_EQ(f.form.ImgView_->canvas().Selected(), f.layer());
    EXPECT_EQ(f.layer()->resampler, platform::Resampler::Draft);
    EXPECT_LT(f.form.ImgView_->canvas().Scale(), 1.0) << "the photo is fitted to the view";
}

TEST(TMainTexterForm, EffectCheckBoxesEnableTheirAmountsAndReRender)
{
    Form f;
    const QSize plain = f.layer()->picture.size();
    f.form.Contas->click();
    EXPECT_TRUE(f.form.SC->isEnabled());
    EXPECT_TRUE(f.form.ContColor->isEnabled());
    f.form.Shadas->click();
    EXPECT_TRUE(f.form.ShadPos->isEnabled());
    EXPECT_TRUE(f.form.SR->isEnabled());
    // The same size: the renderer's box grows only inside the picture.
    EXPECT_EQ(f.layer()->picture.size(), plain);
    int outline = 0;
    const QImage &b = f.layer()->picture;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            outline += (b.pixel(x, y) & 0xFFFFFFu) == 0x00FF00u;
    EXPECT_GT(outline, 50) << "lime outline drawn";

    f.form.EnProp->click();
    EXPECT_TRUE(f.form.Ratios->isEnabled());
}

TEST(TMainTexterForm, DraggingAHandleKeepsTheProportionsAndRendersAtTheNewSize)
{
    Form f(900, 600);
    f.form.sSpeedButton4->click(); // 1:1, so view and photo pixels agree
    f.form.FoSize->setEditText(QStringLiteral("40"));
    f.form.Apllas->click();
    platform::LayeredCanvas &canvas = f.form.ImgView_->canvas();
    const platform::RealRect r = f.layer()->location;
    const double aspect = r.width() / r.height();
    QWidget *vp = f.form.ImgView_->viewport();
    const QPointF handle = canvas.MapToView({r.right, (r.top + r.bottom) / 2});
    const QPointF to = handle + QPointF(r.width() * 0.5, 0);
    QMouseEvent press(QEvent::MouseButtonPress, handle, vp->mapToGlobal(handle), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, to, vp->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &press);
    QApplication::sendEvent(vp, &move);
    // While dragging, the right handle also moves the bottom: the layer keeps its shape.
    EXPECT_NEAR(f.layer()->location.width() / f.layer()->location.height(), aspect, 0.02);
    QMouseEvent release(QEvent::MouseButtonRelease, to, vp->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(vp, &release);
    EXPECT_EQ(f.form.FoSize->currentText(), QStringLiteral("60"));
    EXPECT_EQ(f.layer()->location.left, r.left);
    EXPECT_EQ(f.layer()->location.width(), f.layer()->picture.width());
}

TEST(TMainTexterForm, NonIntegerFontSizeShowsTheMessageAndKeepsTheLayer)
{
    Form f;
    const qint64 key = f.layer()->picture.cacheKey();
    f.form.FoSize->setEditText(QStringLiteral("31,5"));
    f.form.Apllas->click();
    EXPECT_TRUE(f.form.lastMessage().contains(QStringLiteral("31,5")));
    EXPECT_EQ(f.layer()->picture.cacheKey(), key);
    EXPECT_EQ(f.form.FoSize->currentText(), QStringLiteral("31,5"));
}

TEST(TMainTexterForm, ApplyAndEnterRenderTheSizeTheBoxShows)
{
    // Picked in the list, then "Применить" straight away: the text comes out at the picked size.
    {
        Form f;
        const int at70 = f.form.FoSize->findText(QStringLiteral("70"));
        ASSERT_GE(at70, 0);
        f.form.FoSize->setCurrentIndex(at70);
        f.form.OkButton->click();
        EXPECT_EQ(f.form.result(), QDialog::Accepted);
        EXPECT_EQ(f.layer()->picture.size(), RenderTextLines(f.form.readProps(), 70).size());
        EXPECT_EQ(f.form.FoSize->currentText(), QStringLiteral("70"));
    }
    // Typed and Enter: drawn at once, and the window stays open.
    {
        Form f;
        QLineEdit *box = f.form.FoSize->lineEdit();
        box->setText(QStringLiteral("80"));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        EXPECT_EQ(f.layer()->picture.size(), RenderTextLines(f.form.readProps(), 80).size());
        EXPECT_NE(f.form.result(), QDialog::Accepted);
        // Beyond the range: drawn for the bound, 1000, which shows as 200 stretched five times.
        box->setText(QStringLiteral("5000"));
        QApplication::sendEvent(box, &press);
        EXPECT_TRUE(f.form.lastMessage().isEmpty()) << f.form.lastMessage().toStdString();
        EXPECT_EQ(f.layer()->picture.size(), RenderTextLines(f.form.readProps(), 200).size());
        EXPECT_DOUBLE_EQ(f.layer()->location.width(), 5.0 * f.layer()->picture.width());
    }
}

TEST(TMainTexterForm, LeavingTheSizeBoxCorrectsASizeOutsideItsRange)
{
    Form f;
    QLineEdit *box = f.form.FoSize->lineEdit();
    for (const auto &[typed, shown] : {std::pair{"0", "1"}, std::pair{"1500", "1000"}, std::pair{"-3", "1"},
                                       std::pair{"250", "250"}, std::pair{"31,5", "31,5"}}) {
        SCOPED_TRACE(typed);
        box->setText(QString::fromLatin1(typed));
        emit box->editingFinished();
        EXPECT_EQ(f.form.FoSize->currentText(), QString::fromLatin1(shown));
    }
}

TEST(TMainTexterForm, ApplyWithABadSizeKeepsTheWindowOpen)
{
    Form f;
    f.form.FoSize->setEditText(QStringLiteral("31,5"));
    f.form.OkButton->click();
    EXPECT_TRUE(f.form.lastMessage().contains(QStringLiteral("31,5")));
    EXPECT_NE(f.form.result(), QDialog::Accepted);
}

TEST(TMainTexterForm, AlignmentButtonsSetEveryParagraph)
{
    Form f;
    f.form.Rtf->setPlainText(QStringLiteral("Первая\nВторая\nТретья"));
    const qint64 key = f.layer()->picture.cacheKey();
    f.form.ToolButton14->click();
    for (QTextBlock b = f.form.Rtf->document()->begin(); b.isValid(); b = b.next())
        EXPECT_TRUE(b.blockFormat().alignment() & Qt::AlignRight);
    EXPECT_FALSE(f.form.Rtf->textCursor().hasSelection());
    EXPECT_EQ(f.layer()->picture.cacheKey(), key) << "alignment alone does not re-render";
    const TextLayerProps p = f.form.readProps();
    EXPECT_EQ(p.text, QStringLiteral("Первая\nВторая\nТретья"));
    EXPECT_EQ(p.align, std::vector<TextAlign>(3, TextAlign::Right));
}

TEST(TMainTexterForm, CancelResetsTheTextButKeepsItsAlignment)
{
    for (const auto &[button, align] :
         {std::pair{"ToolButton13", TextAlign::Center}, std::pair{"ToolButton14", TextAlign::Right}}) {
        SCOPED_TRACE(button);
        Form f;
        f.form.Rtf->setPlainText(QStringLiteral("Первая\nВторая"));
        control<QToolButton>(f.form, button)->click();
        f.form.CancelButton->click();
        EXPECT_EQ(f.form.Rtf->toPlainText(), QStringLiteral("Text"));
        EXPECT_TRUE(control<QToolButton>(f.form, button)->isChecked());
        EXPECT_EQ(f.form.readProps().align, std::vector<TextAlign>{align}) << "the text is drawn as the buttons say";
    }
}

TEST(TMainTexterForm, StyleSetsCheckBoxesAndColoursAndRendersAgain)
{
    Form f;
    f.form.applyStyle(5);
    EXPECT_TRUE(f.form.Contas->isChecked());
    EXPECT_TRUE(f.form.Shadas->isChecked());
    EXPECT_TRUE(f.form.SR->isEnabled());
    EXPECT_EQ(f.form.FoColo->color(), kTextStyles[5].textColor);
    EXPECT_EQ(f.form.ContColor->color(), kTextStyles[5].contourColor);
    EXPECT_EQ(f.form.ShadColor->color(), *kTextStyles[5].shadowColor);
}

TEST(TMainTexterForm, StyleChooserListsTheShippedStyles)
{
    TTXSamples samples;
    EXPECT_EQ(samples.windowTitle(), QStringLiteral("Стили текста"));
    EXPECT_EQ(samples.SPText->count(), int(kTextStyles.size()));
    EXPECT_EQ(samples.SPText->cellSize(), QSize(135, 90));
}

TEST(TMainTexterForm, CancelResetsTheTextAndApplyHandsTheFlattenedPhotoBack)
{
    WindowEnvironment env;
    const QImage photo = testsupport::samplePhoto(640, 480);
    env.open(photo);

    // "Отмена": nothing changes in the main window, the text box is "Text" again.
    QTimer::singleShot(0, [&] {
        auto *form = env.parent.findChild<TMainTexterForm *>();
        ASSERT_NE(form, nullptr);
        form->setShowMessages(false);
        form->Rtf->setPlainText(QStringLiteral("Привет"));
        form->CancelButton->click();
    });
    showTextEditor(env);
    EXPECT_FALSE(env.undoEnabled());
    EXPECT_EQ(env.displayedPicture(), photo);
    auto *form = env.parent.findChild<TMainTexterForm *>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Rtf->toPlainText(), QStringLiteral("Text"));

    // "Применить": one undoable step with the text merged into the photo; the window is reused.
    QTimer::singleShot(0, [&] {
        form->Rtf->setPlainText(QStringLiteral("С праздником!"));
        form->Contas->click();
        form->OkButton->click();
    });
    showTextEditor(env);
    EXPECT_EQ(env.parent.findChildren<TMainTexterForm *>().size(), 1);
    EXPECT_TRUE(env.undoEnabled());
    EXPECT_EQ(env.undoCaption(), QStringLiteral("Отменить добавление текста"));
    const QImage result = env.displayedPicture();
    EXPECT_EQ(result.size(), photo.size());
    EXPECT_EQ(result.format(), QImage::Format_RGB888);
    EXPECT_GT(testsupport::maxChannelDiff(result, photo), 100);
    EXPECT_EQ(env.committedPicture(), result);
}
