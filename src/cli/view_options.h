#pragma once
// The options render and check share: the fonts, the text, and what decides
// where each character lands on the panel. Both take them with the same
// defaults, a first run's view state.

#include "cli_options.h"
#include "fontx/fontx_file.h"
#include "fontx/fontx_io.h"
#include "lcd/view_state.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace dotscope::cli {

inline constexpr Option kKanjiOption{
    .name = "--kanji", .kind = ValueKind::text, .metavar = "FILE", .shown = Shown::withNext};
inline constexpr Option kAnkOption{
    .name = "--ank", .kind = ValueKind::text, .metavar = "FILE", .help = "the two fonts; either may be left out"};
inline constexpr Option kTextOption{.name = "--text",
                                    .kind = ValueKind::text,
                                    .metavar = "FILE",
                                    .help = "a text file (\"-\" reads standard input); default: the sample text"};
inline constexpr Option kGapXOption{
    .name = "--gap-x", .kind = ValueKind::integer, .metavar = "N", .defaultValue = "0", .shown = Shown::withNext};
inline constexpr Option kGapYOption{.name = "--gap-y", .kind = ValueKind::integer, .metavar = "N", .defaultValue = "0"};
inline constexpr Option kLimitXOption{
    .name = "--limit-x", .kind = ValueKind::integer, .metavar = "N", .defaultValue = "360", .shown = Shown::withNext};
inline constexpr Option kLimitYOption{
    .name = "--limit-y", .kind = ValueKind::integer, .metavar = "N", .defaultValue = "300"};
inline constexpr Option kTabCountOption{
    .name = "--tab-count", .kind = ValueKind::integer, .metavar = "N", .defaultValue = "4"};
inline constexpr Option kFrameOption{
    .name = "--frame", .kind = ValueKind::frame, .metavar = "MODE", .defaultValue = "320x240"};
inline constexpr Option kFitLimitsOption{.name = "--fit-limits",
                                         .kind = ValueKind::flag,
                                         .help = "the limits follow the panel of --frame: W and H for a W x H panel"};

// The gaps, limits, tab count and frame mode the options give; the rest a first run's.
lcd::ViewState layoutStateOf(const ParsedOptions& options);

// The fonts and the text the options name, each checked as render and check need them.
struct ViewInputs {
    fontx::FontCache cache;
    std::shared_ptr<const fontx::FontxFile> kanji;
    std::shared_ptr<const fontx::FontxFile> ank;
    QStringList lines;
};
std::optional<Failure> loadViewInputs(const ParsedOptions& options, ViewInputs& inputs);

}  // namespace dotscope::cli
