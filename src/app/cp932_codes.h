#pragma once
// The double-byte codes of code page 932, as the Kanji fonts made here lay
// them out, and the character each one stands for.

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

}  // namespace dotscope::app
