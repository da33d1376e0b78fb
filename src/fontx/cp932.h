#pragma once
// Code page 932 (Windows' Shift-JIS) in both directions, from tables of our
// own, so that every platform reads and writes the same bytes the same way.
// The tables come from cp932_generate.cpp.

#include <cstddef>
#include <cstdint>

namespace dotscope::fontx::cp932 {

// The code of a character that has none.
inline constexpr std::uint16_t kNoForm = 0xFFFF;

constexpr bool isLeadByte(std::uint8_t c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
constexpr bool isTrailByte(std::uint8_t c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// The code of a character: a byte no lead byte (0x00-0xFF), a lead byte << 8
// | its trail byte, or kNoForm (surrogates, characters beyond the Basic
// Multilingual Plane, and whatever the code page lacks). Every byte below 0x80
// is ASCII. The JIS spellings that input methods on Linux and macOS type for
// 〜 − ‖ — ¢ £ ¬ take the codes of the code page's spellings, and ¥ and ‾ (JIS
// X 0201, as an ANK font draws 0x5C and 0x7E) take 0x5C and 0x7E.
std::uint16_t encode(char32_t c);

// The character of one byte that is no lead byte: ASCII below 0x80, the
// half-width katakana at 0xA1-0xDF, U+FFFD for 0x80, 0xA0 and 0xFD-0xFF; 0 for
// a lead byte.
char16_t decodeByte(std::uint8_t b);

// The character of a lead byte and a trail byte; U+FFFD for a code with no
// character, and for bytes that are no such pair.
char16_t decodePair(std::uint8_t lead, std::uint8_t trail);

// Decodes n bytes into out, which has room for n units, and returns the units
// written. Every byte sequence has one reading: a lead byte and a trail byte
// give one character, a lead byte without a trail byte after it gives U+FFFD
// and the next byte is read on its own, any other byte gives decodeByte. Every
// character of the code page lies in the Basic Multilingual Plane, so no byte
// gives more than one unit.
std::size_t decode(const std::uint8_t* bytes, std::size_t n, char16_t* out);

}  // namespace dotscope::fontx::cp932
