#include "text_codec.h"

#include "fontx/fontx_coverage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>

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

QByteArray encodeForSave(const QString& text) { return joinedByCrLf(normaliseLineBreaks(text)).toUtf8(); }

namespace {

constexpr bool isTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// Code page 932 and the JIS mapping spell seven characters differently, and
// input methods on Linux and macOS type the JIS ones, which "windows-31j" does
// not map. ¥ and ‾ are the JIS X 0201 characters an ANK font holds at 0x5C
// and 0x7E. Each takes the code of the code page's own spelling.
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

// The code page 932 code of every character of the Basic Multilingual Plane:
// a byte (0x00XX), a lead byte and its trail byte, or kNoForm. Beyond the plane
// the code page has no character.
constexpr std::uint16_t kNoForm = 0xFFFF;
using CodeTable = std::array<std::uint16_t, 0x10000>;

// Splits what the converter made of a run of characters into one code per
// character, by lead bytes: each character it maps gives one byte that is no
// lead byte or a lead byte and one more. False when the pieces do not come
// out one per character (it drops default-ignorable characters, such as
// U+200B and U+FEFF, without a trace).
bool shareOut(QStringView run, QByteArrayView raw, std::uint16_t* codes) {
    qsizetype j = 0;
    for (qsizetype i = 0; i < run.size(); ++i) {
        if (j >= raw.size()) return false;
        const auto b = static_cast<unsigned char>(raw[j]);
        if (fontx::isShiftJisLeadByte(b)) {
            if (j + 1 >= raw.size()) return false;
            codes[i] = static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(raw[j + 1]));
            j += 2;
        } else {
            codes[i] = b;
            j += 1;
        }
    }
    return j == raw.size();
}

// The code of every character of a block of 256, from the converter: the
// block at once, and one by one for a block it drops characters from. A
// character the converter marks with its substitute FC FC, drops, or turns
// into anything but one code has no Shift-JIS form. ASCII is taken as it is:
// the converter follows IBM's code page 943 and swaps 0x1A, 0x1C and 0x7F
// around, where code page 932 (and every ANK font) keeps them.
constexpr int kBlock = 256;

std::uint16_t codeOfOne(QStringEncoder& encoder, char16_t c) {
    if (c < 0x80) return c;
    const QChar one(c);
    std::uint16_t code = kNoForm;
    if (!shareOut(QStringView(&one, 1), QByteArray(encoder.encode(QStringView(&one, 1))), &code)) return kNoForm;
    return code == 0xFCFC ? kNoForm : code;
}

void fillBlock(CodeTable& table, int block) {
    std::uint16_t* codes = table.data() + block * kBlock;
    const int first = block * kBlock;
    if (first >= 0xD800 && first < 0xE000) {  // surrogates are no characters
        std::fill(codes, codes + kBlock, kNoForm);
        return;
    }
    QStringEncoder encoder(kShiftJisCodec, QStringConverter::Flag::Stateless);
    QString run(kBlock, Qt::Uninitialized);
    for (int i = 0; i < kBlock; ++i) run[i] = QChar(static_cast<char16_t>(first + i));
    if (!shareOut(run, QByteArray(encoder.encode(run)), codes))
        for (int i = 0; i < kBlock; ++i) codes[i] = codeOfOne(encoder, static_cast<char16_t>(first + i));
    for (int i = 0; i < kBlock; ++i)
        if (codes[i] == 0xFCFC) codes[i] = kNoForm;
    if (block == 0)
        for (char16_t c = 0; c < 0x80; ++c) codes[c] = c;
    for (const auto& v : kVariants)
        if (v.typed / kBlock == block) codes[v.typed % kBlock] = codeOfOne(encoder, v.cp932);
}

// Each block is made the first time a character of it is converted: the
// whole plane through the converter costs about 10 ms, paid before the first
// refresh of every start, where a text needs a few dozen blocks.
const std::uint16_t* codeTable(char16_t c) {
    static const std::unique_ptr<CodeTable> table = std::make_unique<CodeTable>();
    static std::array<std::once_flag, 0x10000 / kBlock> made;
    const int block = c / kBlock;
    std::call_once(made[static_cast<std::size_t>(block)], [block] { fillBlock(*table, block); });
    return table->data();
}

void convert(QStringView line, QByteArray& bytes, std::vector<ShiftJisChar>* chars) {
    bytes.resize(line.size() * 2);
    char* out = bytes.data();
    qsizetype at = 0;
    if (chars) {
        chars->clear();
        chars->reserve(static_cast<std::size_t>(line.size()));
    }
    for (qsizetype i = 0; i < line.size();) {
        ShiftJisChar ch{line[i].unicode(), i, 1, at, 1, false};
        std::uint16_t code = kNoForm;
        if (line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
            ch.codePoint = QChar::surrogateToUcs4(line[i], line[i + 1]);
            ch.utf16Size = 2;
        } else if (!line[i].isSurrogate()) {
            code = codeTable(line[i].unicode())[line[i].unicode()];
        }
        if (code == kNoForm) {
            out[at++] = '?';
            ch.substituted = true;
        } else if (code > 0xFF) {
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

void toShiftJis(QStringView line, ShiftJisLine& out) { convert(line, out.bytes, &out.chars); }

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
        if (fontx::isShiftJisLeadByte(p[i]) && i + 1 < n && isTrailByte(p[i + 1])) {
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
