#include "text_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace dotscope::app {
namespace {

// A UTF-16 text may hold a surrogate without its partner, which no other
// encoding can carry: it would change silently on the next save. It becomes
// U+FFFD at once, so the text box shows what a save will write.
QString replaceLoneSurrogates(QString text) {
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
        result.text = QString::fromUtf8(bytes);
    } else {
        result.encoding = TextEncoding::shiftJis;
        result.text = fromShiftJis(bytes);
    }
    result.text = normaliseLineBreaks(std::move(result.text));
    return result;
}

QStringList splitLines(const QString& text) {
    if (text.isEmpty()) return {};
    return normaliseLineBreaks(text).split(QLatin1Char('\n'));
}

QByteArray encodeForSave(const QString& text) {
    return joinedByCrLf(normaliseLineBreaks(text)).toUtf8();
}

namespace {

constexpr bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
constexpr bool isTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// Code page 932 and the JIS mapping spell seven characters differently, and
// input methods on Linux and macOS type the JIS ones, which "windows-31j" does
// not map. ¥ and ‾ are the JIS X 0201 characters an ANK font holds at 0x5C
// and 0x7E. Each takes the code page's own spelling before the converter runs.
struct Variant {
    char16_t typed;
    char16_t cp932;
};
constexpr Variant kVariants[] = {
    {0x301C, 0xFF5E},  // 〜 wave dash: 0x8160
    {0x2212, 0xFF0D},  // − minus sign: 0x817C
    {0x2016, 0x2225},  // ‖ double vertical line: 0x8161
    {0x2014, 0x2015},  // — em dash: 0x815C
    {0x00A2, 0xFFE0},  // ¢: 0x8191
    {0x00A3, 0xFFE1},  // £: 0x8192
    {0x00AC, 0xFFE2},  // ¬: 0x81CA
    {0x00A5, 0x005C},  // ¥: 0x5C
    {0x203E, 0x007E},  // ‾ overline: 0x7E
};

char16_t cp932Spelling(char16_t c) {
    if (c < 0xA2) return c;
    for (const auto& v : kVariants)
        if (v.typed == c) return v.cp932;
    return c;
}

QStringEncoder& shiftJisEncoder() {
    // Made once a thread: an ICU converter is not cheap to open, and every
    // refresh converts each visible line. Its hasError() is not consulted: it
    // stays set after the first character it could not map, resetState or not.
    thread_local QStringEncoder encoder(kShiftJisCodec, QStringConverter::Flag::Stateless);
    encoder.resetState();
    return encoder;
}

struct CharAt {
    char32_t codePoint;
    std::uint8_t utf16Size;
};

CharAt charAt(QStringView text, qsizetype i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(c, text[i + 1]), 2};
    return {c.unicode(), 1};
}

// Appends what one character became. ASCII stays as it is: the converter
// follows IBM's code page 943 and swaps 0x1A, 0x1C and 0x7F around, where code
// page 932 (and every ANK font) keeps them. A character the converter drops
// (default-ignorable ones such as U+200B or U+FEFF), or marks with its
// substitute FC FC, or turns into anything but one byte that is no lead byte
// or a lead byte with its trail byte, has no Shift-JIS form: "?".
void appendChar(const CharAt& typed, char32_t mapped, QByteArrayView raw, qsizetype at, ShiftJisLine& out,
                bool withChars) {
    ShiftJisChar ch{typed.codePoint, at, typed.utf16Size, out.bytes.size(), 1, false};
    const auto byte = [&](qsizetype k) { return static_cast<unsigned char>(raw[k]); };
    if (mapped < 0x80) {
        out.bytes.append(static_cast<char>(mapped));
    } else if (raw.size() == 1 && !isLeadByte(byte(0))) {
        out.bytes.append(raw[0]);
    } else if (raw.size() == 2 && isLeadByte(byte(0)) && !(byte(0) == 0xFC && byte(1) == 0xFC)) {
        out.bytes.append(raw.data(), 2);
        ch.size = 2;
    } else {
        out.bytes.append('?');
        ch.substituted = true;
    }
    if (withChars) out.chars.push_back(ch);
}

// The line converted in one call, its bytes shared out among the characters.
// Each character the converter keeps gives one byte that is no lead byte or a
// lead byte and one more, so walking the bytes by lead bytes gives one piece
// per character; when the pieces do not come out one per character (a
// character was dropped), false, and the line is converted character by character.
bool convertWhole(QStringView line, QStringView mapped, ShiftJisLine& out, bool withChars) {
    const QByteArray raw = shiftJisEncoder().encode(mapped);
    const qsizetype end = raw.size();
    qsizetype j = 0;
    for (qsizetype i = 0; i < mapped.size();) {
        const CharAt m = charAt(mapped, i);
        if (j >= end) return false;
        const auto b = static_cast<unsigned char>(raw[j]);
        qsizetype size = 1;
        if (m.codePoint < 0x80) {
            if (b >= 0x80) return false;
        } else if (isLeadByte(b)) {
            if (j + 1 >= end) return false;
            size = 2;
        }
        appendChar(charAt(line, i), m.codePoint, QByteArrayView(raw).sliced(j, size), i, out, withChars);
        j += size;
        i += m.utf16Size;
    }
    return j == end;
}

void convertEach(QStringView line, QStringView mapped, ShiftJisLine& out, bool withChars) {
    QStringEncoder& encoder = shiftJisEncoder();
    for (qsizetype i = 0; i < mapped.size();) {
        const CharAt m = charAt(mapped, i);
        QByteArray raw;
        if (m.codePoint >= 0x80) raw = encoder.encode(mapped.sliced(i, m.utf16Size));
        appendChar(charAt(line, i), m.codePoint, raw, i, out, withChars);
        i += m.utf16Size;
    }
}

void convert(QStringView line, ShiftJisLine& out, bool withChars) {
    out.bytes.clear();
    out.chars.clear();
    out.bytes.reserve(line.size() * 2);
    if (withChars) out.chars.reserve(static_cast<std::size_t>(line.size()));
    bool ascii = true;
    bool variant = false;
    for (const QChar c : line) {
        ascii = ascii && c.unicode() < 0x80;
        variant = variant || cp932Spelling(c.unicode()) != c.unicode();
    }
    if (ascii) {
        for (qsizetype i = 0; i < line.size(); ++i) {
            out.bytes.append(static_cast<char>(line[i].unicode()));
            if (withChars) out.chars.push_back({line[i].unicode(), i, 1, i, 1, false});
        }
        return;
    }
    QString respelt;
    if (variant) {
        respelt = line.toString();
        for (QChar& c : respelt) c = QChar(cp932Spelling(c.unicode()));
    }
    const QStringView mapped = variant ? QStringView(respelt) : line;
    if (convertWhole(line, mapped, out, withChars)) return;
    out.bytes.clear();
    out.chars.clear();
    convertEach(line, mapped, out, withChars);
}

}  // namespace

QByteArray toShiftJis(QStringView line) {
    ShiftJisLine out;
    convert(line, out, false);
    return out.bytes;
}

void toShiftJis(QStringView line, ShiftJisLine& out) { convert(line, out, true); }

QString fromShiftJis(QByteArrayView bytes) {
    QStringDecoder decoder(kShiftJisCodec, QStringConverter::Flag::Stateless);
    // The converter reads 0x1A, 0x1C and 0x7F as IBM's code page 943 has them
    // (U+001C, U+007F, U+001A); code page 932 reads every byte below 0x80 as
    // ASCII. Those bytes, wherever they stand alone, are read here.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    QString text;
    qsizetype from = 0;
    for (qsizetype i = 0; i < n;) {
        if (isLeadByte(p[i]) && i + 1 < n && isTrailByte(p[i + 1])) {
            i += 2;
        } else if (p[i] == 0x1A || p[i] == 0x1C || p[i] == 0x7F) {
            text += decoder.decode(bytes.sliced(from, i - from));
            text += QChar(static_cast<char16_t>(p[i]));
            from = ++i;
        } else {
            ++i;
        }
    }
    if (from == 0) return decoder.decode(bytes);
    text += decoder.decode(bytes.sliced(from));
    return text;
}

}  // namespace dotscope::app
