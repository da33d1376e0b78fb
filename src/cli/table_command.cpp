// table: a font's glyph table as the window draws it.

#include "cli_commands.h"
#include "lcd/glyph_table.h"
#include "render_cli.h"

namespace dotscope::cli {
namespace {

// --start has no default here, so its absence can be told apart; table supplies the fallback
// itself.
constexpr Option kOptions[] = {
    {.name = "--start", .kind = ValueKind::code, .metavar = "CODE", .min = 0, .max = 0xFFFF, .shown = Shown::no},
    {.name = "-o", .kind = ValueKind::text, .metavar = "OUT.png", .shown = Shown::no},
};

int table(Session& session, const QStringList& args) {
    auto parsed = parseArguments(kTableCommand, args);
    if (const auto* failure = std::get_if<Failure>(&parsed)) return session.fail(*failure);
    const auto& options = std::get<ParsedOptions>(parsed);
    if (options.positional().isEmpty()) return session.fail(badArgument(QStringLiteral("table needs a FONT")));
    const QString path = options.positional().first();
    const QString outPath = options.text("-o").value_or(QString());
    if (outPath.isEmpty()) return session.fail(badArgument(QStringLiteral("table needs -o OUT.png")));
    fontx::FontCache cache;
    std::shared_ptr<const fontx::FontxFile> font;
    if (auto f = openFont(path, std::nullopt, cache, font)) return session.fail(*f);
    const int type = font->info().codetype;
    // Any code type other than the known ones gives an empty result and is refused here, before it
    // is dereferenced below. info, by contrast, still lists such a font and only adds a note.
    const auto kind = fontx::knownCodeType(type);
    if (!kind)
        return session.fail(
            badInput(QStringLiteral("\"%1\" has code type %2, which holds no glyphs").arg(path).arg(type)));
    // The cast is lossless, as the option is limited to 0 to 0xFFFF. The start applies to a Kanji
    // font alone: an ANK table begins at 0 whatever --start says.
    const auto start = static_cast<std::uint32_t>(options.integer("--start").value_or(lcd::kDefaultKanjiStart));
    const auto table = *kind == fontx::CodeType::ank ? lcd::drawGlyphTable(*font, lcd::kAnkTable, 0)
                                                     : lcd::drawGlyphTable(*font, lcd::kKanjiTable, start);
    // Tested before the PNG is written, so a font without drawable glyphs leaves no output file
    // behind.
    if (table.empty())
        return session.fail(badInput(QStringLiteral("\"%1\" has glyphs of no width or height").arg(path)));
    if (auto f = writePng(outPath, table)) return session.fail(*f);
    return kExitOk;
}

}  // namespace

// Both options are marked Shown::no, and the synopsis is what tells the user about them.
const Command kTableCommand{.name = "table",
                            .run = table,
                            .synopsis = "table FONT [--start CODE] -o OUT.png",
                            .listedOptions = kOptions,
                            .options = kOptions,
                            .positionals = 1};

}  // namespace dotscope::cli
