#include "fuzz/fuzz_samples.h"

#include "app/settings_file.h"
#include "fontx/fontx_writer.h"

#include <span>
#include <string_view>

namespace dotscope::fuzz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using fontx::CodeRange;

// Each byte depends on the code and on its place in the glyph, and none is
// zero, so a glyph taken from the wrong place or cut short shows.
void distinctGlyph(std::uint16_t code, std::span<std::uint8_t> glyph) {
    for (std::size_t i = 0; i < glyph.size(); ++i)
        glyph[i] = static_cast<std::uint8_t>(((code >> 8) * 7u + (code & 0xFFu) * 13u + i * 29u) | 0x11u);
}

Bytes kanji(std::uint8_t xsize, std::uint8_t ysize, std::initializer_list<CodeRange> blocks) {
    return fontx::makeKanjiFont("SAMPLE", xsize, ysize, std::vector<CodeRange>(blocks), distinctGlyph);
}

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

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

}  // namespace

std::vector<Sample> sampleFonts() {
    Bytes unknownType = fontx::makeAnkFont("SAMPLE", 8, 8, distinctGlyph);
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

Sample largestGlyphFont() { return {"kanji-255x255-largest", kanji(255, 255, {{0x8B40, 0x8B41}})}; }

std::vector<Sample> sampleTexts() {
    // 漢字フォント表示 / 半角：ABC ｱｲｳ / 温度：14℃ in code page 932.
    const std::string_view sjis =
        "\x8A\xBF\x8E\x9A\x83\x74\x83\x48\x83\x93\x83\x67\x95\x5C\x8E\xA6\r\n"
        "\x94\xBC\x8A\x70\x81\x46"
        "ABC \xB1\xB2\xB3\r\n"
        "\x89\xB7\x93\x78\x81\x46"
        "14\x81\x8E";
    const std::string_view utf8 = "漢字フォント表示\n半角：This is ANK strings.\n\t温度：14℃\r\n€ ¥ 😀\r";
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
        {"written-defaults",
         [] {
             const QByteArray bytes = app::serializeSettings(app::Settings{});
             return Bytes(bytes.begin(), bytes.end());
         }()},
        {"hand-edited", bytesOf(edited)},
    };
}

}  // namespace dotscope::fuzz
