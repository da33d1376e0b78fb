// The display commands driven through their controls, and what the LCD view
// shows afterwards.

#include "window_fixture.h"

#include "lcd/lcd_compose.h"
#include "lcd/view_rules.h"
#include "ui/lcd_view.h"
#include "ui/qt_colour.h"

#include <QComboBox>
#include <QSpinBox>
#include <QToolButton>

namespace dotscope::ui::test {
namespace {

class DisplayCommandsTest : public WindowTest {
protected:
    // The view's painted pixels against the kernel's composition of the same state.
    void expectViewMatchesKernel() {
        settle();
        auto* view = find<LcdView>("pbLCD");
        const QImage painted = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        lcd::Bitmap expected(view->width(), view->height());
        lcd::composeView(expected, window->lcdImage(), lcd::lookOf(window->viewState()));
        ASSERT_EQ(painted.size(), QSize(expected.width, expected.height));
        int wrong = 0;
        for (int y = 0; y < expected.height; ++y)
            for (int x = 0; x < expected.width; ++x)
                if ((painted.pixel(x, y) & 0xFFFFFFu) != (expected.at(x, y) & 0xFFFFFFu)) ++wrong;
        EXPECT_EQ(wrong, 0) << "pixels that differ from the kernel's composition";
    }

    // The colour the view shows at a point, as a 0x00BBGGRR value.
    lcd::ColorValue shownAt(int x, int y) {
        settle();
        return fromQColor(find<LcdView>("pbLCD")->grab().toImage().pixelColor(x, y));
    }

    void choose(const char* frame) { find<QComboBox>("cmbxWaku")->setCurrentText(QString::fromUtf8(frame)); }
};

TEST_F(DisplayCommandsTest, AFrameSizeChosenWhileTheFrameIsOffWaitsForTheToggle) {
    open();
    auto* toggle = find<QToolButton>("btnWakuOn");
    toggle->click();
    EXPECT_EQ(window->viewState().eWakuMode, lcd::kWakuOff);
    choose("128 x 64");
    EXPECT_EQ(window->viewState().eWakuMode, lcd::kWakuOff);
    // Inverted view: white frame colour 0xFF0000 shows as its complement.
    EXPECT_EQ(shownAt(15 + 130, 15 + 66), 0x000000u);
    expectViewMatchesKernel();

    toggle->click();
    EXPECT_EQ(window->viewState().eWakuMode, 0);
    EXPECT_EQ(shownAt(15 + 130, 15 + 66), lcd::invertColor(0xFF0000));
    EXPECT_EQ(shownAt(15 + 131, 15 + 66), 0x000000u);
    expectViewMatchesKernel();
}

TEST_F(DisplayCommandsTest, EachFrameSizeShowsItsOutlines) {
    open();
    for (const auto& mode : lcd::frameModes()) {
        choose(mode.caption);
        EXPECT_EQ(window->viewState().eWakuMode, mode.index);
        // Just below the shared top line, the right lines of exactly this
        // mode's outlines are lit.
        for (int right : {129, 130, 162, 242, 322}) {
            bool lit = false;
            for (const auto& outline : mode.outlines) lit = lit || outline.right == right;
            EXPECT_EQ(shownAt(15 + right, 16), lit ? lcd::invertColor(0xFF0000) : 0u) << mode.caption << " x " << right;
        }
    }
    expectViewMatchesKernel();
}

TEST_F(DisplayCommandsTest, GapsWrapAroundAtBothEnds) {
    open(false);
    app::Settings settings;
    settings.view.font_gapy_max = 5;
    window->applySettings(settings);
    window->show();
    struct Case {
        const char* box;
        int start;
        int steps;  // positive up, negative down
        int shown;
    } cases[] = {
        {"speGapX", 3, 1, 0},                                               // the maximum 3 stepped up
        {"speGapX", 0, -1, 3}, {"speGapX", 1, 1, 2}, {"speGapY", 5, 1, 0},  // a maximum of 5 from the settings
        {"speGapY", 0, -1, 5}, {"speGapY", 4, 1, 5},
    };
    for (const auto& c : cases) {
        auto* box = find<QSpinBox>(c.box);
        box->setValue(c.start);
        box->stepBy(c.steps);
        EXPECT_EQ(box->value(), c.shown) << c.box << " from " << c.start;
        const int gap = std::string(c.box) == "speGapX" ? window->viewState().font_gapx : window->viewState().font_gapy;
        EXPECT_EQ(gap, c.shown) << c.box << " from " << c.start;
    }
}

TEST_F(DisplayCommandsTest, InversionKeepsBothMarksAndTheButtonInStep) {
    open();
    auto* button = find<QToolButton>("btnReverse");
    QAction* popup = action("mnWakuInvert");
    QAction* menu = action("mnWakuInvert1");
    auto expectInverted = [&](bool inverted, const char* after) {
        EXPECT_EQ(window->viewState().wakuInvert, inverted) << after;
        EXPECT_EQ(popup->isChecked(), inverted) << after;
        EXPECT_EQ(menu->isChecked(), inverted) << after;
        EXPECT_EQ(button->isChecked(), inverted) << after;
        // Outside the LCD image the view shows its white fill, black when inverted.
        EXPECT_EQ(shownAt(3, 3), inverted ? 0x000000u : 0xFFFFFFu) << after;
    };
    expectInverted(true, "start-up");
    button->click();
    expectInverted(false, "the button");
    button->click();
    expectInverted(true, "the button again");
    menu->trigger();
    expectInverted(false, "the main menu");
    popup->trigger();
    expectInverted(true, "the pop-up menu");
    expectViewMatchesKernel();
}

TEST_F(DisplayCommandsTest, TheFrameColourIsPickedAsSeenAndStoredAsNormal) {
    open();
    choose("128 x 64");
    // Inverted: the dialog opens on what the frame shows; red picked is kept as cyan.
    prompts.colourAnswers.push_back(0x0000FF);
    action("mnWakuColor1")->trigger();
    ASSERT_EQ(prompts.colourInitials.size(), 1u);
    EXPECT_EQ(prompts.colourInitials[0], lcd::invertColor(0xFF0000));
    EXPECT_EQ(window->viewState().wakuColor, 0xFFFF00u);
    EXPECT_EQ(shownAt(15, 15 + 30), 0x0000FFu);
    expectViewMatchesKernel();

    find<QToolButton>("btnReverse")->click();
    EXPECT_EQ(shownAt(15, 15 + 30), 0xFFFF00u);

    // Not inverted: picked and stored alike; a cancel changes nothing.
    prompts.colourAnswers.push_back(0x00FF00);
    action("mnWakuColor")->trigger();
    EXPECT_EQ(prompts.colourInitials.back(), 0xFFFF00u);
    EXPECT_EQ(window->viewState().wakuColor, 0x00FF00u);
    prompts.colourAnswers.push_back(std::nullopt);
    action("mnWakuColor1")->trigger();
    EXPECT_EQ(window->viewState().wakuColor, 0x00FF00u);
    expectViewMatchesKernel();
}

}  // namespace
}  // namespace dotscope::ui::test
