/*
 * Checks which characters app::ProblemFinder reports as not showing properly on the rendered LCD
 * image, and the words given for each reason. Fonts are built in memory, some with glyphs blank or
 * cut off, and check runs a finder over lines with a pair of them and a view state altered by a
 * tweak. listOf turns the result into one short string, so that a table row can state what it
 * expects. Two later tests work without such lists: one compares the finder with the pixels
 * lcd::renderLcdImage draws, the other compares ranges of lines with the whole text.
 */
#include "app/text_problems.h"

#include "app/lcd_refresh.h"
#include "lcd/lcd_render.h"
#include "support/qt_text.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace dotscope {
namespace {

using app::Problem;
using app::ProblemReason;
using fontx::FontxFile;

using test::utf8;

// A glyph source that spells each code (test::codeGlyph) except the codes given, left blank.
fontx::GlyphSource blankAt(std::set<std::uint16_t> blank) {
    // The set is captured by value because the returned source outlives this call's argument. A
    // blank code's span is left untouched, so it counts on the font maker handing over zeroed
    // bytes.
    return [blank](std::uint16_t code, std::span<std::uint8_t> g) {
        if (!blank.count(code)) test::codeGlyph(code, g);
    };
}

// Members are initialised in the order they are declared, so blocks has to stay ahead of kanji,
// which is built from it.
struct Fonts {
    // 〜 − ‖ — ¢ £ ¬ (0x8160 …), the ideographic space 0x8140 and 亜 0x889F blank, 漢 0x8ABF, 字 0x8E9A.
    const std::vector<fontx::CodeRange> blocks{{0x8140, 0x81FC}, {0x889F, 0x88FC}, {0x8A40, 0x8AFC}, {0x8E40, 0x8EFC}};
    FontxFile kanji{fontx::makeKanjiFont("K", 16, 16, blocks, blankAt({0x8140, 0x889F}))};
    // Only 漢's block; the punctuation has no glyph here.
    FontxFile kanjiNoPunctuation{test::kanjiFont(16, 16, {{0x8A40, 0x8AFC}})};
    // 漢 is its last glyph, blank, and the file ends 31 bytes into it.
    FontxFile kanjiCut{[] {
        const std::vector<fontx::CodeRange> b{{0x8A40, 0x8ABF}};
        auto bytes = fontx::makeKanjiFont("KCUT", 16, 16, b, blankAt({0x8ABF}));
        // A 16 x 16 glyph takes 2 bytes by 16 rows, 32 in all, so taking 31 away leaves the first
        // byte of 漢. The glyph is then both incomplete and blank, which lets a test tell which
        // reason comes first.
        bytes.resize(bytes.size() - 31);
        return bytes;
    }()};
    // The space, Z and the control code 0x01 blank.
    FontxFile ank{fontx::makeAnkFont("A", 8, 16, blankAt({0x20, 'Z', 0x01}))};
    // One dot wide, one dot high: a cell can end on any column or row.
    FontxFile ankThin{test::ankFont(1, 16)};
    FontxFile ankFlat{test::ankFont(8, 1)};
    // Ends inside glyph 0xDF (ﾟ); ｱ (0xB1) is whole.
    FontxFile ankCut{[] {
        auto bytes = test::ankFont(8, 16);
        // 17 bytes of header, 16 bytes for each whole glyph before 0xDF, then 8 of that glyph's
        // 16. ｱ ends at byte 17 + 0xB2 * 16 = 2865, well inside the 3593 bytes kept.
        bytes.resize(17 + 0xDF * 16 + 8);
        return bytes;
    }()};
};

// Problems as check prints them, lines and columns from 1.
std::string listOf(const std::vector<Problem>& problems) {
    std::string text;
    for (const auto& p : problems) {
        if (!text.empty()) text += ", ";
        text += std::to_string(p.line + 1) + ":" + std::to_string(p.column + 1) + " " + app::wordsOf(p.reason).name;
    }
    return text;
}

QStringList linesOf(std::initializer_list<const char*> lines) {
    QStringList list;
    for (const char* line : lines) list << utf8(line);
    return list;
}

// Gives the same line several times over, each with s repeated n times. Adding two results appends
// lines: times("漢", 9) + times("漢", 1, 4) is one line of nine and four lines of one.
QStringList times(const char* s, int n, int lines = 1) {
    QString line;
    for (int i = 0; i < n; ++i) line += utf8(s);
    return QStringList(lines, line);
}

// A null font pointer stands for a font that is not there. check calls tweak without testing it,
// so it defaults to a function that does nothing; an empty std::function would throw.
struct Fonted {
    const FontxFile* kanji;
    const FontxFile* ank;
    std::function<void(lcd::ViewState&)> tweak = [](lcd::ViewState&) {};
};

std::vector<Problem> check(const Fonted& setup, const QStringList& lines) {
    lcd::ViewState state;
    setup.tweak(state);
    app::ProblemFinder finder({setup.kanji, setup.ank}, state, lcd::shownOutlines(state));
    return finder.checkText(lines);
}

auto limits(int x, int y) {
    return [x, y](lcd::ViewState& s) { s.limit_xp = x, s.limit_yp = y; };
}
auto frame(std::uint8_t mode) {
    return [mode](lcd::ViewState& s) { s.eWakuMode = mode; };
}

// A limit stops a character by where its cell starts: with limit_xp at 40 the third 漢 starts at 32
// and passes, the fourth starts at 48 and does not. A tab is judged by each of its spaces: after
// one A, a limit of 20 lets the spaces at 8 and 16 through and stops the one at 24.
TEST(ProblemFinder, EachCharacterCountsOnceUnderItsFirstReason) {
    const Fonts f;
    const auto* K = &f.kanji;
    const auto* A = &f.ank;
    struct Case {
        const char* name;
        Fonted setup;
        QStringList lines;
        std::string problems;
    } cases[] = {
        {"no Shift-JIS form comes before a missing font",
         {nullptr, nullptr},
         linesOf({"A€漢"}),
         "1:1 no-ank-font, 1:2 no-sjis, 1:3 no-kanji-font"},
        {"no Shift-JIS form comes before the limits",
         {K, A, limits(8, 300)},
         linesOf({"AA€"}),
         "1:2 outside-limits, 1:3 no-sjis"},
        {"no ANK font", {K, nullptr}, linesOf({"漢A"}), "1:2 no-ank-font"},
        {"no Kanji font", {nullptr, A}, linesOf({"漢A"}), "1:1 no-kanji-font"},
        {"a code in a gap or past the last block",
         {K, A},
         linesOf({"院ⅰ漢"}),
         "1:1 no-kanji-glyph, 1:2 no-kanji-glyph"},
        {"a glyph cut short comes before its blank dots", {&f.kanjiCut, A}, linesOf({"漢"}), "1:1 no-kanji-glyph"},
        {"an ANK glyph cut short", {K, &f.ankCut}, linesOf({"ｱﾟ"}), "1:2 no-ank-glyph"},
        {"blank glyphs, but not spaces, tabs or control codes",
         {K, A},
         linesOf({"亜Z　 \t\x01"
                  "A"}),
         "1:1 blank-glyph, 1:2 blank-glyph"},
        {"a blank glyph comes before the limits", {K, A, limits(8, 300)}, linesOf({"AZ"}), "1:2 blank-glyph"},
        {"past limit_xp and limit_yp",
         {K, A, limits(40, 20)},
         linesOf({"漢漢漢漢", "漢", "漢"}),
         "1:4 outside-limits, 3:1 outside-limits"},
        {"cut by the 600 x 600 image",
         {K, A, [](lcd::ViewState& s) { s.limit_xp = 1000, s.eWakuMode = lcd::kWakuOff; }},
         times("漢", 38),
         "1:38 outside-limits"},
        {"a tab cut short by limit_xp", {K, A, limits(20, 300)}, linesOf({"A\t"}), "1:2 outside-limits"},
        {"a tab of no spaces is never a problem",
         {K, nullptr, [](lcd::ViewState& s) { s.tab_count = 0; }},
         linesOf({"\t漢"}),
         ""},
        {"the limits come before the frame",
         {K, A, [](lcd::ViewState& s) { s.limit_xp = 140, s.eWakuMode = 0; }},
         times("漢", 10),
         "1:9 outside-frame, 1:10 outside-limits"},
        {"128 x 64: the ninth Kanji and the fifth line",
         {K, A, frame(0)},
         times("漢", 9) + times("漢", 1, 4),
         "1:9 outside-frame, 5:1 outside-frame"},
        {"a 128 x 64 panel has 128 columns, one fewer than its outline encloses",
         {nullptr, &f.ankThin, frame(0)},
         times("A", 129),
         "1:129 outside-frame"},
        {"and 64 rows", {nullptr, &f.ankFlat, frame(0)}, times("A", 1, 65), "65:1 outside-frame"},
        {"128 x (64, 128): the larger outline counts",
         {K, A, frame(6)},
         times("漢", 9) + times("漢", 1, 4),
         "1:9 outside-frame"},
        {"all: the union of the outlines",
         {K, A, frame(7)},
         times("漢", 21) + times("漢", 1, 14) + times("漢", 16),
         "1:21 outside-frame, 16:16 outside-frame"},
        {"the frame switched off", {K, A, frame(lcd::kWakuOff)}, times("漢", 9) + times("漢", 1, 4), ""},
        {"the input methods' spellings find their codes", {K, A}, linesOf({"〜−‖—¢£¬¥‾"}), ""},
        {"and are looked up under them",
         {&f.kanjiNoPunctuation, nullptr},
         linesOf({"〜¥"}),
         "1:1 no-kanji-glyph, 1:2 no-ank-font"},
        {"half-width katakana come from the ANK font", {K, nullptr}, linesOf({"ｱ"}), "1:1 no-ank-font"},
        {"half-width katakana drawn by the ANK font alone", {nullptr, A}, linesOf({"ｱ"}), ""},
        {"columns count characters, not UTF-16 units", {K, A}, linesOf({"😀A€"}), "1:1 no-sjis, 1:3 no-sjis"},
    };
    for (const auto& c : cases) EXPECT_EQ(listOf(check(c.setup, c.lines)), c.problems) << c.name;

    // 😀 takes two UTF-16 units, so € is the third character but starts at unit 3: units 0 and 1
    // are 😀, unit 2 is A.
    const auto problems = check({K, A}, linesOf({"😀A€"}));
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[1].codePoint, U'€');
    EXPECT_EQ(problems[1].utf16Column, 3);
    EXPECT_EQ(problems[0].utf16Size, 2);
}

TEST(ProblemFinder, ALeadByteEndingALineHasNoCodeToLookUp) {
    // No text converts to such a line; a hand-made one tells what the renderer does with it.
    const Fonts f;
    app::ShiftJisLine line;
    line.bytes = QByteArray("A\x81");
    // The x claims byte 0x81 as a character of size 1, where a double-byte character would have 2,
    // so there is a lead byte and no trail byte to make a code with.
    line.chars = {{U'A', 0, 1, 0, 1, false}, {U'x', 1, 1, 1, 1, false}};
    // The missing font wins over the missing glyph here as well. The cast gives both pairs one
    // type; with a bare nullptr they would differ and the braced list would not compile.
    for (const auto& [kanji, reason] :
         {std::pair{&f.kanji, ProblemReason::noKanjiGlyph},
          std::pair{static_cast<const FontxFile*>(nullptr), ProblemReason::noKanjiFont}}) {
        app::ProblemFinder finder({kanji, &f.ank}, lcd::ViewState{}, {});
        lcd::LayoutPen pen;
        std::vector<Problem> problems;
        finder.checkLine(0, line, pen, problems);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].column, 1u);
        EXPECT_EQ(problems[0].reason, reason);
    }
}

// The finder against the pixels: with solid fonts and gaps of 0 or more no two
// cells overlap, so the pixels a character adds to the image (the text up to it
// rendered, against the text before it) are exactly what of it shows. A
// character said to show has its whole cells there, inside the panel when one
// is chosen; one said to be outside the limits shows less; one said to reach
// past the frame shows some pixel past it.
TEST(ProblemFinder, WhatItSaysOfEachCharacterIsWhatTheRendererDraws) {
    const FontxFile kanji(test::solidKanjiFont(16, 16, {{0x8140, 0x9FFC}}));
    const FontxFile ank8(test::solidAnkFont(8, 16));
    const FontxFile ank6(test::solidAnkFont(6, 12));
    struct Case {
        const char* name;
        const FontxFile* ank;
        QStringList lines;
        std::function<void(lcd::ViewState&)> tweak;
    } cases[] = {
        {"limits and a 128 x 64 panel", &ank8, times("漢A\tｱ", 7, 21),
         [](lcd::ViewState& s) { s.eWakuMode = 0, s.tab_count = 3; }},
        {"the image's edge", &ank6, times("漢AB", 22, 10),
         [](lcd::ViewState& s) { s.limit_xp = s.limit_yp = 1000, s.font_gapy = 50, s.eWakuMode = 7; }},
        {"gaps and the ANK drop", &ank6, times("A漢A\t", 9, 14),
         [](lcd::ViewState& s) { s.font_gapx = 1, s.font_gapy = 2, s.tab_count = 2, s.eWakuMode = 6; }},
    };
    for (const auto& c : cases) {
        lcd::ViewState state;
        c.tweak(state);
        const auto panel = lcd::shownOutlines(state);
        app::ProblemFinder finder({&kanji, c.ank}, state, panel);
        const auto problems = finder.checkText(c.lines);
        int inside = 0, past = 0, cut = 0;
        // Index of the first problem not yet met. Problems come in the order of the text, at most
        // one for a character, so one pass over the characters uses them up.
        std::size_t next = 0;
        // The text before a character is the text up to the one before it
        // (an empty line ahead draws nothing), so each rendering serves twice.
        lcd::Bitmap before(lcd::kLcdImageSize, lcd::kLcdImageSize), after;
        for (qsizetype line = 0; line < c.lines.size(); ++line) {
            // The swap stands in the loop's step so that continue runs it too. Without it the next
            // character would be compared with an image one character too old.
            for (qsizetype column = 0; column < c.lines[line].size(); ++column, std::swap(before, after)) {
                // This cuts by UTF-16 units, while the problems count characters. The two agree
                // because these lines have no surrogate pairs.
                QStringList upTo = c.lines.mid(0, line);
                upTo << c.lines[line].left(column + 1);
                lcd::renderLcdImage(after, app::shiftJisLines(upTo), {&kanji, c.ank}, state);
                std::int64_t shown = 0;
                int right = 0, bottom = 0;
                for (int y = 0; y < after.height; ++y)
                    for (int x = 0; x < after.width; ++x)
                        if (after.at(x, y) != before.at(x, y))
                            ++shown, right = std::max(right, x), bottom = std::max(bottom, y);
                const bool isTab = c.lines[line][column] == QLatin1Char('\t');
                const bool isKanji = c.lines[line][column].unicode() >= 0x3000 &&
                                     c.lines[line][column].unicode() < 0xFF00;
                const int width = isKanji ? 16 : c.ank->info().xsize;
                const int height = isKanji ? 16 : c.ank->info().ysize;
                // Dots the character sets when nothing is cut: 256 for 漢, and 3 x 8 x 16 = 384 for
                // a tab of three spaces, which the solid font draws as filled cells.
                const std::int64_t whole = std::int64_t{width} * height * (isTab ? state.tab_count : 1);
                std::optional<ProblemReason> said;
                if (next < problems.size() && problems[next].line == static_cast<std::size_t>(line) &&
                    problems[next].column == static_cast<std::size_t>(column))
                    said = problems[next++].reason;
                const std::string where = std::string(c.name) + " at " + std::to_string(line + 1) + ":" +
                                          std::to_string(column + 1);
                ASSERT_TRUE(!said || *said == ProblemReason::outsideLimits || *said == ProblemReason::outsideFrame)
                    << where;
                if (said == ProblemReason::outsideLimits) {
                    EXPECT_LT(shown, whole) << where;
                    ++cut;
                    // A cut character ends here because right and bottom would give the edge of
                    // the part drawn, not of its cells.
                    continue;
                }
                ASSERT_EQ(shown, whole) << where;
                bool inPanel = false;
                // An outline encloses one column and one row more than its panel has. For 128
                // columns the last one is 127 and o.right is 129, hence the 2.
                for (const auto& o : panel) inPanel = inPanel || (right <= o.right - 2 && bottom <= o.bottom - 2);
                EXPECT_EQ(said == ProblemReason::outsideFrame, !inPanel) << where;
                ++(inPanel ? inside : past);
            }
        }
        EXPECT_EQ(next, problems.size()) << c.name;
        // Each case has characters of all three kinds.
        EXPECT_GT(inside, 0) << c.name;
        EXPECT_GT(past, 0) << c.name;
        EXPECT_GT(cut, 0) << c.name;
    }
}

// Lines checked one by one, from the pen penBefore gives, or only counted: the
// same as the whole text, wherever the renderer stops walking.
TEST(ProblemFinder, AnyRangeOfLinesGivesWhatTheWholeTextGives) {
    const Fonts f;
    const QStringList text = linesOf({"漢A€", "", "\t亜Zｱ", "漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢"}) +
                             times("A漢", 12, 20) + linesOf({"ⅰ😀\t", "A"});
    const std::function<void(lcd::ViewState&)> tweaks[] = {
        [](lcd::ViewState&) {},
        [](lcd::ViewState& s) { s.eWakuMode = 0, s.limit_yp = 100; },
        [](lcd::ViewState& s) { s.font_gapy = -20; },  // lines move up: the renderer walks every line
        [](lcd::ViewState& s) { s.tab_count = 0, s.limit_xp = 30; },
    };
    for (const auto* kanji : {&f.kanji, static_cast<const FontxFile*>(nullptr)})
        for (const auto* ank : {&f.ank, static_cast<const FontxFile*>(nullptr)})
            for (std::size_t t = 0; t < std::size(tweaks); ++t) {
                lcd::ViewState state;
                tweaks[t](state);
                // One finder answers checkText, checkLines and countProblems in turn, so a call
                // must leave nothing behind that changes the next.
                app::ProblemFinder finder({kanji, ank}, state, lcd::shownOutlines(state));
                const auto whole = finder.checkText(text);
                const auto fetch = app::textLines(text);
                const std::string name = "setup " + std::to_string(t) + (kanji ? " K" : "") + (ank ? " A" : "");
                // Steps of 3 with ranges of 4 overlap by one line. The text has 26 lines, so the
                // last range starts at index 24 and asks for two lines more than there are.
                for (std::size_t first = 0; first < static_cast<std::size_t>(text.size()); first += 3) {
                    std::vector<Problem> expected;
                    for (const auto& p : whole)
                        if (p.line >= first && p.line < first + 4) expected.push_back(p);
                    // Problems keep their line numbers in the whole text, not counted from first.
                    EXPECT_EQ(finder.checkLines(fetch, first, 4), expected) << name << " from line " << first;
                }
                EXPECT_EQ(finder.countProblems(fetch), whole.size()) << name;
            }
}

TEST(ProblemWords, EveryReasonHasItsNameAndTooltipInOrderOfPrecedence) {
    const char* names[] = {"no-sjis",      "no-kanji-font", "no-ank-font",    "no-kanji-glyph",
                           "no-ank-glyph", "blank-glyph",   "outside-limits", "outside-frame"};
    ASSERT_EQ(app::problemWords().size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        // The index is taken as the enumerator's value, which ties the order of names, of
        // problemWords and of the enum together.
        const auto reason = static_cast<ProblemReason>(i);
        EXPECT_EQ(app::problemWords()[i].reason, reason);
        EXPECT_STREQ(app::wordsOf(reason).name, names[i]);
        EXPECT_FALSE(app::problemTooltip(reason).isEmpty());
    }
    EXPECT_EQ(app::problemTooltip(ProblemReason::noSjis), utf8("Shift-JIS にない文字です（? で表示）"));
    EXPECT_EQ(app::problemTooltip(ProblemReason::noKanjiGlyph), utf8("漢字フォントにない文字です"));
    EXPECT_EQ(app::problemTooltip(ProblemReason::outsideFrame, QString::fromUtf8(lcd::frameModes()[0].caption)),
              utf8("枠 128 x 64 の外にはみ出しています"));
}

}  // namespace
}  // namespace dotscope
