#pragma once
// Where the renderer puts each character of a line, without drawing: the same
// pen arithmetic as renderLcdImage, character by character, so that what is
// said about a character (drawn, cut by the limits, past the panel) is what
// the LCD image shows.

#include "lcd_render.h"
#include "view_state.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace dotscope::lcd {

// What a line's layout takes from the lines above it. A caller that lays out
// the lines in order passes one pen from line to line; to start at a later
// line it lays out the lines above first, which costs no more than the
// renderer's own walk: once stopped is set, no line is laid out any further.
struct LayoutPen {
    std::int64_t y = 1;        // the pen's y on the last line walked
    std::int64_t tallest = 0;  // the tallest glyph drawn so far in the whole text
    std::int64_t ankDrop = 0;  // the last downward shift of an ANK glyph
    bool stopped = false;      // no further line can show: the renderer walks no further
};

// One character of a line as the renderer treats it: a lead byte and its
// follower, or one other byte.
struct PlacedChar {
    std::size_t at = 0;       // its first byte in the line
    std::uint8_t size = 1;    // its bytes
    bool kanji = false;       // a lead byte: looked up in the Kanji font
    bool loneLead = false;    // a lead byte ending the line: no code, nothing drawn, the line ends
    bool hasFont = false;     // a font of its kind is there
    std::uint16_t code = 0;   // the code looked up; the space for a tab
    std::int64_t copies = 0;  // cells it stands for: tab_count (none below 1) for a tab, else 1; 0 without its font
    std::int64_t drawn = 0;   // of those, the cells the limits let the pen reach
    // The drawn cells, all on one row: the top-left corners of the first and
    // the last, and the cell size. Cells may lie partly or wholly outside the
    // 600 x 600 image, which keeps only what falls inside.
    std::int64_t firstX = 0;
    std::int64_t lastX = 0;
    std::int64_t y = 0;
    int width = 0;
    int height = 0;
};

// Lays out one line of Shift-JIS bytes from pen and leaves pen as the next line
// finds it. Every character of the line lands in out (when given), in order,
// also those the walk never reaches (drawn 0): characters after the point
// where the limits end the line, and all of a line that starts below them.
void layoutLine(std::string_view sjis, const RenderFonts& fonts, const ViewState& state, LayoutPen& pen,
                std::vector<PlacedChar>* out);

// The drawn cells end left of right and above bottom. Cells with no area
// always do, since nothing of them shows.
bool cellsEndBefore(const PlacedChar& c, std::int64_t right, std::int64_t bottom);
// The drawn cells lie wholly inside the 600 x 600 image.
bool cellsInsideImage(const PlacedChar& c);

}  // namespace dotscope::lcd
