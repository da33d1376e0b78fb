#pragma once
// Which codes a font really draws: whether a glyph lies in the file, whether
// it has a dot, and whether a Kanji font's codes are Shift-JIS at all.

#include "fontx_file.h"

#include <cstdint>

namespace dotscope::fontx {

// Shift-JIS lead bytes (0x81-0x9F, 0xE0-0xFC); every other byte is a single-byte code.
constexpr bool isShiftJisLeadByte(std::uint8_t c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// A double-byte code some Shift-JIS character could have: a lead byte and a
// trail byte 0x40-0x7E or 0x80-0xFC.
constexpr bool isShiftJisCode(std::uint16_t code) {
    const auto trail = static_cast<std::uint8_t>(code & 0xFF);
    return isShiftJisLeadByte(static_cast<std::uint8_t>(code >> 8)) && trail >= 0x40 && trail <= 0xFC && trail != 0x7F;
}

enum class GlyphInk {
    missing,  // no glyph: a Kanji code in no block (the one the search settles on), or bytes past the file's end
    blank,    // the glyph lies whole in the file and has no dot
    inked,    // the glyph lies whole in the file and has a dot
};

// What the glyph of code holds. A glyph whose bytes run past the end of the
// file is missing, although the renderer draws what there is of it (the rest
// as blank dots). The padding bits right of a row's last dot are no dots: they
// are not drawn.
GlyphInk glyphInk(const FontxFile& font, std::uint16_t code);

// A Kanji font (code type 1) whose blocks begin or end at codes no Shift-JIS
// character has (below 0x8140, or with a byte that is no lead or trail byte):
// its codes are most likely Unicode, and Japanese text finds few of its glyphs.
// Only the blocks' ends are judged, since real Shift-JIS fonts run blocks
// across the unused trail byte 0x7F.
bool codesLookLikeUnicode(const FontxFile& font);

}  // namespace dotscope::fontx
