// info: a font's attribute lines, and what its layout gets wrong.

#include "cli_commands.h"
#include "fontx/fontx_attributes.h"
#include "fontx/fontx_coverage.h"
#include "render_cli.h"

namespace dotscope::cli {
namespace {

// The name in a font's header is whatever bytes the file holds: a control
// byte would reach the terminal as an escape sequence, and a byte above 0x7F
// is no character of any terminal's own. Both show as \xHH.
std::string printable(const std::string& line) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(line.size());
    for (const char c : line) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
    }
    return out;
}

int info(Session& session, const QStringList& args) {
    // The first argument is the font whatever it looks like; there are no options.
    if (args.isEmpty()) return session.fail(badArgument(QStringLiteral("info needs a FONT")));
    const QString& path = args.first();
    if (args.size() > 1) return session.fail(badArgument(QStringLiteral("info does not know \"%1\"").arg(args[1])));
    fontx::FontCache cache;
    std::shared_ptr<const fontx::FontxFile> font;
    if (auto f = openFont(path, std::nullopt, cache, font)) return session.fail(*f);
    for (const auto& line : fontx::attributeLines(font->info(), font->blocks()))
        std::fprintf(session.out(), "%s\n", printable(line).c_str());
    // What the layout gets wrong goes to standard error, so the lines stay exact.
    static constexpr std::pair<std::uint32_t, const char*> kNotes[] = {
        {fontx::kHeaderCutShort, "the header is cut short"},
        {fontx::kTableCutShort, "the block table is cut short; only whole entries are listed"},
        {fontx::kDataCutShort, "the glyph data ends early; missing dots are blank"},
        {fontx::kTrailingData, "the file holds more bytes than the header accounts for"},
        {fontx::kUnknownCodeType, "the code type is neither 0 (ANK) nor 1 (Kanji); every glyph is blank"},
        {fontx::kBlocksOutOfOrder, "the blocks are out of order or overlap; some codes may not be found"},
    };
    for (const auto& [flag, note] : kNotes)
        if (font->damage() & flag) session.note(note);
    if (fontx::codesLookLikeUnicode(*font))
        std::fprintf(session.err(),
                     "warning: \"%s\" has code type 1 (Shift-JIS codes), but its blocks look like Unicode: "
                     "Japanese text will find few of its glyphs\n",
                     path.toUtf8().constData());
    return kExitOk;
}

}  // namespace

// No options: the first argument is the font, whatever it looks like.
const Command kInfoCommand{.name = "info", .run = info, .synopsis = "info FONT"};

}  // namespace dotscope::cli
