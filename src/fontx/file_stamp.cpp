#include "file_stamp.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace dotscope::fontx {

#ifdef _WIN32

namespace {

// Windows counts 100 ns ticks from 1601; std::filesystem's clock has an epoch
// of its own, so its times cannot be held against the system clock.
constexpr std::int64_t kTicksFrom1601To1970 = 116'444'736'000'000'000LL;

std::int64_t unixNanoseconds(std::int64_t ticks) { return (ticks - kTicksFrom1601To1970) * 100; }

std::int64_t ticksOf(const FILETIME& t) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
}

class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() {
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

}  // namespace

std::optional<FileStamp> fileStampOf(const std::filesystem::path& path) {
    // No access rights asked for and every sharing mode allowed: a font that
    // another program holds open for writing can still be stamped. Without
    // FILE_FLAG_BACKUP_SEMANTICS a folder does not open at all.
    const Handle file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE || GetFileType(file.get()) != FILE_TYPE_DISK) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.get(), &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    FileStamp stamp;
    stamp.size = (static_cast<std::uintmax_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    stamp.modified = unixNanoseconds(ticksOf(info.ftLastWriteTime));
    // The change time is not in the handle information; a file system that
    // keeps none (FAT) leaves it at zero, and the write time stands in.
    FILE_BASIC_INFO basic{};
    const bool haveChange = GetFileInformationByHandleEx(file.get(), FileBasicInfo, &basic, sizeof basic) &&
                            basic.ChangeTime.QuadPart > 0;
    stamp.changed = haveChange ? unixNanoseconds(basic.ChangeTime.QuadPart) : stamp.modified;
    stamp.device = info.dwVolumeSerialNumber;
    stamp.file = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return stamp;
}

#else

std::optional<FileStamp> fileStampOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    FileStamp stamp;
    stamp.size = static_cast<std::uintmax_t>(st.st_size);
#if defined(__APPLE__)
    stamp.modified = st.st_mtimespec.tv_sec * 1'000'000'000LL + st.st_mtimespec.tv_nsec;
    stamp.changed = st.st_ctimespec.tv_sec * 1'000'000'000LL + st.st_ctimespec.tv_nsec;
#else
    stamp.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec;
    stamp.changed = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000LL + st.st_ctim.tv_nsec;
#endif
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.file = static_cast<std::uint64_t>(st.st_ino);
    return stamp;
}

#endif

}  // namespace dotscope::fontx
