/*
 * Cuts a FONTX2 font down to the characters a text uses. codesOfText turns the text into a sorted
 * list of double-byte codes and a table of 256 single-byte flags; kanjiSubset takes the first and
 * ankSubset the second, each building a new font with the source's name and cell size.
 * fewestBlocks turns the sorted codes into the ranges a Kanji font stores. The resulting Subset
 * carries the byte sizes and code count that subsetFigures puts into words.
 */
#include "font_subset.h"

#include "app/lcd_refresh.h"
#include "lcd/lcd_render.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>

namespace dotscope::app {
namespace {

// The raw eight bytes of the header's name, so that a name with odd bytes
// comes back as it was.
std::string_view rawName(const fontx::FontxFile& font) {
    // The name fills bytes 6 to 13, so 14 bytes must be there before it can be taken raw. The view
    // owns nothing: the font has to outlive it.
    const auto bytes = font.bytes();
    if (bytes.size() < 14) return std::string_view(font.info().name);
    return std::string_view(reinterpret_cast<const char*>(bytes.data()) + 6, 8);
}

}  // namespace

TextCodes codesOfText(const QStringList& lines) {
    TextCodes codes;
    std::vector<bool> kanji(0x10000, false);
    const lcd::LineFetch fetch = shiftJisLines(lines);
    std::string line;
    for (std::size_t index = 0; fetch(index, line); ++index) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(line.data());
        for (std::size_t at = 0; at < line.size();) {
            const std::uint8_t c = bytes[at];
            if (lcd::isLeadByte(c)) {
                // A lead byte that ends the line draws nothing.
                if (at + 1 >= line.size()) break;
                // The trail byte is not checked here; 0x82 followed by 0xA0 marks 0x82A0.
                // kanjiSubset later sorts out codes the source lacks.
                kanji[static_cast<std::size_t>(c << 8 | bytes[at + 1])] = true;
                at += 2;
                continue;
            }
            // A tab counts as a space, so the subset keeps the space glyph for it.
            codes.ank[c == 9 ? 0x20 : c] = true;
            ++at;
        }
    }
    // Reading the flags in order gives each code once and ascending, as fewestBlocks needs.
    for (std::size_t code = 0; code < kanji.size(); ++code)
        if (kanji[code]) codes.kanji.push_back(static_cast<std::uint16_t>(code));
    return codes;
}

// Expects ascending codes. With at most 2 blocks, 10, 11, 20, 22 form the runs 10-11, 20 and 22;
// the gap of 9 stays a boundary and the gap of 2 is filled, giving 10-11 and 20-22.
std::vector<fontx::CodeRange> fewestBlocks(std::span<const std::uint16_t> codes, std::size_t maxBlocks) {
    std::vector<fontx::CodeRange> runs;
    for (const auto code : codes) {
        if (!runs.empty() && runs.back().last + 1u == code)
            runs.back().last = code;
        else
            runs.push_back({code, code});
    }
    // No codes also return here, so below there are at least two runs and the size minus one
    // cannot wrap.
    if (runs.size() <= maxBlocks || maxBlocks == 0) return runs;
    // Keep the widest gaps as block boundaries; every other gap is filled.
    std::vector<std::size_t> gaps(runs.size() - 1);
    std::iota(gaps.begin(), gaps.end(), std::size_t{0});
    auto width = [&](std::size_t g) { return runs[g + 1].first - runs[g].last; };
    // Among equally wide gaps the stable sort keeps the earlier one as boundary.
    std::stable_sort(gaps.begin(), gaps.end(), [&](std::size_t a, std::size_t b) { return width(a) > width(b); });
    std::vector<bool> boundary(runs.size() - 1, false);
    for (std::size_t k = 0; k + 1 < maxBlocks; ++k) boundary[gaps[k]] = true;
    std::vector<fontx::CodeRange> blocks{runs.front()};
    for (std::size_t g = 0; g + 1 < runs.size(); ++g) {
        if (boundary[g])
            blocks.push_back(runs[g + 1]);
        else
            blocks.back().last = runs[g + 1].last;
    }
    return blocks;
}

Subset kanjiSubset(const fontx::FontxFile& source, std::span<const std::uint16_t> codes) {
    Subset subset;
    subset.sourceBytes = source.bytes().size();
    std::vector<std::uint16_t> present;
    // A code the view would look up and find in no block is drawn blank; the
    // subset leaves it out rather than make a glyph up.
    for (const auto code : codes) (source.glyphOffset(code) ? present : subset.missing).push_back(code);
    subset.kept = present.size();
    std::vector<bool> wanted(0x10000, false);
    for (const auto code : present) wanted[code] = true;
    const auto blocks = fewestBlocks(present);
    const auto& info = source.info();
    subset.font = fontx::makeKanjiFont(rawName(source), info.xsize, info.ysize, blocks,
                                       [&](std::uint16_t code, std::span<std::uint8_t> out) {
                                           // Blocks may span filled gaps; codes there get no glyph
                                           // even if the source has one.
                                           if (!wanted[code]) return;
                                           fontx::GlyphScratch scratch;
                                           const auto* glyph = source.glyphBytes(code, scratch);
                                           // Both fonts share a cell size, so a glyph has the same
                                           // length in each.
                                           std::copy(glyph, glyph + out.size(), out.begin());
                                       });
    return subset;
}

Subset ankSubset(const fontx::FontxFile& source, const std::array<bool, 256>& used) {
    Subset subset;
    subset.sourceBytes = source.bytes().size();
    // Counts flagged codes without asking the source, and missing stays empty.
    subset.kept = static_cast<std::size_t>(std::count(used.begin(), used.end(), true));
    const auto& info = source.info();
    subset.font = fontx::makeAnkFont(rawName(source), info.xsize, info.ysize,
                                     [&](std::uint16_t code, std::span<std::uint8_t> out) {
                                         if (!used[code]) return;
                                         fontx::GlyphScratch scratch;
                                         const auto* glyph = source.glyphBytes(code, scratch);
                                         std::copy(glyph, glyph + out.size(), out.begin());
                                     });
    return subset;
}

QString withThousands(std::uint64_t value) {
    QString digits = QString::number(value);
    // Working from the right keeps the remaining positions valid: 1234567 becomes 1234,567, then
    // 1,234,567.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
    return digits;
}

QString subsetFigures(const Subset& subset) {
    return QStringLiteral("%1 %2, %3 bytes (was %4)")
        .arg(withThousands(subset.kept), subset.kept == 1 ? QStringLiteral("code") : QStringLiteral("codes"),
             withThousands(subset.font.size()), withThousands(subset.sourceBytes));
}

}  // namespace dotscope::app
