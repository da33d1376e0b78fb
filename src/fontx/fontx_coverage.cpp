#include "fontx_coverage.h"

namespace dotscope::fontx {

bool hasWholeGlyph(const FontxFile& font, std::uint16_t code) {
    const auto offset = font.glyphOffset(code);
    if (!offset) return false;
    const auto size = static_cast<std::int64_t>(font.bytes().size());
    const std::int64_t count = font.info().fontbytes;
    return *offset >= 0 && *offset <= size && count <= size - *offset;
}

bool isBlankGlyph(const FontxFile& font, std::uint16_t code) {
    const int xsize = font.info().xsize;
    const int ysize = font.info().ysize;
    if (xsize == 0 || ysize == 0) return true;
    GlyphScratch scratch;
    const std::uint8_t* glyph = font.glyphBytes(code, scratch);
    const int stride = rowStride(font.info().xsize);
    const int restDots = xsize % 8;
    const auto lastMask = static_cast<std::uint8_t>(restDots ? 0xFF00u >> restDots : 0xFFu);
    for (int row = 0; row < ysize; ++row) {
        const std::uint8_t* bytes = glyph + row * stride;
        for (int b = 0; b + 1 < stride; ++b)
            if (bytes[b]) return false;
        if (bytes[stride - 1] & lastMask) return false;
    }
    return true;
}

bool codesLookLikeUnicode(const FontxFile& font) {
    if (font.info().codetype != 1) return false;
    for (const auto& block : font.blocks())
        if (!isShiftJisCode(block.firstCode) || !isShiftJisCode(block.lastCode)) return true;
    return false;
}

}  // namespace dotscope::fontx
