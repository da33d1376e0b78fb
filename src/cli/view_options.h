#pragma once
// The options render and check share: the fonts, the text, and what decides
// where each character lands on the panel. Both take them with the same
// defaults, a first run's view state.

#include "app/value_ranges.h"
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
// The numbers are held to the ranges the settings file holds them to, so that
// dotscope-render draws nothing the window could not.
inline constexpr Option kGapXOption{.name = "--gap-x",
                                    .kind = ValueKind::integer,
                                    .metavar = "N",
                                    .min = app::ranges::kGap.min,
                                    .max = app::ranges::kGap.max,
                                    .defaultValue = "0",
                                    .shown = Shown::withNext};
inline constexpr Option kGapYOption{.name = "--gap-y",
                                    .kind = ValueKind::integer,
                                    .metavar = "N",
                                    .min = app::ranges::kGap.min,
                                    .max = app::ranges::kGap.max,
                                    .defaultValue = "0"};
inline constexpr Option kLimitXOption{.name = "--limit-x",
                                      .kind = ValueKind::integer,
                                      .metavar = "N",
                                      .min = app::ranges::kLimit.min,
                                      .max = app::ranges::kLimit.max,
                                      .defaultValue = "360",
                                      .shown = Shown::withNext};
inline constexpr Option kLimitYOption{.name = "--limit-y",
                                      .kind = ValueKind::integer,
                                      .metavar = "N",
                                      .min = app::ranges::kLimit.min,
                                      .max = app::ranges::kLimit.max,
                                      .defaultValue = "300"};
inline constexpr Option kTabCountOption{.name = "--tab-count",
                                        .kind = ValueKind::integer,
                                        .metavar = "N",
                                        .min = app::ranges::kTabCount.min,
                                        .max = app::ranges::kTabCount.max,
                                        .defaultValue = "4"};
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
