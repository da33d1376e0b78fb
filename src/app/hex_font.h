#pragma once
// FONTX2 fonts made from a GNU Unifont .hex file ("XXXX:hexdigits" lines, 8 x 16
// or 16 x 16 glyphs), for demonstration fonts that ship with no license worry.

#include <QByteArrayView>
#include <QHash>

#include <cstdint>
#include <vector>

namespace dotscope::app {

struct HexGlyph {
    int width = 0;                   // 8 or 16
    std::vector<std::uint8_t> rows;  // 16 rows of width / 8 bytes
};

struct HexFont {
    QHash<char32_t, HexGlyph> glyphs;
    int badLine = 0;  // the first line (from 1) that is not a glyph, when parsing failed
    bool ok() const { return badLine == 0; }
};

HexFont parseUnifontHex(QByteArrayView text);

// 8 x 16 ANK font: ASCII 0x20-0x7E, and the half-width katakana U+FF61-U+FF9F
// at 0xA1-0xDF. Other codes stay blank.
std::vector<std::uint8_t> makeAnkFontFromHex(const HexFont& font);

// 16 x 16 Kanji font of every code page 932 double-byte code, in the blocks
// of cp932KanjiBlocks; codes with no glyph stay blank, 8-dot glyphs are centred.
std::vector<std::uint8_t> makeKanjiFontFromHex(const HexFont& font);

}  // namespace dotscope::app
