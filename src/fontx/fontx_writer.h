#pragma once
// Writing FONTX2 fonts: for the converters and for the fonts tests build.

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace dotscope::fontx {

struct CodeRange {
    std::uint16_t first = 0;
    std::uint16_t last = 0;
};

// Fills the glyph of a code: out has fontbytes bytes, all zero on entry.
using GlyphSource = std::function<void(std::uint16_t code, std::span<std::uint8_t> out)>;

// 256 glyphs, codes 0 to 255. The name is cut or padded with spaces to 8 bytes.
std::vector<std::uint8_t> makeAnkFont(std::string_view name, std::uint8_t xsize, std::uint8_t ysize,
                                      const GlyphSource& glyph);

// A Kanji font with the given blocks, in the order given (at most 255).
std::vector<std::uint8_t> makeKanjiFont(std::string_view name, std::uint8_t xsize, std::uint8_t ysize,
                                        std::span<const CodeRange> blocks, const GlyphSource& glyph);

// Puts a name in a font's header (bytes 6 to 13), cut or padded with spaces
// to 8 bytes; a font too short to hold a header is left as it is.
void setFontName(std::span<std::uint8_t> font, std::string_view name);

// Sets dot (x, y) in a glyph of the given width.
void setDot(std::span<std::uint8_t> glyph, std::uint8_t xsize, int x, int y);

}  // namespace dotscope::fontx
