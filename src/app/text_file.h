#pragma once
// Reading and writing whole text files.

#include "text_codec.h"

#include <QString>

namespace dotscope::app {

// Far above any text one would show on a small panel. The text box takes in
// about 5 MB a second, so a file this large already costs about a minute and
// some gigabytes; beyond it a read is refused rather than left to exhaust memory.
inline constexpr qint64 kMaxTextFileSize = 256LL * 1024 * 1024;

struct FileRead {
    QByteArray bytes;
    bool exists = false;
    bool ok = false;
    QString error;  // names the file and the reason when !ok
};

// The whole of a regular file of at most limit bytes. Folders, devices and
// pipes are refused rather than read: opening a pipe waits for a writer, and a
// device may never end.
FileRead readWholeFile(const QString& path, qint64 limit);

struct TextRead {
    DecodedText decoded;
    bool ok = false;
    QString error;  // names the file and the reason when !ok
};

// The whole file, decoded as decodeText does. Folders, devices and pipes are
// refused rather than read, so a read can neither hang nor run away.
TextRead readTextFile(const QString& path);

// Writes the text whole or not at all (UTF-8, CR LF); on failure the file is
// left as it was and error names the file and the reason.
bool writeTextFile(const QString& path, const QString& text, QString* error);

// Writes bytes whole or not at all, in place of a regular file or of none: a
// folder, pipe or device of that name is refused and left as it is.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

}  // namespace dotscope::app
