// The text box's marks, the status bar's count and F8, through the real
// window with fonts built in code.

#include "window_fixture.h"

#include "app/text_problems.h"
#include "fontx/fontx_writer.h"
#include "ui/problem_marks.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QToolTip>

#include <filesystem>
#include <functional>
#include <set>

namespace dotscope::ui::test {
namespace {

using app::ProblemReason;

// A glyph source that spells each code except the codes given, left blank.
fontx::GlyphSource blankAt(std::set<std::uint16_t> blank) {
    return [blank](std::uint16_t code, std::span<std::uint8_t> g) {
        if (!blank.count(code)) dotscope::test::codeGlyph(code, g);
    };
}

struct Mark {
    int start;
    int end;
    ProblemReason reason;
    bool operator==(const Mark&) const = default;
};

std::string describe(const std::vector<Mark>& marks) {
    std::string text;
    for (const Mark& m : marks)
        text += std::to_string(m.start) + "-" + std::to_string(m.end) + " " + app::wordsOf(m.reason).name + "; ";
    return text;
}

class ProblemMarksTest : public WindowTest {
protected:
    QPlainTextEdit* box() const { return find<QPlainTextEdit>("memoTextIn"); }
    QWidget* countArea() const { return find<QWidget>("stBarProblems"); }

    // 亜 (0x889F) blank; ⅰ (0xFA40) lies past the last block.
    QString kanjiFont(std::uint8_t height = 16) const {
        const std::vector<fontx::CodeRange> blocks{{0x8140, 0x9FFC}};
        return write("k" + std::to_string(height) + ".fnt",
                     fontx::makeKanjiFont("K", 16, height, blocks, blankAt({0x889F})));
    }
    // The file ends inside the glyph of ﾝ (0xDD).
    QString ankFontCut() const {
        auto bytes = dotscope::test::ankFont(8, 16);
        bytes.resize(17 + 0xDD * 16 + 8);
        return write("a.fnt", bytes);
    }
    void chooseFrame(int index) { find<QComboBox>("cmbxWaku")->setCurrentIndex(index); }
    // Typed as a user types it: ASCII on the keys, line breaks as Return, the
    // rest committed by an input method.
    void type(const QString& text) {
        for (const QChar c : text) {
            if (c == QLatin1Char('\n')) {
                QTest::keyClick(box(), Qt::Key_Return);
            } else if (c.unicode() < 0x80) {
                QTest::keyClick(box(), c.toLatin1());
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(QString(c));
                QApplication::sendEvent(box(), &commit);
            }
        }
        settle();
    }
    void typeAnew(const QString& text) {
        box()->clear();
        type(text);
    }

    // The marks as the box shows them, each with the reason its tooltip names.
    std::vector<Mark> marks() {
        std::vector<Mark> found;
        const QImage shot = box()->viewport()->grab().toImage();
        for (const ProblemMarks::Shown& s : window->findChild<ProblemMarks*>()->shown()) {
            EXPECT_TRUE(redUnder(shot, s.start, s.end)) << "no wave under " << s.start << "-" << s.end;
            const QString tip = tooltipAt(s.start);
            std::optional<ProblemReason> reason;
            for (const auto& words : app::problemWords())
                if (tip == app::problemTooltip(words.reason, frameCaption())) reason = words.reason;
            EXPECT_TRUE(reason) << "a mark at " << s.start << " whose tooltip says " << tip.toStdString();
            found.push_back({s.start, s.end, reason.value_or(ProblemReason::noSjis)});
        }
        return found;
    }
    // Some red in the lowest rows of the line under the characters from start
    // to end (a column in from either side: a neighbour's wave may touch them).
    bool redUnder(const QImage& shot, int start, int end) const {
        QTextCursor cursor(box()->document());
        cursor.setPosition(start);
        const QRect left = box()->cursorRect(cursor);
        cursor.setPosition(end);
        const QRect right = box()->cursorRect(cursor);
        const qreal scale = shot.devicePixelRatio();
        for (int y = left.bottom() - 3; y <= left.bottom(); ++y)
            for (int x = left.left() + 1; x < right.left() - 1; ++x) {
                const QColor c = shot.pixelColor(QPoint(static_cast<int>(x * scale), static_cast<int>(y * scale)));
                if (c.red() > 150 && c.green() < 100 && c.blue() < 100) return true;
            }
        return false;
    }
    QString frameCaption() const { return find<QComboBox>("cmbxWaku")->currentText(); }

    // The tooltip the pointer resting on the middle of the characters from
    // position to end (the one at position) gets.
    QString tooltipAt(int position, int end = -1) {
        QTextCursor cursor(box()->document());
        cursor.setPosition(position);
        const QRect left = box()->cursorRect(cursor);
        cursor.setPosition(end < 0 ? position + 1 : end);
        const QRect right = box()->cursorRect(cursor);
        const QPoint at((left.left() + right.left()) / 2, left.center().y());
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, at, box()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(box()->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    // What a fresh look at the whole text gives.
    std::size_t freshCount(const QString& kanji, const QString& ank) const {
        const fontx::FontxFile k(fileBytesOf(kanji));
        const fontx::FontxFile a(fileBytesOf(ank));
        app::ProblemFinder finder({&k, &a}, window->viewState(), lcd::chosenPanel(window->viewState()));
        const QStringList lines = window->memoText().split(QLatin1Char('\n'));
        return finder.countProblems(app::textLines(lines));
    }
    static dotscope::test::Bytes fileBytesOf(const QString& path) {
        const QByteArray bytes = fileBytes(path);
        return {bytes.begin(), bytes.end()};
    }
    // The count as the status bar shows it: none when there is nothing to show.
    std::optional<std::size_t> shownCount() const {
        if (!countArea()->isVisibleTo(window.get())) return std::nullopt;
        QString text;
        for (const QLabel* label : countArea()->findChildren<QLabel*>()) text += label->text();
        const QString prefix = utf8("表示できない文字: ");
        EXPECT_TRUE(text.startsWith(prefix)) << text.toStdString();
        bool number = false;
        const auto count = text.mid(prefix.size()).remove(QLatin1Char(',')).toULongLong(&number);
        EXPECT_TRUE(number) << text.toStdString();
        return count;
    }
};

TEST_F(ProblemMarksTest, EachReasonGetsAWavyMarkAndATooltipThatNamesIt) {
    const QString kanji = kanjiFont();
    const QString ank = ankFontCut();
    struct Case {
        const char* what;
        QStringList fonts;
        const char* text;
        std::vector<Mark> marks;
    } cases[] = {
        {"every reason of the fonts, the limits and the frame",
         {kanji, ank},
         "½亜ⅰﾝ　 A\n漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢",
         // The 128-dot panel ends after the eighth Kanji; limit_xp 360 after the 23rd.
         {{0, 1, ProblemReason::noSjis},
          {1, 2, ProblemReason::blankGlyph},
          {2, 3, ProblemReason::noKanjiGlyph},
          {3, 4, ProblemReason::noAnkGlyph},
          {8 + 8, 8 + 23, ProblemReason::outsideFrame},
          {8 + 23, 8 + 24, ProblemReason::outsideLimits}}},
        {"no ANK font", {kanji}, "漢A", {{1, 2, ProblemReason::noAnkFont}}},
        {"no Kanji font", {ank}, "漢A", {{0, 1, ProblemReason::noKanjiFont}}},
    };
    for (const Case& c : cases) {
        open();
        openFonts(c.fonts);
        chooseFrame(0);
        typeAnew(utf8(c.text));
        EXPECT_EQ(describe(marks()), describe(c.marks)) << c.what;
    }
    // No wave where the characters show.
    const QImage shot = box()->viewport()->grab().toImage();
    EXPECT_FALSE(redUnder(shot, 1, 2)) << "a wave under the A that shows";
    // The words a user reads, as the issue words them.
    EXPECT_EQ(app::problemTooltip(ProblemReason::noSjis), utf8("Shift-JIS にない文字です（? で表示）"));
    EXPECT_EQ(app::problemTooltip(ProblemReason::noKanjiGlyph), utf8("漢字フォントにない文字です"));
    EXPECT_EQ(app::problemTooltip(ProblemReason::outsideFrame, utf8("128 x 64")),
              utf8("枠 128 x 64 の外にはみ出しています"));
    // Away from the marks the box says what it is for.
    open();
    openFonts({kanji, ank});
    typeAnew(utf8("漢½"));
    EXPECT_EQ(tooltipAt(0), utf8("表示したい文字を入力します"));
    EXPECT_EQ(tooltipAt(1), utf8("Shift-JIS にない文字です（? で表示）"));
    // A voiced mark is drawn with the kana before it: the pointer over the
    // pair tells of the mark.
    open();
    openFonts({kanji, ank});
    typeAnew(utf8("ｶﾞ"));
    EXPECT_EQ(tooltipAt(0, 2), app::problemTooltip(ProblemReason::noAnkGlyph));
}

// A character that takes no room is marked where it stands, by a caret,
// not by a wave under the character before it; the tooltip names it, and
// F8 goes to it.
TEST_F(ProblemMarksTest, AnInvisibleCharacterIsMarkedAtItsPlaceAndNamed) {
    open();
    openFonts({kanjiFont(), ankFontCut()});
    typeAnew(utf8("幅\u200B漢"));
    const auto shown = window->findChild<ProblemMarks*>()->shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].start, 1);
    EXPECT_EQ(shown[0].end, 2);
    // 幅 itself shows as typed: the pointer on it gets the box's own tooltip.
    EXPECT_EQ(tooltipAt(0), utf8("表示したい文字を入力します"));
    QTextCursor at(box()->document());
    at.setPosition(1);
    const QRect place = box()->cursorRect(at);
    const QImage shot = box()->viewport()->grab().toImage();
    const auto redBetween = [&](int from, int to) {
        for (int y = place.bottom() - 4; y <= place.bottom(); ++y)
            for (int x = from; x <= to; ++x) {
                const QColor c = shot.pixelColor(QPoint(x, y) * shot.devicePixelRatio());
                if (c.red() > 150 && c.green() < 100 && c.blue() < 100) return true;
            }
        return false;
    };
    // Under 幅, away from its right edge, nothing; at the place between 幅 and
    // 漢, the mark; and the tooltip there names the character.
    EXPECT_FALSE(redBetween(1, place.left() - 6)) << "a wave under 幅";
    EXPECT_TRUE(redBetween(place.left() - 2, place.left() + 2)) << "no mark where the character stands";
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, QPoint(place.left(), place.center().y()),
                    box()->viewport()->mapToGlobal(QPoint(place.left(), place.center().y())));
    QApplication::sendEvent(box()->viewport(), &help);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("U+200B"))) << QToolTip::text().toStdString();
    // F8 from the start selects it.
    box()->moveCursor(QTextCursor::Start);
    action("mnNextProblem")->trigger();
    EXPECT_EQ(box()->textCursor().selectionStart(), 1);
    EXPECT_EQ(box()->textCursor().selectionEnd(), 2);
}

// The marks follow the box's viewport whatever moves it: keys, the scroll
// bar, a resize, a new font of the box. Back where it started, the box
// looks as it did; a mark never lies under other characters meanwhile.
TEST_F(ProblemMarksTest, TheWavesFollowTheViewportWhateverMovesIt) {
    open();
    openFonts({kanjiFont(), ankFontCut()});
    // Fourteen lines of 16 dots fit the designed 320 x 240 panel: only ½ is marked.
    QStringList lines;
    for (int i = 0; i < 14; ++i) lines << (i % 3 == 0 ? utf8("漢½漢 %1").arg(i) : QStringLiteral("line %1").arg(i));
    box()->setPlainText(lines.join(QLatin1Char('\n')));
    settle();
    QTest::mouseClick(box()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    box()->setCursorWidth(0);  // its blinking is not what the pictures compare
    settle();
    const QImage start = box()->viewport()->grab().toImage();
    ASSERT_FALSE(window->findChild<ProblemMarks*>()->shown().empty());
    // Lines cut by the viewport's bottom edge show their waves in part or not at all.
    const auto whole = [&](int position) {
        QTextCursor at(box()->document());
        at.setPosition(position);
        return box()->cursorRect(at).bottom() < box()->viewport()->height();
    };

    const auto moves = std::vector<std::pair<const char*, std::function<void()>>>{
        {"Ctrl+End", [&] { QTest::keyClick(box(), Qt::Key_End, Qt::ControlModifier); }},
        {"Ctrl+Home", [&] { QTest::keyClick(box(), Qt::Key_Home, Qt::ControlModifier); }},
        {"Page Down", [&] { QTest::keyClick(box(), Qt::Key_PageDown); }},
        {"the scroll bar", [&] { box()->verticalScrollBar()->setValue(3); }},
        {"a resize", [&] { box()->resize(box()->width() - 40, box()->height() + 30); }},
        {"a font of the box",
         [&] {
             QFont f = box()->font();
             f.setPixelSize(17);
             box()->setFont(f);
         }},
        {"Ctrl+Home", [&] { QTest::keyClick(box(), Qt::Key_Home, Qt::ControlModifier); }},
    };
    for (const auto& [what, move] : moves) {
        move();
        // The repaint the move asked for, before any later event.
        QApplication::processEvents();
        const QImage shot = box()->viewport()->grab().toImage();
        const auto shown = window->findChild<ProblemMarks*>()->shown();
        for (const ProblemMarks::Shown& s : shown)
            if (whole(s.start)) {
                EXPECT_TRUE(redUnder(shot, s.start, s.end)) << what << ": no wave under " << s.start;
            }
        // Red only where a mark is: under the visible "line N" rows there is none.
        for (QTextBlock b = box()->cursorForPosition(QPoint(0, 0)).block(); b.isValid(); b = b.next()) {
            if (!whole(b.position())) break;
            if (!b.text().startsWith(QStringLiteral("line"))) continue;
            EXPECT_FALSE(redUnder(shot, b.position(), b.position() + b.length() - 1))
                << what << ": a wave under \"" << b.text().toStdString() << "\"";
        }
        if (std::string(what) == "Ctrl+Home" && box()->font().pixelSize() != 17) {
            EXPECT_EQ(shot, start) << what << ": not as it was at the start";
        }
    }
}

// A Kanji line that grows taller moves every later line: lines that showed
// drop past the panel and the limits, and the count must follow for the whole
// text, not just the lines in view.
TEST_F(ProblemMarksTest, TheCountIsAFreshCountOfTheWholeTextAfterEveryEdit) {
    const QString kanji = kanjiFont(32);
    const QString ank = write("a16.fnt", dotscope::test::ankFont(8, 16));
    open();
    openFonts({kanji, ank});
    chooseFrame(0);
    QStringList lines;
    for (int i = 0; i < 40; ++i) lines << QStringLiteral("AB%1").arg(i);
    box()->setPlainText(lines.join(QLatin1Char('\n')));
    settle();
    const auto expectFresh = [&](const char* after) {
        const std::size_t fresh = freshCount(kanji, ank);
        EXPECT_EQ(shownCount().value_or(0), fresh) << after;
        EXPECT_EQ(shownCount().has_value(), fresh > 0) << after;
    };
    expectFresh("setting the text");
    ASSERT_TRUE(shownCount().has_value());

    box()->moveCursor(QTextCursor::Start);
    box()->moveCursor(QTextCursor::EndOfLine);
    type(utf8("漢"));
    expectFresh("a tall Kanji typed into the first line");
    type(utf8("\n漢\n"));
    expectFresh("two new lines, one of them tall");
    QTest::keyClick(box(), Qt::Key_Backspace);
    QTest::keyClick(box(), Qt::Key_Backspace);
    expectFresh("the line break and the Kanji deleted again");
    box()->moveCursor(QTextCursor::Down);
    box()->insertPlainText(utf8("漢字\n") + QChar(0x2028) + utf8("½\n"));
    expectFresh("text pasted, with a line separator");
    QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
    expectFresh("the paste undone");
    // Far below the panel the pen no longer matters.
    box()->moveCursor(QTextCursor::End);
    type(utf8("\n漢字"));
    expectFresh("typed at the end");
    find<QSpinBox>("speGapY")->setValue(2);
    expectFresh("a wider line gap");
    find<QToolButton>("btnWakuOn")->click();
    expectFresh("the outline switched off: the panel still counts");
    typeAnew(utf8("AB"));
    expectFresh("a text that shows whole");
    EXPECT_FALSE(shownCount().has_value());
}

// The panel is the chosen size of the user's own too, shown or not.
TEST_F(ProblemMarksTest, TextPastACustomPanelIsOutsideItsFrame) {
    const QString kanji = kanjiFont();
    const QString ank = write("a16.fnt", dotscope::test::ankFont(8, 16));
    open();
    openFonts({kanji, ank});
    prompts.dialogScripts.push_back([](QDialog& dialog) {
        dialog.findChild<QSpinBox*>(QStringLiteral("speFrameWidth"))->setValue(40);
        dialog.findChild<QSpinBox*>(QStringLiteral("speFrameHeight"))->setValue(20);
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("edFrameName")), QStringLiteral("tiny"));
        dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    auto* frames = find<QComboBox>("cmbxWaku");
    frames->setCurrentIndex(frames->count() - 1);
    ASSERT_EQ(frameCaption(), QStringLiteral("40 x 20 tiny"));
    // Five 8-dot characters fill the 40 dots; the sixth and the second line reach past.
    typeAnew(QStringLiteral("AAAAAAA\nB"));
    EXPECT_EQ(describe(marks()), describe({{5, 7, ProblemReason::outsideFrame}, {8, 9, ProblemReason::outsideFrame}}));
    EXPECT_EQ(tooltipAt(5), utf8("枠 40 x 20 tiny の外にはみ出しています"));
    EXPECT_EQ(shownCount(), 3u);
    EXPECT_EQ(freshCount(kanji, ank), 3u);
    find<QToolButton>("btnWakuOn")->click();
    settle();
    EXPECT_EQ(shownCount(), 3u) << "the outline switched off";
    // Back to a wide fixed panel, all of it shows.
    frames->setCurrentIndex(5);
    settle();
    EXPECT_FALSE(shownCount().has_value());
}

TEST_F(ProblemMarksTest, F8SelectsTheNextProblemCharacterAndWrapsToTheFirst) {
    open();
    openFonts({kanjiFont(), write("a16.fnt", dotscope::test::ankFont(8, 16))});
    typeAnew(utf8("½漢A\n漢€漢\n\n€"));
    const auto next = [&] {
        QTest::keyClick(box(), Qt::Key_F8);
        const QTextCursor c = box()->textCursor();
        return std::pair{c.selectionStart(), c.selectionEnd()};
    };
    box()->moveCursor(QTextCursor::Start);
    box()->moveCursor(QTextCursor::Right);
    EXPECT_EQ(next(), std::pair(5, 6));
    EXPECT_EQ(next(), std::pair(9, 10));
    EXPECT_EQ(next(), std::pair(0, 1));
    EXPECT_EQ(next(), std::pair(5, 6));
    EXPECT_TRUE(box()->hasFocus());
    // The menu entry does the same.
    action("mnNextProblem")->trigger();
    EXPECT_EQ(box()->textCursor().selectionStart(), 9);

    typeAnew(utf8("漢A"));
    const QString before = window->statusText();
    QTest::keyClick(box(), Qt::Key_F8);
    EXPECT_EQ(box()->textCursor().position(), 2);
    EXPECT_EQ(window->statusText(), utf8("表示できない文字はありません"));
    EXPECT_NE(before, window->statusText());
}

class FontWarningsTest : public WindowTest {};

TEST_F(FontWarningsTest, AKanjiFontWithUnicodeCodesIsSaidToBeOne) {
    open();
    // Blocks at Unicode's ASCII and kana: no Shift-JIS code starts below 0x8140.
    const QString unicode = write("u.fnt", dotscope::test::kanjiFont(8, 8, {{0x0020, 0x007E}, {0x3040, 0x30FF}}));
    openFonts({unicode});
    EXPECT_TRUE(window->statusText().startsWith(QStringLiteral("\"u.fnt\" ")));
    EXPECT_TRUE(window->statusText().contains(utf8("Shift-JIS ではなく Unicode のようです")))
        << window->statusText().toStdString();
    // A Shift-JIS font shows its path alone.
    const QString sjis = write("k.fnt", dotscope::test::kanjiFont(16, 16, {{0x8140, 0x9FFC}}));
    openFonts({sjis});
    EXPECT_EQ(window->statusText(), sjis);
    // Opened with an ANK font, selected after it, or restored at the next
    // start, the warning is not covered by the ANK font's path.
    const QString ank = write("a.fnt", dotscope::test::ankFont(8, 16));
    openFonts({unicode, ank});
    EXPECT_TRUE(window->statusText().contains(utf8("Unicode のようです"))) << window->statusText().toStdString();
    window->close();
    settle();
    open();
    EXPECT_TRUE(window->statusText().contains(utf8("Unicode のようです"))) << window->statusText().toStdString();
    // The ANK list clicked on its own shows its path.
    openFonts({ank});
    EXPECT_EQ(window->statusText(), ank);
}

TEST_F(FontWarningsTest, ABatchStoppedByAFileSaysWhatTheFileIsAndThatNothingWasAdded) {
    open();
    const QString font = write("k.fnt", dotscope::test::kanjiFont(16, 16, {{0x8140, 0x9FFC}}));
    auto typeTwo = dotscope::test::ankFont(8, 16);
    typeTwo[16] = 2;
    std::filesystem::create_directories(dir / "folder.fnt");
    struct Case {
        QString file;
        const char* says;  // after the file's name in quotes
    } cases[] = {
        {write("notes.fnt", std::string("just some text\n")), " は FONTX2 のファイルではありません。"},
        {write("odd.fnt", typeTwo), " はコードタイプ 2 の FONTX2 フォントです"},
        {path("folder.fnt"), " はフォルダなので、フォントとして開けません。"},
        {path("gone.fnt"), " が見つかりません。"},
    };
    for (const Case& c : cases) {
        openFonts({font, c.file});
        const QString status = window->statusText();
        EXPECT_TRUE(status.contains(QLatin1Char('"') + c.file + QLatin1Char('"') + utf8(c.says)))
            << status.toStdString();
        EXPECT_TRUE(status.endsWith(utf8("まとめて選んだフォントはどれも追加しませんでした。")))
            << status.toStdString();
        EXPECT_TRUE(entries("lboxFontKanji").isEmpty());
    }
}

}  // namespace
}  // namespace dotscope::ui::test
