#include "view_rules.h"

#include "frame_sizes.h"
#include "lcd_compose.h"

#include <algorithm>

namespace dotscope::lcd {

ViewLook lookOf(const ViewState& state) {
    // The window holds its magnification to its steps before it gets here;
    // dotscope-render's --scale takes every magnification between them too.
    const int magnification = std::clamp(state.magnification, kMagnifications.front(), kMagnifications.back());
    return {state.wakuOffsetX,
            state.wakuOffsetY,
            shownOutlines(state),
            state.wakuColor,
            state.wakuInvert,
            magnification,
            gridShown(magnification, state.dotGrid)};
}

int validMagnification(int magnification) {
    const auto* found = std::find(kMagnifications.begin(), kMagnifications.end(), magnification);
    return found == kMagnifications.end() ? 1 : magnification;
}

int steppedMagnification(int magnification, int step) {
    const auto* at = std::find(kMagnifications.begin(), kMagnifications.end(), validMagnification(magnification));
    if (step > 0 && at + 1 != kMagnifications.end()) ++at;
    if (step < 0 && at != kMagnifications.begin()) --at;
    return *at;
}

}  // namespace dotscope::lcd
