// Fonts cut short at every length up to 64 bytes and at a spread of lengths
// beyond: each cut must open, list, draw and render like any font, and show
// what the whole font shows where its bytes are still there and nothing where
// they are missing (missing bytes read as zero).

#include "fontx/fontx_file.h"
#include "fontx/fontx_io.h"
#include "fuzz/fuzz_bodies.h"
#include "fuzz/fuzz_samples.h"
#include "lcd/glyph_table.h"
#include "lcd/lcd_render.h"
#include "support/bitmaps.h"
#include "support/reference_render.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace dotscope {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Every length up to 64 (the header and the first block entries byte by byte),
// the lengths either side of the end of the block table, of the end of the
// first glyph, of the start of the last and of the file's end, and a geometric
// spread in between.
std::vector<std::size_t> cutLengths(const fontx::FontxFile& font) {
    const std::size_t size = font.bytes().size();
    std::set<std::size_t> lengths;
    for (std::size_t n = 0; n <= 64; ++n) lengths.insert(n);
    const auto fontbytes = static_cast<std::size_t>(font.info().fontbytes);
    const std::size_t dataStart = font.info().codetype == 1 ? fontx::kHeaderSize + 4 * std::size_t{font.info().tnum}
                                                            : fontx::kAnkDataOffset;
    for (std::size_t at : {dataStart, dataStart + fontbytes, size - std::min(size, fontbytes), size})
        for (std::size_t n : {at - std::min<std::size_t>(at, 1), at, at + 1}) lengths.insert(n);
    for (double n = 65; n < static_cast<double>(size); n *= 1.3) lengths.insert(static_cast<std::size_t>(n));
    std::vector<std::size_t> out;
    for (std::size_t n : lengths)
        if (n <= size) out.push_back(n);
    return out;
}

// Codes whose glyphs are compared: all of the ANK table, the Kanji table's
// window, and the ends of every block with the codes just outside them.
std::vector<std::uint16_t> sampledCodes(const fontx::FontxFile& font) {
    std::set<std::uint16_t> codes;
    for (unsigned c = 0; c < 256; ++c) codes.insert(static_cast<std::uint16_t>(c));
    for (unsigned c = lcd::kDefaultKanjiStart; c < lcd::kDefaultKanjiStart + 64u; ++c)
        codes.insert(static_cast<std::uint16_t>(c));
    for (const auto& block : font.blocks())
        for (unsigned c : {block.firstCode - 1u, 0u + block.firstCode, 0u + block.lastCode, block.lastCode + 1u})
            codes.insert(static_cast<std::uint16_t>(c));
    return {codes.begin(), codes.end()};
}

Bytes glyphOf(const fontx::FontxFile& font, std::uint16_t code) {
    fontx::GlyphScratch scratch;
    const auto* bytes = font.glyphBytes(code, scratch);
    return Bytes(bytes, bytes + font.info().fontbytes);
}

// The whole font's glyph with every byte at or past the cut read as zero.
Bytes cutGlyph(const fontx::FontxFile& whole, std::uint16_t code, std::size_t cut) {
    Bytes glyph(static_cast<std::size_t>(whole.info().fontbytes), 0);
    const auto offset = whole.glyphOffset(code);
    if (!offset) return glyph;
    const auto file = whole.bytes();
    for (std::size_t i = 0; i < glyph.size(); ++i) {
        const std::int64_t at = *offset + static_cast<std::int64_t>(i);
        if (at >= 0 && at < static_cast<std::int64_t>(cut)) glyph[i] = file[static_cast<std::size_t>(at)];
    }
    return glyph;
}

// A picture of the cut font is the whole font's picture with some of the
// font's dots gone white; where its header or block table is cut, with all of them.
std::string compare(const lcd::Bitmap& cut, const lcd::Bitmap& whole, lcd::ColorValue dots, bool noDots,
                    const char* what) {
    const lcd::Pixel dot = lcd::pixelOf(dots);
    if (noDots) {
        const bool none = std::none_of(cut.pixels.begin(), cut.pixels.end(), [&](lcd::Pixel p) { return p == dot; });
        return none ? std::string() : std::string(what) + " shows dots of a font cut in its header or table";
    }
    if (cut.width != whole.width || cut.height != whole.height) return std::string(what) + " changed size";
    for (std::size_t i = 0; i < cut.pixels.size(); ++i)
        if (cut.pixels[i] != whole.pixels[i] && !(cut.pixels[i] == lcd::kWhitePixel && whole.pixels[i] == dot))
            return std::string(what) + " differs from the whole font's beyond missing dots at pixel " +
                   std::to_string(i);
    return {};
}

// The sampled codes as text: the single-byte ones, then those with a lead
// byte, so that the cut font shows each of them in both of its roles; twice,
// so that a glyph that straddles the cut is met again after others.
std::vector<std::string> textOf(const std::vector<std::uint16_t>& codes) {
    std::vector<std::string> lines(2);
    for (const std::uint16_t code : codes) {
        if (code < 0x100) {
            if (!lcd::isLeadByte(static_cast<std::uint8_t>(code)))
                lines[code < 0x80 ? 0 : 1] += static_cast<char>(code);
        } else if (lcd::isLeadByte(static_cast<std::uint8_t>(code >> 8))) {
            if (lines.back().size() >= 48) lines.emplace_back();
            lines.back() += static_cast<char>(code >> 8);
            lines.back() += static_cast<char>(code & 0xFF);
        }
    }
    const std::size_t once = lines.size();
    for (std::size_t i = 0; i < once; ++i) lines.push_back(lines[i]);
    return lines;
}

std::string checkCut(const fontx::FontxFile& whole, const fuzz::FontxPictures& wholePictures,
                     const std::vector<std::uint16_t>& codes, std::size_t cut, lcd::Bitmap& keptImage,
                     lcd::Bitmap& reference) {
    const auto wholeBytes = whole.bytes();
    const Bytes bytes(wholeBytes.begin(), wholeBytes.begin() + static_cast<std::ptrdiff_t>(cut));
    fuzz::Findings findings;
    const auto pictures = fuzz::exerciseFontx(bytes, {}, findings);
    if (!findings.empty()) return findings.front();

    const fontx::FontxFile font(bytes);
    if (whole.damage() == fontx::kNoDamage && cut < wholeBytes.size() && font.damage() == fontx::kNoDamage)
        return "a font cut short reports no damage";
    const auto& info = font.info();
    const bool layoutWhole = info.xsize == whole.info().xsize && info.ysize == whole.info().ysize &&
                             info.codetype == whole.info().codetype && font.blocks().size() == whole.blocks().size();
    if (layoutWhole && pictures.attributes != wholePictures.attributes)
        return "the attribute lines changed though the header and block table are whole";
    for (const std::uint16_t code : codes) {
        const Bytes glyph = glyphOf(font, code);
        const bool blank = std::all_of(glyph.begin(), glyph.end(), [](std::uint8_t b) { return b == 0; });
        if (layoutWhole ? glyph != cutGlyph(whole, code, cut) : !blank)
            return "glyph " + std::to_string(code) + " is not the whole font's with the missing bytes zero";
    }
    // Rendered into one image kept from cut to cut, as the window keeps it, and
    // held to the reference: the font stands in for both fonts at once, and
    // the gaps change from cut to cut, so that what a cut draws never lies
    // just over what the cut before drew.
    const auto text = textOf(codes);
    lcd::ViewState state;
    state.limit_xp = 610;  // past the image: cells clipped at its right edge
    state.font_gapx = cut % 2 == 0 ? 0 : 2;
    state.font_gapy = cut % 3 == 0 ? 0 : -3;
    lcd::renderLcdImage(keptImage, text, {&font, &font}, state);
    test::referenceRender(reference, text, {&font, &font}, state);
    if (const auto same = test::sameBitmap(keptImage, reference); !same)
        return std::string("the rendering is not the reference's: ") + same.message();
    const bool noDots = !layoutWhole;
    for (const auto& problem : {
             compare(pictures.ankTable, wholePictures.ankTable, lcd::kBlack, noDots, "the ANK table"),
             compare(pictures.kanjiTable, wholePictures.kanjiTable, lcd::kBlack, noDots, "the Kanji table"),
             compare(pictures.edgeTable, wholePictures.edgeTable, lcd::kBlack, noDots, "the edge table"),
             compare(pictures.asKanji, wholePictures.asKanji, fuzz::kZenkakuColour, noDots, "the text as Kanji"),
             compare(pictures.asAnk, wholePictures.asAnk, fuzz::kHankakuColour, noDots, "the text as ANK"),
         })
        if (!problem.empty()) return problem;
    return {};
}

// Returns the number of cuts tried: the given lengths, or else cutLengths.
std::size_t sweep(const std::string& name, const Bytes& bytes, std::vector<std::size_t> lengths = {}) {
    const fontx::FontxFile whole(bytes);
    fuzz::Findings findings;
    const auto wholePictures = fuzz::exerciseFontx(bytes, {}, findings);
    EXPECT_TRUE(findings.empty()) << name << ": " << (findings.empty() ? "" : findings.front());
    const auto codes = sampledCodes(whole);
    if (lengths.empty()) lengths = cutLengths(whole);
    lcd::Bitmap keptImage;
    lcd::Bitmap reference;
    for (const std::size_t cut : lengths) {
        const std::string problem = checkCut(whole, wholePictures, codes, cut, keptImage, reference);
        if (!problem.empty()) {
            ADD_FAILURE() << name << " cut at " << cut << " bytes: " << problem;
            break;  // the next lengths would only repeat it
        }
    }
    return lengths.size();
}

TEST(TruncationSweep, FontsBuiltInCode) {
    std::size_t inputs = 0;
    for (const auto& sample : fuzz::sampleFonts()) inputs += sweep(sample.name, sample.bytes);
    RecordProperty("inputs", static_cast<int>(inputs));
}

// 255 x 255 dots fill the glyph scratch to its last byte. Three tables of
// such cells take a fifth of a second under the sanitizers, so only the cuts
// around the glyphs' ends are tried.
TEST(TruncationSweep, TheLargestGlyphsTheFormatAllows) {
    const auto font = fuzz::largestGlyphFont();
    const std::size_t dataStart = fontx::kHeaderSize + 4;
    const std::size_t glyph = fontx::fontBytes(255, 255);
    sweep(font.name, font.bytes,
          {17, dataStart, dataStart + 1, dataStart + glyph / 2, dataStart + glyph - 1, dataStart + glyph,
           dataStart + glyph + 1, font.bytes.size() - 1});
}

TEST(TruncationSweep, RealFonts) {
    const auto fonts = test::sharedFonts();
    if (fonts.empty()) GTEST_SKIP() << test::kNoSharedFonts;
    std::size_t inputs = 0;
    for (const auto& path : fonts) {
        const auto file = fontx::readFileBytes(path, fontx::kMaxFontFileSize);
        ASSERT_TRUE(file.ok()) << path;
        inputs += sweep(path.filename().string(), file.bytes);
    }
    RecordProperty("inputs", static_cast<int>(inputs));
}

}  // namespace
}  // namespace dotscope
