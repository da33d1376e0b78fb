// The renderer held to the reference, pixel for pixel: runs of refreshes into
// one image kept between them, as the window keeps it, so that a refresh that
// draws less than the one before, or elsewhere, shows whether the clearing of
// what was drawn before misses anything.

#include "lcd/lcd_compose.h"
#include "lcd/lcd_render.h"

#include "support/bitmaps.h"
#include "support/reference_render.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace dotscope {
namespace {

using fontx::FontxFile;
using lcd::Bitmap;
using lcd::ViewState;
using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;

// The inputs of one call to renderLcdImage. The fonts are borrowed: a null pointer stands for a
// font that is not there, and the owner of a font must outlive the Refresh.
struct Refresh {
    Lines lines;
    const FontxFile* kanji = nullptr;
    const FontxFile* ank = nullptr;
    ViewState state;
};

// Draws one refresh over whatever the image already holds and compares the whole result. Callers
// that test clearing must pass the same image again, since a fresh one has nothing left over to
// find.
void expectAsReference(Bitmap& image, const Refresh& r) {
    lcd::renderLcdImage(image, r.lines, {r.kanji, r.ank}, r.state);
    // The reference gets the same lines, fonts and state but not the image, so what it returns
    // cannot depend on earlier refreshes.
    EXPECT_TRUE(test::sameBitmap(image, test::referenceRender(r.lines, {r.kanji, r.ank}, r.state)));
}

// Glyph bytes at random, row padding included, which must never show.
fontx::GlyphSource randomGlyphs(std::uint32_t seed) {
    // The bytes depend on the seed and the code alone, so a font built twice from one seed is the
    // same, while two codes in it get different starting values.
    return [seed](std::uint16_t code, std::span<std::uint8_t> glyph) {
        std::uint32_t h = seed ^ (code * 0x9E3779B9u);
        for (auto& b : glyph) {
            // A xorshift step: it never leads from a nonzero value to zero, but from zero it stays
            // there, so a code whose starting value is 0 gets a blank glyph.
            h ^= h << 13, h ^= h >> 17, h ^= h << 5;
            b = static_cast<std::uint8_t>(h >> 7);
        }
    };
}

// The blocks hold 63, 125, 63, 125 and 189 codes, and glyphs are stored in that order. 0x817F
// falls between the first two, and no block covers 0x8E9A, so both are codes without a glyph.
const std::vector<fontx::CodeRange> kKanjiBlocks = {
    {0x8140, 0x817E}, {0x8180, 0x81FC}, {0x8A40, 0x8A7E}, {0x8A80, 0x8AFC}, {0xE040, 0xE0FC}};

std::unique_ptr<FontxFile> kanjiFont(int xsize, int ysize, std::uint32_t seed = 1) {
    return std::make_unique<FontxFile>(fontx::makeKanjiFont(
        "REF", static_cast<std::uint8_t>(xsize), static_cast<std::uint8_t>(ysize), kKanjiBlocks, randomGlyphs(seed)));
}
std::unique_ptr<FontxFile> ankFont(int xsize, int ysize, std::uint32_t seed = 2) {
    return std::make_unique<FontxFile>(fontx::makeAnkFont("REF", static_cast<std::uint8_t>(xsize),
                                                          static_cast<std::uint8_t>(ysize), randomGlyphs(seed)));
}
// Cut so that the glyphs from the middle of the code range on read partly or
// wholly as zero: a glyph straddling the cut comes from the scratch.
std::unique_ptr<FontxFile> cutShort(const FontxFile& font, std::size_t keep) {
    // The kept bytes are copied into a new font, so the source may be destroyed afterwards. A
    // length beyond the end keeps the whole font.
    const auto bytes = font.bytes();
    return std::make_unique<FontxFile>(
        Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(keep, bytes.size()))));
}

// 漢字 and a few more Shift-JIS characters, some outside every block.
const std::string kKanji = "\x8A\xBF\x8E\x9A\x81\x40\xE0\x50\x81\x7F";
// The literal is split because a hex escape takes in every hex digit that follows: joined up, the
// A would become part of the escape before it.
const std::string kMixed =
    "\x8A\xBF"
    "A\tb\x8E\x9A"
    "C\xB1\x80 z\xFD";

// The count comes before the text. The cast also picks the constructor that takes a count and a
// value.
Lines screen(int count, const std::string& line) { return Lines(static_cast<std::size_t>(count), line); }
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(RenderLikeTheReference, RunsOfRefreshesIntoOneImage) {
    // The widths vary the bytes in a row and the padding at its end: 12 dots take two bytes with 4
    // bits over, 33 take five bytes with 7 over, and 40 fill five bytes exactly.
    const auto k16 = kanjiFont(16, 16), k12x10 = kanjiFont(12, 10), k33 = kanjiFont(33, 7), k40 = kanjiFont(40, 3);
    const auto a8 = ankFont(8, 16), a6x12 = ankFont(6, 12), a1 = ankFont(1, 1), a9 = ankFont(9, 5), a0 = ankFont(0, 8);
    // An ANK font has a 17-byte header, then here 16 bytes a glyph, one for each row. The glyph of
    // B (66) starts at 17 + 1056 = 1073, and the cut at 1078 leaves its first five rows.
    const auto aCut = cutShort(*a8, 17 + 16 * 'B' + 5);
    // Here the header is 18 bytes and the block table 4 bytes a block, 38 in all, followed by 32
    // bytes a glyph. A hundred glyphs stay whole. The first block uses up 63, so glyph number 100,
    // counted from 0, is 0x8180 + 37 = 0x81A5, and 7 of its bytes remain.
    const auto kCut = cutShort(*k16, 18 + 4 * kKanjiBlocks.size() + 32 * 100 + 7);
    // With the 16-dot and 8-dot fonts and a tab of four, kMixed is 128 pixels wide, so each line
    // would be 768 wide and runs past both the limit and the image.
    const Lines full = screen(30, repeat(kMixed, 6));
    const Lines wide = screen(30, repeat(kKanji, 20));
    ViewState normal;
    ViewState gaps = normal;
    gaps.font_gapx = 3, gaps.font_gapy = 5;
    ViewState overlap = normal;
    overlap.font_gapx = -5, overlap.font_gapy = -7;
    ViewState edges = normal;  // limits past the image: clipped at its right and bottom edges
    edges.limit_xp = 700, edges.limit_yp = 700;
    ViewState left = edges;  // the pen runs back over the left edge, lines up over the top
    // The sign of the step depends on the font: a 33-dot glyph still moves the pen 13 to the
    // right, while a 9-dot one moves it 11 to the left.
    left.font_gapx = -20, left.font_gapy = -30;
    ViewState colours = normal;
    colours.fontDispColors = {0x12345678, 0xFFFFFF};  // a top byte that must not show; dots in white
    ViewState tabs = normal;
    tabs.tab_count = 7;
    ViewState tight = normal;
    // Without gaps the first glyph sits at 1, 1, so one limit lies just before it and the other
    // exactly on it.
    tight.limit_xp = 0, tight.limit_yp = 1;

    // The refreshes of a case run in the order given, and each one's leftovers are the next one's
    // test. The pointers refer to the fonts above, which live until the test ends.
    struct Case {
        const char* what;
        std::vector<Refresh> refreshes;
    } cases[] = {
        {"each refresh draws less than the one before",
         {{full, k16.get(), a8.get(), normal},
          {screen(3, "AB"), k16.get(), a8.get(), normal},
          {{""}, k16.get(), a8.get(), normal},
          {{}, k16.get(), a8.get(), normal}}},
        {"the text moves with the gaps",
         {{full, k16.get(), a8.get(), gaps},
          {full, k16.get(), a8.get(), normal},
          {full, k16.get(), a8.get(), overlap},
          {full, k16.get(), a8.get(), gaps}}},
        {"the fonts change under the same text",
         {{full, k16.get(), a8.get(), normal},
          {full, k12x10.get(), a6x12.get(), normal},
          {full, k33.get(), a1.get(), normal},
          {full, k40.get(), a9.get(), normal},
          {full, nullptr, a8.get(), normal},
          {full, k16.get(), nullptr, normal},
          {full, nullptr, nullptr, normal}}},
        {"the colours change",
         {{full, k16.get(), a8.get(), normal},
          {full, k16.get(), a8.get(), colours},
          {full, k16.get(), a8.get(), normal}}},
        {"clipped at every edge",
         {{wide, k16.get(), a8.get(), edges},
          {full, k33.get(), a9.get(), left},
          {wide, k16.get(), a8.get(), normal},
          {full, k40.get(), a9.get(), left}}},
        {"tabs and glyphs of no width",
         {{full, k16.get(), a8.get(), tabs},
          {full, k12x10.get(), a0.get(), tabs},
          {full, k12x10.get(), a9.get(), tabs}}},
        // B and 81A5 straddle the cut, C and 8A40 lie past it: each read through the scratch.
        {"fonts cut short",
         {{{"BCB", "\x81\xA5\x8A\x40\x81\xA5"}, kCut.get(), aCut.get(), normal},
          {full, kCut.get(), aCut.get(), normal},
          {full, kCut.get(), aCut.get(), gaps},
          {full, k16.get(), aCut.get(), overlap}}},
        {"limits that let one glyph or none show",
         {{full, k16.get(), a8.get(), tight}, {wide, k16.get(), a8.get(), normal}, {full, k16.get(), a8.get(), tight}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One image for each case, outside the inner loop: moving it inside would leave every
        // refresh with nothing to clear.
        Bitmap image;
        for (std::size_t i = 0; i < c.refreshes.size(); ++i) {
            SCOPED_TRACE("refresh " + std::to_string(i + 1));
            expectAsReference(image, c.refreshes[i]);
        }
    }
}

// Bytes of every kind the renderer tells apart: ASCII, tabs, control codes,
// half-width katakana, bytes that lead nothing, lead bytes with trail bytes in
// and out of the blocks, and now and then a lead byte ending the line.
std::string randomLine(std::mt19937& rng) {
    std::string line;
    // This counts picks, not bytes. A double-byte pick adds two, so a line can reach 2 * 47 + 1 =
    // 95 bytes.
    const int length = static_cast<int>(rng() % 48);
    static const std::uint8_t leads[] = {0x81, 0x8A, 0x8E, 0x9F, 0xE0, 0xFC};
    for (int i = 0; i < length; ++i) {
        switch (rng() % 8) {
        case 0:
            line += '\t';
            break;
        case 1:
            // The range includes 0 and the tab. A zero byte is kept as part of the line, since
            // std::string goes by its length.
            line += static_cast<char>(rng() % 32);
            break;
        case 2:
            // From 0xA1 to 0xDF.
            line += static_cast<char>(0xA1 + rng() % 63);
            break;
        case 3:
            // The index stays below 5, so the zero that ends the literal is never picked.
            line += static_cast<char>("\x80\xA0\xFD\xFE\xFF"[rng() % 5]);
            break;
        case 4:
        case 5:
            // Only 0x81, 0x8A and 0xE0 start codes that are in the blocks. The other three give
            // double-byte codes without a glyph.
            line += static_cast<char>(leads[rng() % std::size(leads)]);
            // From 0x40 to 0xFC, which includes 0x7F, a value the blocks leave out.
            line += static_cast<char>(0x40 + rng() % 0xBD);
            break;
        default:
            // Printable ASCII, from the space to 0x7E.
            line += static_cast<char>(0x20 + rng() % 0x5F);
            break;
        }
    }
    // Every lead byte above was added together with its trail byte, so this one is left without a
    // partner.
    if (rng() % 10 == 0) line += '\x8A';
    return line;
}

// The list must not be empty, as its size is the divisor.
int pick(std::mt19937& rng, std::initializer_list<int> values) {
    return *(values.begin() + static_cast<std::ptrdiff_t>(rng() % values.size()));
}

// Each run takes one image through three refreshes with random changes between them. The fixed
// seed makes a failing run repeatable, but an added or removed draw from rng changes everything
// after it.
TEST(RenderLikeTheReference, RandomFontsTextsAndViewStates) {
    std::mt19937 rng(20240615);
    // Keeps every font until the test ends. The raw pointers handed out stay valid while the
    // vector grows, because only the unique_ptrs move, not the fonts they own.
    std::vector<std::unique_ptr<FontxFile>> fonts;
    auto randomFont = [&](bool kanji) -> const FontxFile* {
        if (rng() % 8 == 0) return nullptr;
        // Mostly 1 to 33 dots, so that rows of one to five bytes occur. One time in twelve the
        // width is 0, 40 or 64 instead.
        const int xsize = rng() % 12 == 0 ? pick(rng, {0, 40, 64}) : 1 + static_cast<int>(rng() % 33);
        const int ysize = rng() % 12 == 0 ? 0 : 1 + static_cast<int>(rng() % 33);
        // An odd seed is never 0. Code 0 starts the generator at the seed itself, which would
        // otherwise make its glyph blank.
        const auto seed = static_cast<std::uint32_t>(rng()) | 1u;
        auto font = kanji ? kanjiFont(xsize, ysize, seed) : ankFont(xsize, ysize, seed);
        // The length kept runs from 0 to one byte less than the whole, so the cut can also fall in
        // the header or the block table. cutShort has made its copy before the assignment frees
        // the old font.
        if (rng() % 6 == 0) font = cutShort(*font, rng() % font->bytes().size());
        fonts.push_back(std::move(font));
        return fonts.back().get();
    };
    for (int run = 0; run < 120; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // The image, fonts and colours carry over from one refresh to the next within a run. The
        // gaps, limits, tab count and lines are drawn anew each time.
        Bitmap image;
        const FontxFile* kanji = randomFont(true);
        const FontxFile* ank = randomFont(false);
        ViewState state;
        for (int refresh = 0; refresh < 3; ++refresh) {
            SCOPED_TRACE("refresh " + std::to_string(refresh + 1));
            switch (rng() % 4) {  // what changed since the refresh before
            case 0:
                kanji = randomFont(true), ank = randomFont(false);
                break;
            case 1:
                state.fontDispColors = {static_cast<lcd::ColorValue>(rng()), static_cast<lcd::ColorValue>(rng())};
                break;
            default:
                break;
            }
            // From -40 to 5, or half the time from -4 to 41, so the pen runs backwards, stands
            // still or leaves wide spaces.
            state.font_gapx = static_cast<std::int32_t>(rng() % 46) - 40 + (rng() % 2 ? 36 : 0);
            state.font_gapy = static_cast<std::int32_t>(rng() % 30) - 20;
            // The listed values sit on and beside the edge of the 600-pixel image, where an error
            // of one pixel would show. The last is a random one.
            state.limit_xp = pick(rng, {0, 1, 360, 599, 600, 700, static_cast<int>(rng() % 700)});
            state.limit_yp = pick(rng, {0, 1, 300, 599, 600, 700, static_cast<int>(rng() % 700)});
            // From -1 to 6, so a negative count and a tab of no spaces both occur.
            state.tab_count = static_cast<std::int32_t>(rng() % 8) - 1;
            Lines lines(rng() % 40);
            for (auto& line : lines) line = randomLine(rng);
            expectAsReference(image, {lines, kanji, ank, state});
            if (HasFailure()) return;  // one run's seed is enough to chase
        }
    }
}

// Each way changes the image between two renderings without going through renderLcdImage. The
// second must still match the reference, so it cannot rely only on what the first one drew.
TEST(RenderLikeTheReference, AnImageWrittenByOtherMeansIsClearedWhole) {
    const auto k16 = kanjiFont(16, 16);
    const auto a8 = ankFont(8, 16);
    const Lines full = screen(30, repeat(kMixed, 6));
    // Far less than the full text, so nearly everything the first rendering or the write left
    // behind has to be cleared, not drawn over.
    const Lines little = {"A"};
    const ViewState state;
    Bitmap other;
    lcd::renderLcdImage(other, screen(10, repeat(kKanji, 40)), {k16.get(), a8.get()}, state);
    const lcd::Pixel red = lcd::pixelOf(0x0000FF);

    // The writes to single pixels hit (599, 599), (0, 0) and (500, 400). The text starts at 1, 1
    // and under the default limits of 360 and 300 ends by column 368 and row 304, so clearing only
    // the area of the text would miss them.
    struct Way {
        const char* what;
        std::function<void(Bitmap&)> write;
    } ways[] = {
        {"a pixel set through at()", [&](Bitmap& b) { b.at(599, 599) = red; }},
        {"a pixel set through pixels[]", [&](Bitmap& b) { b.pixels[0] = red; }},
        {"pixels written through data()", [&](Bitmap& b) { b.pixels.data()[600 * 400 + 500] = red; }},
        {"every pixel written through its iterators",
         [&](Bitmap& b) { std::fill(b.pixels.begin(), b.pixels.end(), red); }},
        {"filled in a colour", [&](Bitmap& b) { b.fill(red); }},
        {"resized in a colour", [&](Bitmap& b) { b.resize(600, 600, red); }},
        {"resized to another size", [&](Bitmap& b) { b.resize(20, 30000, red); }},
        {"given another rendering's pixels", [&](Bitmap& b) { b = other; }},
        {"moved from", [&](Bitmap& b) { Bitmap taken = std::move(b); }},
        {"drawn on by a glyph painter",
         [&](Bitmap& b) { lcd::GlyphPainter(0x00FF00).draw(b, *k16, 0x8ABF, 550, 550); }},
        {"composed into",
         [&](Bitmap& b) {
             lcd::composeView(b, other, {0, 0, lcd::fixedOutlines(7), 0x00FF00, true});
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        Bitmap image;
        // The full rendering has to come first, so that the image already has a rendering behind
        // it when the write happens.
        lcd::renderLcdImage(image, full, {k16.get(), a8.get()}, state);
        way.write(image);
        expectAsReference(image, {little, k16.get(), a8.get(), state});
    }
}

}  // namespace
}  // namespace dotscope
