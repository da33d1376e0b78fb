#pragma once
// The double-byte codes of code page 932, as the Kanji fonts made here lay
// them out, and the character each one stands for.

#include "fontx/fontx_file.h"
#include "fontx/fontx_writer.h"

#include <cstdint>
#include <span>

namespace dotscope::app {

// Every code page 932 double-byte code in two blocks per lead byte (trail
// bytes 0x40-0x7E and 0x80-0xFC), lead bytes 0x81-0x9F and 0xE0-0xFC: 120
// blocks, 11,280 codes, as common FONTX2 files have them. Unassigned codes
// are in it too, so that a font made this way holds every code a text can
// send to it.
std::span<const fontx::CodeRange> cp932KanjiBlocks();

// The character code page 932 gives a double-byte code, or 0 where it gives
// none (an unassigned code, a lead byte without a valid trail byte).
char32_t unicodeOfCp932(std::uint16_t code);

// The JIS X 0201 character of a single-byte code, as an ANK font draws it:
// ASCII but ¥ at 0x5C and ‾ at 0x7E, the half-width katakana at 0xA1-0xDF;
// 0 for the control codes and the codes the standard leaves empty.
char32_t unicodeOfJisX0201(std::uint8_t code);

// The character a glyph table's cell stands for: its code decoded as the
// program reads text, Shift-JIS for a Kanji font, JIS X 0201 for an ANK font.
char32_t characterOfCode(fontx::CodeType kind, std::uint16_t code);

}  // namespace dotscope::app
