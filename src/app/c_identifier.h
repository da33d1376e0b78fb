#pragma once
// Names for C: every identifier Dotscope writes into C source (a font's
// array, a framebuffer's, a string table's keys) is held to these rules, so
// that what one command accepts every other does, and the result compiles
// with any toolchain that includes the headers the sources include.

#include <QString>

#include <optional>

namespace dotscope::app {

// Why name cannot name an array at file scope; none when it can. Refused:
// anything but a letter or underscore followed by letters, digits and
// underscores; C's keywords (C23 included); names with a leading underscore
// (reserved at file scope, and with a capital or a second underscore
// everywhere); the names <stdint.h>, <stddef.h>, <limits.h> and <errno.h>
// define, and the int..._t / INT..._MAX kinds of name <stdint.h> keeps for
// itself.
std::optional<QString> cIdentifierFault(const QString& name);
inline bool isCIdentifier(const QString& name) { return !cIdentifierFault(name); }

// The identifier a file name gives: the name before its first dot, every
// character that cannot stand in an identifier an underscore; "font_" before
// one that could not start it or would be reserved, "font" for a name with
// no letter or digit at all.
QString cIdentifierFromFileName(const QString& path);

// A catalogue's key as an identifier: prefix, then the key with every
// character that cannot stand in an identifier an underscore. The result is
// checked with cIdentifierFault by the caller, which names the key.
QString cIdentifierFromKey(const QString& key, const QString& prefix = {});

}  // namespace dotscope::app
