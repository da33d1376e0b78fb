// The font colour dialog opened from the window, driven by scripted picks.

#include "window_fixture.h"

#include "ui/font_color_dialog.h"
#include "ui/qt_colour.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace dotscope::ui::test {
namespace {

enum class Ending { ok, cancel, closeBox, escape };

// A colour chosen in the scripted colour dialog, given as seen on screen and not as stored.
struct Pick {
    int tag;  // 0 full-width, 1 half-width
    lcd::ColorValue colour;
};

// Goes through the window's own toolbar button and dialog; queued answers stand in for the colour
// dialog, and a queued script acts as the user inside the font colour dialog.
class FontColorDialogTest : public WindowTest {
protected:
    // Opens the dialog from the toolbar, makes the picks (each checked to be
    // in force while the dialog is open) and leaves it by ending.
    void run(std::vector<Pick> picks, Ending ending) {
        // Answers are queued in pick order, one for each preview button click, and both queues
        // must be filled before the toolbar button opens the dialog.
        for (const auto& p : picks) prompts.colourAnswers.push_back(p.colour);
        prompts.dialogScripts.push_back([this, picks, ending](QDialog& dialog) {
            const bool inverted = window->viewState().wakuInvert;
            for (const auto& p : picks) {
                const char* name = p.tag == 0 ? "btnFontColorZenkaku" : "btnFontColorHankaku";
                QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
                // The view state holds the normal colours: with the view inverted, a pick of
                // 0x00FF00 must arrive there as 0xFF00FF.
                const lcd::ColorValue stored = inverted ? lcd::invertColor(p.colour) : p.colour;
                const auto& live = window->viewState().fontDispColors;
                EXPECT_EQ(p.tag == 0 ? live.zenkakuColor : live.hankakuColor, stored) << "applied at once";
            }
            switch (ending) {
            case Ending::ok:
                QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
                break;
            case Ending::cancel:
                QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
                break;
            case Ending::closeBox:
                dialog.close();
                break;
            case Ending::escape:
                QTest::keyClick(&dialog, Qt::Key_Escape);
                break;
            }
        });
        find<QToolButton>("btnColor")->click();
        // A script left in the queue would mean the dialog did not open and the checks inside it
        // did not run.
        EXPECT_TRUE(prompts.dialogScripts.empty());
    }
    const lcd::FontDispColors& colours() const { return window->viewState().fontDispColors; }
};

TEST_F(FontColorDialogTest, EveryWayOutButOkPutsThePairBack) {
    // Full-width first, half-width second, as the window starts with them.
    const lcd::FontDispColors before{0xFF00FF, 0xFF0000};
    struct Case {
        const char* what;
        std::vector<Pick> picks;
        Ending ending;
        lcd::FontDispColors after;
    } cases[] = {
        {"OK without a pick", {}, Ending::ok, before},
        {"a pick, then OK", {{1, 0x00FF00}}, Ending::ok, {0xFF00FF, lcd::invertColor(0x00FF00)}},
        {"two picks of one preview: the second wins",
         {{0, 0x0000FF}, {0, 0x00FF00}},
         Ending::ok,
         {lcd::invertColor(0x00FF00), 0xFF0000}},
        {"a pick, then Cancel", {{0, 0x00FF00}}, Ending::cancel, before},
        {"a pick, then the close box", {{0, 0x00FF00}, {1, 0x123456}}, Ending::closeBox, before},
        {"a pick, then Escape", {{1, 0x00FF00}}, Ending::escape, before},
    };
    for (const auto& c : cases) {
        // The cases rely on open() to bring the start-up colours back: the second leaves
        // half-width at 0xFF00FF, and the third expects 0xFF0000 again.
        open();
        run(c.picks, c.ending);
        EXPECT_EQ(colours(), c.after) << c.what;
    }
}

TEST_F(FontColorDialogTest, InvertedPreviewsShowTheInversesOnBlack) {
    open();
    prompts.dialogScripts.push_back([](QDialog& dialog) {
        auto* zenkaku = dialog.findChild<QLineEdit*>(QStringLiteral("edZenkaku"));
        auto* hankaku = dialog.findChild<QLineEdit*>(QStringLiteral("edHankaku"));
        EXPECT_EQ(zenkaku->text(), QStringLiteral("テスト表示"));
        EXPECT_EQ(hankaku->text(), QStringLiteral("Test strings"));
        // The start-up pair 0xFF00FF and 0xFF0000 is shown as its complements, 0x00FF00 and
        // 0x00FFFF, on a base of 0x000000.
        EXPECT_EQ(fromQColor(zenkaku->palette().color(QPalette::Text)), 0x00FF00u);
        EXPECT_EQ(fromQColor(hankaku->palette().color(QPalette::Text)), 0x00FFFFu);
        EXPECT_EQ(fromQColor(zenkaku->palette().color(QPalette::Base)), 0x000000u);
        EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QPushButton*>(QStringLiteral("btnCancel")));
        // No pick was made, so rejecting leaves the start-up pair for the run below.
        dialog.reject();
    });
    find<QToolButton>("btnColor")->click();

    // Green picked for the full-width text as seen is stored as its complement.
    run({{0, 0x00FF00}}, Ending::ok);
    EXPECT_EQ(colours().zenkakuColor, 0xFF00FFu);
    // The colour dialog opened on the colour the preview showed.
    ASSERT_FALSE(prompts.colourInitials.empty());
    EXPECT_EQ(prompts.colourInitials.back(), 0x00FF00u);
}

TEST_F(FontColorDialogTest, NotInvertedPreviewsShowTheColoursOnWhite) {
    open();
    // The window starts inverted, so one click turns inversion off; from here shown and stored
    // colours are equal, and 0xFF0000 appears unchanged on white.
    find<QToolButton>("btnReverse")->click();
    prompts.dialogScripts.push_back([](QDialog& dialog) {
        auto* hankaku = dialog.findChild<QLineEdit*>(QStringLiteral("edHankaku"));
        EXPECT_EQ(fromQColor(hankaku->palette().color(QPalette::Text)), 0xFF0000u);
        EXPECT_EQ(fromQColor(hankaku->palette().color(QPalette::Base)), 0xFFFFFFu);
        dialog.reject();
    });
    find<QToolButton>("btnColor")->click();
    run({{1, 0x0000FF}}, Ending::ok);
    // Red picked for the half-width text is stored as picked, and the full-width colour keeps its
    // value.
    EXPECT_EQ(colours(), (lcd::FontDispColors{0xFF00FF, 0x0000FF}));
}

TEST_F(FontColorDialogTest, ACancelledPickChangesNothing) {
    open();
    // An empty answer stands for the colour dialog being cancelled.
    prompts.colourAnswers.push_back(std::nullopt);
    prompts.dialogScripts.push_back([this](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnFontColorZenkaku")), Qt::LeftButton);
        EXPECT_EQ(
            fromQColor(dialog.findChild<QLineEdit*>(QStringLiteral("edZenkaku"))->palette().color(QPalette::Text)),
            0x00FF00u);
        EXPECT_EQ(colours(), (lcd::FontDispColors{0xFF00FF, 0xFF0000}));
        // Leaving by OK matters: Cancel would put the old pair back and hide a change made by the
        // cancelled pick.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    find<QToolButton>("btnColor")->click();
    EXPECT_EQ(colours(), (lcd::FontDispColors{0xFF00FF, 0xFF0000}));
}

}  // namespace
}  // namespace dotscope::ui::test
