#pragma once
// dotscope-render's words for a file that failed: English, as they have
// always read, since scripts and tests read them.

#include "app/file_error.h"

#include <QString>

namespace dotscope::cli {

// "Cannot open file", "Cannot read" or "Cannot write", the file, and why.
QString englishMessage(const app::FileError& error);

}  // namespace dotscope::cli
