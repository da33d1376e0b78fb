#pragma once
// Reading FONTX2 files from disk. Everything else in the kernel works on bytes.

#include "file_stamp.h"
#include "fontx_file.h"

#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace dotscope::fontx {

// Larger than any real FONTX2 file by far; keeps a stray device or disk image
// from being read into memory.
inline constexpr std::uintmax_t kMaxFontFileSize = 64u * 1024u * 1024u;

// folder and notFound tell "there is no such file" apart from the failures
// of a file that is there (a device or pipe counts as there: notAFile).
// unreadable: it could not be opened for reading; readFailed: reading it
// failed part way. The words for each are chosen where a user reads them.
enum class LoadError { none, notFound, folder, notAFile, unreadable, readFailed, tooLarge };

struct LoadFailure {
    LoadError error = LoadError::none;
    int errorNumber = 0;  // the system's error number, where it gave one
};

// Paths travel through the program as UTF-8.
std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string pathToUtf8(const std::filesystem::path& path);

struct FileBytes {
    std::vector<std::uint8_t> bytes;
    LoadFailure failure;
    bool ok() const { return failure.error == LoadError::none; }
};

// Where readRegularFile puts what it reads: first told the size to expect
// (a hint; the file may change under the read), then given the bytes in order.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void expect(std::uintmax_t size) = 0;
    virtual void append(const char* bytes, std::size_t count) = 0;
    // How many more bytes it takes; the read ends, successfully, at 0.
    virtual std::uintmax_t wanted() const { return UINTMAX_MAX; }
};

// The whole of a regular file, at most limit bytes, into sink; folders,
// devices and pipes are refused so that a read can neither hang nor run away.
// On failure the sink may hold part of the file.
LoadFailure readRegularFile(const std::filesystem::path& path, std::uintmax_t limit, ByteSink& sink);

FileBytes readFileBytes(const std::filesystem::path& path, std::uintmax_t limit);

// The first count bytes of a regular file (fewer when it is shorter), read
// by readRegularFile: for what a listed font is, read from its header alone.
FileBytes readFileHead(const std::filesystem::path& path, std::size_t count);

// What a file's header says it is: the probe that files a font under Kanji
// or ANK, and tells the user why it does not.
struct FontTypeProbe {
    LoadFailure failure;     // the file could not be read
    bool signature = false;  // it starts as a FONTX2 file does and holds the code type byte
    std::uint8_t codeType = 0;
    bool ok() const { return failure.error == LoadError::none; }
    // ANK or Kanji; none for a file that cannot be read, lacks the
    // signature, or names another code type.
    std::optional<CodeType> kind() const { return ok() && signature ? knownCodeType(codeType) : std::nullopt; }
};
FontTypeProbe probeFontType(const std::filesystem::path& path);

// The header of a file into info; silent, leaving info as it was on failure.
void readFontxInfo(const std::filesystem::path& path, FontxInfo& info);

struct FontLoad {
    std::shared_ptr<const FontxFile> font;
    LoadFailure failure;
    explicit operator bool() const { return font != nullptr; }
};

// Opens a font file whole.
FontLoad loadFont(const std::filesystem::path& path);

// Fonts read before, kept while their files are unchanged. Every open asks the
// file system whether the file is still the one that was read (size, times,
// identity), so a font replaced between two renderings is read afresh; a file
// changed too recently for its timestamps to tell is read again each time.
class FontCache {
public:
    explicit FontCache(std::size_t capacity = 8) : capacity_(capacity) {}
    FontLoad open(const std::filesystem::path& path);

private:
    struct Entry {
        std::filesystem::path path;
        FileStamp stamp;
        std::int64_t readAt = 0;
        std::shared_ptr<const FontxFile> font;
    };
    std::size_t capacity_;
    std::list<Entry> entries_;  // most recently used first
};

}  // namespace dotscope::fontx
