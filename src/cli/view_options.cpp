/*
 * Turns parsed options into a view state, and into the fonts and text lines to lay out with it.
 * Loading stops at the first failure and returns it; an empty result means none occurred.
 */
#include "view_options.h"

#include "app/default_text.h"
#include "cli_session.h"
#include "lcd/frame_sizes.h"

namespace dotscope::cli {

lcd::ViewState layoutStateOf(const ParsedOptions& options) {
    lcd::ViewState state;
    // value() throws on an empty optional, so each option read this way must hold a value; the
    // header declares a default for each.
    state.font_gapx = static_cast<std::int32_t>(options.integer("--gap-x").value());
    state.font_gapy = static_cast<std::int32_t>(options.integer("--gap-y").value());
    state.limit_xp = static_cast<std::int32_t>(options.integer("--limit-x").value());
    state.limit_yp = static_cast<std::int32_t>(options.integer("--limit-y").value());
    state.tab_count = static_cast<std::int32_t>(options.integer("--tab-count").value());
    // The option's value was checked when it was read.
    lcd::chooseFrameNamed(state, options.text("--frame").value().toStdString());
    state.limitsFollowFrame = options.on("--fit-limits");
    return state;
}

std::optional<Failure> loadViewInputs(const ParsedOptions& options, ViewInputs& inputs) {
    const QString kanjiPath = options.text("--kanji").value_or(QString());
    const QString ankPath = options.text("--ank").value_or(QString());
    // An empty path skips the font and leaves the caller's pointer as it was.
    if (!kanjiPath.isEmpty())
        if (auto f = openFont(kanjiPath, fontx::CodeType::kanji, inputs.cache, inputs.kanji)) return f;
    if (!ankPath.isEmpty())
        if (auto f = openFont(ankPath, fontx::CodeType::ank, inputs.cache, inputs.ank)) return f;
    // Set before --text is looked at, so the sample lines stand when no file is named.
    inputs.lines = app::defaultTextLines();
    const QString textPath = options.text("--text").value_or(QString());
    if (!textPath.isEmpty())
        if (auto f = readTextLines(textPath, inputs.lines)) return f;
    return std::nullopt;
}

}  // namespace dotscope::cli
