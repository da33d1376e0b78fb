// Every input a fuzzer ever found, kept under tests/fixtures/fuzz/<target>/
// and replayed through the code the fuzzer ran on it.

#include "fontx/fontx_io.h"
#include "fuzz/fuzz_bodies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace dotscope {
namespace {

namespace fs = std::filesystem;

TEST(FuzzFindings, EveryKeptInputRunsClean) {
    const fs::path root(DOTSCOPE_FUZZ_FIXTURES_DIR);
    for (const auto& target : fuzz::fuzzTargets()) {
        const fs::path dir = root / target.name;
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<fs::path> inputs;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().extension() != ".md") inputs.push_back(entry.path());
        std::sort(inputs.begin(), inputs.end());
        for (const auto& input : inputs) {
            const auto file = fontx::readFileBytes(input, fontx::kMaxFontFileSize);
            ASSERT_TRUE(file.ok()) << input;
            fuzz::Findings findings;
            target.run(file.bytes, findings);
            std::string joined;
            for (const auto& f : findings) joined += "\n  " + f;
            EXPECT_TRUE(findings.empty()) << target.name << "/" << input.filename().string() << joined;
        }
    }
}

// Debian fonts that once broke a body's promise, where they are installed.
TEST(FuzzFindings, TheImportBodyHoldsOnTheDebianFontsThatOnceBrokeIt) {
    // Cuts its control codes' glyphs as well: 161 glyphs cut of 158 characters counted.
    const fs::path italic = "/usr/share/fonts/X11/misc/shnm8x16rbi.pcf.gz";
    std::error_code ec;
    if (!fs::is_regular_file(italic, ec)) GTEST_SKIP() << italic << " is not here (xfonts-shinonome); skipped";
    const auto file = fontx::readFileBytes(italic, fontx::kMaxFontFileSize);
    ASSERT_TRUE(file.ok());
    std::vector<std::uint8_t> input{0x00};  // ANK, its one strike
    input.insert(input.end(), file.bytes.begin(), file.bytes.end());
    for (const auto& target : fuzz::fuzzTargets()) {
        if (std::string(target.name) != "import") continue;
        fuzz::Findings findings;
        target.run(input, findings);
        std::string joined;
        for (const auto& f : findings) joined += "\n  " + f;
        EXPECT_TRUE(findings.empty()) << joined;
        return;
    }
    ADD_FAILURE() << "no import target";
}

}  // namespace
}  // namespace dotscope
