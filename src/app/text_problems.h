#pragma once
// What will not show as typed: for each character of a text, with the fonts
// and view state in force, the first reason it does not appear on the panel as
// it was typed. The text box's marks, the status bar and dotscope-render check
// all ask this one finder, so they never disagree.

#include "lcd/frame_sizes.h"
#include "lcd/text_layout.h"
#include "text_codec.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace dotscope::app {

// In order of precedence: a character counts once, under the first that applies.
enum class ProblemReason : std::uint8_t {
    noSjis,         // no Shift-JIS form: drawn as "?"
    noKanjiFont,    // no Kanji font: skipped
    noAnkFont,      // no ANK font: skipped
    noKanjiGlyph,   // the code lies in no block of the Kanji font, or its glyph (partly) past the file's end
    noAnkGlyph,     // the glyph lies (partly) past the end of the ANK font's file
    blankGlyph,     // the glyph has no dot, and the character is no space or control character
    outsideLimits,  // not drawn, or drawn in part, because of limit_xp, limit_yp or the 600 x 600 image
    outsideFrame,   // its cell reaches past the right or bottom edge of the chosen panel
};

struct ProblemWords {
    ProblemReason reason;
    const char* name;     // as dotscope-render check prints it
    const char* tooltip;  // UTF-8, as the text box's tooltip says it; "%1" stands for the frame's caption
};

// Every reason, in order of precedence.
std::span<const ProblemWords> problemWords();
const ProblemWords& wordsOf(ProblemReason reason);
// The tooltip of a reason; frameCaption (as the frame-size list shows it, e.g.
// "128 x 64") fills in the panel for outsideFrame.
QString problemTooltip(ProblemReason reason, QStringView frameCaption = {});

struct Problem {
    std::size_t line = 0;        // from 0, as the text's lines are counted
    std::size_t column = 0;      // Unicode scalar values before it in its line
    qsizetype utf16Column = 0;   // UTF-16 units before it in its line: its position in a text box's block
    std::uint8_t utf16Size = 1;  // 1, or 2 for a surrogate pair
    char32_t codePoint = 0;
    ProblemReason reason = ProblemReason::noSjis;
    friend bool operator==(const Problem&, const Problem&) = default;
};

// Fills line with line index of the text; false past the last line.
using TextLineFetch = std::function<bool(std::size_t index, QString& line)>;
TextLineFetch textLines(const QStringList& lines);  // lines must outlive the result

// The finder for one set of fonts and view state. A line's layout depends on
// the lines above it (the pen's y, the tallest glyph so far, the ANK drop),
// carried from line to line in an lcd::LayoutPen: checking lines in order
// passes one pen along; a caller that wants only some lines (those a text box
// shows) takes penBefore(first), which lays out the lines above only as far
// as the renderer itself walks, and gets exactly what the whole text gives.
class ProblemFinder {
public:
    // fonts must outlive the finder. panel: the outlines of the chosen frame
    // size (lcd::outlinesOf of the frame-size list's index, whether or not the
    // outline is switched on); empty for no frame check.
    ProblemFinder(const lcd::RenderFonts& fonts, const lcd::ViewState& state, std::span<const lcd::Outline> panel);

    // The problems of line `index`, laid out from pen, appended to out; pen is
    // left as the next line finds it.
    void checkLine(std::size_t index, QStringView line, lcd::LayoutPen& pen, std::vector<Problem>& out);
    // The same over a line already converted (its bytes and what each character became).
    void checkLine(std::size_t index, const ShiftJisLine& line, lcd::LayoutPen& pen, std::vector<Problem>& out);
    // Moves pen over a line as the renderer does, without judging it.
    void skipLine(QStringView line, lcd::LayoutPen& pen);
    // The pen as line `index` finds it.
    lcd::LayoutPen penBefore(const TextLineFetch& lines, std::size_t index);

    // The problems of lines first to first + count - 1 (fewer past the text's end).
    std::vector<Problem> checkLines(const TextLineFetch& lines, std::size_t first, std::size_t count);
    std::vector<Problem> checkText(const QStringList& lines);
    // How many characters of the whole text have a problem: the lines the
    // renderer walks are checked, the others only counted (problemCountPastPanel).
    std::size_t countProblems(const TextLineFetch& lines);

    // Whether a line laid out from pen is walked by the renderer at all; a line
    // that is not has problemCountPastPanel problems.
    bool walks(const lcd::LayoutPen& pen) const;

private:
    std::optional<ProblemReason> judge(const ShiftJisChar& ch, const lcd::PlacedChar* placed) const;
    bool fitsPanel(const lcd::PlacedChar& placed) const;

    lcd::RenderFonts fonts_;
    lcd::ViewState state_;
    std::vector<lcd::Outline> panel_;
    ShiftJisLine converted_;
    std::vector<lcd::PlacedChar> placed_;
};

// The number of problems of a line the renderer does not walk (it lies below
// the limits, or no font is selected), counted without converting it: every
// character but a tab that stands for no space (tab_count 0 or less) fails
// under one reason or another, since none of them is drawn.
std::size_t problemCountPastPanel(QStringView line, std::int32_t tab_count);

}  // namespace dotscope::app
