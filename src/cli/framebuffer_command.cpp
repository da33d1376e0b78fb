// framebuffer: the panel as its own memory holds it, in the controller's
// layout, bit order and orientation; a screen of a long text, or all of them.

#include "app/import/c_source.h"
#include "app/import/font_subset.h"
#include "app/lcd_refresh.h"
#include "app/text_file.h"
#include "cli_commands.h"
#include "framebuffer_options.h"
#include "lcd/framebuffer.h"
#include "render_cli.h"
#include "view_options.h"

#include <QFileInfo>

#include <string_view>
#include <vector>

namespace dotscope::cli {
namespace {

// Gives the option table a function of the form .accepts takes, a QString in and a bool out.
bool isCIdentifier(const QString& name) { return app::isCIdentifier(name); }
// The names accepted here must match those framebuffer() maps to a Form, where a name it does not
// recognise becomes raw.
bool isFormatName(const QString& value) {
    return value == QLatin1String("raw") || value == QLatin1String("c") || value == QLatin1String("xbm") ||
           value == QLatin1String("pbm");
}

constexpr Option kOwnOptions[] = {
    kLayoutOption,
    kBitOrderOption,
    kRotateOption,
    kByteOrderOption,
    {.name = "--format",
     .kind = ValueKind::text,
     .metavar = "raw|c|xbm|pbm",
     .help = "raw bytes (default), a C header, an XBM (rows, lsb first) or a\n"
             "binary PBM (rows, msb first)",
     .accepts = isFormatName,
     .refusal = "%1 takes raw, c, xbm or pbm, not \"%2\""},
    {.name = "--c-array",
     .kind = ValueKind::text,
     .metavar = "NAME",
     .help = "the C form with the array named NAME (also the XBM's name);\n"
             "default: from OUT's file name",
     .accepts = isCIdentifier,
     .refusal = "%1 takes a C identifier that nothing reserves, not \"%2\""},
    kScreenOption,
    {.name = "--all-screens",
     .kind = ValueKind::flag,
     .help = "a buffer per screen: OUT-1.bin, OUT-2.bin... or one C array of\n"
             "the screens with their count"},
};

// render's options, so that a build script can hand both commands the same
// ones (those that shape only the picture change nothing here), and those of
// its own; -o names any file.
std::span<const Option> options() {
    // Built once and kept, since the command's definition holds a span into this vector and not a
    // copy.
    static const std::vector<Option> all = [] {
        std::vector<Option> table;
        // -o and --screen are skipped because both are added again below: --screen as part of
        // kOwnOptions, -o with the metavar OUT. Without the test they would be in the table twice.
        for (const Option& o : renderOptions())
            if (std::string_view(o.name) != "-o" && std::string_view(o.name) != kScreenOption.name) table.push_back(o);
        table.insert(table.end(), std::begin(kOwnOptions), std::end(kOwnOptions));
        table.push_back({.name = "-o", .kind = ValueKind::text, .metavar = "OUT", .shown = Shown::no});
        return table;
    }();
    return all;
}

// raw, xbm and pbm give a file per buffer; c puts all buffers in one file.
enum class Form { raw, c, xbm, pbm };

// OUT-N: the number before the name's last suffix.
QString numbered(const QString& path, std::size_t n) {
    // With n = 2, "out/panel.bin" becomes "out/panel-2.bin" and "panel.tar.gz" becomes
    // "panel.tar-2.gz".
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    const QString number = QStringLiteral("-%1").arg(n);
    // Without a suffix the number goes at the end: "panel" gives "panel-2". A name that is nothing
    // but a dot and a suffix, such as ".bin", is treated the same and gives ".bin-2", not
    // "-2.bin".
    if (suffix.isEmpty() || info.fileName() == QLatin1Char('.') + suffix) return path + number;
    // The cut is made on the path as given, so its folders are kept. The extra 1 is the dot:
    // "panel.bin" has 9 characters, and 9 - 3 - 1 leaves "panel".
    return path.left(path.size() - suffix.size() - 1) + number + QLatin1Char('.') + suffix;
}

// own is the size in the controller's orientation, which the bytes follow; with the size of the
// panel as seen, a quarter turn would give the image the wrong row length.
QByteArray xbmOf(std::span<const std::uint8_t> bytes, const QString& ident, lcd::PanelSize own) {
    const QByteArray id = ident.toLatin1();
    return "#define " + id + "_width " + QByteArray::number(own.width) + "\n#define " + id + "_height " +
           QByteArray::number(own.height) + "\nstatic unsigned char " + id + "_bits[] = {\n" +
           app::cBytesInitializer(bytes, "    ") + "};\n";
}

// P4 is the binary PBM. A single newline ends the header and the packed rows follow at once, so
// nothing may be added between the two.
QByteArray pbmOf(std::span<const std::uint8_t> bytes, lcd::PanelSize own) {
    return "P4\n" + QByteArray::number(own.width) + ' ' + QByteArray::number(own.height) + '\n' +
           app::byteArrayOf(bytes);
}

// Settles the form first, then the format, then the drawing, because a form can imply or forbid a
// format. Every check of the options made here comes before fonts and text are loaded, and nothing
// is written until all buffers are drawn.
int framebuffer(Session& session, const QStringList& args) {
    auto parsed = parseArguments(kFramebufferCommand, args);
    if (const auto* failure = std::get_if<Failure>(&parsed)) return session.fail(*failure);
    const auto& options = std::get<ParsedOptions>(parsed);
    const QString outPath = options.text("-o").value_or(QString());
    if (outPath.isEmpty()) return session.fail(badArgument(QStringLiteral("framebuffer needs -o OUT")));
    // --c-array without --format is enough to ask for C; an explicit --format wins, and the test
    // below then refuses raw and pbm, which have no array to name.
    const QString formName =
        options.text("--format").value_or(options.given("--c-array") ? QStringLiteral("c") : QStringLiteral("raw"));
    const Form form = formName == QLatin1String("c")     ? Form::c
                      : formName == QLatin1String("xbm") ? Form::xbm
                      : formName == QLatin1String("pbm") ? Form::pbm
                                                         : Form::raw;
    if (options.given("--c-array") && (form == Form::raw || form == Form::pbm))
        return session.fail(
            badArgument(QStringLiteral("--c-array names a C or XBM array, not a %1 file").arg(formName)));
    const bool image = form == Form::xbm || form == Form::pbm;
    // An image form implies rows, so --layout may be left out; if it is given, it is still read
    // and checked below.
    auto chosen = framebufferFormatOf(options, image, "framebuffer");
    if (const auto* failure = std::get_if<Failure>(&chosen)) return session.fail(*failure);
    auto format = std::get<lcd::FramebufferFormat>(chosen);
    // An XBM without --bit-order gets lsb first here. This has to come before the check below,
    // where rows with no order set would count as msb first and be refused. An explicit
    // --bit-order msb is kept, and so refused.
    if (form == Form::xbm && !format.bitOrder) format.bitOrder = lcd::BitOrder::lsbFirst;
    // XBM and PBM have one layout each: rows, lsb first and msb first.
    const lcd::BitOrder imageBits = form == Form::xbm ? lcd::BitOrder::lsbFirst : lcd::BitOrder::msbFirst;
    if (image && (format.layout != lcd::FramebufferLayout::rows || format.bits() != imageBits))
        return session.fail(
            badArgument(QStringLiteral("--format %1 holds rows, %2 first")
                            .arg(formName, form == Form::xbm ? QStringLiteral("lsb") : QStringLiteral("msb"))));
    const lcd::FramebufferFormat used = format;
    if (options.given("--screen") && options.on("--all-screens"))
        return session.fail(badArgument(QStringLiteral("--screen and --all-screens cannot go together")));

    // The drawing is filled in place and lives to the end of the function: lines reads the text
    // held in inputs, and the references below point into it.
    PanelDrawing drawing;
    if (auto f = preparePanelDrawing(options, "framebuffer", drawing)) return session.fail(*f);
    const lcd::ViewState& state = drawing.state;
    const lcd::ViewState& coloured = drawing.coloured;
    const lcd::PanelSize& panel = drawing.panel;
    ViewInputs& inputs = drawing.inputs;
    lcd::LineFetch& lines = drawing.lines;
    const lcd::RenderFonts fonts{inputs.kanji.get(), inputs.ank.get()};

    // One buffer, or one a screen.
    std::vector<std::vector<std::uint8_t>> buffers;
    // --screen was ruled out above, so lines is still the whole text. Screen breaks are found with
    // state, the layout without the text colours, and each screen is drawn with coloured.
    if (options.on("--all-screens")) {
        const auto starts = lcd::screenStarts(lines, fonts, state, panel);
        // lines is passed on without a move because the next turn of the loop needs the whole text
        // again.
        for (std::size_t i = 0; i < starts.size(); ++i)
            buffers.push_back(lcd::renderFramebuffer(lcd::screenLines(lines, starts, i), fonts, coloured, panel, used));
    } else {
        buffers.push_back(lcd::renderFramebuffer(lines, fonts, coloured, panel, used));
    }
    // The size goes into the XBM and PBM headers; the messages use the panel as seen.
    const lcd::PanelSize own = lcd::controllerSize(panel, used.rotation);
    // Without --c-array the name comes from the path as given, before any screen number is added.
    const QString ident = options.text("--c-array").value_or(app::cIdentifierFromFileName(outPath));
    // The buffers share one panel and one format, so the size of the first describes them all.
    const QString size = app::withThousands(buffers.front().size());
    const QString words = formatWords(used, panel);

    // The screens are joined end to end and their count is passed along: three screens of 1024
    // bytes make one run of 3072, with screen i starting at i * 1024.
    if (form == Form::c) {
        std::vector<std::uint8_t> all;
        for (const auto& b : buffers) all.insert(all.end(), b.begin(), b.end());
        if (auto f = writeWhole(outPath, app::framebufferSource(all, ident, panel, used, buffers.size())))
            return session.fail(*f);
        session.say(buffers.size() == 1 ? QStringLiteral("%1: %2, %3 bytes, %4").arg(outPath, ident, size, words)
                                        : QStringLiteral("%1: %2, %3 screens of %4 bytes, %5")
                                              .arg(outPath, ident, QString::number(buffers.size()), size, words));
        return kExitOk;
    }
    // Every file's contents are made in memory first and handed over in one call.
    std::vector<std::pair<QString, QByteArray>> files;
    for (std::size_t i = 0; i < buffers.size(); ++i) {
        // The number depends on the option and not on the count: with --all-screens, a text of a
        // single screen still goes to OUT-1.
        const QString path = options.on("--all-screens") ? numbered(outPath, i + 1) : outPath;
        const auto& b = buffers[i];
        files.emplace_back(path, form == Form::xbm   ? xbmOf(b, ident, own)
                                 : form == Form::pbm ? pbmOf(b, own)
                                                     : app::byteArrayOf(b));
    }
    if (auto f = writeTogether(files)) return session.fail(*f);
    // The path is taken from files and not from outPath, so that the message shows the number when
    // there is one.
    if (files.size() == 1)
        session.say(QStringLiteral("%1: %2 bytes, %3").arg(files.front().first, size, words));
    else
        session.say(QStringLiteral("%1 ... %2: %3 screens of %4 bytes, %5")
                        .arg(files.front().first, files.back().first, QString::number(files.size()), size, words));
    return kExitOk;
}

}  // namespace

// No positionals are declared: the text and the fonts come by options, and so does the output.
const Command kFramebufferCommand{
    .name = "framebuffer",
    .run = framebuffer,
    .synopsis =
        "framebuffer [render options] --layout pages|rows|rgb565 [--bit-order msb|lsb]\n"
        "                        [--rotate 90|180|270] [--byte-order big|little] [--format raw|c|xbm|pbm]\n"
        "                        [--c-array NAME] [--screen N | --all-screens] -o OUT",
    .listedOptions = kOwnOptions,
    .notes = "      the panel of --frame as its memory holds it (1: a dot of text)\n",
    .options = options()};

}  // namespace dotscope::cli
