#pragma once
// dotscope-render's commands that make fonts: import, subset, c-source.

#include <QStringList>

#include <cstdio>
#include <optional>

namespace dotscope::cli {

// The usage lines of these commands, as the help text lists them.
extern const char kImportUsage[];

// Runs the command when it is one of these; none when it is another.
std::optional<int> runImportCommand(const QString& command, const QStringList& args, std::FILE* out, std::FILE* err);

}  // namespace dotscope::cli
