// The status bar at the first-run width: a message is readable whole beside
// the count, a note about one command gives way to the next, the count is
// written with thousands separators.

#include "window_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QStatusBar>

#include <filesystem>

namespace dotscope::ui::test {
namespace {

class StatusBarTest : public WindowTest {
protected:
    // ⅰ (0xFA40) lies past the font's last block: each one counts.
    void showProblems(int how_many) {
        openFonts({kanji16("k.fnt")});
        find<QPlainTextEdit>("memoTextIn")->setPlainText(QString(how_many, QChar(0x2170)));
        settle();
    }
    QRect inWindow(const QWidget* w) const { return {w->mapTo(window.get(), QPoint()), w->size()}; }

    // Either the whole text fits the message area, or its tooltip holds it; the
    // count never lies over it; it ends inside the window.
    ::testing::AssertionResult readable(const QString& whole) const {
        const auto* text = find<QWidget>("stBarText");
        const auto* count = find<QWidget>("stBarProblems");
        if (count->isVisible() && inWindow(text).intersects(inWindow(count)))
            return ::testing::AssertionFailure() << "the count lies over the message";
        if (inWindow(text).right() >= window->width())
            return ::testing::AssertionFailure() << "the message runs out of the window";
        const bool fits = text->fontMetrics().horizontalAdvance(whole) <= text->contentsRect().width();
        if (!fits && text->toolTip() != whole)
            return ::testing::AssertionFailure() << "cut, and its tooltip says " << text->toolTip().toStdString();
        return ::testing::AssertionSuccess();
    }
};

TEST_F(StatusBarTest, ALongMessageIsReadableWholeBesideTheCount) {
    open();
    ASSERT_EQ(window->width(), 577);
    showProblems(3);
    ASSERT_TRUE(find<QWidget>("stBarProblems")->isVisible());
    openFonts({path("k.fnt"), write("notes.fnt", std::string("just some text\n"))});
    const QString said = window->statusText();
    ASSERT_TRUE(said.endsWith(utf8("まとめて選んだフォントはどれも追加しませんでした。"))) << said.toStdString();
    EXPECT_TRUE(readable(said));

    // Wide enough again, it shows whole with no tooltip.
    window->resize(1900, window->height());
    settle();
    EXPECT_TRUE(readable(said));
    EXPECT_TRUE(find<QWidget>("stBarText")->toolTip().isEmpty());
    // A short one at the narrow width fits.
    window->resize(577, window->height());
    clickEntry("lboxFontKanji", 0);
    EXPECT_EQ(window->statusText(), path("k.fnt"));
    EXPECT_TRUE(readable(window->statusText()));
}

TEST_F(StatusBarTest, ANoteAboutOneCommandGivesWayToTheNext) {
    open();
    openFonts({kanji16("k.fnt"), ank8x16("a.fnt")});
    const QString font = window->statusText();
    auto* box = find<QPlainTextEdit>("memoTextIn");
    box->setPlainText(QStringLiteral("ABC"));
    settle();
    action("mnNextProblem")->trigger();
    EXPECT_EQ(window->statusText(), utf8("表示できない文字はありません"));

    // Now there is one: F8 finds it, and the bar no longer says there is none.
    box->setPlainText(QString(QChar(0x2170)));
    settle();
    action("mnNextProblem")->trigger();
    EXPECT_EQ(box->textCursor().selectedText(), QString(QChar(0x2170)));
    EXPECT_EQ(window->statusText(), font);

    // A refused batch, then the frame size changed: the bar is back on the font.
    openFonts({path("k.fnt"), path("gone.fnt")});
    EXPECT_TRUE(window->statusText().contains(path("gone.fnt")));
    find<QComboBox>("cmbxWaku")->setCurrentIndex(2);
    EXPECT_EQ(window->statusText(), font);
}

TEST_F(StatusBarTest, TheCountHasThousandsSeparators) {
    open();
    showProblems(1234);
    EXPECT_EQ(find<QLabel>("stBarProblemCount")->text(), QStringLiteral("1,234"));
}

}  // namespace
}  // namespace dotscope::ui::test
