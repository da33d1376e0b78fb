// render: the text with the fonts into the LCD image, and that as the view shows it.

#include "app/lcd_refresh.h"
#include "cli_commands.h"
#include "framebuffer_options.h"
#include "lcd/frame_sizes.h"
#include "lcd/lcd_compose.h"
#include "lcd/view_rules.h"
#include "render_cli.h"
#include "view_options.h"

#include <algorithm>
#include <cstdint>

namespace dotscope::cli {
namespace {

// render later tests for "panel" alone and treats everything else as view, so this check is what
// stops a misspelt value from silently meaning view.
bool isCrop(const QString& value) { return value == QLatin1String("panel") || value == QLatin1String("view"); }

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
    kFitLimitsOption,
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
     .max = lcd::kMaxPictureSide,
     .help = "default: offset + 600 in each direction"},
    {.name = "--crop",
     .kind = ValueKind::text,
     .metavar = "panel|view",
     .defaultValue = "view",
     .help = "panel: the frame's outlines and what they enclose; default view",
     .accepts = isCrop,
     .refusal = "%1 takes panel or view, not \"%2\""},
    {.name = "--scale",
     .kind = ValueKind::integer,
     .metavar = "N",
     .min = app::ranges::kMagnification.min,
     .max = app::ranges::kMagnification.max,
     .defaultValue = "1",
     .help = "N x N pixels a dot, 1 to 8"},
    {.name = "--grid", .kind = ValueKind::flag, .help = "the dot grid, from --scale 4 up, as the window draws it"},
    kScreenOption,
    {.name = "--image",
     .kind = ValueKind::flag,
     .help = "the bare 600 x 600 LCD image (no offset, frame or inversion)"},
    {.name = "-o", .kind = ValueKind::text, .metavar = "OUT.png", .shown = Shown::no},
};

// The view state the options give; the fonts are opened apart.
lcd::ViewState stateOf(const ParsedOptions& options) {
    // Starts from the state the layout options give and adds what concerns the picture's look. The
    // value() calls count on each option read here having a default in kOptions. An option without
    // one, such as --view, has to be tested before use.
    lcd::ViewState state = layoutStateOf(options);
    state.fontDispColors.zenkakuColor = options.colour("--zenkaku-color").value();
    state.fontDispColors.hankakuColor = options.colour("--hankaku-color").value();
    state.wakuColor = options.colour("--frame-color").value();
    state.wakuInvert = options.on("--invert");
    const auto offset = options.pair("--offset").value();
    state.wakuOffsetX = offset.first;
    state.wakuOffsetY = offset.second;
    // The narrowing to int loses nothing, since the option's min and max have already bounded the
    // value.
    state.magnification = static_cast<int>(options.integer("--scale").value());
    state.dotGrid = options.on("--grid");
    return state;
}

// Arguments are checked first, then the fonts and other inputs are loaded, then the image is drawn
// and turned into a picture. The PNG is written as the last step, so a failure in an earlier one
// leaves an existing output file as it was.
int render(Session& session, const QStringList& args) {
    auto parsed = parseArguments(kRenderCommand, args);
    if (const auto* failure = std::get_if<Failure>(&parsed)) return session.fail(*failure);
    // options refers into parsed, which therefore has to live until the end of the function.
    const auto& options = std::get<ParsedOptions>(parsed);
    // A missing -o and an empty one both end up as an empty string and get the same message.
    const QString outPath = options.text("-o").value_or(QString());
    if (outPath.isEmpty()) return session.fail(badArgument(QStringLiteral("render needs -o OUT.png")));
    const lcd::ViewState state = stateOf(options);
    ViewInputs inputs;
    if (auto f = loadViewInputs(options, inputs)) return session.fail(*f);

    lcd::LineFetch lines;
    // The screen is chosen against the panel that state names, so state must be complete before
    // this call.
    if (auto f = chooseScreen(options, inputs, state, lcd::panelSizeOf(lcd::chosenPanel(state)), lines))
        return session.fail(*f);
    lcd::Bitmap image;
    // The renderer gets bare font pointers. inputs keeps the ownership and must outlive the call.
    lcd::renderLcdImage(image, lines, {inputs.kanji.get(), inputs.ank.get()}, state);
    lcd::ViewLook look = lcd::lookOf(state);
    // Stays empty unless --view is given, which leaves the size of the view to pictureArea.
    std::optional<lcd::PanelSize> viewDots;
    if (const auto view = options.pair("--view")) viewDots = lcd::PanelSize{view->first, view->second};
    lcd::PictureArea area = lcd::pictureArea(
        look, options.text("--crop") == QLatin1String("panel") ? lcd::Crop::panel : lcd::Crop::view, viewDots);
    // This has to follow lookOf, because the magnification and grid are carried over from the look
    // computed there. The area is replaced too, so --view, --crop, --offset and --invert have no
    // effect on an --image picture, while --scale and --grid still do: a 600 x 600 image at
    // --scale 2 gives 1200 x 1200 pixels.
    if (options.on("--image")) {
        // The image itself, as a view without offset, frame or inversion shows it.
        look = {0, 0, {}, state.wakuColor, false, look.magnification, look.grid};
        area = {0, 0, image.width, image.height};
    }
    const lcd::Bitmap picture = lcd::viewPicture(image, look, area);
    // An empty picture is how viewPicture reports a size over the limit. The size depends on
    // several options together, so the range check of each single option cannot catch it.
    if (picture.empty())
        return session.fail(badArgument(QStringLiteral("the picture would be more than %1 pixels a side; "
                                                       "lower --scale or --view")
                                            .arg(lcd::kMaxPictureSide)));
    if (auto f = writePng(outPath, picture)) return session.fail(*f);
    return kExitOk;
}

}  // namespace

// -o is marked Shown::no in kOptions; the synopsis is where the usage names it.
const Command kRenderCommand{.name = "render",
                             .run = render,
                             .synopsis = "render [options] -o OUT.png",
                             .listedOptions = kOptions,
                             .options = kOptions};

// The span points at a constant array of static storage, so callers may keep it.
std::span<const Option> renderOptions() { return kOptions; }

}  // namespace dotscope::cli
