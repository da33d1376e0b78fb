// render: the text with the fonts into the LCD image, and that as the view shows it.

#include "app/lcd_refresh.h"
#include "cli_commands.h"
#include "lcd/lcd_compose.h"
#include "lcd/view_state.h"
#include "render_cli.h"
#include "view_options.h"

#include <algorithm>
#include <cstdint>

namespace dotscope::cli {
namespace {

constexpr int kMaxViewSide = 16384;

// The defaults are a first run's view state; a test holds them to it.
constexpr Option kOptions[] = {
    kKanjiOption,
    kAnkOption,
    kTextOption,
    kGapXOption,
    kGapYOption,
    kLimitXOption,
    kLimitYOption,
    kTabCountOption,
    {.name = "--zenkaku-color", .kind = ValueKind::colour, .metavar = "#RRGGBB", .defaultValue = "#FF00FF"},
    {.name = "--hankaku-color", .kind = ValueKind::colour, .metavar = "#RRGGBB", .defaultValue = "#0000FF"},
    kFrameOption,
    {.name = "--frame-color", .kind = ValueKind::colour, .metavar = "#RRGGBB", .defaultValue = "#0000FF"},
    {.name = "--invert", .kind = ValueKind::onOff, .defaultValue = "--invert"},
    {.name = "--offset",
     .kind = ValueKind::pair,
     .metavar = "X,Y",
     .min = app::ranges::kOffset.min,
     .max = app::ranges::kOffset.max,
     .defaultValue = "15,15"},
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
    lcd::ViewState state = layoutStateOf(options);
    state.fontDispColors.zenkakuColor = options.colour("--zenkaku-color").value();
    state.fontDispColors.hankakuColor = options.colour("--hankaku-color").value();
    state.wakuColor = options.colour("--frame-color").value();
    state.wakuInvert = options.on("--invert");
    const auto offset = options.pair("--offset").value();
    state.wakuOffsetX = offset.first;
    state.wakuOffsetY = offset.second;
    return state;
}

int render(Session& session, const QStringList& args) {
    auto parsed = parseArguments(kRenderCommand, args);
    if (const auto* failure = std::get_if<Failure>(&parsed)) return session.fail(*failure);
    const auto& options = std::get<ParsedOptions>(parsed);
    const QString outPath = options.text("-o").value_or(QString());
    if (outPath.isEmpty()) return session.fail(badArgument(QStringLiteral("render needs -o OUT.png")));
    const lcd::ViewState state = stateOf(options);
    ViewInputs inputs;
    if (auto f = loadViewInputs(options, inputs)) return session.fail(*f);

    lcd::Bitmap image;
    lcd::renderLcdImage(image, app::shiftJisLines(inputs.lines), {inputs.kanji.get(), inputs.ank.get()}, state);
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

const Command kRenderCommand{.name = "render",
                             .run = render,
                             .synopsis = "render [options] -o OUT.png",
                             .listedOptions = kOptions,
                             .options = kOptions};

}  // namespace dotscope::cli
