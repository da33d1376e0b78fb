#include "fontx_io.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <system_error>

namespace dotscope::fontx {
namespace fs = std::filesystem;

std::filesystem::path pathFromUtf8(std::string_view utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string pathToUtf8(const std::filesystem::path& path) {
    const auto text = path.u8string();
    return {text.begin(), text.end()};
}

namespace {

std::int64_t nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class VectorSink final : public ByteSink {
public:
    explicit VectorSink(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    void expect(std::uintmax_t size) override { bytes_.reserve(static_cast<std::size_t>(size)); }
    void append(const char* bytes, std::size_t count) override {
        const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes);
        bytes_.insert(bytes_.end(), begin, begin + count);
    }

private:
    std::vector<std::uint8_t>& bytes_;
};

}  // namespace

LoadFailure readRegularFile(const fs::path& path, std::uintmax_t limit, ByteSink& sink) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    // The portable errno value, also where the system reported in its own codes.
    if (ec || !fs::exists(status)) return {LoadError::notFound, ec ? ec.default_error_condition().value() : ENOENT};
    if (fs::is_directory(status)) return {LoadError::folder};
    if (!fs::is_regular_file(status)) return {LoadError::notAFile};
    // A size that is already too large is refused before a byte is read; the
    // read below keeps to the bound all the same, since the file may grow.
    const auto expected = fs::file_size(path, ec);
    if (!ec && expected > limit) return {LoadError::tooLarge};
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return {LoadError::unreadable, errno};
    if (!ec) sink.expect(expected);
    // Read in chunks rather than trusting the size asked for beforehand: the
    // file may grow or shrink under us.
    std::uintmax_t total = 0;
    char chunk[64 * 1024];
    while (in) {
        in.read(chunk, sizeof chunk);
        const auto got = static_cast<std::size_t>(in.gcount());
        if (total + got > limit) return {LoadError::tooLarge};
        total += got;
        sink.append(chunk, got);
    }
    if (in.bad()) return {LoadError::readFailed, errno};
    return {};
}

FileBytes readFileBytes(const fs::path& path, std::uintmax_t limit) {
    FileBytes result;
    VectorSink sink(result.bytes);
    result.failure = readRegularFile(path, limit, sink);
    if (!result.ok()) result.bytes.clear();
    return result;
}

FileBytes readFileHead(const fs::path& path, std::size_t count) {
    FileBytes head;
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        head.failure = {LoadError::notFound, ec ? ec.default_error_condition().value() : ENOENT};
        return head;
    }
    if (fs::is_directory(status)) {
        head.failure = {LoadError::folder};
        return head;
    }
    if (!fs::is_regular_file(status)) {
        head.failure = {LoadError::notAFile};
        return head;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        head.failure = {LoadError::unreadable, errno};
        return head;
    }
    head.bytes.resize(count);
    in.read(reinterpret_cast<char*>(head.bytes.data()), static_cast<std::streamsize>(count));
    if (in.bad()) {
        head.bytes.clear();
        head.failure = {LoadError::readFailed, errno};
        return head;
    }
    head.bytes.resize(static_cast<std::size_t>(in.gcount()));
    return head;
}

namespace {

// The first bytes of a file, for the probes that look at the header only.
std::vector<std::uint8_t> readHead(const fs::path& path, std::size_t count) { return readFileHead(path, count).bytes; }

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
        if (stamp && it->stamp == *stamp &&
            it->readAt - std::max(stamp->modified, stamp->changed) > kSettleNanoseconds) {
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
