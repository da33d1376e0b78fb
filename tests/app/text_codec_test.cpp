#include "app/text_codec.h"
#include "app/cp932_codes.h"
#include "app/default_text.h"
#include "app/lcd_refresh.h"
#include "app/text_file.h"
#include "support/qt_text.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

#include <QFile>

namespace dotscope {
namespace {

using app::TextEncoding;

QByteArray bytes(const char* s) { return QByteArray(s); }
using test::qpath;
using test::utf8;

TEST(TextClassification, Utf8IsRecognisedByItsByteStructure) {
    struct Case {
        QByteArray bytes;
        bool utf8;
    } cases[] = {
        {bytes(""), false},  // empty does not count as UTF-8
        {bytes("plain ASCII"), true},
        {bytes("\xE6\xBC\xA2\xE5\xAD\x97"), true},  // 漢字
        {bytes("\xF0\x9F\x98\x80"), true},          // a four-byte form
        {bytes("\xC0\x80"), true},                  // overlong forms pass the structural test
        {bytes("\x8A\xBF\x8E\x9A"), false},         // 漢字 in Shift-JIS
        {bytes("\xB1\xB2"), false},                 // half-width katakana in Shift-JIS
        {bytes("abc\xE6\xBC"), false},              // cut off at the end
        {bytes("\xF8\x80\x80\x80\x80"), false},     // no five-byte forms
        {bytes("\xE6\x41\xA2"), false},             // a follower that is not 80-BF
    };
    for (const auto& c : cases) EXPECT_EQ(app::looksLikeUtf8(c.bytes), c.utf8) << c.bytes.toHex().constData();
}

TEST(TextDecoding, EachEncodingReadsAsMeant) {
    struct Case {
        QByteArray bytes;
        TextEncoding encoding;
        QString text;
    } cases[] = {
        {bytes(""), TextEncoding::empty, QString()},
        {bytes("abc"), TextEncoding::utf8, utf8("abc")},
        {bytes("\xE6\xBC\xA2\xE5\xAD\x97"), TextEncoding::utf8, utf8("漢字")},
        {bytes("\x8A\xBF\x8E\x9A\xB1"), TextEncoding::shiftJis, utf8("漢字ｱ")},
        {bytes("\x81\x60\x87\x40\xFB\xFC"), TextEncoding::shiftJis, utf8("～①髙")},
        {bytes("\xEF\xBB\xBF\xE6\xBC\xA2"), TextEncoding::utf8Bom, utf8("漢")},  // the mark is dropped
        {QByteArray("\xFF\xFE\x22\x6F\x41\x00", 6), TextEncoding::utf16le, utf8("漢A")},
        {QByteArray("\xFE\xFF\x6F\x22\x00\x41", 6), TextEncoding::utf16be, utf8("漢A")},
        // A surrogate without its partner reads as U+FFFD; a whole pair stays.
        {QByteArray("\xFF\xFE\x3D\xD8\x41\x00\x3D\xD8\x00\xDE", 10), TextEncoding::utf16le,
         QString::fromUtf8("\uFFFDA😀")},
    };
    for (const auto& c : cases) {
        const auto decoded = app::decodeText(c.bytes);
        EXPECT_EQ(decoded.encoding, c.encoding) << c.bytes.toHex().constData();
        EXPECT_EQ(decoded.text, c.text) << c.bytes.toHex().constData();
    }
}

TEST(TextDecoding, CrLfLfAndCrAllEndALine) {
    EXPECT_EQ(app::splitLines(app::decodeText(bytes("a\r\nb\nc\rd")).text),
              (QStringList{utf8("a"), utf8("b"), utf8("c"), utf8("d")}));
    EXPECT_EQ(app::splitLines(app::decodeText(bytes("a\r\n")).text), (QStringList{utf8("a"), QString()}));
    EXPECT_EQ(app::splitLines(app::decodeText(bytes("\r\r\n")).text), (QStringList{QString(), QString(), QString()}));
    EXPECT_TRUE(app::splitLines(QString()).isEmpty());
}

TEST(TextSaving, Utf8WithoutMarkLinesJoinedByCrLfNothingAdded) {
    EXPECT_EQ(app::encodeForSave(utf8("漢\nA")), bytes("\xE6\xBC\xA2\r\nA"));
    EXPECT_EQ(app::encodeForSave(utf8("a\n")), bytes("a\r\n"));  // a final break is kept, nothing added
    EXPECT_EQ(app::encodeForSave(QString()), QByteArray());
}

TEST(TextFiles, SavedTextsReadBackTheSameAndShiftJisComesBackAsUtf8) {
    test::TempDir dir;
    const QString path = qpath(dir / "t.txt");
    const QString text = app::defaultTextLines().join(QLatin1Char('\n'));
    ASSERT_FALSE(app::writeTextFile(path, text));
    auto read = app::readTextFile(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.decoded.encoding, TextEncoding::utf8);
    EXPECT_EQ(read.decoded.text, text);

    test::writeFile(dir / "sjis.txt", std::string("\x8A\xBF\x8E\x9A\r\n"));
    read = app::readTextFile(qpath(dir / "sjis.txt"));
    ASSERT_FALSE(app::writeTextFile(path, read.decoded.text));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), bytes("\xE6\xBC\xA2\xE5\xAD\x97\r\n"));
}

TEST(TextFiles, FilesThatCannotBeReadSayWhichAndWhy) {
    test::TempDir dir;
    test::writeFile(dir / "big.txt", std::string("x"));
    std::filesystem::resize_file(dir / "big.txt", app::kMaxTextFileSize + 1);
    struct Case {
        QString path;
        app::FileFault fault;
    } cases[] = {
        {qpath(dir / "missing.txt"), app::FileFault::notFound},
        {qpath(dir.path()), app::FileFault::folder},
        {qpath(dir / "big.txt"), app::FileFault::tooLarge},
#ifndef _WIN32
        {QStringLiteral("/dev/null"), app::FileFault::notAFile},
#endif
    };
    for (const auto& c : cases) {
        const auto read = app::readTextFile(c.path);
        ASSERT_FALSE(read.ok()) << c.path.toStdString();
        EXPECT_EQ(read.error->action, app::FileAction::read) << c.path.toStdString();
        EXPECT_EQ(read.error->fault, c.fault) << c.path.toStdString();
        EXPECT_EQ(read.error->path, c.path);
    }
    // A write that cannot happen leaves the old file as it was.
    std::filesystem::create_directory(dir / "sub");
    const auto error = app::writeTextFile(qpath(dir / "sub"), utf8("x"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->action, app::FileAction::write);
    EXPECT_EQ(error->fault, app::FileFault::folder);
    EXPECT_EQ(error->path, qpath(dir / "sub"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "sub"));
}

TEST(ShiftJisConversion, CharactersWithoutAShiftJisFormBecomeAQuestionMark) {
    struct Case {
        const char* utf8;
        QByteArray sjis;
    } cases[] = {
        {"ABC", bytes("ABC")},
        {"～①髙", bytes("\x81\x60\x87\x40\xFB\xFC")},
        {"ｱﾟ", bytes("\xB1\xDF")},  // half-width katakana are single bytes
        {"€", bytes("?")},
        {"A😀B", bytes("A?B")},                 // one mark for the whole character
        {"◯€漢", bytes("\x81\xFC?\x8A\xBF")},  // FC as a trail byte is no substitute
        {"\xC2\xA0", bytes("?")},              // no-break space
        // The private use area is the code page's user-defined codes, all of it:
        // its first 128 characters once fell between two blocks of the table.
        {"\xEE\x80\x80\xEE\x81\xBF\xEE\x9D\x97", bytes("\xF0\x40\xF0\xC0\xF9\xFC")},  // U+E000 U+E07F U+E757
        {"\xEE\x9D\x98", bytes("?")},                                                 // U+E758, past them
    };
    for (const auto& c : cases) EXPECT_EQ(app::toShiftJis(utf8(c.utf8)), c.sjis) << c.utf8;
}

TEST(ShiftJisConversion, JisSpellingsOfLinuxAndMacInputMethodsTakeTheirShiftJisCodes) {
    struct Case {
        const char* typed;
        QByteArray sjis;
    } cases[] = {
        {"電圧〜12V −5℃", bytes("\x93\x64\x88\xB3\x81\x60"
                                "12V \x81\x7C"
                                "5\x81\x8E")},
        {"‖—¢£¬", bytes("\x81\x61\x81\x5C\x81\x91\x81\x92\x81\xCA")},
        {"～－∥―￠￡￢", bytes("\x81\x60\x81\x7C\x81\x61\x81\x5C\x81\x91\x81\x92\x81\xCA")},  // the code page's own
        {"¥100‾", bytes("\x5C"
                        "100\x7E")},  // JIS X 0201: the ANK font's 0x5C and 0x7E
    };
    for (const auto& c : cases) EXPECT_EQ(app::toShiftJis(utf8(c.typed)).toHex(' '), c.sjis.toHex(' ')) << c.typed;
    // Saved exactly as typed.
    EXPECT_EQ(app::encodeForSave(utf8("〜−¥")), bytes("\xE3\x80\x9C\xE2\x88\x92\xC2\xA5"));
}

TEST(ShiftJisConversion, CharactersTheConverterWouldDropOrChangeAreMendedToo) {
    struct Case {
        QString typed;
        QByteArray sjis;
    } cases[] = {
        // Default-ignorable characters come out of the converter as nothing.
        {utf8("A\u200BB\uFEFFC"), bytes("A?B?C")},
        {utf8("\u2764\uFE0F"), bytes("??")},                       // a variation selector is a character of its own
        {QString(QChar(0xD800)) + QLatin1Char('A'), bytes("?A")},  // a lone surrogate
        // ICU swaps 0x1A, 0x1C and 0x7F as IBM's code page does; ours keeps ASCII as ASCII.
        {QString(QChar(0x1A)) + QChar(0x1C) + QChar(0x7F) + QChar(0x01), QByteArray("\x1A\x1C\x7F\x01", 4)},
        {QString(QChar(0x1A)) + utf8("漢") + QChar(0x7F), QByteArray("\x1A\x8A\xBF\x7F", 4)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::toShiftJis(c.typed).toHex(' '), c.sjis.toHex(' ')) << c.typed.toStdString();
    QString controls;
    for (const char16_t c : {u'\x1A', u'\x1C', u'\x7F'}) controls += QChar(c);
    EXPECT_EQ(app::fromShiftJis(QByteArray("\x1A\x1C\x7F", 3)), controls);
    EXPECT_EQ(app::fromShiftJis(QByteArray("\x7F\x8A\xBF\x1A", 4)), QChar(0x7F) + utf8("漢") + QChar(0x1A));
    EXPECT_EQ(app::decodeText(QByteArray("\x8A\xBF\x7F", 3)).text, utf8("漢") + QChar(0x7F));
}

// Every character of the Basic Multilingual Plane, a few beyond and lone
// surrogates: what each character became covers the bytes exactly, one byte that
// is no lead byte or a lead byte and one more, and the bytes are toShiftJis's.
TEST(ShiftJisConversion, EachCharacterBecomesOneWholePieceOfTheBytes) {
    QString all;
    for (char32_t c = 1; c < 0x10000; ++c)
        if (c < 0xD800 || c > 0xDFFF) all += QChar(static_cast<char16_t>(c));
    for (const char32_t c : {0x1F600u, 0x20B9Fu, 0xE0100u}) all += QString::fromUcs4(&c, 1);
    all += QChar(0xDC00);
    all += QChar(0xD800);
    app::ShiftJisLine line;
    for (qsizetype from = 0, n = 0; from < all.size(); from += n) {
        n = std::min<qsizetype>(997, all.size() - from);
        if (all[from + n - 1].isHighSurrogate() && from + n < all.size() && all[from + n].isLowSurrogate()) ++n;
        const QStringView chunk = QStringView(all).sliced(from, n);
        app::toShiftJis(chunk, line);
        ASSERT_EQ(line.bytes, app::toShiftJis(chunk)) << from;
        qsizetype at = 0, utf16 = 0;
        for (const auto& ch : line.chars) {
            ASSERT_EQ(ch.at, at);
            ASSERT_EQ(ch.utf16At, utf16);
            const auto lead = static_cast<unsigned char>(line.bytes[at]);
            const bool isLead = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
            ASSERT_EQ(ch.size, isLead ? 2 : 1) << std::hex << static_cast<std::uint32_t>(ch.codePoint);
            ASSERT_EQ(ch.substituted, line.bytes[at] == '?' && ch.codePoint != '?')
                << std::hex << static_cast<std::uint32_t>(ch.codePoint);
            ASSERT_NE(QByteArrayView(line.bytes).sliced(at, ch.size), QByteArrayView("\xFC\xFC"))
                << std::hex << static_cast<std::uint32_t>(ch.codePoint);
            at += ch.size;
            utf16 += ch.utf16Size;
        }
        ASSERT_EQ(at, line.bytes.size());
        ASSERT_EQ(utf16, chunk.size());
    }
}

// What a glyph table's cell stands for, as its tooltip names it.
TEST(GlyphCodes, KanjiCodesReadAsShiftJisAndAnkCodesAsJisX0201) {
    struct Case {
        fontx::CodeType kind;
        std::uint16_t code;
        char32_t character;  // 0: none
    } cases[] = {
        {fontx::CodeType::kanji, 0x889F, U'亜'},
        {fontx::CodeType::kanji, 0x82A0, U'あ'},
        {fontx::CodeType::kanji, 0x8140, U'\u3000'},
        {fontx::CodeType::kanji, 0x8160, U'～'},  // the code page's own
        {fontx::CodeType::kanji, 0x817F, 0},      // 0x7F is no trail byte
        {fontx::CodeType::kanji, 0x8540, 0},      // unassigned
        {fontx::CodeType::kanji, 0x0041, 0},      // no double-byte code
        {fontx::CodeType::ank, 0x41, U'A'},
        {fontx::CodeType::ank, 0x5C, U'¥'},
        {fontx::CodeType::ank, 0x7E, U'‾'},
        {fontx::CodeType::ank, 0xB1, U'ｱ'},
        {fontx::CodeType::ank, 0xA1, U'｡'},
        {fontx::CodeType::ank, 0xDF, U'ﾟ'},
        {fontx::CodeType::ank, 0x1F, 0},
        {fontx::CodeType::ank, 0x7F, 0},
        {fontx::CodeType::ank, 0xA0, 0},
        {fontx::CodeType::ank, 0xE0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(app::characterOfCode(c.kind, c.code), c.character) << std::hex << c.code;
}

// What a slip in the built-in lines would spoil: their count, the characters
// that look like others (the full-width colon, the ideographic spaces that
// draw the panel's blank cells), and a character without a Shift-JIS form,
// which the panel would show as "?".
TEST(DefaultText, FifteenLinesWithTheFullWidthCharactersTheyName) {
    const auto lines = app::defaultTextLines();
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[1][2], QChar(0xFF1A));
    EXPECT_EQ(lines[9].count(QChar(0x3000)), 2);
    EXPECT_EQ(lines[11], QString(QChar(0x3000)));
    EXPECT_EQ(lines[13].count(QChar(0x3000)), 9);
    for (const auto& line : lines) EXPECT_FALSE(app::toShiftJis(line).contains('?')) << line.toStdString();
}

TEST(RenderLcd, AFontThatExistsButCannotBeReadEndsTheRenderingWithAWhiteImage) {
    test::TempDir dir;
    test::writeFile(dir / "a.fnt", test::solidAnkFont(8, 16));
    lcd::ViewState state;
    state.ankFontPath = (dir / "a.fnt").string();
    state.kanjiFontPath = (dir / "gone.fnt").string();  // missing: skipped silently
    fontx::FontCache cache;
    lcd::Bitmap image;
    const QStringList lines{utf8("A漢")};
    auto outcome = app::renderLcd(image, app::shiftJisLines(lines), state, cache);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.stats.glyphsDrawn, 1u);

    std::filesystem::remove(dir / "a.fnt");
    std::filesystem::create_directory(dir / "a.fnt");  // a folder counts as no font
    EXPECT_TRUE(app::renderLcd(image, app::shiftJisLines(lines), state, cache).ok());

#ifndef _WIN32
    state.ankFontPath = "/dev/null";  // exists, is no folder, cannot be read as a font
    outcome = app::renderLcd(image, app::shiftJisLines(lines), state, cache);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error->action, app::FileAction::openFont);
    EXPECT_EQ(outcome.error->fault, app::FileFault::notAFile);
    EXPECT_EQ(outcome.error->path, QStringLiteral("/dev/null"));
    EXPECT_EQ(image.width, 600);
    for (auto p : image.pixels) ASSERT_EQ(p, lcd::kWhitePixel);
#endif
}

}  // namespace
}  // namespace dotscope
