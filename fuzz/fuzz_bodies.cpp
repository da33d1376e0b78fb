#include "fuzz/fuzz_bodies.h"

#include "fuzz/firmware_compare.h"

#include "app/cp932_codes.h"
#include "app/import/font_import.h"
#include "app/lcd_refresh.h"
#include "app/settings_file.h"
#include "app/text_codec.h"
#include "app/text_problems.h"
#include "app/value_ranges.h"
#include "cli/cli_commands.h"
#include "cli/render_cli.h"
#include "cli/view_options.h"
#include "fontx/fontx_attributes.h"
#include "fontx/fontx_file.h"
#include "fontx/fontx_writer.h"
#include "fuzz/fuzz_samples.h"
#include "lcd/glyph_table.h"
#include "lcd/lcd_compose.h"
#include "lcd/lcd_render.h"
#include "lcd/view_rules.h"

#include <QByteArrayView>

#include <algorithm>

namespace dotscope::fuzz {
namespace {

using Bytes = std::vector<std::uint8_t>;

void expect(bool held, Findings& findings, std::string what) {
    if (!held) findings.push_back(std::move(what));
}

void solidGlyph(std::uint16_t, std::span<std::uint8_t> glyph) { std::fill(glyph.begin(), glyph.end(), 0xFF); }

// Blank where a space or an unused code would be, solid elsewhere: the
// problem finder then meets both kinds of glyph.
void partnerGlyph(std::uint16_t code, std::span<std::uint8_t> glyph) {
    const bool blank = code == 0x20 || code % 11 == 0;
    std::fill(glyph.begin(), glyph.end(), blank ? 0x00 : 0xFF);
}

// Runs over every pixel of the image, not only where the renderer says it
// drew: a kept image is cleared only there, and ink it forgot to mark would
// stay behind. So it is kept to plain compares and left to the optimiser:
// under the sanitizers a checked loop over the 600 x 600 image would cost
// more than the rendering.
__attribute__((no_sanitize("address", "undefined"))) bool onlyColours(const lcd::Pixel* pixels, std::size_t count,
                                                                      lcd::Pixel a, lcd::Pixel b, lcd::Pixel c) {
    bool ok = true;
    for (std::size_t i = 0; i < count; ++i) {
        const lcd::Pixel p = pixels[i];
        ok &= (p == a) | (p == b) | (p == c);
    }
    return ok;
}

bool onlyColours(const lcd::Bitmap& bitmap, lcd::Pixel a, lcd::Pixel b, lcd::Pixel c) {
    return onlyColours(bitmap.pixels.data(), bitmap.pixels.size(), a, b, c);
}

lcd::ViewState renderState() {
    lcd::ViewState state;
    state.fontDispColors.zenkakuColor = kZenkakuColour;
    state.fontDispColors.hankakuColor = kHankakuColour;
    return state;
}

void expectRendering(const lcd::Bitmap& image, Findings& findings, const char* what) {
    expect(image.width == lcd::kLcdImageSize && image.height == lcd::kLcdImageSize, findings,
           std::string(what) + ": the LCD image is not 600 x 600");
    expect(onlyColours(image, lcd::kWhitePixel, lcd::pixelOf(kZenkakuColour), lcd::pixelOf(kHankakuColour)), findings,
           std::string(what) + ": a pixel in neither text colour nor white");
}

lcd::Bitmap glyphTable(const fontx::FontxFile& font, lcd::GlyphTableLayout layout, std::uint32_t start,
                       Findings& findings, const char* what) {
    lcd::Bitmap table = lcd::drawGlyphTable(font, layout, start);
    const int xsize = font.info().xsize;
    const int ysize = font.info().ysize;
    if (xsize == 0 || ysize == 0) {
        expect(table.empty(), findings, std::string(what) + ": a glyph size of 0 gives a non-empty table");
        return table;
    }
    if (table.width != xsize * layout.colCount || table.height != ysize * layout.rowCount) {
        findings.push_back(std::string(what) + ": the table is not a grid of whole cells");
        return table;
    }
    expect(onlyColours(table, lcd::kWhitePixel, lcd::pixelOf(lcd::kBlack), lcd::pixelOf(lcd::kBlack)), findings,
           std::string(what) + ": a pixel neither black nor white");
    // Cells past the last code of the code space have no glyph to show.
    for (int cell = 0; cell < layout.colCount * layout.rowCount; ++cell) {
        if (start + static_cast<std::uint32_t>(cell) <= 0xFFFF) continue;
        const int left = (cell % layout.colCount) * xsize;
        const int top = (cell / layout.colCount) * ysize;
        for (int y = top; y < top + ysize; ++y)
            for (int x = left; x < left + xsize; ++x)
                if (table.at(x, y) != lcd::kWhitePixel) {
                    findings.push_back(std::string(what) + ": a cell past code 0xFFFF shows dots");
                    return table;
                }
    }
    return table;
}

// The fixed text, in Shift-JIS: Kanji, ANK letters, half-width katakana, a tab,
// codes outside the usual blocks and a lead byte that ends its line.
const std::vector<std::string>& fixedText() {
    static const std::vector<std::string> text{
        // 漢 字 A ｱ TAB, the ideographic space, 817F (a gap between blocks of many fonts), z
        "\x8A\xBF\x8E\x9A"
        "A\xB1\t\x81\x40\x81\x7Fz",
        // あ 1 亜, a space, EAA4 (the last JIS code), FCFC (the top lead byte), a lone lead byte
        "\x82\xA0"
        "1\x88\x9F \xEA\xA4\xFC\xFC\x81",
    };
    return text;
}

// Fonts the text is rendered with beside the font under test.
const Bytes& partnerAnkFont() {
    static const Bytes font = fontx::makeAnkFont("PARTNER", 6, 12, solidGlyph);
    return font;
}

const Bytes& partnerKanjiFont() {
    static const Bytes font = [] {
        const fontx::CodeRange blocks[] = {{0x8140, 0x81FC}, {0x8240, 0x82FC}, {0x8840, 0x88FC},
                                           {0x8A40, 0x8AFC}, {0x8E40, 0x8EFC}, {0xEA40, 0xEAFC}};
        return fontx::makeKanjiFont("PARTNER", 14, 14, blocks, solidGlyph);
    }();
    return font;
}

const fontx::FontxFile& partnerAnk() {
    static const fontx::FontxFile font(partnerAnkFont());
    return font;
}

const fontx::FontxFile& partnerKanji() {
    static const fontx::FontxFile font(partnerKanjiFont());
    return font;
}

// The text target's fonts: the problem finder tells blank glyphs and missing
// ones apart, so these have some of each.
const fontx::FontxFile& textAnk() {
    static const fontx::FontxFile font(fontx::makeAnkFont("TEXTANK", 8, 16, partnerGlyph));
    return font;
}

const fontx::FontxFile& textKanji() {
    static const fontx::FontxFile font([] {
        const fontx::CodeRange blocks[] = {{0x8140, 0x84BE}, {0x889F, 0x9872}, {0x989F, 0x9FFC}, {0xE040, 0xEAA4}};
        return fontx::makeKanjiFont("TEXTKNJ", 16, 16, blocks, partnerGlyph);
    }());
    return font;
}

// Little-endian fields of the prefix; bytes past the input's end read as zero.
class PrefixReader {
public:
    explicit PrefixReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint32_t take(int count) {
        std::uint32_t v = 0;
        for (int i = 0; i < count; ++i, ++at_)
            v |= static_cast<std::uint32_t>(at_ < bytes_.size() ? bytes_[at_] : 0) << (8 * i);
        return v;
    }
    std::int32_t takeSigned(int count) {
        const std::uint32_t v = take(count);
        const int shift = 32 - 8 * count;
        return static_cast<std::int32_t>(v << shift) >> shift;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

class PrefixWriter {
public:
    void put(std::uint32_t v, int count) {
        for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    Bytes bytes;
};

// Each field is read so that zero gives its default, every value of its range
// can be written, and the bounds come often: a limit or an offset is its
// default plus a 24-bit number, held to the range; a gap is a 16-bit number
// modulo 256; a tab count is its default plus a 16-bit number modulo 1001.
const lcd::ViewState kDefaults;

std::int32_t gapOf(std::int32_t raw) { return raw % 256; }
std::int32_t aroundDefault(std::int32_t raw, std::int32_t fallback, app::ValueRange range) {
    return range.nearest(std::int64_t{fallback} + raw);
}

}  // namespace

ViewInput takeViewState(std::span<const std::uint8_t> bytes) {
    PrefixReader in(bytes);
    ViewInput out;
    lcd::ViewState& s = out.state;
    s.font_gapx = gapOf(in.takeSigned(2));
    s.font_gapy = gapOf(in.takeSigned(2));
    s.font_gapx_max = static_cast<std::int32_t>(in.take(1) ^ static_cast<std::uint32_t>(kDefaults.font_gapx_max));
    s.font_gapy_max = static_cast<std::int32_t>(in.take(1) ^ static_cast<std::uint32_t>(kDefaults.font_gapy_max));
    s.limit_xp = aroundDefault(in.takeSigned(3), kDefaults.limit_xp, app::ranges::kLimit);
    s.limit_yp = aroundDefault(in.takeSigned(3), kDefaults.limit_yp, app::ranges::kLimit);
    s.tab_count = static_cast<std::int32_t>((in.take(2) + static_cast<std::uint32_t>(kDefaults.tab_count)) % 1001);
    s.wakuOffsetX = aroundDefault(in.takeSigned(3), kDefaults.wakuOffsetX, app::ranges::kOffset);
    s.wakuOffsetY = aroundDefault(in.takeSigned(3), kDefaults.wakuOffsetY, app::ranges::kOffset);
    // Frame modes 0 to 15 (8 to 15 draw no outline, 9 is "off"); inversion and
    // the frame switch flipped from their defaults.
    const std::uint32_t look = in.take(1);
    s.eWakuMode = static_cast<std::uint8_t>((look & 0x0F) ^ kDefaults.eWakuMode);
    s.wakuInvert = ((look & 0x10) != 0) != kDefaults.wakuInvert;
    s.wakuOn = ((look & 0x20) != 0) != kDefaults.wakuOn;
    out.choice = static_cast<std::uint8_t>(in.take(1));
    // The magnified view (1 to 8, as --scale takes it), its grid, limits that
    // follow the panel, and a panel of the user's own (mode 10) of 1 to 600
    // dots a side, chosen while the frame shows another mode or none.
    const std::uint32_t scale = in.take(1);
    s.magnification = static_cast<int>(scale & 0x07) + 1;
    s.dotGrid = (scale & 0x08) != 0;
    s.limitsFollowFrame = (scale & 0x10) != 0;
    const std::uint32_t width = in.take(2);
    const std::uint32_t height = in.take(2);
    if (width != 0)
        s.customFrames.push_back({static_cast<int>(1 + (width - 1) % lcd::kMaxPanelSide),
                                  static_cast<int>(1 + height % lcd::kMaxPanelSide),
                                  {}});
    if (lcd::namesFrameEntry(s, s.eWakuMode))
        s.frameChoice = s.eWakuMode;
    else if ((scale & 0x20) != 0 && !s.customFrames.empty())
        s.frameChoice = lcd::kFirstCustomMode;
    else
        s.frameChoice = kDefaults.frameChoice;
    s.fontDispColors.zenkakuColor = kZenkakuColour;
    s.fontDispColors.hankakuColor = kHankakuColour;
    out.rest = bytes.subspan(std::min(bytes.size(), kViewPrefixSize));
    return out;
}

std::vector<std::uint8_t> viewPrefix(const lcd::ViewState& state, std::uint8_t choice) {
    namespace r = app::ranges;
    PrefixWriter out;
    out.put(static_cast<std::uint32_t>(r::kGap.nearest(state.font_gapx)), 2);
    out.put(static_cast<std::uint32_t>(r::kGap.nearest(state.font_gapy)), 2);
    out.put(static_cast<std::uint32_t>(r::kGapMax.nearest(state.font_gapx_max) ^ kDefaults.font_gapx_max), 1);
    out.put(static_cast<std::uint32_t>(r::kGapMax.nearest(state.font_gapy_max) ^ kDefaults.font_gapy_max), 1);
    out.put(static_cast<std::uint32_t>(r::kLimit.nearest(state.limit_xp) - kDefaults.limit_xp), 3);
    out.put(static_cast<std::uint32_t>(r::kLimit.nearest(state.limit_yp) - kDefaults.limit_yp), 3);
    out.put(static_cast<std::uint32_t>((r::kTabCount.nearest(state.tab_count) + 1001 - kDefaults.tab_count) % 1001), 2);
    out.put(static_cast<std::uint32_t>(r::kOffset.nearest(state.wakuOffsetX) - kDefaults.wakuOffsetX), 3);
    out.put(static_cast<std::uint32_t>(r::kOffset.nearest(state.wakuOffsetY) - kDefaults.wakuOffsetY), 3);
    out.put((static_cast<std::uint32_t>(state.eWakuMode ^ kDefaults.eWakuMode) & 0x0F) |
                (state.wakuInvert != kDefaults.wakuInvert ? 0x10u : 0u) |
                (state.wakuOn != kDefaults.wakuOn ? 0x20u : 0u),
            1);
    out.put(choice, 1);
    const bool customChosen = state.frameChoice == lcd::kFirstCustomMode &&
                              !lcd::namesFrameEntry(state, state.eWakuMode);
    out.put(static_cast<std::uint32_t>(r::kMagnification.nearest(state.magnification) - 1) |
                (state.dotGrid ? 0x08u : 0u) | (state.limitsFollowFrame ? 0x10u : 0u) | (customChosen ? 0x20u : 0u),
            1);
    if (state.customFrames.empty()) {
        out.put(0, 4);
    } else {
        out.put(static_cast<std::uint32_t>(r::kPanelSide.nearest(state.customFrames[0].width)), 2);
        out.put(static_cast<std::uint32_t>(r::kPanelSide.nearest(state.customFrames[0].height) - 1), 2);
    }
    return std::move(out.bytes);
}

FontxPictures exerciseFontx(std::span<const std::uint8_t> bytes, const FontxOptions& options, Findings& findings) {
    const fontx::FontxFile font(Bytes(bytes.begin(), bytes.end()));
    FontxPictures pictures;

    const auto& info = font.info();
    expect(font.blocks().size() <= info.tnum, findings, "more blocks listed than the header counts");
    expect(info.codetype == 1 || font.blocks().empty(), findings, "blocks listed for a font that is not Kanji");
    pictures.attributes = fontx::attributeLines(info, font.blocks());
    const std::size_t lines = 6 + (info.codetype == 1 ? 1 + font.blocks().size() : 0);
    expect(pictures.attributes.size() == lines, findings, "not one attribute line per header field and block");

    if (int{info.xsize} * int{info.ysize} <= options.maxTableCellDots) {
        pictures.ankTable = glyphTable(font, lcd::kAnkTable, 0, findings, "ANK table");
        pictures.kanjiTable = glyphTable(font, lcd::kKanjiTable, lcd::kDefaultKanjiStart, findings, "Kanji table");
        pictures.edgeTable = glyphTable(font, lcd::kKanjiTable, options.edgeStart, findings, "Kanji table at the edge");
    }

    const auto state = renderState();
    lcd::renderLcdImage(pictures.asKanji, fixedText(), {&font, &partnerAnk()}, state);
    expectRendering(pictures.asKanji, findings, "rendered as the Kanji font");
    lcd::renderLcdImage(pictures.asAnk, fixedText(), {&partnerKanji(), &font}, state);
    expectRendering(pictures.asAnk, findings, "rendered as the ANK font");
    return pictures;
}

namespace {

// The codes from first on whose glyphs begin inside the file, at most limit.
std::uint32_t codesHeld(const fontx::FontxFile& font, std::uint32_t first, std::uint32_t last, std::uint32_t limit) {
    const auto size = static_cast<std::int64_t>(font.bytes().size());
    std::uint32_t n = 0;
    for (std::uint32_t code = first; code <= last && n < limit; ++code, ++n) {
        const auto offset = font.glyphOffset(static_cast<std::uint16_t>(code));
        if (!offset || *offset >= size) break;
    }
    return n;
}

// A table of the codes the file holds glyphs for, as many rows as they fill:
// the ANK table from code 0, or the Kanji table from the first code of the
// block the choice picks, which may lie near the top of the code space.
void reachableTable(const fontx::FontxFile& font, std::uint8_t choice, Findings& findings) {
    const auto& info = font.info();
    if (info.codetype == 0) {
        const std::uint32_t held = codesHeld(font, 0, 255, 256);
        if (held == 0) return;
        const int cols = static_cast<int>(std::min<std::uint32_t>(held, 32));
        glyphTable(font, {cols, static_cast<int>((held + 31) / 32)}, 0, findings, "ANK table");
        return;
    }
    if (info.codetype != 1 || font.blocks().empty()) return;
    const auto& block = font.blocks()[choice % font.blocks().size()];
    const std::uint32_t held = codesHeld(font, block.firstCode, block.lastCode, 64);
    if (held == 0) return;
    // The table runs on from the block, past 0xFFFF for a block at the top.
    const int cols = static_cast<int>(std::min<std::uint32_t>(held, 16));
    glyphTable(font, {cols, static_cast<int>((held + 15) / 16)}, block.firstCode, findings, "Kanji table");
}

// Rendered into one image kept from input to input, as the window keeps its
// image from refresh to refresh.
lcd::Bitmap& keptImage() {
    static lcd::Bitmap image;
    return image;
}

// The view composed small, at the corner of the picture the choice crops: its
// corner and size against the offsets, the outlines and the magnification is
// what there is to get wrong, not its area. Every magnification dotscope-render's
// --scale takes, not only the window's steps.
void composeSmallView(const lcd::Bitmap& image, const lcd::ViewState& state, std::uint8_t choice, Findings& findings) {
    static lcd::Bitmap view(47, 31);
    lcd::ViewLook look = lcd::lookOf(state);
    look.magnification = state.magnification;
    look.grid = lcd::gridShown(state.magnification, state.dotGrid);
    const auto area = lcd::pictureArea(look, choice & 0x80 ? lcd::Crop::panel : lcd::Crop::view);
    expect(area.width > 0 && area.height > 0, findings, "a picture of no size");
    lcd::composeView(view, image, look, area.left * look.magnification, area.top * look.magnification);
}

}  // namespace

void runFontxInput(std::span<const std::uint8_t> bytes, Findings& findings) {
    const ViewInput input = takeViewState(bytes);
    const fontx::FontxFile font(Bytes(input.rest.begin(), input.rest.end()));

    const auto& info = font.info();
    expect(font.blocks().size() <= info.tnum, findings, "more blocks listed than the header counts");
    expect(info.codetype == 1 || font.blocks().empty(), findings, "blocks listed for a font that is not Kanji");
    const std::size_t lines = 6 + (info.codetype == 1 ? 1 + font.blocks().size() : 0);
    expect(fontx::attributeLines(info, font.blocks()).size() == lines, findings,
           "not one attribute line per header field and block");

    reachableTable(font, input.choice, findings);

    // One rendering: the font as the Kanji font, as the ANK font, or as both.
    lcd::RenderFonts fonts{&font, &font};
    const char* role = "rendered as both fonts";
    if (input.choice % 3 == 1) {
        fonts.ank = &partnerAnk();
        role = "rendered as the Kanji font";
    } else if (input.choice % 3 == 2) {
        fonts.kanji = &partnerKanji();
        role = "rendered as the ANK font";
    }
    lcd::Bitmap& image = keptImage();
    lcd::renderLcdImage(image, fixedText(), fonts, input.state);
    expectRendering(image, findings, role);
    composeSmallView(image, input.state, input.choice, findings);
}

void runTextInput(std::span<const std::uint8_t> bytes, Findings& findings) {
    const ViewInput input = takeViewState(bytes);
    const QByteArrayView view(reinterpret_cast<const char*>(input.rest.data()),
                              static_cast<qsizetype>(input.rest.size()));
    const app::DecodedText decoded = app::decodeText(view);
    expect((decoded.encoding == app::TextEncoding::empty) == input.rest.empty(), findings,
           "an empty file and the empty encoding do not go together");
    expect(!decoded.text.contains(QLatin1Char('\r')), findings, "a CR survived the line-break normalisation");

    const QStringList lines = app::splitLines(decoded.text);
    if (!decoded.text.isEmpty())
        expect(lines.size() == decoded.text.count(QLatin1Char('\n')) + 1, findings,
               "the line split lost or added a line");
    for (const QString& line : lines) {
        expect(!line.contains(QLatin1Char('\n')), findings, "a line holds a line break");
        const QByteArray sjis = app::toShiftJis(line);
        // FC FC is the converter's substitute for a character it cannot map,
        // and no character of code page 932: it must never reach the font lookup.
        for (qsizetype i = 0; i < sjis.size();) {
            const auto c = static_cast<std::uint8_t>(sjis[i]);
            if (lcd::isLeadByte(c) && i + 1 < sjis.size()) {
                if (c == 0xFC && static_cast<std::uint8_t>(sjis[i + 1]) == 0xFC) {
                    findings.push_back("an unmappable character reached the font lookup as FC FC");
                    break;
                }
                i += 2;
            } else {
                ++i;
            }
        }
    }

    // Either font may be missing, as in the window before one is chosen.
    const lcd::RenderFonts fonts{input.choice & 1 ? nullptr : &textKanji(), input.choice & 2 ? nullptr : &textAnk()};
    lcd::Bitmap& image = keptImage();
    lcd::renderLcdImage(image, app::shiftJisLines(lines), fonts, input.state);
    expectRendering(image, findings, "the text rendered");

    // The finder over the whole text, counted, and over a window of it, as the
    // text box asks for the lines it shows: all three must agree.
    app::ProblemFinder finder(fonts, input.state, lcd::chosenPanel(input.state));
    const std::vector<app::Problem> all = finder.checkText(lines);
    expect(finder.countProblems(app::textLines(lines)) == all.size(), findings,
           "the problem count differs from the problems listed");
    for (std::size_t i = 0; i < all.size(); ++i) {
        const app::Problem& p = all[i];
        if (p.line >= static_cast<std::size_t>(lines.size()) ||
            p.utf16Column + p.utf16Size > lines[static_cast<qsizetype>(p.line)].size() ||
            (i > 0 && (all[i - 1].line > p.line || (all[i - 1].line == p.line && all[i - 1].column >= p.column)))) {
            findings.push_back("a problem outside its line, or out of order");
            break;
        }
    }
    if (!lines.isEmpty()) {
        const std::size_t first = (input.choice >> 2) % static_cast<std::size_t>(lines.size());
        const std::size_t count = 3;
        std::vector<app::Problem> expected;
        for (const app::Problem& p : all)
            if (p.line >= first && p.line - first < count) expected.push_back(p);
        expect(finder.checkLines(app::textLines(lines), first, count) == expected, findings,
               "the problems of a window of lines differ from those of the whole text");
    }

    // Saving and reopening gives the text back. A leading U+FEFF is the one
    // exception: saved first it reads as a byte-order mark and is dropped.
    if (!decoded.text.startsWith(QChar(0xFEFF))) {
        const app::DecodedText reopened = app::decodeText(app::encodeForSave(decoded.text));
        expect(reopened.text == decoded.text, findings, "saving and reopening changed the text");
    }
}

void runSettingsInput(std::span<const std::uint8_t> bytes, Findings& findings) {
    const QByteArrayView view(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    const app::Settings read = app::parseSettings(view);
    // Closing the program writes what starting it read; the next start must
    // read the same again. Writing is a function of the settings alone, so the
    // same settings give the same file.
    const QByteArray written = app::serializeSettings(read);
    expect(app::parseSettings(written) == read, findings,
           "the settings read back after writing differ from those read");

    // Every number the program does arithmetic with lies in its range, however
    // the file spelt it.
    namespace r = app::ranges;
    const lcd::ViewState& v = read.view;
    const auto placed = [](const app::WindowPlacement& p) {
        for (const auto& value : {p.left, p.top, p.width, p.height})
            if (value && !r::kWindowGeometry.holds(*value)) return false;
        return true;
    };
    const auto& panes = read.panes;
    expect(r::kGap.holds(v.font_gapx) && r::kGap.holds(v.font_gapy) && r::kGapMax.holds(v.font_gapx_max) &&
               r::kGapMax.holds(v.font_gapy_max) && r::kLimit.holds(v.limit_xp) && r::kLimit.holds(v.limit_yp) &&
               r::kTabCount.holds(v.tab_count) && r::kOffset.holds(v.wakuOffsetX) && r::kOffset.holds(v.wakuOffsetY),
           findings, "a number of the view state read outside its range");
    expect(r::kListIndex.holds(read.selIdx_Kanji) && r::kListIndex.holds(read.selIdx_Ank) &&
               r::kPaneSize.holds(panes.memoTextIn) && r::kPaneSize.holds(panes.pbKanjiBase) &&
               r::kPaneSize.holds(panes.pnKanjiAnkBase) && r::kPaneSize.holds(panes.leftPanel) &&
               r::kPaneSize.holds(panes.mmAttrKanji) && r::kPaneSize.holds(panes.lboxFontKanji) &&
               r::kPaneSize.holds(panes.lboxFontAnk) && placed(read.form1) && placed(read.fmZoom),
           findings, "a list position, pane size or window placement read outside its range");
    expect(r::kMagnification.holds(v.magnification) && v.customFrames.size() <= lcd::kMaxCustomFrames &&
               std::all_of(v.customFrames.begin(), v.customFrames.end(),
                           [](const lcd::CustomFrame& f) {
                               return r::kPanelSide.holds(f.width) && r::kPanelSide.holds(f.height);
                           }) &&
               lcd::namesFrameEntry(v, v.frameChoice),
           findings, "a magnification or a panel of the user's own read outside its range");
}

namespace {

// Glyphs in brief, made into a BDF font. FreeType is not instrumented, so a
// fuzzer that starts from nothing sees no progress through its parsers until
// a whole font parses; this way every input is a font, and the import's own
// work (placing, clipping, codes missing) is reached at once. The first byte
// is the pixel size; then each glyph: a code byte (ASCII and Latin-1, or
// from 0xC0 the half-width katakana; for a Kanji font two bytes into the CJK
// ideographs), width and height up to 32, x and y offsets of -8 to 8, and
// its rows, a bit a dot. Missing bytes read as zero.
std::string bdfInBrief(std::span<const std::uint8_t> brief, bool kanji) {
    std::size_t at = 0;
    const auto next = [&]() -> unsigned { return at < brief.size() ? brief[at++] : 0u; };
    const int pixels = 1 + static_cast<int>(next() % 32);
    std::vector<BdfGlyph> glyphs;
    while (at < brief.size() && glyphs.size() < 64) {
        BdfGlyph g;
        const unsigned code = next();
        g.encoding = kanji ? 0x4E00 + ((code << 8 | next()) % 0x5200) : code < 0xC0 ? code : 0xFF61 + (code - 0xC0);
        const unsigned width = next() % 33;
        const unsigned height = next() % 33;
        g.left = static_cast<int>(next() % 17) - 8;
        g.bottom = static_cast<int>(next() % 17) - 8;
        g.advance = static_cast<int>(width);
        for (unsigned y = 0; y < height; ++y) {
            std::string row(width, '.');
            for (unsigned x = 0; x < width; x += 8) {
                const unsigned bits = next();
                for (unsigned bit = 0; bit < 8 && x + bit < width; ++bit)
                    if (bits & (0x80u >> bit)) row[x + bit] = '#';
            }
            g.rows.push_back(std::move(row));
        }
        glyphs.push_back(std::move(g));
    }
    return bdf("Brief", "ISO10646", "1", pixels, pixels - pixels / 4, pixels / 4, glyphs);
}

}  // namespace

void runImportInput(std::span<const std::uint8_t> bytes, Findings& findings) {
    // The options byte: the kind, and a size that is mostly none, a strike the
    // seeds have, or anything.
    const std::uint8_t options = bytes.empty() ? 0 : bytes[0];
    const auto rest = bytes.subspan(std::min<std::size_t>(bytes.size(), 1));
    QByteArray source(reinterpret_cast<const char*>(rest.data()), static_cast<qsizetype>(rest.size()));
    app::ImportOptions wanted;
    // A Kanji font asks for 11,280 codes, an ANK font for 256: mostly ANK, so
    // that the fuzzer runs fast, and a Kanji font now and then.
    wanted.kind = (options & 0x0F) == 0x0F ? app::ImportKind::kanji : app::ImportKind::ank;
    const int sizes[] = {0, 8, 12, 16};
    wanted.size = options & 0x80 ? (options & 0x70) >> 2 : sizes[(options >> 4) & 3];
    wanted.face = (options & 0x40) && (options & 0x80) == 0 ? 1 : 0;
    // A low nibble of 0x0D: the rest is glyphs in brief (bdfInBrief), of a
    // Kanji font when 0x40 is set; the brief font has one face.
    if ((options & 0x0F) == 0x0D) {
        wanted.kind = options & 0x40 ? app::ImportKind::kanji : app::ImportKind::ank;
        wanted.face = 0;
        source = QByteArray::fromStdString(bdfInBrief(rest, wanted.kind == app::ImportKind::kanji));
    }

    // Each input opens the font once: FreeType reads a BDF whole at every
    // open, and that is most of the work. A low nibble of 0x0E probes the
    // sizes instead of importing, as the font-making dialog does first.
    if ((options & 0x0F) == 0x0E) {
        const app::FontSource probed = app::probeFontSource(source, wanted.face);
        expect(!probed.ok || probed.faces > wanted.face, findings, "a face probed that the file does not have");
        expect(std::is_sorted(probed.strikes.begin(), probed.strikes.end()), findings, "strikes out of order");
        return;
    }
    const app::ImportResult result = app::importFont(source, wanted, QStringLiteral("FALLBACK"));
    if (!result.ok()) {
        expect(result.font.empty(), findings, "a failed import made a font");
        return;
    }
    const fontx::FontxFile font(result.font);
    const auto& info = font.info();
    expect(font.damage() == fontx::kNoDamage, findings, "the imported font is damaged");
    expect(info.codetype == (wanted.kind == app::ImportKind::kanji ? 1 : 0), findings,
           "the imported font is not of the kind asked for");
    expect(info.xsize == result.width && info.ysize == result.height && result.width > 0 && result.height > 0, findings,
           "the imported font's cell is not the one reported");
    // The header's name field is padded with spaces to its eight bytes.
    std::string padded = result.name;
    padded.resize(std::max<std::size_t>(padded.size(), 8), ' ');
    expect(info.name == padded && !result.name.empty() && result.name.size() <= 8, findings,
           "the imported font's name \"" + info.name + "\" is not the one reported, \"" + result.name + "\"");
    // The characters counted are a part of the codes; a glyph can be cut at
    // any code the source draws, a control code too.
    int codes = 256;
    if (wanted.kind == app::ImportKind::kanji) {
        codes = 0;
        for (const auto& block : app::cp932KanjiBlocks()) codes += block.last - block.first + 1;
    }
    expect(result.missing <= result.wanted && result.wanted <= codes, findings, "more characters missing than counted");
    expect(result.filled <= codes && result.wanted - result.missing <= result.filled, findings,
           "more codes filled than the font has, or fewer than the characters found");
    expect(std::is_sorted(result.clipped.begin(), result.clipped.end()) &&
               std::adjacent_find(result.clipped.begin(), result.clipped.end()) == result.clipped.end() &&
               static_cast<int>(result.clipped.size()) <= result.filled,
           findings, "clipped codes repeated, out of order, or more than the codes filled");
}

void runCliInput(std::span<const std::uint8_t> bytes, Findings& findings) {
    // Arguments end at NUL bytes; the first picks the command by name, or by
    // its first byte where it names none.
    QStringList args;
    QByteArray arg;
    for (const std::uint8_t b : bytes) {
        if (b == 0) {
            args << QString::fromUtf8(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(b);
        }
    }
    if (!arg.isEmpty() || args.isEmpty()) args << QString::fromUtf8(arg);
    const auto commands = cli::commands();
    const cli::Command* command = nullptr;
    for (const cli::Command* c : commands)
        if (args.first() == QLatin1String(c->name)) command = c;
    if (!command) {
        const QByteArray first = args.first().toUtf8();
        command = commands[first.isEmpty() ? 0 : static_cast<std::uint8_t>(first[0]) % commands.size()];
    }
    args.removeFirst();

    const auto parsed = cli::parseArguments(*command, args);
    if (const auto* failure = std::get_if<cli::Failure>(&parsed)) {
        expect(failure->code == cli::kExitBadArgument && !failure->message.isEmpty(), findings,
               "a refused argument vector does not exit 1 with a message");
        return;
    }
    // What the parser took lies in each option's range, read back as given.
    const auto& options = std::get<cli::ParsedOptions>(parsed);
    expect(options.positional().size() <= qsizetype{command->positionals}, findings,
           "more positional arguments than taken");
    for (const cli::Option& o : command->options) {
        const bool given = options.given(o.name);
        switch (o.kind) {
        case cli::ValueKind::integer:
        case cli::ValueKind::code:
            if (const auto n = options.integer(o.name))
                expect(*n >= o.min && *n <= o.max, findings, std::string(o.name) + " taken outside its range");
            else
                expect(!given, findings, std::string(o.name) + " given but not read back");
            break;
        case cli::ValueKind::pair:
        case cli::ValueKind::size:
            if (const auto two = options.pair(o.name))
                expect(two->first >= o.min && two->first <= o.max && two->second >= o.min && two->second <= o.max,
                       findings, std::string(o.name) + " taken outside its range");
            else
                expect(!given, findings, std::string(o.name) + " given but not read back");
            break;
        case cli::ValueKind::colour:
            if (given) {
                const auto colour = options.colour(o.name);
                const QString text = options.text(o.name).value_or(QString());
                // The colour written back as #RRGGBB is the one given, in any letter case.
                const lcd::ColorValue c = colour.value_or(0);
                const QString again = QStringLiteral("#%1%2%3")
                                          .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
                                          .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                                          .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
                expect(colour && again.compare(text, Qt::CaseInsensitive) == 0, findings,
                       std::string(o.name) + " taken as another colour than given");
            }
            break;
        case cli::ValueKind::frame:
            if (given) {
                lcd::ViewState chosen;
                expect(lcd::chooseFrameNamed(chosen, options.text(o.name).value_or(QString()).toStdString()), findings,
                       std::string(o.name) + " given but not read back");
            }
            break;
        case cli::ValueKind::flag:
        case cli::ValueKind::onOff:
        case cli::ValueKind::text:
            break;
        }
    }
    // The view state render and check draw with: every number in the range
    // the settings file holds it to.
    if (command == &cli::kRenderCommand || command == &cli::kCheckCommand || command == &cli::kFramebufferCommand) {
        namespace r = app::ranges;
        const lcd::ViewState s = cli::layoutStateOf(options);
        expect(r::kGap.holds(s.font_gapx) && r::kGap.holds(s.font_gapy) && r::kLimit.holds(s.limit_xp) &&
                   r::kLimit.holds(s.limit_yp) && r::kTabCount.holds(s.tab_count),
               findings, "a number of the view state outside its range");
        for (const auto& frame : s.customFrames)
            expect(r::kPanelSide.holds(frame.width) && r::kPanelSide.holds(frame.height), findings,
                   "a panel's side outside its range");
        if (const auto scale = options.integer("--scale"))
            expect(r::kMagnification.holds(*scale), findings, "a scale outside its range");
        if (const auto offset = options.pair("--offset"))
            expect(r::kOffset.holds(offset->first) && r::kOffset.holds(offset->second), findings,
                   "an offset outside its range");
    }
}

std::span<const FuzzTarget> fuzzTargets() {
    static constexpr FuzzTarget kTargets[] = {
        {"fontx", runFontxInput},   {"text", runTextInput}, {"settings", runSettingsInput},
        {"import", runImportInput}, {"cli", runCliInput},   {"firmware", runFirmwareInput},
    };
    return kTargets;
}

}  // namespace dotscope::fuzz
