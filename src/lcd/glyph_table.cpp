/*
 * Draws rows of a font's glyphs into one bitmap, works out which rows of codes are worth showing,
 * and reads a typed hexadecimal code. The GlyphTablePages constructor marks the 16-code rows that
 * the font's blocks or the first page touch and stores their starts in ascending order. The other
 * methods work on indexes into that list: a parsed code can go through rowOf to a row, clampTop
 * keeps a top row in range, and pageRows gives the starts that the second drawGlyphTable takes.
 */
#include "glyph_table.h"

#include "fontx/fontx_file.h"
#include "lcd_render.h"

#include <algorithm>

namespace dotscope::lcd {

Bitmap drawGlyphTable(const fontx::FontxFile& font, GlyphTableLayout layout, std::uint32_t startCode) {
    std::vector<std::int64_t> rows;
    for (int r = 0; r < layout.rowCount; ++r)
        rows.push_back(std::int64_t{startCode} + std::int64_t{layout.colCount} * r);
    return drawGlyphTable(font, layout.colCount, rows);
}

Bitmap drawGlyphTable(const fontx::FontxFile& font, int colCount, std::span<const std::int64_t> rowStarts) {
    const int xsize = font.info().xsize;
    const int ysize = font.info().ysize;
    Bitmap table(xsize * colCount, ysize * static_cast<int>(rowStarts.size()));
    if (table.empty()) return Bitmap{};
    const GlyphPainter black(kBlack);
    for (std::size_t r = 0; r < rowStarts.size(); ++r) {
        for (int c = 0; c < colCount; ++c) {
            const std::int64_t code = rowStarts[r] + c;
            // Tested before the cast to 16 bits, which would turn 0x10000 into code 0 and draw its
            // glyph in a cell that should stay blank.
            if (code < 0 || code > 0xFFFF) continue;
            black.draw(table, font, static_cast<std::uint16_t>(code), std::int64_t{xsize} * c,
                       std::int64_t{ysize} * static_cast<std::int64_t>(r));
        }
    }
    return table;
}

GlyphTablePages::GlyphTablePages(std::span<const fontx::TableHeader> blocks, std::int64_t firstCode,
                                 int firstPageRows) {
    // The remainder of a negative number is negative in C++, so -3 is brought to 13 by the added
    // 16.
    const std::int64_t phase = ((firstCode % kRowCodes) + kRowCodes) % kRowCodes;
    // Row k of the code space starts at phase + 16 (k - 1); row 0 holds the
    // codes below phase. The first page may run past the code space.
    const auto rowOfCode = [phase](std::int64_t code) { return (code - phase + kRowCodes) / kRowCodes; };
    // With phase 5, codes 0 to 4 are in row 0 and code 5 opens row 1; adding a row's codes before
    // dividing keeps the dividend from going below zero, where division would round the wrong way.
    const std::int64_t firstPage = rowOfCode(std::clamp<std::int64_t>(firstCode, 0, 0xFFFF));
    const int pageRows = std::max(firstPageRows, 1);
    // Sized for whichever ends later, the code space or the first page: a start of 0xFFF0 with 4
    // rows needs rows 4096 to 4099, though the codes end in row 4096.
    std::vector<bool> held(static_cast<std::size_t>(std::max(rowOfCode(0xFFFF), firstPage + pageRows - 1) + 1));
    for (const fontx::TableHeader& block : blocks) {
        const std::int64_t low = std::min(block.firstCode, block.lastCode);
        const std::int64_t high = std::max(block.firstCode, block.lastCode);
        // Overlapping blocks set the same flags again, so no row is listed twice.
        for (std::int64_t r = rowOfCode(low); r <= rowOfCode(high); ++r) held[static_cast<std::size_t>(r)] = true;
    }
    for (int i = 0; i < pageRows; ++i) held[static_cast<std::size_t>(firstPage + i)] = true;
    for (std::size_t r = 0; r < held.size(); ++r) {
        if (!held[r]) continue;
        // The size before the push is the number of kept rows ahead of the first page, hence its
        // index.
        if (static_cast<std::int64_t>(r) == firstPage) firstRow_ = static_cast<int>(rows_.size());
        rows_.push_back(phase + kRowCodes * (static_cast<std::int64_t>(r) - 1));
    }
}

int GlyphTablePages::rowOf(std::int64_t code) const {
    if (rows_.empty()) return 0;
    // A row is passed over while its last code is below the one sought. With rows at 0x8B40 and
    // 0x8B80, code 0x8B55 lands on the second.
    const auto after = std::lower_bound(rows_.begin(), rows_.end(), code,
                                        [](std::int64_t start, std::int64_t c) { return start + kRowCodes - 1 < c; });
    return after == rows_.end() ? rowCount() - 1 : static_cast<int>(after - rows_.begin());
}

int GlyphTablePages::lastTop(int visibleRows) const {
    // With 10 rows, 4 visible and the first page at row 8, the result is 8 and not 6. It is never
    // negative, which clampTop needs for a valid range.
    return std::max({0, rowCount() - std::max(visibleRows, 1), firstRow_});
}

int GlyphTablePages::clampTop(int top, int visibleRows) const { return std::clamp(top, 0, lastTop(visibleRows)); }

std::vector<std::int64_t> GlyphTablePages::pageRows(int top, int count) const {
    std::vector<std::int64_t> starts;
    starts.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const int row = top + i;
        if (row >= 0 && row < rowCount())
            starts.push_back(rowStart(row));
        else if (!starts.empty())
            starts.push_back(starts.back() + kRowCodes);
        else
            starts.push_back(rows_.empty() ? 0 : rows_.back() + kRowCodes * (row - rowCount() + 1));
    }
    return starts;
}

std::optional<std::uint16_t> parseTypedCode(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // A bare "0x" keeps its prefix and then fails at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
    if (text.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(digit);
        // Checked after each digit, so the value stays far below 32-bit overflow however long the
        // text is, and leading zeros do no harm.
        if (value > 0xFFFF) return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace dotscope::lcd
