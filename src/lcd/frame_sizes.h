#pragma once
// The frame sizes: the fixed frame modes with their outlines, the frame-size
// list's entries, the user's own sizes, and the panel and drawing limits they give.

#include "view_state.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace dotscope::lcd {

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

}  // namespace dotscope::lcd
