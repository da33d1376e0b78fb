#pragma once
// The number of characters of a text box that will not show as typed, kept
// right for the whole text while the text changes a few blocks at a time.
//
// A block (a paragraph of the text box) holds one line, or several split at
// U+2028 as the renderer's lines are. What a line's characters count depends
// on the lines above it only through the pen, and only for the lines the
// renderer walks: once it stops, every later line counts all its characters
// (problemCountPastPanel), whatever lies above. So each block keeps that
// pen-free count, and the blocks the renderer walks keep the pen they start
// from and their count. An edit recounts the blocks it touched and walks on
// from there only while the pen a block finds differs from the one it had:
// a line that grew taller moves every later walked line, but never more
// lines than the renderer itself walks.

#include "lcd/frame_sizes.h"
#include "lcd/text_layout.h"
#include "lcd_refresh.h"
#include "text_problems.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace dotscope::app {

// Fills text with block index of the text; false past the last block.
using BlockFetch = std::function<bool(std::size_t index, QString& text)>;

// A character of a block that will not show as typed, where the block holds it.
struct BlockMark {
    qsizetype at = 0;       // UTF-16 units before it in its block
    std::uint8_t size = 1;  // 1, or 2 for a surrogate pair
    ProblemReason reason = ProblemReason::noSjis;
    friend bool operator==(const BlockMark&, const BlockMark&) = default;
};

class ProblemTally {
public:
    // Judged without fonts until setContext says otherwise: nothing is drawn.
    ProblemTally();

    // The fonts, view state and panel (the outlines of the frame-size list's
    // entry) the characters are judged by. The same as those in force changes
    // nothing and gives false; otherwise the walked blocks are counted anew.
    bool setContext(ViewFonts fonts, const lcd::ViewState& state, std::span<const lcd::Outline> panel,
                    const BlockFetch& blocks);
    // A text of its own: every block counted afresh.
    void reset(const BlockFetch& blocks);
    // Blocks first to first + removed - 1 have become the blocks first to
    // first + added - 1 of blocks; the others are as they were.
    void replaceBlocks(std::size_t first, std::size_t removed, std::size_t added, const BlockFetch& blocks);

    // What ProblemFinder::countProblems gives for the whole text.
    std::size_t total() const { return walkedCount_ + (pastTotal_ - walkedPast_); }
    std::size_t blockCount() const { return past_.size(); }
    // How many leading blocks the renderer walks.
    std::size_t walkedBlocks() const { return walked_.size(); }

    // The problem characters of block index, whose text is given, in order.
    void marksOf(std::size_t index, QStringView text, std::vector<BlockMark>& out);

private:
    struct Walked {
        lcd::LayoutPen before;
        std::uint32_t count = 0;  // its problems, laid out from before
        std::uint32_t past = 0;   // its count had the renderer stopped above it
    };

    std::uint32_t pastCountOf(QStringView text) const;
    std::uint32_t countBlock(QStringView text, lcd::LayoutPen& pen);
    // Walks from block from with pen; blocks from to freshEnd - 1 are new. The
    // walk ends where a block finds the pen it had, or the renderer stops.
    void walk(std::size_t from, std::size_t freshEnd, lcd::LayoutPen pen, const BlockFetch& blocks);
    void countPast(const BlockFetch& blocks);
    const lcd::LayoutPen& penBefore(std::size_t index) const;
    void keep(const Walked& w, bool add);

    ViewFonts fonts_;
    lcd::ViewState state_;
    std::vector<lcd::Outline> panel_;
    std::optional<ProblemFinder> finder_;
    std::vector<Problem> problems_;  // kept to spare the allocations

    std::vector<std::uint32_t> past_;  // each block's pen-free count
    std::size_t pastTotal_ = 0;
    std::vector<Walked> walked_;  // the leading blocks the renderer walks
    lcd::LayoutPen penEnd_;       // the pen the first block past them finds
    std::size_t walkedCount_ = 0;
    std::size_t walkedPast_ = 0;
};

}  // namespace dotscope::app
