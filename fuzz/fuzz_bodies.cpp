#include "fuzz/fuzz_bodies.h"

#include "app/lcd_refresh.h"
#include "app/settings_file.h"
#include "app/text_codec.h"
#include "fontx/fontx_attributes.h"
#include "fontx/fontx_file.h"
#include "fontx/fontx_writer.h"
#include "lcd/glyph_table.h"
#include "lcd/lcd_render.h"

#include <QByteArrayView>

#include <algorithm>

namespace dotscope::fuzz {
namespace {

using Bytes = std::vector<std::uint8_t>;

void expect(bool held, Findings& findings, std::string what) {
    if (!held) findings.push_back(std::move(what));
}

void solidGlyph(std::uint16_t, std::span<std::uint8_t> glyph) { std::fill(glyph.begin(), glyph.end(), 0xFF); }

// Runs over every pixel of a rendering, so it is kept to plain compares.
bool onlyColours(const lcd::Bitmap& bitmap, lcd::Pixel a, lcd::Pixel b, lcd::Pixel c) {
    for (const lcd::Pixel p : bitmap.pixels)
        if (p != a && p != b && p != c) return false;
    return true;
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
    expect(onlyColours(image, lcd::kWhitePixel, lcd::pixelOf(kZenkakuColour), lcd::pixelOf(kHankakuColour)),
           findings, std::string(what) + ": a pixel in neither text colour nor white");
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
std::vector<std::string> fixedText() {
    return {
        // 漢 字 A ｱ TAB, the ideographic space, 817F (a gap between blocks of many fonts), z
        "\x8A\xBF\x8E\x9A" "A\xB1\t\x81\x40\x81\x7Fz",
        // あ 1 亜, a space, EAA4 (the last JIS code), FCFC (the top lead byte), a lone lead byte
        "\x82\xA0" "1\x88\x9F \xEA\xA4\xFC\xFC\x81",
    };
}

// Fonts the fixed text is rendered with beside the font under test.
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

}  // namespace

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

    static const fontx::FontxFile partnerAnk(partnerAnkFont());
    static const fontx::FontxFile partnerKanji(partnerKanjiFont());
    const auto text = fixedText();
    const auto state = renderState();
    lcd::renderLcdImage(pictures.asKanji, text, {&font, &partnerAnk}, state);
    expectRendering(pictures.asKanji, findings, "rendered as the Kanji font");
    lcd::renderLcdImage(pictures.asAnk, text, {&partnerKanji, &font}, state);
    expectRendering(pictures.asAnk, findings, "rendered as the ANK font");
    return pictures;
}

void exerciseText(std::span<const std::uint8_t> bytes, Findings& findings) {
    const QByteArrayView view(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    const app::DecodedText decoded = app::decodeText(view);
    expect((decoded.encoding == app::TextEncoding::empty) == bytes.empty(), findings,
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

    static const fontx::FontxFile ank(partnerAnkFont());
    static const fontx::FontxFile kanji(partnerKanjiFont());
    lcd::Bitmap image;
    lcd::renderLcdImage(image, app::shiftJisLines(lines), {&kanji, &ank}, renderState());
    expectRendering(image, findings, "the text rendered");

    // Saving and reopening gives the text back. A leading U+FEFF is the one
    // exception: saved first it reads as a byte-order mark and is dropped.
    if (!decoded.text.startsWith(QChar(0xFEFF))) {
        const app::DecodedText reopened = app::decodeText(app::encodeForSave(decoded.text));
        expect(reopened.text == decoded.text, findings, "saving and reopening changed the text");
    }
}

void exerciseSettings(std::span<const std::uint8_t> bytes, Findings& findings) {
    const QByteArrayView view(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    const app::Settings read = app::parseSettings(view);
    // Closing the program writes what starting it read; the next start must
    // read the same again, and writing that must give the same file.
    const QByteArray written = app::serializeSettings(read);
    const app::Settings reread = app::parseSettings(written);
    expect(reread == read, findings, "the settings read back after writing differ from those read");
    expect(app::serializeSettings(reread) == written, findings, "writing the settings read back gives another file");
}

void runFontxInput(std::span<const std::uint8_t> bytes, Findings& findings) {
    FontxOptions options;
    // The third table starts near the top of the code space, where the codes
    // run out: from 0xFFC0 up to 0x100BF, chosen by the last byte.
    options.edgeStart = 0xFFC0u + (bytes.empty() ? 0u : bytes.back());
    // Three tables of cells up to 255 x 255 dots take a fifth of a second under
    // the sanitizers, and the fuzzer drifts to such headers and stays there.
    // Tables of larger glyphs are drawn by the truncation sweep instead; the
    // renderings here still draw glyphs of every size.
    options.maxTableCellDots = 64 * 64;
    exerciseFontx(bytes, options, findings);
}

std::span<const FuzzTarget> fuzzTargets() {
    static constexpr FuzzTarget kTargets[] = {
        {"fontx", runFontxInput},
        {"text", exerciseText},
        {"settings", exerciseSettings},
    };
    return kTargets;
}

}  // namespace dotscope::fuzz
