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
    while (in && sink.wanted() > 0) {
        in.read(chunk, static_cast<std::streamsize>(std::min<std::uintmax_t>(sizeof chunk, sink.wanted())));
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

namespace {

// The first bytes of a file and no more.
class HeadSink final : public ByteSink {
public:
    HeadSink(std::vector<std::uint8_t>& bytes, std::size_t count) : bytes_(bytes), count_(count) {}
    void expect(std::uintmax_t size) override {
        bytes_.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(size, count_)));
    }
    void append(const char* bytes, std::size_t count) override {
        const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes);
        bytes_.insert(bytes_.end(), begin, begin + std::min(count, count_ - bytes_.size()));
    }
    std::uintmax_t wanted() const override { return count_ - bytes_.size(); }

private:
    std::vector<std::uint8_t>& bytes_;
    std::size_t count_;
};

}  // namespace

FileBytes readFileHead(const fs::path& path, std::size_t count) {
    FileBytes head;
    HeadSink sink(head.bytes, count);
    // However large the file, only its head is read.
    head.failure = readRegularFile(path, UINTMAX_MAX, sink);
    if (!head.ok()) head.bytes.clear();
    return head;
}

FontTypeProbe probeFontType(const fs::path& path) {
    FontTypeProbe probe;
    const FileBytes head = readFileHead(path, 17);
    probe.failure = head.failure;
    const auto type = head.ok() ? fontTypeOf(head.bytes) : std::nullopt;
    probe.signature = type.has_value();
    probe.codeType = type.value_or(0);
    return probe;
}

void readFontxInfo(const fs::path& path, FontxInfo& info) {
    const auto head = readFileHead(path, kHeaderSize).bytes;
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
