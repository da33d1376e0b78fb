#pragma once
// Reading and writing whole files: texts, the settings file, what the tools write.

#include "file_error.h"
#include "text_codec.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace dotscope::app {

// Far above any text one would show on a small panel. The text box takes in
// about 5 MB a second, so a file this large already costs about a minute and
// some gigabytes; beyond it a read is refused rather than left to exhaust memory.
inline constexpr qint64 kMaxTextFileSize = 256LL * 1024 * 1024;

struct FileRead {
    QByteArray bytes;
    std::optional<FileError> error;
    bool ok() const { return !error; }
    // Anything by that name, a folder or a pipe too.
    bool exists() const { return !error || error->fault != FileFault::notFound; }
};

// The whole of a regular file of at most limit bytes, read through the
// kernel's bounded reader. Folders, devices and pipes are refused rather than
// read: opening a pipe waits for a writer, and a device may never end.
FileRead readWholeFile(const QString& path, qint64 limit);

struct TextRead {
    DecodedText decoded;
    std::optional<FileError> error;
    bool ok() const { return !error; }
};

// The whole file, decoded as decodeText does.
TextRead readTextFile(const QString& path);

// Writes the text whole or not at all (UTF-8, CR LF); on failure the file is
// left as it was.
std::optional<FileError> writeTextFile(const QString& path, const QString& text);

// Writes bytes whole or not at all, in place of a regular file or of none: a
// folder, pipe or device of that name is refused and left as it is.
std::optional<FileError> writeFileAtomically(const QString& path, const QByteArray& bytes);
// The same for the bytes the kernel makes (fonts, subsets, framebuffers).
std::optional<FileError> writeFileAtomically(const QString& path, std::span<const std::uint8_t> bytes);
// The kernel's bytes as Qt holds them, copied.
QByteArray byteArrayOf(std::span<const std::uint8_t> bytes);

// Files that belong together (a Kanji and an ANK subset), each as
// writeFileAtomically writes it: all are written out in full beside their
// names first and put in place only when all are, so that one that cannot be
// written leaves none of the others.
std::optional<FileError> writeFilesTogether(const std::vector<std::pair<QString, QByteArray>>& files);

}  // namespace dotscope::app
