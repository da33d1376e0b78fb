/*
 * Turns the bytes of a font or a framebuffer into C source text, returned as byte strings; nothing
 * is written to disk here. Each generator first makes its descriptive lines, wraps them with
 * commentBlock, then adds an include guard, macros and the array, whose values come from
 * cBytesInitializer. CArrayForm decides the extra include and the attributes on the array.
 * Identifiers and section names are pasted in unchecked, so callers must validate them first;
 * isSectionName is there for the latter. The functions share no state and can be called in any
 * order.
 */
#include "c_source.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace dotscope::app {
namespace {

// The header's name as a comment can hold it: bytes outside printable ASCII
// as \xNN, and no "*/" that would end the comment early.
QByteArray commentText(const std::string& raw) {
    QByteArray out;
    char previous = 0;
    for (const char ch : raw) {
        // Plain char may be signed: without the cast a byte such as 0xB1 would reach
        // QByteArray::number as a negative value instead of giving \xB1.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c > 0x7E || c == '\\' || (c == '/' && previous == '*'))
            out += "\\x" + QByteArray::number(c, 16).rightJustified(2, '0').toUpper();
        else
            out += static_cast<char>(c);
        previous = ch;
    }
    return out;
}

// The font's header and blocks, as the comment above its array says them.
QByteArrayList fontComment(const fontx::FontxFile& font) {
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
        // Eight ranges go on a line. The seven spaces are as wide as "Blocks:", so continuation
        // lines align under the first. Since i = 0 starts a line, last() below never appends to
        // the summary; a font without blocks gets the summary alone.
        if (i % 8 == 0) comment.append(i == 0 ? "Blocks:" : "       ");
        comment.last() += ' ' + QByteArray::number(blocks[i].firstCode, 16).rightJustified(4, '0').toUpper() + '-' +
                          QByteArray::number(blocks[i].lastCode, 16).rightJustified(4, '0').toUpper();
    }
    return comment;
}

// Needs at least one line, because the opening mark is written with the first. The lines go in
// unescaped, so text from a font must pass through commentText before it gets here.
QByteArray commentBlock(const QByteArrayList& comment) {
    QByteArray out;
    for (qsizetype i = 0; i < comment.size(); ++i) out += (i == 0 ? "/* " : " * ") + comment[i] + '\n';
    return out + " */\n";
}

QByteArray includes(const CArrayForm& form) {
    // PROGMEM is a macro of avr/pgmspace.h, so that include must come with each use of it.
    return QByteArray("#include <stdint.h>\n") + (form.progmem ? "#include <avr/pgmspace.h>\n" : "");
}

// What stands between the array's declarator and its initializer.
QByteArray attributes(const CArrayForm& form) {
    // Both GCC attributes share one list: section ".font" with align 4 gives
    // __attribute__((section(".font"), aligned(4))). The default form gives an empty string, and
    // the leading spaces belong to the parts, so the declaration then has no stray blank.
    QByteArrayList list;
    if (!form.section.isEmpty()) list << "section(\"" + form.section.toLatin1() + "\")";
    if (form.align > 0) list << "aligned(" + QByteArray::number(form.align) + ")";
    QByteArray out;
    if (!list.isEmpty()) out += " __attribute__((" + list.join(", ") + "))";
    if (form.progmem) out += " PROGMEM";
    return out;
}

}  // namespace

// The name ends up inside a quoted string in the generated code, so quotes, backslashes and spaces
// are refused. An empty name is refused as well, although an empty CArrayForm::section is valid
// and means none: test for that before calling.
bool isSectionName(const QString& name) {
    if (name.isEmpty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        const auto u = c.unicode();
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '.' ||
               u == '$' || u == '-';
    });
}

QByteArray cBytesInitializer(std::span<const std::uint8_t> bytes, const char* indent) {
    QByteArray out;
    // Six characters a byte, as in "0x1F, ", plus some room for indents. This is only an estimate;
    // the string still grows when needed.
    out.reserve(static_cast<qsizetype>(bytes.size() * 6 + 64));
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 16 == 0) out += indent;
        out += "0x";
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
        // The last byte gets no comma, and its line break comes after the loop, so the caller's
        // closing brace starts a new line. With 17 bytes, byte 15 ends the first line with a comma
        // and byte 16 stands alone on the second. Empty input gives an empty string.
        out += i + 1 == bytes.size() ? "" : (i % 16 == 15 ? ",\n" : ", ");
    }
    if (!bytes.empty()) out += '\n';
    return out;
}

QByteArray cSource(const fontx::FontxFile& font, const QString& ident, const CArrayForm& form) {
    return cArraySource(font.bytes(), ident, fontComment(font), form);
}

// The source relies on its header for uint8_t, PROGMEM and the _SIZE macro, so the include must
// stay above the array. The header's extern declaration also matters if the source is built as
// C++, where a const array at file scope would otherwise have internal linkage.
CSourcePair cSourceSplit(const fontx::FontxFile& font, const QString& ident, const QString& headerName,
                         const CArrayForm& form) {
    const QByteArray id = ident.toLatin1();
    const QByteArray guard = id.toUpper() + "_H";
    const auto& info = font.info();
    const QByteArray comment = commentBlock(fontComment(font));
    CSourcePair pair;
    pair.header = comment + "#ifndef " + guard + "\n#define " + guard + "\n\n" + includes(form) + '\n';
    pair.header += "#define " + id + "_SIZE " + QByteArray::number(static_cast<qulonglong>(font.bytes().size())) +
                   "\n#define " + id + "_WIDTH " + QByteArray::number(info.xsize) + "\n#define " + id + "_HEIGHT " +
                   QByteArray::number(info.ysize) + "\n#define " + id + "_CODE_TYPE " +
                   QByteArray::number(info.codetype) + "\n#define " + id + "_BLOCKS " +
                   QByteArray::number(static_cast<qulonglong>(font.blocks().size())) + "\n\n";
    pair.header += "#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n";
    // Only PROGMEM is repeated on the declaration; section and alignment are given with the
    // definition in the source.
    pair.header += "extern const uint8_t " + id + "[" + id + "_SIZE]" + (form.progmem ? " PROGMEM" : "") + ";\n\n";
    pair.header += "#ifdef __cplusplus\n}\n#endif\n\n#endif /* " + guard + " */\n";
    pair.source = comment + "#include \"" + headerName.toUtf8() + "\"\n\n";
    pair.source += "const uint8_t " + id + "[" + id + "_SIZE]" + attributes(form) + " = {\n";
    pair.source += cBytesInitializer(font.bytes(), "    ") + "};\n";
    return pair;
}

// The array is static, so a translation unit including the header gets its own copy and several
// can include it without clashing at link time. cSourceSplit is the form with one shared
// definition.
QByteArray cArraySource(std::span<const std::uint8_t> bytes, const QString& ident, const QByteArrayList& comment,
                        const CArrayForm& form) {
    const QByteArray id = ident.toLatin1();
    const QByteArray guard = id.toUpper() + "_H";
    const QByteArray count = QByteArray::number(static_cast<qulonglong>(bytes.size()));

    QByteArray out = commentBlock(comment);
    out += "#ifndef " + guard + "\n#define " + guard + "\n\n" + includes(form) + '\n';
    out += "#define " + id + "_SIZE " + count + "\n\n";
    out += "static const uint8_t " + id + "[" + count + "]" + attributes(form) + " = {\n";
    out += cBytesInitializer(bytes, "    ");
    out += "};\n\n#endif /* " + guard + " */\n";
    return out;
}

// bytes is the size of one screen, not of all of them. The opening line gives the panel as it is
// viewed, while the layout lines use the controller's own size, which can differ when the panel is
// turned.
QByteArrayList framebufferComment(lcd::PanelSize panel, const lcd::FramebufferFormat& format, std::size_t bytes,
                                  std::size_t screens) {
    const lcd::PanelSize own = lcd::controllerSize(panel, format.rotation);
    const QByteArray w = QByteArray::number(own.width);
    const QByteArray h = QByteArray::number(own.height);
    const QByteArray perScreen = QByteArray::number(static_cast<qulonglong>(bytes));
    QByteArrayList comment;
    QByteArray first = "Framebuffer of a " + QByteArray::number(panel.width) + " x " +
                       QByteArray::number(panel.height) + " panel, " + perScreen + " bytes";
    if (screens > 1) first += " a screen, " + QByteArray::number(static_cast<qulonglong>(screens)) + " screens";
    comment << first + (format.layout == lcd::FramebufferLayout::rgb565 ? "." : "; 1 is a dot of text.");
    if (format.rotation != 0)
        comment << "The panel is mounted turned " + QByteArray::number(format.rotation) +
                       " degrees clockwise: the bytes are the controller's " + w + " x " + h + ".";
    const char* bit = format.bits() == lcd::BitOrder::lsbFirst ? "least" : "most";
    switch (format.layout) {
    case lcd::FramebufferLayout::pages: {
        // Rounded up, so a last page that is only partly used still counts: 60 rows make 67 / 8 =
        // 8 pages. The bytes a row in the rows layout are rounded the same way, 122 dots taking 16
        // bytes.
        const int pages = (own.height + 7) / 8;
        comment << QByteArray::number(pages) + (pages == 1 ? " page" : " pages") +
                       " of 8 rows, top to bottom; in each, " + w + " bytes, one a column,";
        // The QByteArray around the literal is needed: bit is a plain pointer, and C++ cannot add
        // two of those.
        comment << QByteArray("left to right, the ") + bit + " significant bit on top.";
        break;
    }
    case lcd::FramebufferLayout::rows:
        comment << h + " rows, top to bottom, " + QByteArray::number((own.width + 7) / 8) + " bytes a row, the " + bit +
                       " significant bit on the left.";
        break;
    case lcd::FramebufferLayout::rgb565:
        comment << h + " rows, top to bottom, " + w + " dots a row, 16 bits a dot (RGB565), " +
                       (format.littleEndian ? "little-endian." : "big-endian.");
        break;
    }
    return comment;
}

// bytes.size() must be a multiple of screens, since the division drops a remainder. For 2048 bytes
// and 2 screens, IDENT_SIZE is 1024, the size of one screen and not of the whole array. A single
// screen takes the flat form of cArraySource, without IDENT_SCREENS.
QByteArray framebufferSource(std::span<const std::uint8_t> bytes, const QString& ident, lcd::PanelSize panel,
                             const lcd::FramebufferFormat& format, std::size_t screens, const CArrayForm& form) {
    // A count of 0 is taken as 1, which also keeps the division below from dividing by zero.
    screens = std::max<std::size_t>(screens, 1);
    const std::size_t perScreen = bytes.size() / screens;
    const QByteArrayList comment = framebufferComment(panel, format, perScreen, screens);
    if (screens == 1) return cArraySource(bytes, ident, comment, form);

    const QByteArray id = ident.toLatin1();
    const QByteArray guard = id.toUpper() + "_H";
    QByteArray out = commentBlock(comment);
    out += "#ifndef " + guard + "\n#define " + guard + "\n\n" + includes(form) + '\n';
    out += "#define " + id + "_SCREENS " + QByteArray::number(static_cast<qulonglong>(screens)) + "\n#define " + id +
           "_SIZE " + QByteArray::number(static_cast<qulonglong>(perScreen)) + "\n\n";
    out += "static const uint8_t " + id + "[" + id + "_SCREENS][" + id + "_SIZE]" + attributes(form) + " = {\n";
    for (std::size_t i = 0; i < screens; ++i) {
        // Each screen gets its own braces, matching the array's first dimension, and a deeper
        // indent for its bytes.
        out += "    {\n" + cBytesInitializer(bytes.subspan(i * perScreen, perScreen), "        ");
        out += i + 1 == screens ? "    }\n" : "    },\n";
    }
    out += "};\n\n#endif /* " + guard + " */\n";
    return out;
}

}  // namespace dotscope::app
