#pragma once
// Texts, paths and files as the tests above the kernel handle them.

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <string>

namespace dotscope::test {

inline QString utf8(const char* s) { return QString::fromUtf8(s); }
inline QString utf8(const std::string& s) { return QString::fromStdString(s); }
inline QString qpath(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// The whole file. A file that cannot be read fails the test that asked, and
// gives an empty array: a test comparing it with an empty expectation must not pass.
QByteArray fileBytes(const QString& path);

}  // namespace dotscope::test
