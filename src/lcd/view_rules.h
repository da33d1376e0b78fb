#pragma once
// The view rules: the steps of magnification and the dot grid, the colours as
// stored and as seen, the gap boxes' wrap-around, the drag of the picture,
// and what the view shows of the state.

#include "bitmap.h"
#include "view_state.h"

#include <array>
#include <cstdint>

namespace dotscope::lcd {

// The steps of the magnified view, screen pixels a dot; the dot grid shows from kGridFrom up.
inline constexpr std::array<int, 6> kMagnifications = {1, 2, 3, 4, 6, 8};
inline constexpr int kGridFrom = 4;

struct ViewLook;
// What the view shows of the state: offsets, outlines and frame colour,
// inversion, magnification and grid.
ViewLook lookOf(const ViewState& state);

// The next magnification step up (step > 0) or down, held at both ends; a
// value that is no step counts as 1.
int steppedMagnification(int magnification, int step);
// A stored magnification, or 1 for a value that is no step.
int validMagnification(int magnification);
constexpr bool gridShown(int magnification, bool dotGrid) { return dotGrid && magnification >= kGridFrom; }

// Stored colours are those of the normal view. The inverted view shows each
// complemented, and the user picks a colour as it is seen.
constexpr ColorValue shownColor(ColorValue stored, bool inverted) { return inverted ? invertColor(stored) : stored; }
// The complement is its own inverse: a colour picked as seen, as it is stored.
constexpr ColorValue storedColor(ColorValue shown, bool inverted) { return shownColor(shown, inverted); }

// A gap box runs one step past each end of 0 to max; those steps wrap around,
// so the gap cycles through 0 to its maximum.
constexpr std::int32_t wrappedGap(std::int32_t value, std::int32_t max) {
    if (value > max) return 0;
    if (value < 0) return max;
    return value;
}

// One axis of a drag step of the LCD picture over a view extent dots long:
// the offset follows the pointer from the anchor, held at 0 and at extent - 9.
// While it is held the anchor stays, so the picture follows again only once
// the pointer is back past the point of the last step that moved it. Pointer,
// anchor, offset and extent are all in LCD dots, whatever the magnification.
struct DragStep {
    std::int32_t offset;
    int anchor;
};
constexpr DragStep dragStep(int pointer, int anchor, std::int32_t offset, int extent) {
    // In 64 bits: a hand-edited offset near the end of the range must not overflow.
    const std::int64_t n = std::int64_t{pointer} - anchor + offset;
    if (n < 0) return {0, anchor};
    if (n > std::int64_t{extent} - 10) return {extent - 9, anchor};
    return {static_cast<std::int32_t>(n), pointer};
}

// The offset at which a view extent pixels long keeps the picture when it
// changes size: within a drag's limits, 0 to extent - 9, so that a narrower
// view never leaves the picture wholly out of sight. A view of fewer than 10
// pixels holds it at 0.
constexpr std::int32_t offsetInView(std::int32_t offset, int extent) {
    const std::int32_t high = extent > 9 ? extent - 9 : 0;
    return offset < 0 ? 0 : offset > high ? high : offset;
}

}  // namespace dotscope::lcd
