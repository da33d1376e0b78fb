#pragma once
// The state of the main window that the LCD image and view depend on, and the
// rules by which the window's commands change it.

#include "bitmap.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dotscope::lcd {

inline constexpr int kLcdImageSize = 600;    // the LCD image is 600 x 600
inline constexpr std::uint8_t kWakuOff = 9;  // eWakuMode of a frame switched off

// The two text colours: every glyph of the Kanji font in zenkakuColor, every
// glyph of the ANK font in hankakuColor; as the normal (not inverted) view shows them.
struct FontDispColors {
    ColorValue zenkakuColor = 0xFF00FF;
    ColorValue hankakuColor = 0xFF0000;
    void copyFrom(const FontDispColors& source) { *this = source; }
    bool operator==(const FontDispColors&) const = default;
};

// A panel size of the user's own, listed after the fixed frame modes. Its
// eWakuMode is kFirstCustomMode + its index, so that 0 to 7 and 9 keep their
// meanings in files written before.
struct CustomFrame {
    int width = 0;     // dots, 1 to kMaxPanelSide
    int height = 0;    // dots, 1 to kMaxPanelSide
    std::string name;  // UTF-8, may be empty
    bool operator==(const CustomFrame&) const = default;
};
inline constexpr int kMaxPanelSide = 600;
inline constexpr std::uint8_t kFirstCustomMode = 10;
// eWakuMode is a byte: the modes 10 to 255.
inline constexpr std::size_t kMaxCustomFrames = 256 - kFirstCustomMode;

// The steps of the magnified view, screen pixels a dot; the dot grid shows from kGridFrom up.
inline constexpr std::array<int, 6> kMagnifications = {1, 2, 3, 4, 6, 8};
inline constexpr int kGridFrom = 4;

struct ViewState {
    std::int32_t tab_count = 4;
    std::string ankFontPath;    // UTF-8, empty for none
    std::string kanjiFontPath;  // UTF-8, empty for none
    std::int32_t font_gapx = 0;
    std::int32_t font_gapy = 0;
    std::int32_t font_gapx_max = 3;
    std::int32_t font_gapy_max = 3;
    std::uint8_t eWakuMode = 5;
    ColorValue wakuColor = 0xFF0000;
    std::int32_t limit_xp = 360;
    std::int32_t limit_yp = 300;
    std::int32_t wakuOffsetX = 15;
    std::int32_t wakuOffsetY = 15;
    bool wakuOn = true;
    bool wakuInvert = true;
    FontDispColors fontDispColors;
    // The user's own panel sizes, in the order the frame-size list shows them.
    std::vector<CustomFrame> customFrames;
    // The frame-size list's entry as a mode, whether the frame is on or not
    // (eWakuMode is it while the frame is on, kWakuOff while it is off): the
    // panel the drawing limits, the problem finder and the framebuffer go by.
    // kWakuOff: no panel. Not stored; eWakuMode is.
    std::uint8_t frameChoice = 5;
    // The drawing limits follow the chosen panel instead of limit_xp and
    // limit_yp, which stay as they are (see drawingLimits).
    bool limitsFollowFrame = false;
    // Screen pixels a dot of the LCD view (one of kMagnifications), and the
    // gap between dots from kGridFrom up.
    int magnification = 1;
    bool dotGrid = false;
    bool operator==(const ViewState&) const = default;
};

// One outline: the one-pixel closed rectangle through (0, 0) and (right,
// bottom), both corners included. For a panel of W x H dots right is W + 2 and
// bottom H + 2: the left and top lines run through column and row 0 of the LCD
// image, the text starts at column 1, and W + 1 columns lie inside.
struct Outline {
    int right;
    int bottom;
    bool operator==(const Outline&) const = default;
};
constexpr Outline outlineOfPanel(int width, int height) { return {width + 2, height + 2}; }

// The outlines of one mode, held by value (at most the six of "all"); a
// contiguous range, so a std::span<const Outline> takes it.
class Outlines {
public:
    static constexpr std::size_t kMax = 6;
    Outlines() = default;
    explicit Outlines(std::span<const Outline> outlines);

    const Outline* begin() const { return items_.data(); }
    const Outline* end() const { return items_.data() + count_; }
    const Outline* data() const { return items_.data(); }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    bool operator==(const Outlines& other) const;

private:
    std::array<Outline, kMax> items_{};
    std::size_t count_ = 0;
};

struct FrameMode {
    std::uint8_t index;
    const char* caption;  // UTF-8, as the frame-size list shows it
    const char* name;     // as dotscope-render's --frame spells it
    std::span<const Outline> outlines;
};

// The fixed frame modes 0 to 7, the frame-size list's first entries.
std::span<const FrameMode> frameModes();
inline constexpr std::size_t kFixedFrameCount = 8;
// The outlines of a fixed mode; none for any other value.
Outlines fixedOutlines(std::uint8_t eWakuMode);
// The outlines of a mode of this state: a fixed one, or one of its custom
// sizes; none for kWakuOff and for a mode that names no entry.
Outlines outlinesOf(const ViewState& state, std::uint8_t mode);
// What the view draws: the outlines of eWakuMode.
inline Outlines shownOutlines(const ViewState& state) { return outlinesOf(state, state.eWakuMode); }
// The chosen panel: the outlines of frameChoice, shown or not.
inline Outlines chosenPanel(const ViewState& state) { return outlinesOf(state, state.frameChoice); }
// Whether a mode names an entry of the frame-size list (kWakuOff does not).
bool namesFrameEntry(const ViewState& state, std::uint8_t mode);

// The frame-size list: its entries in order (the fixed modes, then the custom
// sizes) and the mode of each; the list's last entry, which adds a size, is
// the window's own.
std::size_t frameEntryCount(const ViewState& state);
std::optional<std::uint8_t> modeOfEntry(const ViewState& state, std::size_t entry);
std::optional<std::size_t> entryOfMode(const ViewState& state, std::uint8_t mode);
// The entry's caption as the list shows it, UTF-8: "96 x 64", or "96 x 64 name".
std::string entryCaption(const ViewState& state, std::size_t entry);

// A custom size in the settings file's form: "WxH" or "WxH name" (sides 1 to
// kMaxPanelSide, the name after one space, kept as it is). None for anything else.
std::optional<CustomFrame> parseCustomFrame(std::string_view text);
std::string customFrameText(const CustomFrame& frame);
// Adds a size at the end of the custom ones and gives its mode; none when the
// list is full or the size is not one (sides 1 to kMaxPanelSide).
std::optional<std::uint8_t> addCustomFrame(ViewState& state, CustomFrame frame);
// Removes custom size `index`. A mode that chose it goes back to the list's
// designed entry ("320 x 240"); the modes of the sizes after it move down one,
// so that each still names the same size.
void removeCustomFrame(ViewState& state, std::size_t index);

// The panel that holds every outline of a mode: its dots run from (1, 1) of
// the LCD image, width x height of them (one fewer each way than the outline
// encloses). Several outlines give the box around them all (128 x (64, 128):
// 128 x 128; "all": 320 x 320). None without outlines.
struct PanelSize {
    int width;
    int height;
    bool operator==(const PanelSize&) const = default;
};
std::optional<PanelSize> panelSizeOf(std::span<const Outline> outlines);

// How far right and down text is drawn: limit_xp and limit_yp, or, while the
// limits follow the frame and a panel is chosen, the panel's width and height:
// a character is drawn when its top-left corner is at most the limits, and
// the text starts at (1, 1), so exactly the characters whose top-left corner
// lies on the panel's dots are drawn (the last ones may be cut by its edge).
struct DrawingLimits {
    std::int32_t x;
    std::int32_t y;
};
DrawingLimits drawingLimits(const ViewState& state);

// The eWakuMode of a fixed mode's name or of kWakuOffName; none for other names.
inline constexpr const char* kWakuOffName = "off";
std::optional<std::uint8_t> frameModeNamed(std::string_view name);
// dotscope-render's --frame: a fixed mode's name, kWakuOffName, or "WxH"
// (sides 1 to kMaxPanelSide), which becomes the state's one custom size. Sets
// eWakuMode, frameChoice and wakuOn; false, changing nothing, for anything else.
bool chooseFrameNamed(ViewState& state, std::string_view name);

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
