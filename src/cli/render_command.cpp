// render: the text with the fonts into the LCD image, and that as the view shows it.

#include "app/default_text.h"
#include "app/lcd_refresh.h"
#include "cli_commands.h"
#include "lcd/lcd_compose.h"
#include "lcd/view_state.h"
#include "render_cli.h"

#include <algorithm>
#include <cstdint>

namespace dotscope::cli {
namespace {

constexpr int kMaxViewSide = 16384;

// The defaults are a first run's view state; a test holds them to it.
constexpr Option kOptions[] = {
    {.name = "--kanji", .kind = ValueKind::text, .metavar = "FILE", .shown = Shown::withNext},
    {.name = "--ank", .kind = ValueKind::text, .metavar = "FILE", .help = "the two fonts; either may be left out"},
    {.name = "--text",
     .kind = ValueKind::text,
     .metavar = "FILE",
     .help = "a text file (\"-\" reads standard input); default: the sample text"},
    {.name = "--gap-x", .kind = ValueKind::integer, .metavar = "N", .defaultValue = "0", .shown = Shown::withNext},
    {.name = "--gap-y", .kind = ValueKind::integer, .metavar = "N", .defaultValue = "0"},
    {.name = "--limit-x", .kind = ValueKind::integer, .metavar = "N", .defaultValue = "360", .shown = Shown::withNext},
    {.name = "--limit-y", .kind = ValueKind::integer, .metavar = "N", .defaultValue = "300"},
    {.name = "--tab-count", .kind = ValueKind::integer, .metavar = "N", .defaultValue = "4"},
    {.name = "--zenkaku-color", .kind = ValueKind::colour, .metavar = "#RRGGBB", .defaultValue = "#FF00FF"},
    {.name = "--hankaku-color", .kind = ValueKind::colour, .metavar = "#RRGGBB", .defaultValue = "#0000FF"},
    {.name = "--frame", .kind = ValueKind::frame, .metavar = "MODE", .defaultValue = "320x240"},
    {.name = "--frame-color", .kind = ValueKind::colour, .metavar = "#RRGGBB", .defaultValue = "#0000FF"},
    {.name = "--invert", .kind = ValueKind::onOff, .defaultValue = "--invert"},
    {.name = "--offset", .kind = ValueKind::pair, .metavar = "X,Y", .defaultValue = "15,15"},
    {.name = "--view",
     .kind = ValueKind::size,
     .metavar = "WxH",
     .min = 1,
     .max = kMaxViewSide,
     .help = "default: offset + 600 in each direction"},
    {.name = "--image",
     .kind = ValueKind::flag,
     .help = "the bare 600 x 600 LCD image (no offset, frame or inversion)"},
    {.name = "-o", .kind = ValueKind::text, .metavar = "OUT.png", .shown = Shown::no},
};

// The view state the options give; the fonts are opened apart.
lcd::ViewState stateOf(const ParsedOptions& options) {
    lcd::ViewState state;
    state.font_gapx = static_cast<std::int32_t>(options.integer("--gap-x").value());
    state.font_gapy = static_cast<std::int32_t>(options.integer("--gap-y").value());
    state.limit_xp = static_cast<std::int32_t>(options.integer("--limit-x").value());
    state.limit_yp = static_cast<std::int32_t>(options.integer("--limit-y").value());
    state.tab_count = static_cast<std::int32_t>(options.integer("--tab-count").value());
    state.fontDispColors.zenkakuColor = options.colour("--zenkaku-color").value();
    state.fontDispColors.hankakuColor = options.colour("--hankaku-color").value();
    state.eWakuMode = options.frame("--frame").value();
    state.wakuColor = options.colour("--frame-color").value();
    state.wakuInvert = options.on("--invert");
    const auto offset = options.pair("--offset").value();
    state.wakuOffsetX = offset.first;
    state.wakuOffsetY = offset.second;
    return state;
}

int render(Session& session, const QStringList& args) {
    auto parsed = parseOptions("render", kOptions, args);
    if (const auto* failure = std::get_if<Failure>(&parsed)) return session.fail(*failure);
    const auto& options = std::get<ParsedOptions>(parsed);
    const QString outPath = options.text("-o").value_or(QString());
    if (outPath.isEmpty()) return session.fail(badArgument(QStringLiteral("render needs -o OUT.png")));
    const lcd::ViewState state = stateOf(options);

    fontx::FontCache cache;
    std::shared_ptr<const fontx::FontxFile> kanji, ank;
    const QString kanjiPath = options.text("--kanji").value_or(QString());
    const QString ankPath = options.text("--ank").value_or(QString());
    if (!kanjiPath.isEmpty())
        if (auto f = openFont(kanjiPath, fontx::CodeType::kanji, cache, kanji)) return session.fail(*f);
    if (!ankPath.isEmpty())
        if (auto f = openFont(ankPath, fontx::CodeType::ank, cache, ank)) return session.fail(*f);
    QStringList lines = app::defaultTextLines();
    const QString textPath = options.text("--text").value_or(QString());
    if (!textPath.isEmpty())
        if (auto f = readTextLines(textPath, lines)) return session.fail(*f);

    lcd::Bitmap image;
    lcd::renderLcdImage(image, app::shiftJisLines(lines), {kanji.get(), ank.get()}, state);
    if (options.on("--image")) {
        if (auto f = writePng(outPath, image)) return session.fail(*f);
        return kExitOk;
    }
    // Without --view, what the offset and the image cover, within the largest side.
    const auto fitted = [](std::int32_t offset) {
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{offset} + lcd::kLcdImageSize, 1, kMaxViewSide));
    };
    const auto size = options.pair("--view").value_or(std::pair{fitted(state.wakuOffsetX), fitted(state.wakuOffsetY)});
    lcd::Bitmap picture(size.first, size.second);
    lcd::composeView(picture, image, lcd::lookOf(state));
    if (auto f = writePng(outPath, picture)) return session.fail(*f);
    return kExitOk;
}

}  // namespace

const Command kRenderCommand{"render", render, "render [options] -o OUT.png", kOptions};

}  // namespace dotscope::cli
