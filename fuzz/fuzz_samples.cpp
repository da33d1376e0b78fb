/*
 * Builds every fuzz input in memory and hands it back as named byte vectors. Small builders make
 * the raw files (BDF text, Windows FNT, UTF-16, Kanji fonts), the sample functions gather these
 * into lists, and the seed functions put in front of each file the bytes its target reads first: a
 * view-state prefix for fonts and texts, an options byte for imports. Settings samples need no
 * such wrapping, and command lines are built directly as NUL-ended arguments. The font and text
 * seed functions pick some samples by index, so the order of those lists matters.
 */
#include "fuzz/fuzz_samples.h"

#include "app/settings_file.h"
#include "fontx/fontx_writer.h"
#include "fuzz/fuzz_bodies.h"

#include <span>
#include <string>
#include <string_view>

namespace dotscope::fuzz {

// Writes the font as BDF text, one STARTCHAR block per glyph in the order given. The strings go in
// unescaped, so a quote or a dash in them would upset the quoted properties or the dash-separated
// FONT name. pixels must not be zero, because each SWIDTH divides by it.
std::string bdf(const std::string& family, const std::string& registry, const std::string& encoding, int pixels,
                int ascent, int descent, const std::vector<BdfGlyph>& glyphs) {
    using std::to_string;
    const std::string px = to_string(pixels);
    std::string out = "STARTFONT 2.1\n";
    out += "FONT -Seed-" + family + "-Medium-R-Normal--" + px + "-" + to_string(pixels * 10) + "-75-75-C-" +
           to_string(pixels * 5) + "-" + registry + "-" + encoding + "\n";
    out += "SIZE " + px + " 75 75\n";
    // The box reaches from descent dots below the baseline to ascent dots above it: ascent 10 and
    // descent 2 give a height of 12 and a lower edge of -2.
    out += "FONTBOUNDINGBOX " + px + " " + to_string(ascent + descent) + " 0 " + to_string(-descent) + "\n";
    // The 6 must equal the number of property lines that follow, up to ENDPROPERTIES.
    out += "STARTPROPERTIES 6\nFAMILY_NAME \"" + family + "\"\nPIXEL_SIZE " + px + "\nFONT_ASCENT " +
           to_string(ascent) + "\nFONT_DESCENT " + to_string(descent) + "\nCHARSET_REGISTRY \"" + registry +
           "\"\nCHARSET_ENCODING \"" + encoding + "\"\nENDPROPERTIES\n";
    out += "CHARS " + to_string(glyphs.size()) + "\n";
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const auto& g : glyphs) {
        // The widest row sets the glyph's width. A glyph without rows, such as a space, gets width
        // and height 0 and no line after BITMAP, but still has its advance.
        std::size_t width = 0;
        for (const auto& r : g.rows) width = std::max(width, r.size());
        // SWIDTH is the advance in thousandths of the font size: 6 dots at 8 pixels give 6 * 1000
        // / 8 = 750.
        out += "STARTCHAR C" + to_string(g.encoding) + "\nENCODING " + to_string(g.encoding) + "\nSWIDTH " +
               to_string(g.advance * 1000 / pixels) + " 0\nDWIDTH " + to_string(g.advance) + " 0\nBBX " +
               to_string(width) + " " + to_string(g.rows.size()) + " " + to_string(g.left) + " " + to_string(g.bottom) +
               "\nBITMAP\n";
        for (const auto& r : g.rows) {
            // BDF rows are hex digits padded to whole bytes, the leftmost dot in the top bit. The
            // 10-dot row "#########." takes (10 + 7) / 8 = 2 bytes and comes out as FF80. The size
            // test lets rows shorter than the widest end early, their missing dots reading as
            // blank.
            for (std::size_t b = 0; b < (width + 7) / 8; ++b) {
                unsigned value = 0;
                for (std::size_t bit = 0; bit < 8; ++bit)
                    if (b * 8 + bit < r.size() && r[b * 8 + bit] == '#') value |= 0x80u >> bit;
                out += kHex[value >> 4];
                out += kHex[value & 15];
            }
            out += '\n';
        }
        out += "ENDCHAR\n";
    }
    return out + "ENDFONT\n";
}

namespace {

using Bytes = std::vector<std::uint8_t>;
using fontx::CodeRange;

// Each byte depends on the code and on its place in the glyph, and none is
// zero, so a glyph taken from the wrong place or cut short shows.
void distinctGlyph(std::uint16_t code, std::span<std::uint8_t> glyph) {
    // The cast keeps the low eight bits of the sum. For code 0x8140 the first byte is 129 * 7 + 64
    // * 13 = 1735 = 0x6C7, cut to 0xC7 and then 0xD7 with the 0x11 bits set; the next byte adds 29
    // and becomes 0xF5.
    for (std::size_t i = 0; i < glyph.size(); ++i)
        glyph[i] = static_cast<std::uint8_t>(((code >> 8) * 7u + (code & 0xFFu) * 13u + i * 29u) | 0x11u);
}

Bytes kanji(std::uint8_t xsize, std::uint8_t ysize, std::initializer_list<CodeRange> blocks) {
    return fontx::makeKanjiFont("SAMPLE", xsize, ysize, std::vector<CodeRange>(blocks), distinctGlyph);
}

// A plain literal passed here is measured up to its first NUL, so text holding a NUL byte would
// need a string_view with an explicit length.
Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Writes each 16-bit unit as two bytes in the order asked for: 漢 (U+6F22) is 22 6F little-endian
// and 6F 22 big-endian. The mark goes through the same put, so it becomes FF FE or FE FF to match.
Bytes utf16(std::u16string_view text, bool little, bool mark) {
    Bytes out;
    auto put = [&](char16_t c) {
        const auto lo = static_cast<std::uint8_t>(c & 0xFF);
        const auto hi = static_cast<std::uint8_t>(c >> 8);
        out.push_back(little ? lo : hi);
        out.push_back(little ? hi : lo);
    };
    if (mark) put(u'\uFEFF');
    for (char16_t c : text) put(c);
    return out;
}

// viewPrefix writes what takeViewState reads back, so the file must follow it directly, with
// nothing between them.
Bytes prefixed(const lcd::ViewState& state, std::uint8_t choice, const Bytes& file) {
    Bytes out = viewPrefix(state, choice);
    out.insert(out.end(), file.begin(), file.end());
    return out;
}

// View states for the seeds beside the default: negative gaps and a tab that
// draws many spaces; the largest gaps and tab count with limits far out; limits
// and offsets at their lower bounds; a small panel, no inversion, no frame.
std::vector<std::pair<std::string, lcd::ViewState>> seedStates() {
    lcd::ViewState tight;
    tight.font_gapx = -2;
    tight.font_gapy = -3;
    tight.tab_count = 7;
    tight.limit_xp = 100;
    tight.font_gapx_max = 0;
    lcd::ViewState wide;
    wide.font_gapx = 255;
    wide.font_gapy = 255;
    wide.tab_count = 1000;
    wide.limit_xp = 100'000;
    wide.limit_yp = 100'000;
    wide.font_gapx_max = 255;
    wide.eWakuMode = 7;
    lcd::ViewState low;
    low.font_gapx = -255;
    low.font_gapy = -255;
    low.tab_count = 0;
    low.limit_xp = -100'000;
    low.limit_yp = -100'000;
    low.wakuOffsetX = -100'000;
    low.wakuOffsetY = 100'000;
    low.eWakuMode = lcd::kWakuOff;
    lcd::ViewState small;
    small.limit_xp = 40;
    small.limit_yp = 20;
    small.wakuOffsetX = -5;
    small.wakuOffsetY = 3;
    small.eWakuMode = 0;
    small.wakuInvert = false;
    small.wakuOn = false;
    // A panel of the user's own with the limits following it, magnified with the grid.
    lcd::ViewState panel;
    panel.customFrames = {{96, 40, {}}};
    panel.eWakuMode = lcd::kFirstCustomMode;
    panel.frameChoice = lcd::kFirstCustomMode;
    panel.limitsFollowFrame = true;
    panel.magnification = 8;
    panel.dotGrid = true;
    panel.font_gapx = 1;
    // The same panel chosen while the frame is off, at a scale the window has no step for.
    lcd::ViewState hidden = panel;
    // The copy keeps frameChoice at the custom mode while eWakuMode says off, so the two differ
    // here, unlike in panel. It also keeps limitsFollowFrame, the grid and the gap of 1.
    hidden.eWakuMode = lcd::kWakuOff;
    hidden.wakuOn = false;
    hidden.magnification = 5;
    hidden.customFrames = {{600, 1, {}}};
    // The names end up in the seeds' file names, so they must differ from each other and suit a
    // file name.
    return {{"tight", tight}, {"wide", wide}, {"low", low}, {"small", small}, {"panel", panel}, {"hidden", hidden}};
}

const std::vector<std::string> kLetter{"..##..", ".#..#.", "#....#", "######", "#....#", "#....#"};
const std::vector<std::string> kWide{"#########.", "#...#...#.", "#########.", "....#.....",
                                     "##########", "....#.....", "....#....."};

// A Windows FNT (version 2) of 8 x 8 cells for codes first to last, each glyph
// a column of bytes per 8 dots of width, as the format stores them.
Bytes windowsFnt(std::uint8_t first, std::uint8_t last) {
    // The subtraction is done in int, so codes 0 to 255 give 256 instead of wrapping to 0. last
    // must not be below first.
    const int count = last - first + 1;
    // The header length must equal the sum of the put calls before the glyph table, 118 bytes,
    // since the offsets below are counted from it. For codes 0x20 to 0x7F there are 96 glyphs: the
    // table takes 97 * 4 = 388 bytes, the bits start at 506, the face name at 506 + 768 = 1274,
    // and the file is 1282 bytes long.
    const int header = 118;
    const int table = (count + 1) * 4;
    const int bits = header + table;
    const int face = bits + count * 8;
    const std::string faceName = "SeedFnt";
    Bytes out;
    // Writes the low n bytes of v, lowest first, as Windows files store numbers: put(0x0200, 2)
    // gives 00 02. n must not pass 4, or the shift would reach the width of v.
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const auto size = static_cast<std::uint32_t>(face + static_cast<int>(faceName.size()) + 1);
    put(0x0200, 2);  // version
    put(size, 4);
    for (int i = 0; i < 60; ++i) out.push_back(i < 4 ? static_cast<std::uint8_t>("seed"[i]) : 0);
    put(0, 2);     // raster
    put(6, 2);     // points
    put(96, 2);    // vertical resolution
    put(96, 2);    // horizontal resolution
    put(7, 2);     // ascent
    put(0, 2);     // internal leading
    put(0, 2);     // external leading
    put(0, 3);     // italic, underline, strike-out
    put(400, 2);   // weight
    put(0x80, 1);  // charset: Shift-JIS
    put(8, 2);     // pixel width
    put(8, 2);     // pixel height
    put(0x30, 1);  // pitch and family
    put(8, 2);     // average width
    put(8, 2);     // maximum width
    put(first, 1);
    put(last, 1);
    put(0, 1);  // default character, from first
    put(0, 1);  // break character
    put(1, 2);  // bytes a row
    put(0, 4);  // device
    put(static_cast<std::uint32_t>(face), 4);
    put(0, 4);  // bits pointer
    put(static_cast<std::uint32_t>(bits), 4);
    put(0, 1);  // reserved
    // Each entry is a width and a 16-bit offset from the start of the file. The loop runs once
    // more than there are glyphs, for the extra entry the format ends the table with; min points
    // that one at the last glyph's bits again, so that it stays inside the bitmap data.
    for (int i = 0; i <= count; ++i) {
        put(8, 2);
        put(static_cast<std::uint32_t>(bits + std::min(i, count - 1) * 8), 2);
    }
    // The rows run through 0x81, 0x40, 0x20 and 0x10 twice. The glyph's index adds bits 3 and 4,
    // so the picture changes every 8 glyphs: glyph 8 starts with 0x89 and 0x48.
    for (int i = 0; i < count; ++i)
        for (int row = 0; row < 8; ++row) out.push_back(static_cast<std::uint8_t>((0x81u >> (row % 4)) | (i & 0x18)));
    for (const char c : faceName) out.push_back(static_cast<std::uint8_t>(c));
    out.push_back(0);
    return out;
}

}  // namespace

// fontxSeeds takes entries 0, 4 and 6 for its further states, so a font put in before them changes
// which ones it uses.
std::vector<Sample> sampleFonts() {
    Bytes unknownType = fontx::makeAnkFont("SAMPLE", 8, 8, distinctGlyph);
    // Offset 16 of a FONTX2 file is the code type, after the 6-byte signature, the 8-byte name and
    // the two size bytes. 0 means ANK and 1 Kanji, so 2 is neither, while the rest of the file
    // stays intact.
    unknownType[16] = 2;
    return {
        {"ank-8x16", fontx::makeAnkFont("SAMPLE", 8, 16, distinctGlyph)},
        {"ank-12x10", fontx::makeAnkFont("SAMPLE", 12, 10, distinctGlyph)},
        {"ank-5x7", fontx::makeAnkFont("SAMPLE", 5, 7, distinctGlyph)},
        {"kanji-12x10-two-blocks", kanji(12, 10, {{0x8140, 0x817E}, {0x8180, 0x81AC}})},
        {"kanji-16x16-out-of-order", kanji(16, 16, {{0x8240, 0x8250}, {0x8140, 0x8150}, {0x8B40, 0x8B7E}})},
        {"kanji-8x8-block-backwards", kanji(8, 8, {{0x8150, 0x8140}, {0x8B40, 0x8B60}})},
        {"kanji-8x8-top-duplicates", kanji(8, 8, {{0xFFC0, 0xFFFE}, {0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF}})},
        {"kanji-16x16-zero-blocks", kanji(16, 16, {})},
        {"unknown-code-type", std::move(unknownType)},
    };
}

// Both sizes are single bytes, so 255 is the top. A row takes 32 bytes with padding, which makes
// 32 * 255 = 8160 bytes for each of the two glyphs.
Sample largestGlyphFont() { return {"kanji-255x255-largest", kanji(255, 255, {{0x8B40, 0x8B41}})}; }

// The Shift-JIS literal is split before ABC and 14 because a hex escape takes in every hex digit
// that follows: \x46ABC would be read as one escape. textSeeds takes entries 1 and 5 of the list
// returned, so new texts belong at the end.
std::vector<Sample> sampleTexts() {
    // 漢字フォント表示 / 半角：ABC ｱｲｳ / 温度：14℃ in code page 932.
    const std::string_view sjis =
        "\x8A\xBF\x8E\x9A\x83\x74\x83\x48\x83\x93\x83\x67\x95\x5C\x8E\xA6\r\n"
        "\x94\xBC\x8A\x70\x81\x46"
        "ABC \xB1\xB2\xB3\r\n"
        "\x89\xB7\x93\x78\x81\x46"
        "14\x81\x8E";
    // A plain literal, so the compiler must use UTF-8 for its strings. It holds all three line
    // breaks (LF, CRLF and a lone CR at the end), and the euro sign and the emoji have no code in
    // code page 932.
    const std::string_view utf8 = "漢字フォント表示\n半角：This is ANK strings.\n\t温度：14℃\r\n€ ¥ 😀\r";
    // The overlong entry spells a slash in two and in three bytes, and ends with F7 BF BF BF,
    // which would decode to 0x1FFFFF, beyond the last code point U+10FFFF.
    return {
        {"ascii-crlf", bytesOf("This is ANK strings.\r\n\tTab\r\n")},
        {"utf8-lf", bytesOf(utf8)},
        {"utf8-bom", bytesOf("\xEF\xBB\xBF" + std::string(utf8))},
        {"utf16le-bom", utf16(u"漢字\r\nANK ｱ\t€", true, true)},
        {"utf16be-bom", utf16(u"漢字\nANK\r半角", false, true)},
        {"shift-jis", bytesOf(sjis)},
        // A lead byte at the end, bytes 80, A0 and FD-FF that code page 932 leaves
        // undefined, and a UTF-8 sequence cut short.
        {"shift-jis-broken", bytesOf("\x81\x40\x80\xA0\xFD\xFE\xFF\r\r\n\xE6\xBC\n\x81")},
        {"utf8-overlong", bytesOf("\xC0\xAF\xE0\x80\xAF\xF7\xBF\xBF\xBF")},
    };
}

std::vector<Sample> sampleSettings() {
    // The strings are ones that a careless key=value round trip would damage: spaces at both ends,
    // quotes that belong to the value, backslashes, a colon and Japanese file names. One custom
    // frame has a name and the other has none.
    app::Settings full;
    full.ankList = {QStringLiteral("/fonts/ILGH16XB.FNT"), QStringLiteral("C:\\fonts\\k6x10.fnt")};
    full.kanjiList = {QStringLiteral("/fonts/漢字 16.fnt")};
    full.kCodeStart = 0x889F;
    full.oLastOpenFontFile = QStringLiteral(" spaced name.fnt ");
    full.selIdx_Kanji = 0;
    full.view.font_gapx = -2;
    full.view.eWakuMode = 11;
    full.view.customFrames = {{96, 40, "OLED"}, {240, 135, ""}};
    full.view.limitsFollowFrame = true;
    full.view.magnification = 4;
    full.view.dotGrid = true;
    full.view.wakuColor = 0x00123456;
    full.view.wakuInvert = false;
    full.view_text_fname = QStringLiteral("\"quoted\"");
    full.form1 = {10, -20, 800, 600};
    full.fmZoom.left = 5;
    full.mruFont.setMaxRecent(3);
    full.mruFont.add(QStringLiteral("/fonts/a.fnt"));
    full.mruText.add(QStringLiteral("/texts/メモ.txt"));
    const QByteArray written = app::serializeSettings(full);

    // Several numbers lie just past a limit: 70000 does not fit a 16-bit code, -2147483649 is one
    // below the smallest 32-bit int, and the form's left needs more than 32 bits. The keys 0 and
    // 00 are the same number, the property section comes twice in different letter case, and the
    // counts do not match the entries listed.
    const std::string_view edited =
        "\xEF\xBB\xBF; hand-edited\r\n"
        "[PROPERTY]\r\n"
        "  KCODESTART = 70000\r\n"
        "font_gapx=+3\r\n"
        "font_gapy = -2147483649\r\n"
        "eWakuMode=-1\r\n"
        "wakuColor=-1\r\n"
        "wakuOn=yes\r\n"
        "tab_count=2147483647\r\n"
        "view_text_fname=\"  x  \"\r\n"
        "# comment\r\n"
        "not a key line\r\n"
        "[kanji_list]\r\n"
        "count=2147483647\r\n"
        "0=#/a.fnt\r\n"
        "00=#/b.fnt\r\n"
        "2=/c.fnt\r\n"
        "[mruTextList]\r\n"
        "MaxRecent=1000\r\n"
        "Count=-5\r\n"
        "File1=/t.txt\r\n"
        "[Form1]\r\n"
        "left=99999999999\r\n"
        "[property]\r\n"
        "limit_xp=1\r\n"
        "lcdMagnification=7\r\n"
        "[custom_frames]\r\n"
        "count=300\r\n"
        "0=96x64 a name\r\n"
        "1=0x0\r\n"
        "245=8x8\r\n";
    return {
        {"written-by-the-program", Bytes(written.begin(), written.end())},
        {"stored-view-extremes", bytesOf("[property]\r\nfont_gapx=-255\r\nfont_gapy=255\r\ntab_count=1000\r\n"
                                         "limit_xp=100000\r\nlimit_yp=-100000\r\nwaku offset x=100000\r\n"
                                         "waku offset y=-100000\r\nfont_gapx_max=255\r\n"
                                         "[Form1]\r\nleft=-1000000\r\nwidth=1000000\r\n")},
        {"written-defaults",
         [] {
             // The bytes need a name, because begin and end must come from the same array; two
             // calls to serializeSettings would give iterators into different ones.
             const QByteArray bytes = app::serializeSettings(app::Settings{});
             return Bytes(bytes.begin(), bytes.end());
         }()},
        {"hand-edited", bytesOf(edited)},
    };
}

}  // namespace dotscope::fuzz

namespace dotscope::fuzz {

std::vector<Sample> fontxSeeds() {
    auto fonts = sampleFonts();
    // This must come before the loop below takes pointers to the fonts, since growing the vector
    // can move its elements.
    fonts.push_back(largestGlyphFont());
    std::vector<Sample> seeds;
    for (const auto& font : fonts) seeds.push_back({font.name, prefixed({}, 0, font.bytes)});
    // The other states and roles on a few fonts of either kind.
    std::uint8_t choice = 1;
    // Six states on three fonts give 18 seeds, with choice running from 1 to 18 so that no two
    // share a value. Font and state together make the name unique, which keeps one seed from
    // overwriting another on disk.
    for (const auto& [name, state] : seedStates())
        for (const auto* font : {&fonts[0], &fonts[4], &fonts[6]})
            seeds.push_back({font->name + "-" + name, prefixed(state, choice++, font->bytes)});
    return seeds;
}

std::vector<Sample> textSeeds() {
    std::vector<Sample> seeds;
    const auto texts = sampleTexts();
    for (const auto& text : texts) seeds.push_back({text.name, prefixed({}, 0, text.bytes)});
    // Without the Kanji font, without the ANK font, without either, and a
    // window of lines further down.
    std::uint8_t choice = 1;
    // % binds tighter than |, so choice modulo 4 fills the low two bits and 4 is set in each: the
    // values go 5, 6, 7, 4 and round again. The two texts take turns, so the first gets 5 and 7
    // and the second 6 and 4.
    for (const auto& [name, state] : seedStates())
        for (const auto* text : {&texts[1], &texts[5]})
            seeds.push_back(
                {text->name + "-" + name, prefixed(state, static_cast<std::uint8_t>(choice++ % 4 | 4), text->bytes)});
    return seeds;
}

std::vector<Sample> cliSeeds() {
    // Arguments end at NUL bytes.
    const auto args = [](std::initializer_list<std::string_view> list) {
        Bytes out;
        // The last argument gets its NUL too, and an empty argument would be a lone NUL.
        for (const auto& a : list) {
            out.insert(out.end(), a.begin(), a.end());
            out.push_back(0);
        }
        return out;
    };
    // Every option of render with a value at the edge of what it takes.
    const std::initializer_list<std::string_view> everything = {
        "render",  "--kanji",   "k.fnt",          "--ank",           "a.fnt",   "--text",
        "-",       "--gap-x",   "-255",           "--gap-y",         "255",     "--limit-x",
        "100000",  "--limit-y", "-100000",        "--tab-count",     "1000",    "--zenkaku-color",
        "#00aBcD", "--frame",   "128x64+128",     "--hankaku-color", "#FFFFFF", "--frame-color",
        "#000000", "--offset",  "-100000,100000", "--view",          "16384x1", "--no-invert",
        "--image", "-o",        "x.png"};
    // Many values begin with a dash, so the parser has to tell a negative number, or the lone dash
    // given as a file, from an option. Others sit at the ends of the 32-bit int range, and the
    // last vector starts with an option where a command belongs.
    return {
        {"render-everything", args(everything)},
        {"render-past-the-ranges", args({"render", "--offset", "2147483647,0", "--gap-x", "-2147483648", "--tab-count",
                                         "-3", "--zenkaku-color", "#-12345", "-o", "x.png"})},
        {"check-json", args({"check", "--frame", "off", "--json", "--gap-x", "-1", "--text", "t.txt"})},
        {"info", args({"info", "-font"})},
        {"table-hex-start", args({"table", "f.fnt", "--start", "0xFFFF", "-o", "t.png"})},
        {"from-hex", args({"from-hex", "h.hex", "--kanji", "--ank", "-o", "o.fnt"})},
        {"import-every-option",
         args({"import", "f.bdf", "--ank", "--size", "255", "--face", "0", "--name", "ABCDEFGH", "-o", "o.fnt"})},
        {"subset", args({"subset", "--kanji", "k.fnt", "--text", "-", "-o", "k2.fnt", "--ank-out", "a2.fnt"})},
        {"c-source", args({"c-source", "f.fnt", "--name", "font_x", "-o", "f.h"})},
        {"no-command", args({"--view", "0x0"})},
    };
}

std::vector<Sample> importSeeds() {
    // The fields are code, advance, left, bottom and rows. Left and bottom move the picture
    // against the origin, so 1 and -1 start it one dot to the right and one below the baseline.
    // The codes are those of the font's own charset: 漢 is 0x6F22 here and 0x3441 in the JIS X 0208
    // font.
    const std::vector<BdfGlyph> ascii{{0x20, 6, 0, 0, {}},        {0x41, 6, 0, 0, kLetter},
                                      {0x42, 7, 1, -1, kLetter},  {0xFF71, 6, 0, 0, kLetter},  // ｱ
                                      {0x6F22, 11, 0, -1, kWide},                              // 漢
                                      {0x3000, 11, 0, 0, {}}};
    const std::vector<BdfGlyph> jis0208{{0x2121, 12, 0, 0, {}}, {0x3441, 12, 1, -1, kWide}, {0x7426, 12, 0, -2, kWide}};
    const std::vector<BdfGlyph> jis0201{{0x41, 6, 0, 0, kLetter}, {0xB1, 6, 0, 0, kLetter}, {0xDF, 6, -1, 0, kLetter}};
    // The options byte: 0 an ANK font of the only strike, 0x0F a Kanji font,
    // 0x0E the sizes probed, 0x10-0x30 a size asked for.
    const auto seed = [](std::uint8_t options, const std::string& file) {
        Bytes bytes{options};
        bytes.insert(bytes.end(), file.begin(), file.end());
        return bytes;
    };
    const std::string unicode = bdf("Seed", "ISO10646", "1", 8, 7, 1, ascii);
    const std::string kanji = bdf("Seed Kanji", "JISX0208.1983", "0", 12, 10, 2, jis0208);
    const std::string kana = bdf("SeedKana", "JISX0201.1976", "0", 8, 6, 2, jis0201);
    const Bytes fnt = windowsFnt(0x20, 0x7F);
    // The FNT is already bytes and may hold zeros anywhere, so its options byte is put in front
    // here instead of by seed, which takes a string.
    Bytes fntSeed{0x10};
    fntSeed.insert(fntSeed.end(), fnt.begin(), fnt.end());
    return {
        {"bdf-unicode-ank", seed(0x00, unicode)},     {"bdf-unicode-kanji", seed(0x0F, unicode)},
        {"bdf-unicode-size-12", seed(0x20, unicode)}, {"bdf-unicode-probed", seed(0x0E, unicode)},
        {"bdf-jis0208-kanji", seed(0x0F, kanji)},     {"bdf-jis0208-ank", seed(0x00, kanji)},
        {"bdf-jis0201-ank", seed(0x00, kana)},        {"fnt-ank", std::move(fntSeed)},
    };
}

}  // namespace dotscope::fuzz
