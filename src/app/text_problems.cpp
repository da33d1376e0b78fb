#include "text_problems.h"

#include "fontx/fontx_coverage.h"

#include <string_view>

namespace dotscope::app {
namespace {

constexpr ProblemWords kWords[] = {
    {ProblemReason::noSjis, "no-sjis", "Shift-JIS にない文字です（? で表示）"},
    {ProblemReason::noKanjiFont, "no-kanji-font", "漢字フォントが選ばれていないため表示されません"},
    {ProblemReason::noAnkFont, "no-ank-font", "ANK フォントが選ばれていないため表示されません"},
    {ProblemReason::noKanjiGlyph, "no-kanji-glyph", "漢字フォントにない文字です"},
    {ProblemReason::noAnkGlyph, "no-ank-glyph", "ANK フォントにない文字です"},
    {ProblemReason::blankGlyph, "blank-glyph", "フォントの字形が空白です（ドットがありません）"},
    {ProblemReason::outsideLimits, "outside-limits", "描画範囲の外にあり、表示されないか一部しか表示されません"},
    {ProblemReason::outsideFrame, "outside-frame", "枠 %1 の外にはみ出しています"},
};

constexpr bool isTab(char32_t c) { return c == 9; }

// Spaces are meant to be blank, and control characters draw whatever the ANK
// font holds at their code; neither is a blank glyph worth a mark.
constexpr bool mayBeBlank(char32_t c) { return c == 0x20 || c == 0x3000 || c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

std::span<const ProblemWords> problemWords() { return kWords; }

const ProblemWords& wordsOf(ProblemReason reason) { return kWords[static_cast<std::size_t>(reason)]; }

QString problemTooltip(ProblemReason reason, QStringView frameCaption) {
    QString text = QString::fromUtf8(wordsOf(reason).tooltip);
    if (reason == ProblemReason::outsideFrame) text = text.arg(frameCaption);
    return text;
}

TextLineFetch textLines(const QStringList& lines) {
    return [&lines](std::size_t index, QString& line) {
        if (index >= static_cast<std::size_t>(lines.size())) return false;
        line = lines[static_cast<qsizetype>(index)];
        return true;
    };
}

ProblemFinder::ProblemFinder(const lcd::RenderFonts& fonts, const lcd::ViewState& state,
                             std::span<const lcd::Outline> panel)
    : fonts_(fonts), state_(state), panel_(panel.begin(), panel.end()) {}

bool ProblemFinder::fitsPanel(const lcd::PlacedChar& placed) const {
    // An outline of a W x H panel runs through columns 0 and W + 2 and rows 0
    // and H + 2, and text starts at column 1 and row 1: the panel's dots are
    // columns 1 to W and rows 1 to H, one fewer than the outline encloses. A
    // cell in the last column inside the outline would be dot W + 1 of a panel
    // that has W. The outlines of a mode share their top-left corner, so a
    // cell lies in their union exactly when it lies in one of them.
    for (const auto& outline : panel_)
        if (lcd::cellsEndBefore(placed, outline.right - 1, outline.bottom - 1)) return true;
    return false;
}

std::optional<ProblemReason> ProblemFinder::judge(const ShiftJisChar& ch, const lcd::PlacedChar* placed) const {
    if (ch.substituted) return ProblemReason::noSjis;
    // A tab that stands for no space is meant to draw nothing.
    if (isTab(ch.codePoint) && state_.tab_count <= 0) return std::nullopt;
    if (!placed) return std::nullopt;
    const bool kanji = placed->kanji;
    if (!placed->hasFont) return kanji ? ProblemReason::noKanjiFont : ProblemReason::noAnkFont;
    const fontx::FontxFile& font = kanji ? *fonts_.kanji : *fonts_.ank;
    // A lead byte that ends a line has no code to look up.
    const auto ink = placed->loneLead ? fontx::GlyphInk::missing : fontx::glyphInk(font, placed->code);
    if (ink == fontx::GlyphInk::missing) return kanji ? ProblemReason::noKanjiGlyph : ProblemReason::noAnkGlyph;
    if (ink == fontx::GlyphInk::blank && !mayBeBlank(ch.codePoint)) return ProblemReason::blankGlyph;
    if (placed->drawn < placed->copies || !lcd::cellsInsideImage(*placed)) return ProblemReason::outsideLimits;
    if (!panel_.empty() && !fitsPanel(*placed)) return ProblemReason::outsideFrame;
    return std::nullopt;
}

void ProblemFinder::checkLine(std::size_t index, const ShiftJisLine& line, lcd::LayoutPen& pen,
                              std::vector<Problem>& out) {
    lcd::layoutLine(std::string_view(line.bytes.constData(), static_cast<std::size_t>(line.bytes.size())), fonts_,
                    state_, pen, &placed_);
    // Both lists run in byte order. A character whose byte a code that began
    // in the character before took as its trail byte (only a hand-made line
    // can hold such a lead byte) is judged with that code.
    std::size_t p = 0;
    std::size_t column = 0;
    for (const ShiftJisChar& ch : line.chars) {
        const auto at = static_cast<std::size_t>(ch.at);
        while (p < placed_.size() && placed_[p].at + placed_[p].size <= at) ++p;
        const lcd::PlacedChar* placed = p < placed_.size() && placed_[p].at <= at ? &placed_[p] : nullptr;
        if (const auto reason = judge(ch, placed))
            out.push_back({index, column, ch.utf16At, ch.utf16Size, ch.codePoint, *reason});
        ++column;
    }
}

void ProblemFinder::checkLine(std::size_t index, QStringView line, lcd::LayoutPen& pen, std::vector<Problem>& out) {
    toShiftJis(line, converted_);
    checkLine(index, converted_, pen, out);
}

void ProblemFinder::skipLine(QStringView line, lcd::LayoutPen& pen) {
    if (!walks(pen)) {
        if (fonts_.kanji || fonts_.ank) pen.stopped = true;
        return;
    }
    const QByteArray bytes = toShiftJis(line);
    lcd::layoutLine(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), fonts_, state_, pen,
                    nullptr);
}

bool ProblemFinder::walks(const lcd::LayoutPen& pen) const {
    if ((!fonts_.kanji && !fonts_.ank) || pen.stopped) return false;
    const std::int64_t advance = std::int64_t{state_.font_gapy} + pen.tallest;
    const std::int64_t lineY = pen.y + advance;
    return !((lineY > lcd::drawingLimits(state_).y || lineY >= lcd::kLcdImageSize) && advance >= 0);
}

lcd::LayoutPen ProblemFinder::penBefore(const TextLineFetch& lines, std::size_t index) {
    lcd::LayoutPen pen;
    QString line;
    for (std::size_t i = 0; i < index && walks(pen); ++i) {
        if (!lines(i, line)) break;
        skipLine(line, pen);
    }
    return pen;
}

std::vector<Problem> ProblemFinder::checkLines(const TextLineFetch& lines, std::size_t first, std::size_t count) {
    std::vector<Problem> problems;
    lcd::LayoutPen pen = penBefore(lines, first);
    QString line;
    for (std::size_t i = first; i - first < count && lines(i, line); ++i) checkLine(i, line, pen, problems);
    return problems;
}

std::vector<Problem> ProblemFinder::checkText(const QStringList& lines) {
    return checkLines(textLines(lines), 0, static_cast<std::size_t>(lines.size()));
}

std::size_t ProblemFinder::countProblems(const TextLineFetch& lines) {
    std::size_t count = 0;
    std::vector<Problem> problems;
    lcd::LayoutPen pen;
    QString line;
    for (std::size_t i = 0; lines(i, line); ++i) {
        if (!walks(pen)) {
            count += problemCountPastPanel(line, state_.tab_count);
            continue;
        }
        problems.clear();
        checkLine(i, line, pen, problems);
        count += problems.size();
    }
    return count;
}

std::size_t problemCountPastPanel(QStringView line, std::int32_t tab_count) {
    std::size_t count = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c.isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()) ++i;
        if (!(isTab(c.unicode()) && tab_count <= 0)) ++count;
    }
    return count;
}

}  // namespace dotscope::app
