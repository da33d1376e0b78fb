/*
 * Judges a font from its parsed layout: one function scans a single glyph's bits for a dot, the
 * other looks only at the block table.
 */
#include "fontx_coverage.h"

namespace dotscope::fontx {

GlyphInk glyphInk(const FontxFile& font, std::uint16_t code) {
    const auto offset = font.glyphOffset(code);
    if (!offset) return GlyphInk::missing;
    const auto size = static_cast<std::int64_t>(font.bytes().size());
    const std::int64_t count = font.info().fontbytes;
    // Checked before any pointer is formed; the subtraction comes last, once the offset is known
    // to lie within the file.
    if (*offset < 0 || *offset > size || count > size - *offset) return GlyphInk::missing;
    const int xsize = font.info().xsize;
    const int ysize = font.info().ysize;
    // rowStride(0) is 1, so without this a zero-width glyph's padding would count as dots.
    if (xsize == 0 || ysize == 0) return GlyphInk::blank;
    const std::uint8_t* glyph = font.bytes().data() + *offset;
    const int stride = rowStride(font.info().xsize);
    const int restDots = xsize % 8;
    // Keeps the leftmost dots of the last byte: an xsize of 12 leaves 4, and the mask is 0xF0.
    const auto lastMask = static_cast<std::uint8_t>(restDots ? 0xFF00u >> restDots : 0xFFu);
    for (int row = 0; row < ysize; ++row) {
        const std::uint8_t* bytes = glyph + row * stride;
        for (int b = 0; b + 1 < stride; ++b)
            if (bytes[b]) return GlyphInk::inked;
        if (bytes[stride - 1] & lastMask) return GlyphInk::inked;
    }
    return GlyphInk::blank;
}

bool codesLookLikeUnicode(const FontxFile& font) {
    if (font.info().codetype != 1) return false;
    // One bad end is enough: a block starting at 0x3000 has no lead byte. A font without blocks
    // gives false.
    for (const auto& block : font.blocks())
        if (!isShiftJisCode(block.firstCode) || !isShiftJisCode(block.lastCode)) return true;
    return false;
}

}  // namespace dotscope::fontx
