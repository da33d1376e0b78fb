#pragma once
// dotscope-render run in the test's own process, its two streams caught.

#include "cli/render_cli.h"

#include <QStringList>

#include <cstdio>
#include <memory>
#include <string>

namespace dotscope::test {

struct Run {
    int code = -1;
    std::string out;
    std::string err;
};

// The whole of a temporary file written so far.
inline std::string slurp(std::FILE* f) {
    std::rewind(f);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    return text;
}

inline Run runCli(const QStringList& args) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), std::fclose), err(std::tmpfile(), std::fclose);
    Run run;
    run.code = cli::runCli(args, out.get(), err.get());
    run.out = slurp(out.get());
    run.err = slurp(err.get());
    return run;
}

}  // namespace dotscope::test
