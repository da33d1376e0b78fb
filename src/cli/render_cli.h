#pragma once
// dotscope-render: the kernel without windows.

#include <QStringList>

#include <cstdio>

namespace dotscope::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadArgument = 1;
inline constexpr int kExitBadInput = 2;
inline constexpr int kExitProblems = 3;  // check: some character will not show as typed

// Runs one command line (without the program name); messages go to err,
// standard output of "info" to out.
int runCli(const QStringList& args, std::FILE* out, std::FILE* err);

}  // namespace dotscope::cli
