#include "app/problem_tally.h"

#include "support/qt_text.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

namespace dotscope {
namespace {

using app::ProblemTally;

using test::utf8;

constexpr QChar kLineSeparator(0x2028);

// A text as a text box holds it: blocks, each one line or several split at U+2028.
struct Blocks {
    QStringList blocks;
    int fetches = 0;  // blocks handed out
    app::BlockFetch fetch() {
        return [this](std::size_t i, QString& text) {
            if (i >= static_cast<std::size_t>(blocks.size())) return false;
            ++fetches;
            text = blocks[static_cast<qsizetype>(i)];
            return true;
        };
    }
    // The lines the renderer and countProblems see.
    QStringList lines() const { return blocks.join(kLineSeparator).split(kLineSeparator); }
};

struct Fonts {
    std::shared_ptr<const fontx::FontxFile> kanji32 = std::make_shared<const fontx::FontxFile>(
        test::kanjiFont(16, 32, {{0x8140, 0x9FFC}}));
    std::shared_ptr<const fontx::FontxFile> ank = std::make_shared<const fontx::FontxFile>(test::ankFont(8, 16));
};

std::size_t freshCount(const app::ViewFonts& fonts, const lcd::ViewState& state, std::span<const lcd::Outline> panel,
                       const Blocks& text) {
    app::ProblemFinder finder(fonts.render(), state, panel);
    const QStringList lines = text.lines();
    return finder.countProblems(app::textLines(lines));
}

struct Judged {
    const char* name;
    bool kanji;
    bool ank;
    std::function<void(lcd::ViewState&)> tweak;
};

// Random edits, each replacing a few blocks by a few others, as typing, pasting
// and deleting do: after each the tally equals a fresh count of the whole
// text. Tall Kanji lines move every later line's pen; the short texts reach
// past the limits and the panel, so lines move in and out of what the
// renderer walks.
TEST(ProblemTally, AfterEveryEditItIsAFreshCountOfTheWholeText) {
    const Fonts f;
    const QStringList pool{utf8(""),    utf8("AAAA"),
                           utf8("漢A"), utf8("漢漢漢漢漢漢漢漢漢漢"),
                           utf8("€½"),  utf8("\tA"),
                           utf8("A漢"), utf8("A") + kLineSeparator + utf8("漢"),
                           utf8("ｱｲ"),  utf8("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")};
    const Judged setups[] = {
        {"a 128 x 64 panel", true, true, [](lcd::ViewState& s) { s.eWakuMode = 0; }},
        {"a line gap and tight limits", true, true, [](lcd::ViewState& s) { s.font_gapy = 3, s.limit_yp = 90; }},
        {"lines that climb: the renderer never stops", true, true, [](lcd::ViewState& s) { s.font_gapy = -40; }},
        {"tabs of no spaces, no Kanji font", false, true, [](lcd::ViewState& s) { s.tab_count = 0; }},
        {"no font at all", false, false, [](lcd::ViewState&) {}},
    };
    std::mt19937 random(10);
    for (const Judged& setup : setups) {
        lcd::ViewState state;
        setup.tweak(state);
        const app::ViewFonts fonts{setup.kanji ? f.kanji32 : nullptr, setup.ank ? f.ank : nullptr, {}};
        const auto panel = lcd::shownOutlines(state);
        Blocks text;
        for (int i = 0; i < 30; ++i)
            text.blocks << pool[static_cast<qsizetype>(random() % static_cast<std::size_t>(pool.size()))];
        ProblemTally tally;
        tally.reset(text.fetch());
        tally.setContext(fonts, state, panel, text.fetch());
        ASSERT_EQ(tally.total(), freshCount(fonts, state, panel, text)) << setup.name;
        for (int edit = 0; edit < 400; ++edit) {
            const auto size = static_cast<std::size_t>(text.blocks.size());
            const std::size_t first = random() % (size + 1);
            const std::size_t removed = std::min<std::size_t>(random() % 4, size - first);
            std::size_t added = random() % 4;
            // A text box always holds one block at least.
            if (size - removed + added == 0) added = 1;
            text.blocks.remove(static_cast<qsizetype>(first), static_cast<qsizetype>(removed));
            for (std::size_t i = 0; i < added; ++i)
                text.blocks.insert(static_cast<qsizetype>(first + i),
                                   pool[static_cast<qsizetype>(random() % static_cast<std::size_t>(pool.size()))]);
            tally.replaceBlocks(first, removed, added, text.fetch());
            ASSERT_EQ(tally.blockCount(), static_cast<std::size_t>(text.blocks.size()));
            ASSERT_EQ(tally.total(), freshCount(fonts, state, panel, text))
                << setup.name << ", edit " << edit << ": " << removed << " blocks at " << first << " became " << added;
        }
        // A new gap moves every line; the tally follows it.
        lcd::ViewState wider = state;
        wider.font_gapx = 2;
        EXPECT_TRUE(tally.setContext(fonts, wider, panel, text.fetch()));
        EXPECT_EQ(tally.total(), freshCount(fonts, wider, panel, text)) << setup.name;
        EXPECT_FALSE(tally.setContext(fonts, wider, panel, text.fetch()));
    }
}

// The marks of each block are what the finder gives for its lines when the
// whole text is checked, at their places in the block.
TEST(ProblemTally, MarksAreTheFindersProblemsAtTheirPlacesInTheBlock) {
    const Fonts f;
    lcd::ViewState state;
    state.eWakuMode = 0;
    const app::ViewFonts fonts{f.kanji32, f.ank, {}};
    Blocks text;
    text.blocks = QStringList{utf8("漢漢漢漢漢漢漢漢漢"), utf8("A€") + kLineSeparator + utf8("😀B"), utf8("漢")};
    ProblemTally tally;
    tally.reset(text.fetch());
    tally.setContext(fonts, state, lcd::fixedOutlines(0), text.fetch());
    std::vector<app::BlockMark> marks;
    tally.marksOf(0, text.blocks[0], marks);
    EXPECT_EQ(marks, (std::vector<app::BlockMark>{{8, 1, app::ProblemReason::outsideFrame}}));
    // The second block's second line starts after the separator; a surrogate pair is two units.
    tally.marksOf(1, text.blocks[1], marks);
    EXPECT_EQ(marks, (std::vector<app::BlockMark>{{1, 1, app::ProblemReason::noSjis},
                                                  {3, 2, app::ProblemReason::noSjis},
                                                  {5, 1, app::ProblemReason::outsideFrame}}));
    // Lines of 32 dots: the third block starts at row 97, below the panel's 64.
    tally.marksOf(2, text.blocks[2], marks);
    EXPECT_EQ(marks, (std::vector<app::BlockMark>{{0, 1, app::ProblemReason::outsideFrame}}));
    EXPECT_EQ(tally.total(), 5u);
}

// An edit costs what the renderer walks, not the length of the text: a block
// that keeps its height is the only one read again, and one that grows taller
// makes the tally read at most the blocks the renderer walks.
TEST(ProblemTally, AnEditReadsOnlyTheBlocksItMoves) {
    const Fonts f;
    lcd::ViewState state;
    const app::ViewFonts fonts{f.kanji32, f.ank, {}};
    Blocks text;
    for (int i = 0; i < 10'000; ++i) text.blocks << utf8("AAAA");
    ProblemTally tally;
    tally.reset(text.fetch());
    tally.setContext(fonts, state, lcd::fixedOutlines(5), text.fetch());
    // 16-dot lines from row 1 while the pen's y is at most 300.
    EXPECT_EQ(tally.walkedBlocks(), 19u);

    text.fetches = 0;
    text.blocks[3] = utf8("AAAAB");
    tally.replaceBlocks(3, 1, 1, text.fetch());
    EXPECT_LE(text.fetches, 2);  // its pen-free count, its layout
    EXPECT_EQ(tally.total(), freshCount(fonts, state, lcd::fixedOutlines(5), text));

    text.fetches = 0;
    text.blocks[0] = utf8("漢AAA");
    tally.replaceBlocks(0, 1, 1, text.fetch());
    EXPECT_LE(text.fetches, 20);
    EXPECT_EQ(tally.walkedBlocks(), 10u);
    EXPECT_EQ(tally.total(), freshCount(fonts, state, lcd::fixedOutlines(5), text));

    // Far below the panel only the new blocks are read.
    text.fetches = 0;
    text.blocks.insert(5000, utf8("漢"));
    tally.replaceBlocks(5000, 0, 1, text.fetch());
    EXPECT_EQ(text.fetches, 1);
    EXPECT_EQ(tally.total(), freshCount(fonts, state, lcd::fixedOutlines(5), text));
}

}  // namespace
}  // namespace dotscope
