// c-source: a font's bytes as C for firmware, in the form its toolchain wants.

#include "app/import/c_source.h"
#include "app/import/font_subset.h"
#include "cli_commands.h"
#include "render_cli.h"

#include <QFileInfo>

namespace dotscope::cli {
namespace {

bool isCIdentifier(const QString& name) { return app::isCIdentifier(name); }
bool isSectionName(const QString& name) { return app::isSectionName(name); }
bool isPowerOfTwo(const QString& value) {
    const auto n = parseInteger(value);
    // Subtracting 1 flips the lowest set bit and those below it, so the AND is 0 only for a single
    // set bit: 64 & 63 is 0, 96 & 95 is 64. Zero would pass that test too, hence the check for n >
    // 0. Text that gives no integer is refused.
    return n && *n > 0 && (*n & (*n - 1)) == 0;
}

// cSource asks for its options by these same strings, so a name changed here must change there and
// in the synopsis. Nothing in the table makes -o compulsory; cSource checks for it.
constexpr Option kOptions[] = {
    {.name = "--name",
     .kind = ValueKind::text,
     .metavar = "IDENT",
     .help = "the array's name; default: from the font's file name",
     .accepts = isCIdentifier,
     .refusal = "%1 takes a C identifier that nothing reserves, not \"%2\""},
    {.name = "--split",
     .kind = ValueKind::flag,
     .help = "OUT.h with the declarations and the cell as macros, OUT.c with the data"},
    {.name = "--progmem", .kind = ValueKind::flag, .help = "AVR: the array in flash (PROGMEM, <avr/pgmspace.h>)"},
    {.name = "--section",
     .kind = ValueKind::text,
     .metavar = "NAME",
     .help = "__attribute__((section(NAME))), for a linker script's flash region",
     .accepts = isSectionName,
     .refusal = "%1 takes a section name of letters, digits and \"_.$-\", not \"%2\""},
    {.name = "--align",
     .kind = ValueKind::integer,
     .metavar = "N",
     .min = 1,
     .max = 4096,
     .help = "__attribute__((aligned(N))), a power of two from 1 to 4096",
     .accepts = isPowerOfTwo,
     .refusal = "%1 takes a power of two from 1 to 4096, not \"%2\""},
    {.name = "-o", .kind = ValueKind::text, .metavar = "OUT.h", .shown = Shown::no},
};

// OUT.h's companion: the same name with .c in place of .h.
QString sourceBeside(const QString& header) {
    const QFileInfo info(header);
    const QString base = info.suffix().compare(QLatin1String("h"), Qt::CaseInsensitive) == 0
                             ? header.left(header.size() - info.suffix().size() - 1)
                             : header;
    return base + QStringLiteral(".c");
}

// Checks the arguments, opens the font and only then writes, so a bad argument or an unreadable
// font leaves the output files untouched. Each failure returns what session.fail gives as the exit
// code.
int cSource(Session& session, const QStringList& args) {
    auto parsed = parseArguments(kCSourceCommand, args);
    if (const auto* failure = std::get_if<Failure>(&parsed)) return session.fail(*failure);
    // Reached only when parsed holds no Failure. The reference points into parsed, which therefore
    // has to live as long as options is used.
    const auto& options = std::get<ParsedOptions>(parsed);
    if (options.positional().isEmpty()) return session.fail(badArgument(QStringLiteral("c-source needs a FONT")));
    const QString fontPath = options.positional().first();
    const QString outPath = options.text("-o").value_or(QString());
    // An -o given with empty text counts as missing.
    if (outPath.isEmpty()) return session.fail(badArgument(QStringLiteral("c-source needs -o OUT.h")));
    fontx::FontCache cache;
    std::shared_ptr<const fontx::FontxFile> font;
    if (auto f = openFont(fontPath, std::nullopt, cache, font)) return session.fail(*f);
    const QString ident = options.text("--name").value_or(app::cIdentifierFromFileName(fontPath));
    app::CArrayForm form;
    form.progmem = options.on("--progmem");
    form.section = options.text("--section").value_or(QString());
    // 0 marks that no alignment was asked for; the option itself takes no value below 1.
    form.align = static_cast<int>(options.integer("--align").value_or(0));
    // The size reported is that of the font's own bytes, not of the C text written.
    const QString size = app::withThousands(font->bytes().size());
    if (options.on("--split")) {
        const QString cPath = sourceBeside(outPath);
        // The header is passed by its bare file name, without folders, which suffices because
        // sourceBeside puts the source in the same folder.
        const auto pair = app::cSourceSplit(*font, ident, QFileInfo(outPath).fileName(), form);
        // Both files go into one call, so that one result covers the pair and success is reported
        // only after both.
        if (auto f = writeTogether({{outPath, pair.header}, {cPath, pair.source}})) return session.fail(*f);
        session.say(QStringLiteral("%1, %2: %3, %4 bytes").arg(outPath, cPath, ident, size));
        return kExitOk;
    }
    if (auto f = writeWhole(outPath, app::cSource(*font, ident, form))) return session.fail(*f);
    session.say(QStringLiteral("%1: %2, %3 bytes").arg(outPath, ident, size));
    return kExitOk;
}

}  // namespace

// cSource parses against this same object, so options and positionals here decide what it accepts.
// One positional is the FONT; cSource itself refuses a call without it.
const Command kCSourceCommand{
    .name = "c-source",
    .run = cSource,
    .synopsis = "c-source FONT [--name IDENT] [--split] [--progmem] [--section NAME] [--align N] -o OUT.h",
    .listedOptions = kOptions,
    .notes = "      the font's bytes as a C array\n",
    .options = kOptions,
    .positionals = 1};

}  // namespace dotscope::cli
