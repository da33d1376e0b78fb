#pragma once
// FONTX2 fonts: the header, the code-block table of Kanji fonts, glyph lookup.
//
// The whole file is held in memory and every field is read through bounds
// checks: a font is treated as if the file went on with zero bytes forever,
// so a truncated or lying file gives blank dots where its bytes are missing
// instead of anything the file does not hold.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dotscope::fontx {

inline constexpr std::size_t kHeaderSize = 18;          // through the block count
inline constexpr std::size_t kAnkDataOffset = 17;       // ANK glyphs start at the block-count byte
inline constexpr std::size_t kMaxFontBytes = 32 * 255;  // 255 x 255 dots

enum class CodeType : std::uint8_t { ank = 0, kanji = 1 };

// The kind a code type byte names; none for the values the format leaves
// undefined (and for the 2 that the file probes give when they fail).
constexpr std::optional<CodeType> knownCodeType(int codetype) {
    if (codetype == 0) return CodeType::ank;
    if (codetype == 1) return CodeType::kanji;
    return std::nullopt;
}

// The header as the attribute memo shows it.
struct FontxInfo {
    std::string id;    // bytes 0-5 up to the first zero byte
    std::string name;  // bytes 6-13 up to the first zero byte, raw
    std::uint8_t xsize = 0;
    std::uint8_t ysize = 0;
    std::uint8_t codetype = 0;
    std::uint8_t tnum = 0;
    std::int32_t fontbytes = 0;
};

// Bytes a glyph row takes, (xsize - 1) div 8 + 1: an xsize of 0 still counts one.
constexpr int rowStride(std::uint8_t xsize) { return (static_cast<int>(xsize) - 1) / 8 + 1; }
constexpr std::int32_t fontBytes(std::uint8_t xsize, std::uint8_t ysize) { return rowStride(xsize) * ysize; }

// One code block of a Kanji font.
struct TableHeader {
    std::uint16_t firstCode = 0;
    std::uint16_t lastCode = 0;
    // File offset of the glyph of firstCode. Wider than the format's 32 bits:
    // 255 blocks of 65536 glyphs of 8160 bytes overflow them, and a block whose
    // last code lies below its first moves the offsets of later blocks backwards.
    std::int64_t dataOffset = 0;
};

// What a file's layout gets wrong. None of it stops the font from being used.
enum Damage : std::uint32_t {
    kNoDamage = 0,
    kNoSignature = 1u << 0,       // the first five bytes are not "fontx" in any case
    kHeaderCutShort = 1u << 1,    // fewer bytes than the header
    kTableCutShort = 1u << 2,     // fewer whole block entries than the count says
    kDataCutShort = 1u << 3,      // glyph data ends before the glyphs the header promises
    kTrailingData = 1u << 4,      // more bytes than the header accounts for
    kUnknownCodeType = 1u << 5,   // neither ANK nor Kanji: every glyph is blank
    kBlocksOutOfOrder = 1u << 6,  // blocks not ascending, overlapping, or reversed
};

// Room for one glyph when its bytes do not lie wholly inside the file.
using GlyphScratch = std::array<std::uint8_t, kMaxFontBytes>;

// An in-memory FONTX2 font. Immutable once parsed; lookups do no I/O.
class FontxFile {
public:
    FontxFile() = default;
    explicit FontxFile(std::vector<std::uint8_t> bytes);

    const FontxInfo& info() const { return info_; }
    // The code blocks in file order (empty unless the code type is Kanji); only
    // entries whose four bytes lie in the file are listed.
    std::span<const TableHeader> blocks() const { return blocks_; }
    std::uint32_t damage() const { return damage_; }
    std::span<const std::uint8_t> bytes() const { return bytes_; }

    // Index of the block the search settles on for code: the first block in
    // table order whose last code is not below code, else the last block. It
    // does not look at first codes; see glyphOffset for the containment test.
    // -1 when there are no blocks.
    int findTable(std::uint16_t code) const;

    // File offset of the glyph of code; none when the code has no glyph: a
    // Kanji code outside the block the search found, a font without blocks, a
    // code type other than ANK or Kanji. ANK fonts use the low byte only. The
    // offset itself may be negative, after a block that runs backwards.
    std::optional<std::int64_t> glyphOffset(std::uint16_t code) const;

    // The fontbytes bytes of code's glyph: bytes outside the file read as zero.
    // Points into the font when the glyph lies wholly inside, into scratch otherwise.
    const std::uint8_t* glyphBytes(std::uint16_t code, GlyphScratch& scratch) const;

private:
    void parseBlocks();
    void checkLength();

    std::vector<std::uint8_t> bytes_;
    FontxInfo info_;
    std::vector<TableHeader> blocks_;
    std::uint32_t damage_ = kNoDamage;
};

// Header fields from the first bytes of a file; fields the bytes do not cover
// keep the values info had (a fresh info stays empty and zero).
void readFontxInfo(std::span<const std::uint8_t> bytes, FontxInfo& info);

// The code type byte when the bytes start like a FONTX2 file ("fontx" in any
// letter case) and hold byte 16; none otherwise.
std::optional<std::uint8_t> fontTypeOf(std::span<const std::uint8_t> bytes);

bool hasSignature(std::span<const std::uint8_t> bytes);

}  // namespace dotscope::fontx
