#pragma once
// What tells one state of a file from another without reading it.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace dotscope::fontx {

// Times are nanoseconds since 1970 on every platform, so that they compare
// with the system clock. device and file are the file's identity: a file
// replaced by another (saved through a temporary file and renamed) differs in
// them even when size and times agree.
struct FileStamp {
    std::uintmax_t size = 0;
    std::int64_t modified = 0;  // last write of the contents
    std::int64_t changed = 0;   // last change of contents or attributes
    std::uint64_t device = 0;   // the device, or the volume's serial number on Windows
    std::uint64_t file = 0;     // the inode, or the file index on Windows
    bool operator==(const FileStamp&) const = default;
};

// Empty when the path names no regular file (a folder, a device, a pipe) or
// the file system cannot be asked.
std::optional<FileStamp> fileStampOf(const std::filesystem::path& path);

}  // namespace dotscope::fontx
