#pragma once
// The settings file's text as a test compares it: lines end in LF here and in
// CR LF on Windows, where the file follows the platform's custom.

#include <QByteArray>

#include <string>

namespace dotscope::test {

inline std::string iniText(QByteArray bytes) { return bytes.replace("\r\n", "\n").toStdString(); }

}  // namespace dotscope::test
