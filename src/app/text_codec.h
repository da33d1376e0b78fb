#pragma once
// Text encodings: Shift-JIS (code page 932) for the font lookup, and the
// classification of text files into UTF-8 and the legacy code page.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace dotscope::app {

// How a text file's bytes were read.
enum class TextEncoding {
    empty,     // no bytes
    utf8,      // UTF-8 without a byte-order mark (pure ASCII included)
    utf8Bom,   // UTF-8 after the mark EF BB BF
    utf16le,   // after the mark FF FE
    utf16be,   // after the mark FE FF
    shiftJis,  // anything else, taken as code page 932
};

struct DecodedText {
    QString text;  // lines separated by '\n'
    TextEncoding encoding = TextEncoding::empty;
};

// A non-empty byte string in which every byte below 0x80 stands alone and every
// other byte is a lead byte C0-DF, E0-EF or F0-F7 followed by one, two or three
// bytes 80-BF. Overlong forms pass: the test is the one the file format has
// always been told apart by.
bool looksLikeUtf8(QByteArrayView bytes);

// The text of a file's bytes: a byte-order mark says what follows (and is
// dropped); otherwise UTF-8 when looksLikeUtf8, else Shift-JIS. CR LF, LF and
// CR all end a line.
DecodedText decodeText(QByteArrayView bytes);

// Lines split at CR LF, LF or CR; an empty text gives no lines.
QStringList splitLines(const QString& text);

// A text as it is saved: UTF-8 without a mark, lines joined by CR LF, nothing
// added after the last line.
QByteArray encodeForSave(const QString& text);

// One character of a line and the Shift-JIS bytes it became.
struct ShiftJisChar {
    char32_t codePoint = 0;      // as typed; a lone surrogate as itself
    qsizetype utf16At = 0;       // its first UTF-16 unit in the line
    std::uint8_t utf16Size = 1;  // 1, or 2 for a surrogate pair
    qsizetype at = 0;            // its first byte in the line's Shift-JIS
    std::uint8_t size = 1;       // its bytes: 1, or 2 for a double-byte code
    bool substituted = false;    // it has no Shift-JIS form and became "?"
};

struct ShiftJisLine {
    QByteArray bytes;
    std::vector<ShiftJisChar> chars;
};

// One line in Shift-JIS bytes for the font lookup, as fontx::cp932::encode
// writes them (the JIS spellings of Linux and macOS input methods included);
// any character that has no Shift-JIS form becomes "?". Every character gives
// either one byte that is no lead byte or a lead byte and its trail byte, so
// the renderer's pairing of bytes never runs across two characters.
QByteArray toShiftJis(QStringView line);
// The same bytes, with what each character became.
void toShiftJis(QStringView line, ShiftJisLine& out);

// Code page 932 read as fontx::cp932::decode reads it: every byte sequence
// has one reading, U+FFFD where the code page has no character.
QString fromShiftJis(QByteArrayView bytes);

}  // namespace dotscope::app
