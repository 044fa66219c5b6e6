// The shared page controls: a colour button keeps an opaque colour and reports
// only the user's choice, a slider row takes its range's name, bounds and start
// and shows the value, and the step buttons reach the page's own steps.
#include "page/PageTexts.h"
#include "page/ui/ColorButton.h"
#include "page/ui/ModePage.h"
#include "page/ui/SliderRow.h"
#include "page/ui/StepButtons.h"
#include "tests/support/FakePageEnvironment.h"
#include "tests/support/FindChild.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

using testsupport::child;

namespace {

TEST(ColorButton, KeepsTheColourOpaqueAndSetsItWithoutSignal)
{
    // The alpha byte is forced to FF whatever was passed in: 0x00102030 is kept as 0xFF102030, and
    // 0x80A0B0C0 below as 0xFFA0B0C0.
    page::ColorButton b(0x00102030u);
    EXPECT_EQ(b.color(), 0xFF102030u);
    int changed = 0;
    QObject::connect(&b, &page::ColorButton::colorChanged, [&changed] { ++changed; });
    b.setColor(0x80A0B0C0u);
    EXPECT_EQ(b.color(), 0xFFA0B0C0u);
    // Setting the colour from code stays silent, so a page can load its values without taking them
    // for the user's choice.
    EXPECT_EQ(changed, 0);
    // The pixel is read back from the icon to show that setColor repainted the swatch as well as
    // storing the value.
    EXPECT_EQ(b.button()->icon().pixmap(b.button()->iconSize()).toImage().pixel(5, 5), 0xFFA0B0C0u);
}

TEST(ColorButton, SwatchFrameAndNameTip)
{
    page::ColorButton b(qRgb(255, 0, 0));
    b.setSwatch(QSize(40, 16), Qt::darkGray);
    b.setNameTip(true);
    EXPECT_EQ(b.button()->iconSize(), QSize(40, 16));
    const QImage framed = b.button()->icon().pixmap(b.button()->iconSize()).toImage();
    // The corner lies on the frame, while (20, 8) is the middle of the 40 x 16 swatch and shows
    // the colour.
    EXPECT_EQ(framed.pixel(0, 0), QColor(Qt::darkGray).rgb());
    EXPECT_EQ(framed.pixel(20, 8), qRgb(255, 0, 0));
    EXPECT_EQ(b.toolTip(), QStringLiteral("#ff0000"));
    b.setColor(qRgb(0, 0, 255));
    EXPECT_EQ(b.toolTip(), QStringLiteral("#0000ff"));

    // An invalid QColor means no frame, so the colour now reaches the corner pixel.
    b.setSwatch(QSize(16, 16), QColor());
    EXPECT_EQ(b.button()->icon().pixmap(b.button()->iconSize()).toImage().pixel(0, 0), qRgb(0, 0, 255));
}

// The swatch stands on the kind of button asked for, which fills the widget and
// takes its enabled state, so layouts and skins treat it as that button.
TEST(ColorButton, LooksAreToolAndPushButtonsFillingTheWidget)
{
    QWidget owner;
    auto *row = new QHBoxLayout(&owner);
    auto *tool = new page::ColorButton(qRgb(1, 2, 3), &owner);
    auto *push = new page::ColorButton(qRgb(1, 2, 3), page::ColorButton::Look::Push, &owner);
    push->setCaption(QStringLiteral("Выбрать цвет"));
    push->setMinimumHeight(40);
    row->addWidget(tool);
    row->addWidget(push, 1);
    owner.resize(400, 60);
    // The layout has to run before any geometry is read, hence the show and the event pass.
    owner.show();
    QCoreApplication::processEvents();
    EXPECT_NE(qobject_cast<QToolButton *>(tool->button()), nullptr);
    EXPECT_NE(qobject_cast<QPushButton *>(push->button()), nullptr);
    EXPECT_EQ(push->button()->text(), QStringLiteral("Выбрать цвет"));
    // The inner button's geometry is relative to the ColorButton, so equality with its rect means
    // that it fills the widget with no margin.
    for (page::ColorButton *b : {tool, push})
        EXPECT_EQ(b->button()->geometry(), b->rect());
    // The minimum height was set on the outer widget; this checks that it carries through to the
    // button inside.
    EXPECT_GE(push->button()->height(), 40);
    EXPECT_EQ(tool->sizeHint(), tool->button()->sizeHint());
    push->setEnabled(false);
    EXPECT_FALSE(push->button()->isEnabled());
}

// The parameter is where the caption stands; the slider and its texts must behave alike in both
// places.
class SliderRowPlaces : public ::testing::TestWithParam<page::SliderRow::Caption> {};

TEST_P(SliderRowPlaces, TakesTheRangeAndShowsTheValue)
{
    QWidget owner;
    auto *column = new QVBoxLayout(&owner);
    const page::ControlRange range{"Level", -50, 150, 25};
    page::SliderRow *row = page::SliderRow::add(column, range, QStringLiteral("Уровень"), GetParam());
    // The slider is found by the range's name, which shows that the name became its object name.
    QSlider *s = child<QSlider>(owner, "Level");
    ASSERT_EQ(s, row->slider());
    EXPECT_EQ(s->minimum(), -50);
    EXPECT_EQ(s->maximum(), 150);
    EXPECT_EQ(s->value(), 25);
    // The page step is a tenth of the span: 150 - (-50) = 200, which gives 20.
    EXPECT_EQ(s->pageStep(), 20);

    // Looks through the row's labels by text on each call, so it holds for either caption place
    // and sees a value label that has changed since.
    const auto shows = [&](const QString &t) {
        const QList<QLabel *> labels = row->findChildren<QLabel *>();
        return std::any_of(labels.begin(), labels.end(), [&](QLabel *l) { return l->text() == t; });
    };
    EXPECT_TRUE(shows(QStringLiteral("Уровень")));
    EXPECT_TRUE(shows(QStringLiteral("25")));
    s->setValue(-7);
    EXPECT_TRUE(shows(QStringLiteral("-7")));
}

INSTANTIATE_TEST_SUITE_P(Both, SliderRowPlaces,
                         ::testing::Values(page::SliderRow::Caption::Above, page::SliderRow::Caption::Beside),
                         [](const auto &info) {
                             // GoogleTest adds this text to the test name, where only letters,
                             // digits and underscores are allowed.
                             return std::string(info.param == page::SliderRow::Caption::Above ? "Above" : "Beside");
                         });

TEST(SliderRow, TinyRangeKeepsAPageStepAndEndsAlign)
{
    QWidget owner;
    auto *column = new QVBoxLayout(&owner);
    page::SliderRow *a = page::SliderRow::add(column, {"A", 0, 3, 1}, QString());
    page::SliderRow *b = page::SliderRow::add(column, {"B", 0, 3, 1}, QString());
    // A tenth of a span of 3 would round down to 0 and make page moves do nothing, so the step
    // stays at 1.
    EXPECT_EQ(a->slider()->pageStep(), 1);
    // The captions differ in length between the two rows, so their natural label widths would
    // differ as well.
    a->setEnds(QStringLiteral("Голубой"), QStringLiteral("Красный"));
    b->setEnds(QStringLiteral("Жёлтый"), QStringLiteral("Синий"));
    page::SliderRow::alignEnds({a, b});
    for (const char *side : {"Left", "Right"}) {
        // The end labels are named after the range plus the side, as in ALeft and BRight.
        QLabel *la = child<QLabel>(owner, (QByteArray("A") + side).constData());
        QLabel *lb = child<QLabel>(owner, (QByteArray("B") + side).constData());
        ASSERT_TRUE(la && lb);
        EXPECT_EQ(la->minimumWidth(), lb->minimumWidth()) << side;
        // With the minimum and maximum both matched, neither label can be made wider than the
        // other's limits, which keeps the sliders of stacked rows in line.
        EXPECT_EQ(la->maximumWidth(), lb->maximumWidth()) << side;
    }
}

// A page that counts which of its steps ran.
class CountingPage : public page::ModePage {
public:
    using ModePage::ModePage;
    bool hasPreview() const override { return true; }
    void runPreview() override { ++previews; }
    void runApply() override { ++applies; }
    void runCancel() override { ++cancels; }
    int previews = 0;
    int applies = 0;
    int cancels = 0;
};

TEST(StepButtons, SharedCaptionsPageNamesAndThePagesSteps)
{
    testsupport::FakePageEnvironment env;
    CountingPage p(env);
    // The three strings become the buttons' object names, so each page can keep its own names
    // while the captions are shared. The page is the parent and deletes the row.
    auto *steps = new page::StepButtons({QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("C")},
                                        page::StepButtons::Look::BoldApply, &p);
    // Until this call the buttons have no link to the page; it ties each click to the matching run
    // method.
    steps->connectTo(p);
    QPushButton *preview = child<QPushButton>(p, "P");
    QPushButton *apply = child<QPushButton>(p, "A");
    QPushButton *cancel = child<QPushButton>(p, "C");
    ASSERT_TRUE(preview && apply && cancel);
    EXPECT_EQ(preview->text(), page::texts::kPreview);
    EXPECT_EQ(apply->text(), page::texts::kApply);
    EXPECT_EQ(cancel->text(), page::texts::kCancel);
    EXPECT_TRUE(apply->font().bold());
    EXPECT_FALSE(preview->font().bold());

    preview->click();
    // Apply is clicked twice so that its count differs from the others, and a mix-up with a
    // neighbouring button would show.
    apply->click();
    apply->click();
    cancel->click();
    EXPECT_EQ(p.previews, 1);
    EXPECT_EQ(p.applies, 2);
    EXPECT_EQ(p.cancels, 1);
}

TEST(StepButtons, WideRowSharesItsWidth)
{
    QWidget owner;
    auto *steps = new page::StepButtons({QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("C")},
                                        page::StepButtons::Look::Wide, &owner);
    steps->resize(600, 40);
    steps->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(steps->preview()->width(), steps->cancel()->width());
    EXPECT_GE(steps->apply()->height(), 28);
    // Being wider than its size hint shows that the button stretched to take a share of the 600
    // pixels.
    EXPECT_GT(steps->preview()->width(), steps->preview()->sizeHint().width());
}

} // namespace
