/*
 * Turns the options about a panel's memory into a framebuffer format and gathers what is needed to
 * draw into it. The small predicates vet option values during parsing, and framebufferFormatOf
 * relies on that when it maps names to enum values. preparePanelDrawing fills a PanelDrawing in a
 * fixed order, view state, panel, fonts and text, then lines, and ends in chooseScreen, which
 * narrows the lines to one screen. Failures are returned, not printed, so the calling command
 * reports them and picks the exit code.
 */
#include "framebuffer_options.h"

#include "app/lcd_refresh.h"

namespace dotscope::cli {

bool isLayoutName(const QString& value) {
    return value == QLatin1String("pages") || value == QLatin1String("rows") || value == QLatin1String("rgb565");
}
bool isBitOrderName(const QString& value) { return value == QLatin1String("msb") || value == QLatin1String("lsb"); }
// The option's range of 0 to 270 would let 45 through; this narrows it to quarter turns. Text that
// is not a number is refused as well.
bool isRotation(const QString& value) {
    const auto n = parseInteger(value);
    return n && (*n == 0 || *n == 90 || *n == 180 || *n == 270);
}
bool isByteOrderName(const QString& value) { return value == QLatin1String("big") || value == QLatin1String("little"); }

std::variant<lcd::FramebufferFormat, Failure> framebufferFormatOf(const ParsedOptions& options, bool impliedRows,
                                                                  const char* command) {
    lcd::FramebufferFormat format;
    const auto layout = options.text("--layout");
    if (!layout && !impliedRows)
        return badArgument(QStringLiteral("%1 needs --layout pages, rows or rgb565").arg(QLatin1String(command)));
    const QString name = layout.value_or(QStringLiteral("rows"));
    // The last case needs no test: isLayoutName has let through just three names, and the default
    // is "rows".
    format.layout = name == QLatin1String("pages")  ? lcd::FramebufferLayout::pages
                    : name == QLatin1String("rows") ? lcd::FramebufferLayout::rows
                                                    : lcd::FramebufferLayout::rgb565;
    // bitOrder stays empty unless the option is given. Callers use that to tell a chosen order
    // from the layout's usual one, as framebuffer does for XBM.
    if (const auto bits = options.text("--bit-order")) {
        if (format.layout == lcd::FramebufferLayout::rgb565)
            return badArgument(QStringLiteral("--bit-order is for pages and rows, not rgb565"));
        format.bitOrder = *bits == QLatin1String("msb") ? lcd::BitOrder::msbFirst : lcd::BitOrder::lsbFirst;
    }
    if (const auto bytes = options.text("--byte-order")) {
        // Byte order has a meaning only where a dot takes two bytes; in the other layouts a byte
        // holds eight dots.
        if (format.layout != lcd::FramebufferLayout::rgb565)
            return badArgument(QStringLiteral("--byte-order is for rgb565"));
        format.littleEndian = *bytes == QLatin1String("little");
    }
    format.rotation = static_cast<int>(options.integer("--rotate").value_or(0));
    format.invert = options.on("--invert");
    return format;
}

QString formatWords(const lcd::FramebufferFormat& format, lcd::PanelSize panel) {
    QString words;
    switch (format.layout) {
    case lcd::FramebufferLayout::pages:
        words = QStringLiteral("pages");
        break;
    case lcd::FramebufferLayout::rows:
        words = QStringLiteral("rows");
        break;
    case lcd::FramebufferLayout::rgb565:
        words = format.littleEndian ? QStringLiteral("rgb565 little-endian") : QStringLiteral("rgb565");
        break;
    }
    // The order is named only when it departs from the layout's usual one: rows with --bit-order
    // msb reads "rows", with lsb "rows, lsb first".
    if (format.bitOrder && *format.bitOrder != lcd::usualFormat(format.layout).bits())
        words += format.bits() == lcd::BitOrder::msbFirst ? QStringLiteral(", msb first")
                                                          : QStringLiteral(", lsb first");
    if (format.rotation != 0) words += QStringLiteral(", turned %1 degrees").arg(format.rotation);
    return words + QStringLiteral(", %1 x %2 panel").arg(panel.width).arg(panel.height);
}

std::optional<Failure> chooseScreen(const ParsedOptions& options, ViewInputs& inputs, const lcd::ViewState& state,
                                    std::optional<lcd::PanelSize> panel, lcd::LineFetch& lines) {
    // Set before the early return, so that without --screen the caller gets the whole text. The
    // lines read from inputs, which must outlive them.
    lines = app::shiftJisLines(inputs.lines);
    const auto screen = options.integer("--screen");
    if (!screen) return std::nullopt;
    // A missing panel matters only once a screen is asked for, since the panel's height decides
    // where screens break.
    if (!panel) return badArgument(QStringLiteral("--screen needs a panel: --frame WxH or a frame's name"));
    const auto starts = lcd::screenStarts(lines, {inputs.kanji.get(), inputs.ank.get()}, state, *panel);
    // The option's minimum of 1 keeps the cast and the later subtraction from wrapping. With three
    // screens, --screen 3 takes index 2 and --screen 4 is refused.
    if (static_cast<std::uint64_t>(*screen) > starts.size())
        return badArgument(QStringLiteral("--screen %1: the text has %2 screen%3 on a %4 x %5 panel")
                               .arg(*screen)
                               .arg(starts.size())
                               .arg(starts.size() == 1 ? QString() : QStringLiteral("s"))
                               .arg(panel->width)
                               .arg(panel->height));
    lines = lcd::screenLines(std::move(lines), starts, static_cast<std::size_t>(*screen - 1));
    return std::nullopt;
}

std::optional<Failure> preparePanelDrawing(const ParsedOptions& options, const char* command, PanelDrawing& drawing) {
    drawing.state = layoutStateOf(options);
    // Copied before the colours are set, so that state keeps the plain layout used to find the
    // screens.
    drawing.coloured = drawing.state;
    drawing.coloured.fontDispColors.zenkakuColor = options.colour("--zenkaku-color").value();
    drawing.coloured.fontDispColors.hankakuColor = options.colour("--hankaku-color").value();
    const auto panel = lcd::panelSizeOf(lcd::chosenPanel(drawing.state));
    // Tested before loading, so a missing panel is reported without reading a font or text file.
    if (!panel)
        return badArgument(
            QStringLiteral("%1 needs a panel: --frame WxH or a frame's name").arg(QLatin1String(command)));
    drawing.panel = *panel;
    if (auto f = loadViewInputs(options, drawing.inputs)) return f;
    // Must come after loading: it splits the text that loadViewInputs has just put into
    // drawing.inputs.
    return chooseScreen(options, drawing.inputs, drawing.state, panel, drawing.lines);
}

}  // namespace dotscope::cli
