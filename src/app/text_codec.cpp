/*
 * Reads a file's bytes as text with one kind of line break, writes such text back, and turns
 * single lines into code page 932. decodeText goes from byte-order marks to the UTF-8 pattern to
 * code page 932 as the last resort, so it refuses no input. Both forms of toShiftJis run through
 * convert, which keeps the bytes and the record of characters in step. No state is kept between
 * calls.
 */
#include "text_codec.h"

#include "fontx/cp932.h"

#include <QStringDecoder>

#include <cstddef>

namespace dotscope::app {
namespace {

// A UTF-16 text may hold a surrogate without its partner, which no other
// encoding can carry: it would change silently on the next save. It becomes
// U+FFFD at once, so the text box shows what a save will write.
QString replaceLoneSurrogates(QString text) {
    // A proper pair is stepped over whole, or its low half would count as lone in the next turn.
    // D83D DE00 stays as it is, while DE00 D83D becomes U+FFFD twice.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

// Line breaks are rewritten in one pass: QString::replace with a replacement
// of another length moves the rest of the text again for every block of
// matches, which made a text of a million lines take seconds to open or save.
QString normaliseLineBreaks(QString text) {
    if (!text.contains(QLatin1Char('\r'))) return text;
    QChar* d = text.data();
    const qsizetype n = text.size();
    qsizetype out = 0;
    // Each turn reads one or two units and writes one, so out never passes in and the text can be
    // rewritten in place: "a\r\nb\rc" shrinks from 6 units to "a\nb\nc" with 5.
    for (qsizetype in = 0; in < n; ++in) {
        if (d[in] == QLatin1Char('\r')) {
            d[out++] = QLatin1Char('\n');
            if (in + 1 < n && d[in + 1] == QLatin1Char('\n')) ++in;
        } else {
            d[out++] = d[in];
        }
    }
    text.truncate(out);
    return text;
}

// Expects line breaks already normalised: a CR LF in the text would come out as CR CR LF.
QString joinedByCrLf(const QString& text) {
    QString crlf;
    crlf.reserve(text.size() + text.count(QLatin1Char('\n')));
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) crlf += QLatin1Char('\r');
        crlf += c;
    }
    return crlf;
}

bool startsWith(QByteArrayView bytes, QByteArrayView prefix) { return bytes.startsWith(prefix); }

}  // namespace

bool looksLikeUtf8(QByteArrayView bytes) {
    if (bytes.isEmpty()) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        int follow = 0;
        if (c < 0x80)
            follow = 0;
        else if (c >= 0xC0 && c <= 0xDF)
            follow = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            follow = 2;
        else if (c >= 0xF0 && c <= 0xF7)
            follow = 3;
        else
            return false;
        // Comes before the loop so that it reads nothing past the end. E3 81 at the end leaves one
        // byte where two must follow, and that alone makes the whole input fail.
        if (n - i - 1 < follow) return false;
        for (int k = 1; k <= follow; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
        i += 1 + follow;
    }
    return true;
}

DecodedText decodeText(QByteArrayView bytes) {
    DecodedText result;
    if (bytes.isEmpty()) return result;
    // The marks are tested first: EF BB BF would also pass looksLikeUtf8 and be reported as plain
    // UTF-8, and FF FE would fall through to Shift-JIS.
    if (startsWith(bytes, "\xEF\xBB\xBF")) {
        result.encoding = TextEncoding::utf8Bom;
        result.text = QString::fromUtf8(bytes.sliced(3));
    } else if (startsWith(bytes, "\xFF\xFE") || startsWith(bytes, "\xFE\xFF")) {
        const bool little = static_cast<unsigned char>(bytes[0]) == 0xFF;
        result.encoding = little ? TextEncoding::utf16le : TextEncoding::utf16be;
        QStringDecoder decoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::Stateless);
        result.text = replaceLoneSurrogates(decoder.decode(bytes.sliced(2)));
    } else if (looksLikeUtf8(bytes)) {
        result.encoding = TextEncoding::utf8;
        // Overlong forms that passed the test become U+FFFD here.
        result.text = QString::fromUtf8(bytes);
    } else {
        result.encoding = TextEncoding::shiftJis;
        result.text = fromShiftJis(bytes);
    }
    result.text = normaliseLineBreaks(std::move(result.text));
    return result;
}

QStringList splitLines(const QString& text) {
    // split would give one empty line for an empty text. A text that ends in a line break does get
    // an empty last line.
    if (text.isEmpty()) return {};
    return normaliseLineBreaks(text).split(QLatin1Char('\n'));
}

QByteArray encodeForSave(const QString& text) { return joinedByCrLf(normaliseLineBreaks(text)).toUtf8(); }

namespace {

void convert(QStringView line, QByteArray& bytes, std::vector<ShiftJisChar>* chars) {
    // Two bytes are the most one UTF-16 unit can give; the surplus is cut off at the end. "Aあ" and
    // an emoji make 4 units, so 8 bytes are set aside and 4 used: 41, 82 A0 and 3F.
    bytes.resize(line.size() * 2);
    char* out = bytes.data();
    qsizetype at = 0;
    if (chars) {
        chars->clear();
        chars->reserve(static_cast<std::size_t>(line.size()));
    }
    for (qsizetype i = 0; i < line.size();) {
        ShiftJisChar ch{line[i].unicode(), i, 1, at, 1, false};
        // Stays so for surrogates, paired or lone, which are never passed to encode: a pair gives
        // a single "?" for its two units.
        std::uint16_t code = fontx::cp932::kNoForm;
        if (line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
            ch.codePoint = QChar::surrogateToUcs4(line[i], line[i + 1]);
            ch.utf16Size = 2;
        } else if (!line[i].isSurrogate()) {
            code = fontx::cp932::encode(line[i].unicode());
        }
        // Tested before the size of the code, so that the marker is not itself written out as
        // bytes.
        if (code == fontx::cp932::kNoForm) {
            out[at++] = '?';
            ch.substituted = true;
        } else if (code > 0xFF) {
            // Lead byte first: 0x82A0 is written as 82 A0.
            out[at++] = static_cast<char>(code >> 8);
            out[at++] = static_cast<char>(code & 0xFF);
            ch.size = 2;
        } else {
            out[at++] = static_cast<char>(code);
        }
        if (chars) chars->push_back(ch);
        i += ch.utf16Size;
    }
    bytes.truncate(at);
}

}  // namespace

QByteArray toShiftJis(QStringView line) {
    QByteArray bytes;
    convert(line, bytes, nullptr);
    return bytes;
}

// Replaces what out held; one object passed for line after line keeps its list's storage.
void toShiftJis(QStringView line, ShiftJisLine& out) { convert(line, out.bytes, &out.chars); }

QString fromShiftJis(QByteArrayView bytes) {
    // One UTF-16 unit for each byte is all the room decode gets. The units it did not fill are
    // uninitialised and must be cut off.
    QString text(bytes.size(), Qt::Uninitialized);
    const auto units = fontx::cp932::decode(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                            static_cast<std::size_t>(bytes.size()),
                                            reinterpret_cast<char16_t*>(text.data()));
    text.truncate(static_cast<qsizetype>(units));
    return text;
}

}  // namespace dotscope::app
