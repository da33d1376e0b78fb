// framebuffer: the panel as its own memory holds it, one bit a dot.

#include "app/import/c_source.h"
#include "app/lcd_refresh.h"
#include "cli_commands.h"
#include "lcd/framebuffer.h"
#include "render_cli.h"
#include "view_options.h"

#include <string_view>
#include <vector>

namespace dotscope::cli {
namespace {

bool isLayout(const QString& value) { return value == QLatin1String("pages") || value == QLatin1String("rows"); }
bool isCIdentifier(const QString& name) { return app::isCIdentifier(name); }

constexpr Option kOwnOptions[] = {
    {.name = "--layout",
     .kind = ValueKind::text,
     .metavar = "pages|rows",
     .help = "pages: a byte 8 dots of a column, LSB on top (SSD1306, SH1106, ST7565);\n"
             "rows: a row after another, MSB on the left",
     .accepts = isLayout,
     .refusal = "%1 takes pages or rows, not \"%2\""},
    {.name = "--c-array",
     .kind = ValueKind::text,
     .metavar = "NAME",
     .help = "a C header with the bytes as array NAME instead of the raw bytes",
     .accepts = isCIdentifier,
     .refusal = "%1 takes a C identifier, not \"%2\""},
};

// render's options, so that a build script can hand both commands the same
// ones (those that shape only the picture change nothing here), and the two
// of its own; -o names any file.
std::span<const Option> options() {
    static const std::vector<Option> all = [] {
        std::vector<Option> table;
        for (const Option& o : renderOptions())
            if (std::string_view(o.name) != "-o") table.push_back(o);
        table.insert(table.end(), std::begin(kOwnOptions), std::end(kOwnOptions));
        table.push_back({.name = "-o", .kind = ValueKind::text, .metavar = "OUT", .shown = Shown::no});
        return table;
    }();
    return all;
}

int framebuffer(Session& session, const QStringList& args) {
    auto parsed = parseArguments(kFramebufferCommand, args);
    if (const auto* failure = std::get_if<Failure>(&parsed)) return session.fail(*failure);
    const auto& options = std::get<ParsedOptions>(parsed);
    const QString outPath = options.text("-o").value_or(QString());
    if (outPath.isEmpty()) return session.fail(badArgument(QStringLiteral("framebuffer needs -o OUT")));
    const auto layoutName = options.text("--layout");
    if (!layoutName) return session.fail(badArgument(QStringLiteral("framebuffer needs --layout pages or rows")));
    const auto layout = *layoutName == QLatin1String("pages") ? lcd::FramebufferLayout::pages
                                                              : lcd::FramebufferLayout::rows;
    const lcd::ViewState state = layoutStateOf(options);
    const auto panel = lcd::panelSizeOf(lcd::chosenPanel(state));
    if (!panel)
        return session.fail(badArgument(QStringLiteral("framebuffer needs a panel: --frame WxH or a frame's name")));
    ViewInputs inputs;
    if (auto f = loadViewInputs(options, inputs)) return session.fail(*f);

    const std::vector<std::uint8_t> bytes = lcd::renderFramebuffer(
        app::shiftJisLines(inputs.lines), {inputs.kanji.get(), inputs.ank.get()}, state, *panel, layout);
    const auto ident = options.text("--c-array");
    const auto failure = ident ? writeWhole(outPath, app::framebufferSource(bytes, *ident, *panel, layout))
                               : writeWhole(outPath, bytes);
    if (failure) return session.fail(*failure);
    return kExitOk;
}

}  // namespace

const Command kFramebufferCommand{
    .name = "framebuffer",
    .run = framebuffer,
    .synopsis = "framebuffer [render options] --layout pages|rows [--c-array NAME] -o OUT",
    .listedOptions = kOwnOptions,
    .notes = "      the panel of --frame, one bit a dot (1: a dot of text), as raw bytes\n",
    .options = options()};

}  // namespace dotscope::cli
