#pragma once
// Whether two names lead to one file: an output named twice, or named over
// a source, through another spelling, a symbolic link or a hard link.

#include <QString>

namespace dotscope::app {

// By the file system's identity of the file each leads to (device and inode;
// on Windows the volume's serial number and the file index) when both exist,
// so that links of either kind count; otherwise by the absolute path with its
// links resolved as far as they lead (an output not written yet, or a link
// to one).
bool sameFile(const QString& a, const QString& b);

}  // namespace dotscope::app
