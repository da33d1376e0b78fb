// from-hex: a FONTX2 font made from a GNU Unifont .hex file.

#include "app/hex_font.h"
#include "app/text_file.h"
#include "cli_commands.h"
#include "render_cli.h"

namespace dotscope::cli {
namespace {

constexpr Option kOptions[] = {
    {.name = "--ank", .kind = ValueKind::flag, .shown = Shown::no},
    {.name = "--kanji", .kind = ValueKind::flag, .shown = Shown::no},
    {.name = "-o", .kind = ValueKind::text, .metavar = "OUT.FNT", .shown = Shown::no},
};

int fromHex(Session& session, const QStringList& args) {
    auto parsed = parseArguments(kFromHexCommand, args);
    if (const auto* failure = std::get_if<Failure>(&parsed)) return session.fail(*failure);
    const auto& options = std::get<ParsedOptions>(parsed);
    if (options.positional().isEmpty()) return session.fail(badArgument(QStringLiteral("from-hex needs a HEXFILE")));
    const QString hexPath = options.positional().first();
    const auto kind = options.lastOf({"--ank", "--kanji"});
    if (!kind) return session.fail(badArgument(QStringLiteral("from-hex needs --ank or --kanji")));
    const QString outPath = options.text("-o").value_or(QString());
    if (outPath.isEmpty()) return session.fail(badArgument(QStringLiteral("from-hex needs -o OUT.FNT")));
    // A .hex file of all of Unicode is some tens of megabytes; the bound of a
    // text keeps a stray device or disk image from being read.
    const app::FileRead file = app::readWholeFile(hexPath, app::kMaxTextFileSize);
    if (!file.ok()) return session.fail(badInput(*file.error));
    const auto hex = app::parseUnifontHex(file.bytes);
    if (!hex.ok())
        return session.fail(badInput(QStringLiteral("\"%1\": line %2 is not a glyph").arg(hexPath).arg(hex.badLine)));
    const auto bytes = *kind == QLatin1String("--ank") ? app::makeAnkFontFromHex(hex) : app::makeKanjiFontFromHex(hex);
    if (auto f = writeWhole(outPath, bytes)) return session.fail(*f);
    return kExitOk;
}

}  // namespace

const Command kFromHexCommand{.name = "from-hex",
                              .run = fromHex,
                              .synopsis = "from-hex HEXFILE --ank|--kanji -o OUT.FNT",
                              .listedOptions = kOptions,
                              .options = kOptions,
                              .positionals = 1};

}  // namespace dotscope::cli
