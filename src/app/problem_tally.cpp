#include "problem_tally.h"

#include <algorithm>

namespace dotscope::app {
namespace {

constexpr QChar kLineSeparator(0x2028);

bool samePen(const lcd::LayoutPen& a, const lcd::LayoutPen& b) {
    return a.y == b.y && a.tallest == b.tallest && a.ankDrop == b.ankDrop && a.stopped == b.stopped;
}

// What of the view state decides where characters land.
bool sameLayout(const lcd::ViewState& a, const lcd::ViewState& b) {
    return a.font_gapx == b.font_gapx && a.font_gapy == b.font_gapy && a.limit_xp == b.limit_xp &&
           a.limit_yp == b.limit_yp && a.tab_count == b.tab_count;
}

bool samePanel(std::span<const lcd::Outline> a, std::span<const lcd::Outline> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const lcd::Outline& x, const lcd::Outline& y) {
        return x.right == y.right && x.bottom == y.bottom;
    });
}

// Calls f(line, offset) for each line of a block, offset being where the line starts in it.
template <typename F>
void forEachLine(QStringView text, F f) {
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = text.indexOf(kLineSeparator, start);
        f(text.mid(start, (end < 0 ? text.size() : end) - start), start);
        if (end < 0) return;
        start = end + 1;
    }
}

}  // namespace

ProblemTally::ProblemTally() { finder_.emplace(fonts_.render(), state_, panel_); }

bool ProblemTally::setContext(ViewFonts fonts, const lcd::ViewState& state, std::span<const lcd::Outline> panel,
                              const BlockFetch& blocks) {
    if (fonts.kanji == fonts_.kanji && fonts.ank == fonts_.ank && sameLayout(state, state_) && samePanel(panel, panel_))
        return false;
    const bool tabsChanged = state.tab_count != state_.tab_count;
    fonts_ = std::move(fonts);
    fonts_.error.reset();
    state_ = state;
    panel_.assign(panel.begin(), panel.end());
    finder_.emplace(fonts_.render(), state_, panel_);
    // The pen-free counts depend on the text and on what a tab stands for only.
    if (tabsChanged) countPast(blocks);
    walked_.clear();
    walkedCount_ = walkedPast_ = 0;
    walk(0, 0, {}, blocks);
    return true;
}

void ProblemTally::reset(const BlockFetch& blocks) {
    countPast(blocks);
    walked_.clear();
    walkedCount_ = walkedPast_ = 0;
    walk(0, 0, {}, blocks);
}

void ProblemTally::countPast(const BlockFetch& blocks) {
    past_.clear();
    pastTotal_ = 0;
    QString text;
    for (std::size_t i = 0; blocks(i, text); ++i) {
        past_.push_back(pastCountOf(text));
        pastTotal_ += past_.back();
    }
}

void ProblemTally::replaceBlocks(std::size_t first, std::size_t removed, std::size_t added, const BlockFetch& blocks) {
    first = std::min(first, past_.size());
    removed = std::min(removed, past_.size() - first);
    const auto at = past_.begin() + static_cast<std::ptrdiff_t>(first);
    for (auto it = at; it != at + static_cast<std::ptrdiff_t>(removed); ++it) pastTotal_ -= *it;
    // One move of the blocks below when the count of blocks changes.
    if (added > removed)
        past_.insert(at + static_cast<std::ptrdiff_t>(removed), added - removed, 0);
    else
        past_.erase(at + static_cast<std::ptrdiff_t>(added), at + static_cast<std::ptrdiff_t>(removed));
    QString text;
    for (std::size_t i = first; i < first + added; ++i) {
        past_[i] = blocks(i, text) ? pastCountOf(text) : 0;
        pastTotal_ += past_[i];
    }

    // Below the blocks the renderer walks, nothing depends on the pen.
    const std::size_t walkedBefore = walked_.size();
    if (first > walkedBefore || (first == walkedBefore && !finder_->walks(penEnd_))) return;
    const lcd::LayoutPen start = penBefore(first);
    const std::size_t gone = std::min(walkedBefore, first + removed) - first;
    const auto from = walked_.begin() + static_cast<std::ptrdiff_t>(first);
    for (auto it = from; it != from + static_cast<std::ptrdiff_t>(gone); ++it) keep(*it, false);
    // Empty entries for the new blocks, which the walk fills in.
    if (added > gone)
        walked_.insert(from + static_cast<std::ptrdiff_t>(gone), added - gone, Walked{});
    else
        walked_.erase(from + static_cast<std::ptrdiff_t>(added), from + static_cast<std::ptrdiff_t>(gone));
    std::fill(walked_.begin() + static_cast<std::ptrdiff_t>(first),
              walked_.begin() + static_cast<std::ptrdiff_t>(first + added), Walked{});
    walk(first, first + added, start, blocks);
}

void ProblemTally::walk(std::size_t from, std::size_t freshEnd, lcd::LayoutPen pen, const BlockFetch& blocks) {
    QString text;
    std::size_t i = from;
    for (; i < past_.size(); ++i) {
        // A block that finds the pen it had is laid out as before, and so is
        // everything after it.
        if (i >= freshEnd && i < walked_.size() && samePen(walked_[i].before, pen)) return;
        if (!finder_->walks(pen)) break;
        Walked entry{pen, 0, past_[i]};
        entry.count = blocks(i, text) ? countBlock(text, pen) : 0;
        if (i < walked_.size()) {
            keep(walked_[i], false);
            walked_[i] = entry;
        } else {
            walked_.push_back(entry);
        }
        keep(entry, true);
    }
    // The renderer stops above block i, or the text ends there.
    for (std::size_t j = i; j < walked_.size(); ++j) keep(walked_[j], false);
    walked_.resize(std::min(i, walked_.size()));
    penEnd_ = pen;
}

void ProblemTally::keep(const Walked& w, bool add) {
    if (add) {
        walkedCount_ += w.count;
        walkedPast_ += w.past;
    } else {
        walkedCount_ -= w.count;
        walkedPast_ -= w.past;
    }
}

const lcd::LayoutPen& ProblemTally::penBefore(std::size_t index) const {
    return index < walked_.size() ? walked_[index].before : penEnd_;
}

std::uint32_t ProblemTally::pastCountOf(QStringView text) const {
    std::size_t count = 0;
    forEachLine(text, [&](QStringView line, qsizetype) { count += problemCountPastPanel(line, state_.tab_count); });
    return static_cast<std::uint32_t>(count);
}

std::uint32_t ProblemTally::countBlock(QStringView text, lcd::LayoutPen& pen) {
    std::size_t count = 0;
    // Line by line as countProblems goes: a line the renderer does not walk
    // leaves the pen as it is.
    forEachLine(text, [&](QStringView line, qsizetype) {
        if (!finder_->walks(pen)) {
            count += problemCountPastPanel(line, state_.tab_count);
            return;
        }
        problems_.clear();
        finder_->checkLine(0, line, pen, problems_);
        count += problems_.size();
    });
    return static_cast<std::uint32_t>(count);
}

void ProblemTally::marksOf(std::size_t index, QStringView text, std::vector<BlockMark>& out) {
    out.clear();
    lcd::LayoutPen pen = penBefore(index);
    forEachLine(text, [&](QStringView line, qsizetype offset) {
        problems_.clear();
        finder_->checkLine(index, line, pen, problems_);
        for (const Problem& p : problems_) out.push_back({offset + p.utf16Column, p.utf16Size, p.reason});
    });
}

}  // namespace dotscope::app
