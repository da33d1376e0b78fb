/*
 * Builds FONTX2 fonts in memory: a 17-byte header, a block table when the font is Kanji, then the
 * glyphs in code order. Both makers size the vector once, zero filled, and only then hand the
 * glyph source one slice per code, so nothing reallocates while a slice is in use.
 */
#include "fontx_writer.h"

#include "fontx_file.h"

#include <stdexcept>

namespace dotscope::fontx {
namespace {

constexpr std::size_t kNameAt = 6;
constexpr std::size_t kNameSize = 8;

std::vector<std::uint8_t> header(std::string_view name, std::uint8_t xsize, std::uint8_t ysize, std::uint8_t codetype) {
    std::vector<std::uint8_t> out{'F', 'O', 'N', 'T', 'X', '2'};
    // Makes room for the name first, since setFontName leaves anything shorter than 14 bytes
    // untouched.
    out.resize(kNameAt + kNameSize);
    setFontName(out, name);
    out.push_back(xsize);
    out.push_back(ysize);
    out.push_back(codetype);
    return out;
}

// The glyphs of codes first to last, laid out from at in a font already
// sized for them: a Kanji font of every code is 11,280 glyphs, and growing the
// file glyph by glyph cost more than making them.
std::size_t putGlyphs(std::vector<std::uint8_t>& out, std::size_t at, unsigned first, unsigned last,
                      std::size_t fontbytes, const GlyphSource& glyph) {
    // The counter is wider than a code: a 16-bit one would wrap after 0xFFFF and the loop would
    // not end. Without a glyph source the offset still advances and the glyphs stay blank.
    for (unsigned code = first; code <= last; ++code, at += fontbytes)
        if (glyph) glyph(static_cast<std::uint16_t>(code), std::span<std::uint8_t>(out).subspan(at, fontbytes));
    return at;
}

}  // namespace

void setFontName(std::span<std::uint8_t> font, std::string_view name) {
    if (font.size() < kNameAt + kNameSize) return;
    for (std::size_t i = 0; i < kNameSize; ++i)
        font[kNameAt + i] = i < name.size() ? static_cast<std::uint8_t>(name[i]) : std::uint8_t{' '};
}

std::vector<std::uint8_t> makeAnkFont(std::string_view name, std::uint8_t xsize, std::uint8_t ysize,
                                      const GlyphSource& glyph) {
    auto out = header(name, xsize, ysize, 0);
    const auto bytes = static_cast<std::size_t>(fontBytes(xsize, ysize));
    const std::size_t start = out.size();
    out.resize(start + 256 * bytes, 0);
    putGlyphs(out, start, 0, 255, bytes, glyph);
    return out;
}

std::vector<std::uint8_t> makeKanjiFont(std::string_view name, std::uint8_t xsize, std::uint8_t ysize,
                                        std::span<const CodeRange> blocks, const GlyphSource& glyph) {
    if (blocks.size() > 255) throw std::invalid_argument("a FONTX2 font holds at most 255 code blocks");
    auto out = header(name, xsize, ysize, 1);
    // The count is a single byte, hence the limit of 255 checked above.
    out.push_back(static_cast<std::uint8_t>(blocks.size()));
    for (const auto& b : blocks) {
        // Low byte first: 0x8140 is stored as 40 81.
        out.push_back(static_cast<std::uint8_t>(b.first & 0xFF));
        out.push_back(static_cast<std::uint8_t>(b.first >> 8));
        out.push_back(static_cast<std::uint8_t>(b.last & 0xFF));
        out.push_back(static_cast<std::uint8_t>(b.last >> 8));
    }
    const auto bytes = static_cast<std::size_t>(fontBytes(xsize, ysize));
    std::size_t codes = 0;
    // A reversed block counts no glyphs, matching putGlyphs, whose loop then does not run; 0x8140
    // to 0x817E counts 63. The two must agree, or the glyphs would not fill the space exactly.
    for (const auto& b : blocks) codes += b.last >= b.first ? std::size_t{b.last} - b.first + 1u : 0u;
    std::size_t at = out.size();
    out.resize(at + codes * bytes, 0);
    for (const auto& b : blocks) at = putGlyphs(out, at, b.first, b.last, bytes, glyph);
    return out;
}

void setDot(std::span<std::uint8_t> glyph, std::uint8_t xsize, int x, int y) {
    // The leftmost dot is the top bit: x = 10 is byte 1 of its row, mask 0x80 >> 2 = 0x20.
    const auto at = static_cast<std::size_t>(y * rowStride(xsize) + x / 8);
    if (at < glyph.size()) glyph[at] = static_cast<std::uint8_t>(glyph[at] | (0x80 >> (x % 8)));
}

}  // namespace dotscope::fontx
