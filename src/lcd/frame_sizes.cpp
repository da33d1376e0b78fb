/*
 * Translates between the mode byte kept in the view state, the position in the frame-size list and
 * the text form of a size, and derives outlines, panel and drawing limits from a mode. Fixed modes
 * index a table directly; custom sizes take the modes from kFirstCustomMode up, in the order of
 * customFrames, so removing one means renumbering the modes stored in the state. A mode that names
 * no entry yields no outlines, and the drawing limits then fall back to the state's own.
 */
#include "frame_sizes.h"

#include <algorithm>
#include <charconv>

namespace dotscope::lcd {
namespace {

// Each outline is the panel's sides plus 2, as outlineOfPanel computes it. The arrays need static
// storage because the table below holds only spans of them.
constexpr Outline k128x64[] = {{130, 66}};
constexpr Outline k128x128[] = {{130, 130}};
constexpr Outline k128x160[] = {{130, 162}};
constexpr Outline k160x128[] = {{162, 130}};
constexpr Outline k240x320[] = {{242, 322}};
constexpr Outline k320x240[] = {{322, 242}};
constexpr Outline k128x64and128[] = {{130, 130}, {130, 66}};
// Six outlines fill Outlines exactly; a seventh would be cut off by its constructor unless kMax
// grows too.
constexpr Outline kAll[] = {{322, 242}, {242, 322}, {130, 162}, {162, 130}, {130, 130}, {130, 66}};

// Each entry's position must equal its index, because the lookups below use the mode itself as the
// subscript.
constexpr FrameMode kModes[] = {
    {0, "128 x 64", "128x64", k128x64},
    {1, "128 x 128", "128x128", k128x128},
    {2, "128 x 160", "128x160", k128x160},
    {3, "160 x 128", "160x128", k160x128},
    {4, "240 x 320", "240x320", k240x320},
    {5, "320 x 240", "320x240", k320x240},
    {6, "128 x (64, 128)", "128x64+128", k128x64and128},
    {7, "全表示", "all", kAll},
};
static_assert(std::size(kModes) == kFixedFrameCount);

// The list's designed entry, which a removed size's mode falls back to.
constexpr std::uint8_t kDesignedMode = 5;

bool validSide(int side) { return side >= 1 && side <= kMaxPanelSide; }

// The whole text must be a number in range: "064" gives 64, while "12a" stops short of the end,
// and "0" and "-5" parse but fail validSide. With three characters at most, the value cannot
// overflow.
std::optional<int> side(std::string_view digits) {
    if (digits.empty() || digits.size() > 3) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || !validSide(value)) return std::nullopt;
    return value;
}

std::optional<std::size_t> customIndex(const ViewState& state, std::uint8_t mode) {
    // Tested before the subtraction, which would otherwise wrap to a huge index.
    if (mode < kFirstCustomMode) return std::nullopt;
    const std::size_t index = mode - kFirstCustomMode;
    if (index >= state.customFrames.size()) return std::nullopt;
    return index;
}

}  // namespace

Outlines::Outlines(std::span<const Outline> outlines) : count_(std::min(outlines.size(), kMax)) {
    std::copy_n(outlines.begin(), count_, items_.begin());
}

// Compares the counts as well as the outlines in use; the unused slots play no part.
bool Outlines::operator==(const Outlines& other) const {
    return std::equal(begin(), end(), other.begin(), other.end());
}

std::span<const FrameMode> frameModes() { return kModes; }

Outlines fixedOutlines(std::uint8_t eWakuMode) {
    if (eWakuMode < std::size(kModes)) return Outlines(kModes[eWakuMode].outlines);
    return {};
}

Outlines outlinesOf(const ViewState& state, std::uint8_t mode) {
    if (mode < std::size(kModes)) return fixedOutlines(mode);
    if (const auto index = customIndex(state, mode)) {
        const CustomFrame& frame = state.customFrames[*index];
        // A size edited out of range by hand draws nothing rather than something else.
        if (!validSide(frame.width) || !validSide(frame.height)) return {};
        // A local is enough here, since Outlines copies what the span shows: 96 x 64 becomes {98,
        // 66}.
        const Outline outline = outlineOfPanel(frame.width, frame.height);
        return Outlines(std::span(&outline, 1));
    }
    return {};
}

bool namesFrameEntry(const ViewState& state, std::uint8_t mode) {
    return mode < std::size(kModes) || customIndex(state, mode).has_value();
}

std::size_t frameEntryCount(const ViewState& state) {
    // Custom sizes beyond kMaxCustomFrames get no entry in the list, even if the state holds them.
    return std::size(kModes) + std::min(state.customFrames.size(), kMaxCustomFrames);
}

std::optional<std::uint8_t> modeOfEntry(const ViewState& state, std::size_t entry) {
    if (entry < std::size(kModes)) return static_cast<std::uint8_t>(entry);
    if (entry >= frameEntryCount(state)) return std::nullopt;
    // Entry 9 is the second custom size: 9 - 8 + kFirstCustomMode.
    return static_cast<std::uint8_t>(entry - std::size(kModes) + kFirstCustomMode);
}

std::optional<std::size_t> entryOfMode(const ViewState& state, std::uint8_t mode) {
    if (mode < std::size(kModes)) return mode;
    if (const auto index = customIndex(state, mode)) return std::size(kModes) + *index;
    return std::nullopt;
}

std::string entryCaption(const ViewState& state, std::size_t entry) {
    if (entry < std::size(kModes)) return kModes[entry].caption;
    const auto mode = modeOfEntry(state, entry);
    if (!mode) return {};
    // In range, because modeOfEntry gives a mode only for entries within the custom sizes that
    // exist.
    const CustomFrame& frame = state.customFrames[*mode - kFirstCustomMode];
    std::string caption = std::to_string(frame.width) + " x " + std::to_string(frame.height);
    if (!frame.name.empty()) caption += ' ' + frame.name;
    return caption;
}

std::optional<CustomFrame> parseCustomFrame(std::string_view text) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    // Searched from the x on, so a space before it stays in the width and side refuses it. In
    // "96x64 my lcd" the x is at 2 and the space at 5, giving "96", "64" and "my lcd".
    const std::size_t space = text.find(' ', x);
    const auto width = side(text.substr(0, x));
    const auto height = side(
        text.substr(x + 1, space == std::string_view::npos ? std::string_view::npos : space - x - 1));
    if (!width || !height) return std::nullopt;
    CustomFrame frame{*width, *height, {}};
    if (space != std::string_view::npos) {
        std::string_view name = text.substr(space + 1);
        // Spaces around the name are dropped, those inside it kept; a name of spaces alone is left
        // empty.
        const auto first = name.find_first_not_of(' ');
        const auto last = name.find_last_not_of(' ');
        if (first != std::string_view::npos) frame.name = std::string(name.substr(first, last - first + 1));
    }
    return frame;
}

std::string customFrameText(const CustomFrame& frame) {
    std::string text = std::to_string(frame.width) + "x" + std::to_string(frame.height);
    if (!frame.name.empty()) text += ' ' + frame.name;
    return text;
}

std::optional<std::uint8_t> addCustomFrame(ViewState& state, CustomFrame frame) {
    if (state.customFrames.size() >= kMaxCustomFrames || !validSide(frame.width) || !validSide(frame.height))
        return std::nullopt;
    state.customFrames.push_back(std::move(frame));
    // Counted after the append, hence the - 1: the first custom size gets kFirstCustomMode itself.
    return static_cast<std::uint8_t>(kFirstCustomMode + state.customFrames.size() - 1);
}

void removeCustomFrame(ViewState& state, std::size_t index) {
    if (index >= state.customFrames.size()) return;
    state.customFrames.erase(state.customFrames.begin() + static_cast<std::ptrdiff_t>(index));
    const std::size_t removed = kFirstCustomMode + index;
    // Both stored modes are adjusted, as either may name a custom size. With three sizes and index
    // 1 removed, kFirstCustomMode + 2 becomes + 1, + 1 becomes the designed mode, and + 0 stays.
    for (std::uint8_t* mode : {&state.eWakuMode, &state.frameChoice}) {
        if (*mode < kFirstCustomMode) continue;
        if (*mode == removed)
            *mode = kDesignedMode;
        else if (*mode > removed)
            --*mode;
    }
}

std::optional<PanelSize> panelSizeOf(std::span<const Outline> outlines) {
    if (outlines.empty()) return std::nullopt;
    int right = 0;
    int bottom = 0;
    for (const Outline& o : outlines) {
        right = std::max(right, o.right);
        bottom = std::max(bottom, o.bottom);
    }
    // The largest right and bottom may come from different outlines: for "all", 322 comes from
    // {322, 242} and the other 322 from {242, 322}, which gives 320 x 320. Taking off 2 undoes
    // outlineOfPanel.
    return PanelSize{right - 2, bottom - 2};
}

DrawingLimits drawingLimits(const ViewState& state) {
    // Follows frameChoice, not eWakuMode, so the limits do not depend on which frame is shown.
    if (state.limitsFollowFrame)
        if (const auto panel = panelSizeOf(chosenPanel(state))) return {panel->width, panel->height};
    return {state.limit_xp, state.limit_yp};
}

std::optional<std::uint8_t> frameModeNamed(std::string_view name) {
    for (const auto& mode : kModes)
        if (name == mode.name) return mode.index;
    if (name == kWakuOffName) return kWakuOff;
    return std::nullopt;
}

bool chooseFrameNamed(ViewState& state, std::string_view name) {
    // Fixed names are tried first: "128x64" selects mode 0 and leaves the custom sizes alone,
    // while "96x64" goes on to be parsed.
    std::optional<std::uint8_t> mode = frameModeNamed(name);
    if (!mode) {
        // A space would begin a name, which parseCustomFrame accepts but this option does not.
        const auto frame = name.find(' ') == std::string_view::npos ? parseCustomFrame(name) : std::nullopt;
        if (!frame) return false;
        // Replaces the whole list, so that kFirstCustomMode is sure to name this size. Nothing in
        // the state is written before the last chance to fail.
        state.customFrames = {*frame};
        mode = kFirstCustomMode;
    }
    state.eWakuMode = *mode;
    state.frameChoice = *mode;
    state.wakuOn = *mode != kWakuOff;
    return true;
}

}  // namespace dotscope::lcd
