/*
 * Lists the double-byte code ranges of a Kanji font and turns codes into Unicode characters.
 * characterOfCode picks the decoder by font kind, and both decoders return 0 for a code without a
 * character, so callers test for 0 first. The range table is built on the first call and then
 * kept, so spans onto it stay valid until the program ends.
 */
#include "cp932_codes.h"

#include "fontx/cp932.h"
#include "fontx/fontx_coverage.h"

#include <vector>

namespace dotscope::app {
namespace {

std::vector<fontx::CodeRange> makeBlocks() {
    std::vector<fontx::CodeRange> blocks;
    auto addLead = [&](unsigned lead) {
        // Trail byte 0x7F falls between the two ranges: lead 0x81 gives 0x8140-0x817E and
        // 0x8180-0x81FC, 63 + 125 = 188 codes.
        blocks.push_back({static_cast<std::uint16_t>(lead << 8 | 0x40), static_cast<std::uint16_t>(lead << 8 | 0x7E)});
        blocks.push_back({static_cast<std::uint16_t>(lead << 8 | 0x80), static_cast<std::uint16_t>(lead << 8 | 0xFC)});
    };
    // The counter is wider than a byte because a std::uint8_t would wrap from 0xFF to 0 and the
    // loop would not end.
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead)
        if (fontx::isShiftJisLeadByte(static_cast<std::uint8_t>(lead))) addLead(lead);
    return blocks;
}

}  // namespace

std::span<const fontx::CodeRange> cp932KanjiBlocks() {
    static const std::vector<fontx::CodeRange> blocks = makeBlocks();
    return blocks;
}

char32_t unicodeOfCp932(std::uint16_t code) {
    const char16_t c = fontx::cp932::decodePair(static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code));
    return c == 0xFFFD ? 0 : c;
}

char32_t unicodeOfJisX0201(std::uint8_t code) {
    if (code == 0x5C) return U'\u00A5';
    if (code == 0x7E) return U'\u203E';
    if (code >= 0x20 && code < 0x7F) return code;
    if (code >= 0xA1 && code <= 0xDF) return U'\uFF61' + (code - 0xA1u);
    return 0;
}

char32_t characterOfCode(fontx::CodeType kind, std::uint16_t code) {
    // Checked before the cast, which would otherwise cut 0x0141 down to 0x41 and answer "A".
    if (kind == fontx::CodeType::ank) return code <= 0xFF ? unicodeOfJisX0201(static_cast<std::uint8_t>(code)) : 0;
    return unicodeOfCp932(code);
}

}  // namespace dotscope::app
