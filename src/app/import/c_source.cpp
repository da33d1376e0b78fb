#include "c_source.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace dotscope::app {
namespace {

constexpr std::array kKeywords = {
    "alignas",
    "alignof",
    "auto",
    "bool",
    "break",
    "case",
    "char",
    "const",
    "constexpr",
    "continue",
    "default",
    "do",
    "double",
    "else",
    "enum",
    "extern",
    "false",
    "float",
    "for",
    "goto",
    "if",
    "inline",
    "int",
    "long",
    "nullptr",
    "register",
    "restrict",
    "return",
    "short",
    "signed",
    "sizeof",
    "static",
    "static_assert",
    "struct",
    "switch",
    "thread_local",
    "true",
    "typedef",
    "typeof",
    "typeof_unqual",
    "union",
    "unsigned",
    "void",
    "volatile",
    "while",
    "_Alignas",
    "_Alignof",
    "_Atomic",
    "_BitInt",
    "_Bool",
    "_Complex",
    "_Decimal128",
    "_Decimal32",
    "_Decimal64",
    "_Generic",
    "_Imaginary",
    "_Noreturn",
    "_Static_assert",
    "_Thread_local",
};

bool isKeyword(const QString& name) {
    return std::any_of(kKeywords.begin(), kKeywords.end(), [&](const char* k) { return name == QLatin1String(k); });
}

bool isIdentChar(QChar c, bool first) {
    const auto u = c.unicode();
    const bool letter = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_';
    return letter || (!first && u >= '0' && u <= '9');
}

// The header's name as a comment can hold it: bytes outside printable ASCII
// as \xNN, and no "*/" that would end the comment early.
QByteArray commentText(const std::string& raw) {
    QByteArray out;
    char previous = 0;
    for (const char ch : raw) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c > 0x7E || c == '\\' || (c == '/' && previous == '*'))
            out += "\\x" + QByteArray::number(c, 16).rightJustified(2, '0').toUpper();
        else
            out += static_cast<char>(c);
        previous = ch;
    }
    return out;
}

}  // namespace

bool isCIdentifier(const QString& name) {
    if (name.isEmpty()) return false;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (!isIdentChar(name[i], i == 0)) return false;
    return !isKeyword(name);
}

QString cIdentifierFromFileName(const QString& path) {
    QString name = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
    for (qsizetype i = 0; i < name.size(); ++i)
        if (!isIdentChar(name[i], false)) name[i] = QLatin1Char('_');
    if (name.isEmpty()) return QStringLiteral("font");
    if (!isIdentChar(name[0], true)) name.prepend(QLatin1String("font_"));
    if (isKeyword(name)) name += QLatin1Char('_');
    return name;
}

QByteArray cSource(const fontx::FontxFile& font, const QString& ident) {
    const auto bytes = font.bytes();
    const auto& info = font.info();
    QByteArray first = "FONTX2 font \"" + commentText(info.name) + "\": " + QByteArray::number(info.xsize) + " x " +
                       QByteArray::number(info.ysize) + " dots, ";
    if (info.codetype == 0)
        first += "code type 0 (ANK, 256 codes)";
    else if (info.codetype == 1)
        first += "code type 1 (Kanji), " + QByteArray::number(static_cast<qulonglong>(font.blocks().size())) +
                 " blocks";
    else
        first += "code type " + QByteArray::number(info.codetype);
    first += ", " + QByteArray::number(static_cast<qulonglong>(bytes.size())) + " bytes.";
    QByteArrayList comment{first};
    const auto blocks = font.blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (i % 8 == 0) comment.append(i == 0 ? "Blocks:" : "       ");
        comment.last() += ' ' + QByteArray::number(blocks[i].firstCode, 16).rightJustified(4, '0').toUpper() + '-' +
                          QByteArray::number(blocks[i].lastCode, 16).rightJustified(4, '0').toUpper();
    }
    return cArraySource(bytes, ident, comment);
}

QByteArray cArraySource(std::span<const std::uint8_t> bytes, const QString& ident, const QByteArrayList& comment) {
    const QByteArray id = ident.toLatin1();
    const QByteArray guard = id.toUpper() + "_H";
    const QByteArray count = QByteArray::number(static_cast<qulonglong>(bytes.size()));

    QByteArray out;
    out.reserve(static_cast<qsizetype>(bytes.size() * 6 + 4096));
    for (qsizetype i = 0; i < comment.size(); ++i) out += (i == 0 ? "/* " : " * ") + comment[i] + '\n';
    out += " */\n#ifndef " + guard + "\n#define " + guard + "\n\n#include <stdint.h>\n\n";
    out += "#define " + id + "_SIZE " + count + "\n\n";
    out += "static const uint8_t " + id + "[" + count + "] = {\n";
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 16 == 0) out += "    ";
        out += "0x";
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
        out += i + 1 == bytes.size() ? "" : (i % 16 == 15 ? ",\n" : ", ");
    }
    if (!bytes.empty()) out += '\n';
    out += "};\n\n#endif /* " + guard + " */\n";
    return out;
}

QByteArray framebufferSource(std::span<const std::uint8_t> bytes, const QString& ident, lcd::PanelSize panel,
                             lcd::FramebufferLayout layout) {
    const QByteArray w = QByteArray::number(panel.width);
    const QByteArray h = QByteArray::number(panel.height);
    QByteArrayList comment{"Framebuffer of a " + w + " x " + h + " panel, " +
                           QByteArray::number(static_cast<qulonglong>(bytes.size())) + " bytes; 1 is a dot of text."};
    if (layout == lcd::FramebufferLayout::pages) {
        const int pages = (panel.height + 7) / 8;
        comment << QByteArray::number(pages) + (pages == 1 ? " page" : " pages") +
                       " of 8 rows, top to bottom; in each, " + w + " bytes, one a column,";
        comment << "left to right, the least significant bit on top.";
    } else {
        comment << h + " rows, top to bottom, " + QByteArray::number((panel.width + 7) / 8) +
                       " bytes a row, the most significant bit on the left.";
    }
    return cArraySource(bytes, ident, comment);
}

}  // namespace dotscope::app
