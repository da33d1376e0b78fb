#pragma once
// A font's glyphs side by side: the ANK table shows all 256 codes, the Kanji
// table pages through the codes of the font, 16 to a row.

#include "bitmap.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace dotscope::fontx {
class FontxFile;
struct TableHeader;
}  // namespace dotscope::fontx

namespace dotscope::lcd {

struct GlyphTableLayout {
    int colCount;
    int rowCount;
};

inline constexpr GlyphTableLayout kAnkTable{32, 8};
inline constexpr GlyphTableLayout kKanjiTable{16, 4};
inline constexpr std::uint16_t kDefaultKanjiStart = 0x8B40;

// Cells of xsize x ysize touching each other, black dots on white, code
// startCode top left and one more per cell, row by row. Codes past 0xFFFF
// (a start near the top of the code space) show blank cells. A glyph size of 0
// gives an empty bitmap.
Bitmap drawGlyphTable(const fontx::FontxFile& font, GlyphTableLayout layout, std::uint32_t startCode);
// The same with a row of colCount codes from each of rowStarts, top to
// bottom: a page of a table that skips rows. Codes outside 0 to 0xFFFF show
// blank cells.
Bitmap drawGlyphTable(const fontx::FontxFile& font, int colCount, std::span<const std::int64_t> rowStarts);

// The rows a Kanji table pages through: rows of 16 consecutive codes, aligned
// as the first page is (its first code starts a row), each of them holding at
// least one code of one of the font's blocks; rows without one are left out,
// so that the gaps of a Shift-JIS font (the trail bytes below 0x40 of every
// lead byte, the lead bytes 0xA0 to 0xDF) do not take whole pages of blank
// cells. The rows of the first page are in it whatever they hold: it is the
// table the program has always drawn after a selection (0x8B40 to 0x8B7F),
// and must show as before even for a font without those codes. Blocks are
// taken from their lowest to their highest code, in any order.
class GlyphTablePages {
public:
    static constexpr int kRowCodes = kKanjiTable.colCount;

    GlyphTablePages() = default;
    GlyphTablePages(std::span<const fontx::TableHeader> blocks, std::int64_t firstCode,
                    int firstPageRows = kKanjiTable.rowCount);

    int rowCount() const { return static_cast<int>(rows_.size()); }
    // The first code of a row; the row before the code space may start below 0.
    std::int64_t rowStart(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    // The row the first page starts with.
    int firstRow() const { return firstRow_; }
    // The row that holds code, else the first row after it, else the last row:
    // where a typed code takes the table.
    int rowOf(std::int64_t code) const;
    // The last row that can stand at the top when visibleRows whole rows show:
    // the last page ends with the last row, but the first page can always be
    // shown from its first row.
    int lastTop(int visibleRows) const;
    int clampTop(int top, int visibleRows) const;
    // The first codes of count rows from top; past the last row the rows go on
    // 16 codes at a time, as the table would without pages.
    std::vector<std::int64_t> pageRows(int top, int count) const;

private:
    std::vector<std::int64_t> rows_;
    int firstRow_ = 0;
};

// A code typed in hexadecimal: digits with an optional "0x", spaces around;
// none for anything else or for a value past 0xFFFF.
std::optional<std::uint16_t> parseTypedCode(std::string_view text);

}  // namespace dotscope::lcd
