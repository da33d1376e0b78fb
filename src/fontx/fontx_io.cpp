#include "fontx_io.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <system_error>

namespace dotscope::fontx {
namespace fs = std::filesystem;

std::filesystem::path pathFromUtf8(std::string_view utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string pathToUtf8(const std::filesystem::path& path) {
    const auto text = path.u8string();
    return {text.begin(), text.end()};
}

namespace {

LoadFailure failure(LoadError error, const fs::path& path, const std::string& reason) {
    return {error, "Cannot open file \"" + pathToUtf8(path) + "\": " + reason};
}

std::int64_t nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

FileBytes readFileBytes(const fs::path& path, std::uintmax_t limit) {
    FileBytes result;
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        result.failure = failure(LoadError::notFound, path,
                                 ec ? ec.message() : std::generic_category().message(ENOENT));
        return result;
    }
    if (fs::is_directory(status)) {
        result.failure = failure(LoadError::folder, path, "it is a folder");
        return result;
    }
    if (!fs::is_regular_file(status)) {
        result.failure = failure(LoadError::notAFile, path, "it is not a regular file");
        return result;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const int err = errno;
        result.failure = failure(LoadError::unreadable, path,
                                 err ? std::generic_category().message(err) : "it cannot be opened for reading");
        return result;
    }
    // Read in chunks rather than trusting the size asked for beforehand: the
    // file may grow or shrink under us.
    std::vector<std::uint8_t> bytes;
    const auto expected = fs::file_size(path, ec);
    if (!ec && expected <= limit) bytes.reserve(static_cast<std::size_t>(expected));
    char chunk[64 * 1024];
    while (in) {
        in.read(chunk, sizeof chunk);
        const auto got = static_cast<std::size_t>(in.gcount());
        if (bytes.size() + got > limit) {
            result.failure = failure(LoadError::tooLarge, path, "it is too large for a FONTX2 font");
            return result;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (in.bad()) {
        result.failure = failure(LoadError::unreadable, path, "read error");
        return result;
    }
    result.bytes = std::move(bytes);
    return result;
}

namespace {

// The first bytes of a file, for the probes that look at the header only.
std::vector<std::uint8_t> readHead(const fs::path& path, std::size_t count) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::vector<std::uint8_t> head(count);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(count));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head;
}

}  // namespace

int getFontType(const fs::path& path) { return fontTypeOf(readHead(path, 17)); }

void readFontxInfo(const fs::path& path, FontxInfo& info) {
    const auto head = readHead(path, kHeaderSize);
    if (!head.empty()) readFontxInfo(head, info);
}

FontLoad loadFont(const fs::path& path) {
    auto file = readFileBytes(path, kMaxFontFileSize);
    if (!file.ok()) return {nullptr, std::move(file.failure)};
    return {std::make_shared<const FontxFile>(std::move(file.bytes)), {}};
}

FontLoad FontCache::open(const fs::path& path) {
    // File systems stamp times from a coarse clock: a file rewritten in place
    // within the same tick keeps its stamp. An entry read less than this long
    // after the file's last change is not trusted.
    constexpr std::int64_t kSettleNanoseconds = 2'000'000'000LL;

    const auto stamp = fileStampOf(path);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->path != path) continue;
        if (stamp && it->stamp == *stamp && it->readAt - std::max(stamp->modified, stamp->changed) > kSettleNanoseconds) {
            entries_.splice(entries_.begin(), entries_, it);
            return {it->font, {}};
        }
        entries_.erase(it);
        break;
    }
    const std::int64_t readAt = nowNanoseconds();
    auto loaded = loadFont(path);
    if (!loaded || !stamp) return loaded;
    if (fileStampOf(path) != stamp) return loaded;  // changed while being read
    entries_.push_front({path, *stamp, readAt, loaded.font});
    if (entries_.size() > capacity_) entries_.pop_back();
    return loaded;
}

}  // namespace dotscope::fontx
