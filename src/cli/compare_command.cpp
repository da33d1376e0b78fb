// compare: a framebuffer read back from a device against the one Dotscope
// draws for the same text, dot by dot.

#include "app/import/font_subset.h"
#include "app/text_file.h"
#include "cli_commands.h"
#include "framebuffer_options.h"
#include "lcd/frame_sizes.h"
#include "render_cli.h"
#include "view_options.h"

#include <string_view>
#include <vector>

namespace dotscope::cli {
namespace {

// These follow render's options in the table. --screen is not listed here because it already
// arrives with render's own options.
constexpr Option kOwnOptions[] = {
    kLayoutOption,
    kBitOrderOption,
    kRotateOption,
    kByteOrderOption,
    {.name = "--diff-png",
     .kind = ValueKind::text,
     .metavar = "OUT.png",
     .help = "the panel at --scale with the dot grid: ink both have black, what the\n"
             "device lacks red, what it has extra blue"},
};

// The table is built on the first call and kept in a static, so the span handed out stays valid
// for the rest of the run.
std::span<const Option> options() {
    static const std::vector<Option> all = [] {
        std::vector<Option> table;
        // render's -o is left out because compare writes no picture of its own; its one output
        // file has its own option, --diff-png.
        for (const Option& o : renderOptions())
            if (std::string_view(o.name) != "-o") table.push_back(o);
        table.insert(table.end(), std::begin(kOwnOptions), std::end(kOwnOptions));
        return table;
    }();
    return all;
}

// Pixels are 0xAARRGGBB, all opaque here: 0xFFFF0000 is red and 0xFF0000FF is blue.
constexpr lcd::Pixel kInk = 0xFF000000u;
constexpr lcd::Pixel kLacks = 0xFFFF0000u;
constexpr lcd::Pixel kExtra = 0xFF0000FFu;
constexpr lcd::Pixel kGrid = 0xFFC8C8C8u;

// The panel's dots, each scale x scale, the grid between them from scale 3 up.
lcd::Bitmap diffPicture(const lcd::DotComparison& c, lcd::PanelSize panel, int scale) {
    lcd::Bitmap picture(panel.width * scale, panel.height * scale);
    for (int y = 0; y < panel.height; ++y)
        for (int x = 0; x < panel.width; ++x) {
            // Dots are stored row after row: on a panel 128 wide, dot 5,2 is at 2 * 128 + 5 = 261.
            const auto at = static_cast<std::size_t>(y * panel.width + x);
            // A dot counts as ink when it is not the paper's value, whatever its colour, so
            // inverted and coloured screens need no case of their own.
            const bool expected = c.expected[at] != c.paper;
            const bool device = c.device[at] != c.paper;
            lcd::Pixel p = lcd::kWhitePixel;
            // Two different inks in one place also end here and turn red, because expected is
            // tested first; blue is left for ink where the preview has paper.
            if (c.expected[at] != c.device[at])
                p = expected ? kLacks : kExtra;
            else if (expected && device)
                p = kInk;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    // The grid takes the last column and row of each dot: at scale 4, dot 2,1
                    // fills x 8 to 11 and y 4 to 7, with grid at x 11 and y 7. It replaces white
                    // alone, so neighbouring ink dots stay joined.
                    const bool grid = scale >= 3 && (dx == scale - 1 || dy == scale - 1);
                    picture.at(x * scale + dx, y * scale + dy) = grid && p == lcd::kWhitePixel ? kGrid : p;
                }
        }
    return picture;
}

// Arguments are checked before the dump is read, since the size the dump must have follows from
// the panel and the format.
int compare(Session& session, const QStringList& args) {
    auto parsed = parseArguments(kCompareCommand, args);
    if (const auto* failure = std::get_if<Failure>(&parsed)) return session.fail(*failure);
    const auto& options = std::get<ParsedOptions>(parsed);
    if (options.positional().isEmpty()) return session.fail(badArgument(QStringLiteral("compare needs a DUMP")));
    const QString dumpPath = options.positional().first();
    auto chosen = framebufferFormatOf(options, false, "compare");
    if (const auto* failure = std::get_if<Failure>(&chosen)) return session.fail(*failure);
    const auto format = std::get<lcd::FramebufferFormat>(chosen);
    PanelDrawing drawing;
    if (auto f = preparePanelDrawing(options, "compare", drawing)) return session.fail(*f);
    const lcd::ViewState& coloured = drawing.coloured;
    const lcd::PanelSize& panel = drawing.panel;
    ViewInputs& inputs = drawing.inputs;
    lcd::LineFetch& lines = drawing.lines;

    const std::size_t size = lcd::framebufferSize(panel, format);
    // The limit is one byte above the right size. For a 1024-byte buffer, a dump of 1025 bytes is
    // still read and reported with its exact size, while a tooLarge fault is reported below as
    // "more".
    const auto read = app::readWholeFile(dumpPath, static_cast<qint64>(size) + 1);
    if (!read.ok() && read.error->fault != app::FileFault::tooLarge) return session.fail(badInput(*read.error));
    if (!read.ok() || static_cast<std::size_t>(read.bytes.size()) != size)
        return session.fail(
            badInput(QStringLiteral("\"%1\" has %2 bytes; a framebuffer of %3 takes %4")
                         .arg(dumpPath,
                              read.ok() ? app::withThousands(static_cast<std::uint64_t>(read.bytes.size()))
                                        : QStringLiteral("more"),
                              formatWords(format, panel), app::withThousands(size))));
    const std::vector<std::uint8_t> dump(read.bytes.begin(), read.bytes.end());
    // From here the dump has exactly the size of the drawn buffer, so both can be decoded with the
    // same panel and format.
    const auto drawn = lcd::renderFramebuffer(lines, {inputs.kanji.get(), inputs.ank.get()}, coloured, panel, format);
    const auto c = lcd::compareFramebuffers(drawn, dump, panel, format);

    // The picture is written before anything is printed, also when no dot differs; if it cannot be
    // written, the command ends without a result on standard output.
    if (const auto png = options.text("--diff-png")) {
        const int scale = static_cast<int>(options.integer("--scale").value());
        if (auto f = writePng(*png, diffPicture(c, panel, scale))) return session.fail(*f);
    }
    std::FILE* out = session.out();
    if (c.differing.empty()) {
        std::fprintf(out, "the device's screen is the preview's: %s dots alike\n",
                     app::withThousands(c.expected.size()).toUtf8().constData());
        return kExitOk;
    }
    // count covers every differing dot, while differing holds just the first few for the listing
    // below.
    std::fprintf(out, "%s dot%s differ, within %d,%d to %d,%d\n", app::withThousands(c.count).toUtf8().constData(),
                 c.count == 1 ? "" : "s", c.left, c.top, c.right, c.bottom);
    for (const auto& d : c.differing) {
        const bool expected = d.expected != c.paper;
        const bool device = d.device != c.paper;
        // Both can be ink and still differ only where a dot has more than two values, as in
        // rgb565, so here the two values are printed.
        if (expected && device)
            std::fprintf(out, "%d,%d: the device has 0x%04X, the preview 0x%04X\n", d.x, d.y, d.device, d.expected);
        else
            std::fprintf(out, "%d,%d: %s\n", d.x, d.y,
                         expected ? "the device lacks the dot" : "the device has a dot the preview has not");
    }
    // Differences get an exit code of their own, so a script can tell them from a bad argument or
    // an unreadable dump.
    return kExitProblems;
}

}  // namespace

const Command kCompareCommand{
    .name = "compare",
    .run = compare,
    .synopsis =
        "compare [render options] --layout pages|rows|rgb565 [--bit-order msb|lsb] [--rotate N]\n"
        "                        [--byte-order big|little] [--screen N] [--diff-png OUT.png] DUMP",
    .listedOptions = kOwnOptions,
    .notes =
        "      a framebuffer read back from a device against the preview's: exit 0 when equal,\n"
        "      3 with the number of differing dots, their box and the first ten\n",
    .options = options(),
    .positionals = 1};

}  // namespace dotscope::cli
