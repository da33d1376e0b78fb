// The whole of a libFuzzer entry point: the input goes through the target's
// run, and a broken promise is reported and ends the run like a crash, so
// libFuzzer keeps the input. DOTSCOPE_FUZZ_TARGET names the target.

#include "fuzz/fuzz_bodies.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dotscope::fuzz;
    static const InputRun run = [] {
        for (const auto& target : fuzzTargets())
            if (std::strcmp(target.name, DOTSCOPE_FUZZ_TARGET) == 0) return target.run;
        std::fprintf(stderr, "no fuzz target named %s\n", DOTSCOPE_FUZZ_TARGET);
        std::abort();
    }();
    Findings findings;
    run(std::span<const std::uint8_t>(data, size), findings);
    if (findings.empty()) return 0;
    for (const auto& finding : findings) std::fprintf(stderr, "finding: %s\n", finding.c_str());
    std::abort();
}
