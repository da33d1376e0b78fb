/*
 * Decides whether a name can be used for a C identifier, and makes such names out of file names
 * and keys. The check goes from the characters to the keywords and then to what the standard
 * headers reserve, and gives the first reason found as the end of a sentence for the user. The
 * file-name conversion replaces unfit characters first and then puts a prefix on whatever the
 * check still refuses, while the key conversion relies on its caller's prefix.
 */
#include "c_identifier.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <span>
#include <string_view>

namespace dotscope::app {
namespace {

constexpr std::string_view kKeywords[] = {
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

// What the four headers define by name (C23 included). The families of
// <stdint.h> (int8_t, INT_LEAST16_MAX, UINT64_C...) are patterns below.
constexpr std::string_view kHeaderNames[] = {
    // <stddef.h>
    "NULL", "offsetof", "size_t", "ptrdiff_t", "wchar_t", "max_align_t", "nullptr_t", "unreachable",
    // <limits.h>
    "CHAR_BIT", "CHAR_MAX", "CHAR_MIN", "SCHAR_MAX", "SCHAR_MIN", "UCHAR_MAX", "SHRT_MAX", "SHRT_MIN", "USHRT_MAX",
    "INT_MAX", "INT_MIN", "UINT_MAX", "LONG_MAX", "LONG_MIN", "ULONG_MAX", "LLONG_MAX", "LLONG_MIN", "ULLONG_MAX",
    "MB_LEN_MAX", "BITINT_MAXWIDTH", "BOOL_MAX", "BOOL_WIDTH", "CHAR_WIDTH", "SCHAR_WIDTH", "UCHAR_WIDTH", "SHRT_WIDTH",
    "USHRT_WIDTH", "LONG_WIDTH", "ULONG_WIDTH", "LLONG_WIDTH", "ULLONG_WIDTH",
    // <stdint.h> beyond its families
    "intptr_t", "uintptr_t", "intmax_t", "uintmax_t", "PTRDIFF_MAX", "PTRDIFF_MIN", "SIZE_MAX", "SIG_ATOMIC_MAX",
    "SIG_ATOMIC_MIN", "WCHAR_MAX", "WCHAR_MIN", "WINT_MAX", "WINT_MIN", "PTRDIFF_WIDTH", "SIZE_WIDTH",
    "SIG_ATOMIC_WIDTH", "WCHAR_WIDTH", "WINT_WIDTH",
    // <errno.h>
    "errno", "EDOM", "EILSEQ", "ERANGE", "errno_t", "__STDC__"};

// Only ASCII counts: QChar's own letter test would also accept é or 漢.
bool isIdentChar(QChar c, bool first) {
    const auto u = c.unicode();
    const bool letter = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_';
    return letter || (!first && u >= '0' && u <= '9');
}

bool listed(std::span<const std::string_view> list, const QString& name) {
    // toLatin1 cannot keep characters beyond Latin-1, so the name should have passed the character
    // check first. n points into latin, which has to outlive the search.
    const QByteArray latin = name.toLatin1();
    const std::string_view n(latin.constData(), static_cast<std::size_t>(latin.size()));
    return std::find(list.begin(), list.end(), n) != list.end();
}

// <stdint.h> keeps every typedef int..._t and uint..._t and every macro
// INT..._MAX, _MIN, _WIDTH and _C (and UINT...) for itself.
bool stdintFamily(const QString& name) {
    // Built once, at the first call. The anchors make the whole name match, so uint8_t is caught
    // but my_uint8_t is not.
    static const QRegularExpression kFamily(
        QStringLiteral("^(u?int[A-Za-z0-9_]*_t|U?INT[A-Z0-9_]*_(MAX|MIN|WIDTH|C))$"));
    return kFamily.match(name).hasMatch();
}

}  // namespace

// Returns nothing when the name is fit. The order decides the message: _Bool is called a keyword
// because that list is searched before the leading underscore is looked at. The character check
// also guarantees plain ASCII for the lists and the pattern.
std::optional<QString> cIdentifierFault(const QString& name) {
    if (name.isEmpty()) return QStringLiteral("it is empty");
    for (qsizetype i = 0; i < name.size(); ++i)
        if (!isIdentChar(name[i], i == 0))
            return i == 0 && isIdentChar(name[i], false)
                       ? QStringLiteral("a C identifier cannot start with a digit")
                       : QStringLiteral("a C identifier holds only letters, digits and underscores");
    if (listed(kKeywords, name)) return QStringLiteral("it is a keyword of C");
    if (name[0] == QLatin1Char('_'))
        return QStringLiteral("names with a leading underscore are reserved for the compiler and the C library");
    if (listed(kHeaderNames, name) || stdintFamily(name))
        return QStringLiteral("<stdint.h>, <stddef.h>, <limits.h> or <errno.h> reserves it");
    return std::nullopt;
}

// Takes the file name up to its first dot: k6x10.fnt gives k6x10. A name left with nothing but
// underscores, as 漢字.fnt is, or with nothing at all becomes font.
QString cIdentifierFromFileName(const QString& path) {
    QString name = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
    bool any = false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (isIdentChar(name[i], false))
            any = any || name[i] != QLatin1Char('_');
        else
            name[i] = QLatin1Char('_');
    }
    if (!any) return QStringLiteral("font");
    // 8x8 becomes font_8x8 and int becomes font_int. A name that starts with an underscore gets
    // font alone, so _a becomes font_a with a single underscore.
    if (!isCIdentifier(name))
        name.prepend(name[0] == QLatin1Char('_') ? QStringLiteral("font") : QStringLiteral("font_"));
    return name;
}

// The result is not checked, so prefix has to supply a valid start and keep the name clear of
// keywords. Keys that differ only in replaced characters, such as a-b and a.b, give the same name.
QString cIdentifierFromKey(const QString& key, const QString& prefix) {
    QString name = prefix + key;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (!isIdentChar(name[i], false)) name[i] = QLatin1Char('_');
    return name;
}

}  // namespace dotscope::app
