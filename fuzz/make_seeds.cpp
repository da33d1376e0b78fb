// Writes the fuzzers' seed corpora: one folder per target under the folder given.

#include "fuzz/firmware_compare.h"
#include "fuzz/fuzz_samples.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// Writes each sample to a file of its own name in dir, and stops at the first failure. A folder
// that exists already is no error: files of the same name are replaced, and others stay.
bool writeSamples(const std::filesystem::path& dir, const std::vector<dotscope::fuzz::Sample>& samples) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "cannot make %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return false;
    }
    for (const auto& sample : samples) {
        const auto path = dir / sample.name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(sample.bytes.data()),
                  static_cast<std::streamsize>(sample.bytes.size()));
        // A file that did not open leaves the stream failed and the write without effect, so this
        // test catches that case as well.
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED_FOLDER\n", argv[0]);
        return 1;
    }
    const std::filesystem::path root(argv[1]);
    // The folder names must match the names of the fuzz targets. && runs the sets in order and
    // ends at the first failure, so later sets are then neither built nor written.
    const bool ok = writeSamples(root / "fontx", dotscope::fuzz::fontxSeeds()) &&
                    writeSamples(root / "text", dotscope::fuzz::textSeeds()) &&
                    writeSamples(root / "settings", dotscope::fuzz::sampleSettings()) &&
                    writeSamples(root / "import", dotscope::fuzz::importSeeds()) &&
                    writeSamples(root / "cli", dotscope::fuzz::cliSeeds()) &&
                    writeSamples(root / "firmware", dotscope::fuzz::firmwareSeeds());
    return ok ? 0 : 1;
}
