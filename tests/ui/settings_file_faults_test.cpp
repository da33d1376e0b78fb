// Settings files that strangers, crashes and typing slips leave behind:
// random bytes, binary junk, ten megabytes, a hundred thousand list entries,
// a pipe or a device in the file's place. The window must start with what
// can be read (the defaults for the rest), within sane memory, and close
// with a fresh file or, where it cannot write one, say so and leave the
// thing in the file's place as it was.

#include "fault_fixture.h"

#include "app/settings_file.h"
#include "app/tfname.h"
#include "app/value_ranges.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSpinBox>

#include <filesystem>
#include <random>

#ifdef __linux__
#include <unistd.h>
#endif

namespace dotscope::ui::test {
namespace {

QString asFile(const app::Settings& s) { return QString::fromUtf8(app::serializeSettings(s)); }

std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

#if defined(__SANITIZE_ADDRESS__)
#define DOTSCOPE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DOTSCOPE_ASAN 1
#endif
#endif

// Resident memory of this process in bytes; 0 where it cannot be told, and
// under AddressSanitizer, whose quarantine keeps freed memory resident.
std::int64_t residentBytes() {
#if defined(__linux__) && !defined(DOTSCOPE_ASAN)
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
#else
    return 0;
#endif
}

// Far above what reading any of these files takes (under 50 MB), far below
// what a count taken at its word or a copy per entry would take.
constexpr std::int64_t kMemoryBound = 256LL * 1024 * 1024;

class SettingsFileFaultsTest : public WindowTest {
protected:
    QString iniPath() const { return path("dotscope.ini"); }

    // Opens the window on the file as it is, watching for a hang and the
    // memory the start takes; the time is recorded, not judged.
    void startOn(const char* what) {
        const HangGuard guard(what);
        const std::int64_t before = residentBytes();
        QElapsedTimer clock;
        clock.start();
        open();
        RecordProperty(std::string("start ms: ") + what, static_cast<int>(clock.elapsed()));
        if (before > 0) {
            EXPECT_LT(residentBytes() - before, kMemoryBound) << what;
        }
    }
};

// A file that was not read as written (NUL bytes in it) is said to be so at
// the start and kept beside the fresh one at the close, as the newest
// "dotscope.ini.unreadable".
TEST_F(SettingsFileFaultsTest, GarbageStartsWithWhatCanBeReadAndIsWrittenAfreshAtClose) {
    using namespace std::string_literals;
    constexpr std::size_t kTenMegabytes = 10u * 1024 * 1024;
    struct Case {
        const char* what;
        std::string bytes;
        int gapx;      // font_gapx in use after the start
        int tabCount;  // tab_count likewise
        bool whole;    // read as written: no notice, no copy kept
    } cases[] = {
        {"random bytes", randomBytes(64 * 1024, 1), 0, 4, false},
        {"ten megabytes of random bytes", randomBytes(kTenMegabytes, 2), 0, 4, false},
        // A NUL ends its own value and nothing else: the lines after it are read.
        {"binary junk after good lines", "[property]\nfont_gapx=2\n\0\x01\xFF[property]\nfont_gapx=3\n"s, 3, 4, false},
        {"a NUL in an unknown key", "[property]\nx=a\0b\nfont_gapx=2\ntab_count=8\n"s, 2, 8, false},
        {"ten megabytes on one line", "[property]\nfont_gapx=1\n[" + std::string(kTenMegabytes, 'x'), 1, 4, true},
        // A number all the same: the largest tab count.
        {"a value ten megabytes long", "[property]\nfont_gapx=1\ntab_count=" + std::string(kTenMegabytes, '9'), 1, 1000,
         true},
        {"UTF-16 with its mark", "\xFF\xFE[\0p\0r\0o\0p\0e\0r\0t\0y\0]\0\n\0t\0a\0b\0_\0c\0o\0u\0n\0t\0=\0\x32\0"s, 0,
         2, true},
    };
    const QString copy = app::unreadableCopyOf(iniPath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.notices.clear();
        QFile::remove(copy);
        write("dotscope.ini", c.bytes);
        startOn(c.what);
        ASSERT_EQ(prompts.notices.size(), c.whole ? 0u : 1u);
        if (!c.whole) {
            EXPECT_TRUE(prompts.notices[0].text.contains(copy)) << prompts.notices[0].text.toStdString();
            EXPECT_TRUE(inJapanese(prompts.notices[0].text, {copy, iniPath()}));
        }
        EXPECT_EQ(window->viewState().font_gapx, c.gapx);
        EXPECT_EQ(find<QSpinBox>("speGapX")->value(), c.gapx);
        EXPECT_EQ(window->viewState().tab_count, c.tabCount);
        const app::Settings inWindow = window->collectSettings();
        window->close();
        EXPECT_EQ(prompts.notices.size(), c.whole ? 0u : 1u);
        EXPECT_EQ(QString::fromUtf8(fileBytes(iniPath())), asFile(inWindow));
        if (c.whole)
            EXPECT_FALSE(QFileInfo::exists(copy));
        else
            EXPECT_TRUE(fileBytes(copy) == QByteArray::fromStdString(c.bytes)) << "the file as it was is not kept";
        window.reset();
    }
}

TEST_F(SettingsFileFaultsTest, AHundredThousandListEntriesKeepOnlyTheFontsThatAreThere) {
    constexpr int kEntries = 100'000;
    QStringList fonts;
    for (int i = 0; i < 10; ++i) fonts << kanji16("fonts/k" + std::to_string(i) + ".fnt");
    // A list gone stale: most entries name files long deleted, the real ones
    // come again and again, and "count" promises more than there is.
    std::string ini;
    for (const char* section : {"ank_list", "kanji_list"}) {
        ini += std::string("[") + section + "]\ncount=2147483647\n";
        for (int i = 0; i < kEntries; ++i) {
            const bool real = std::string(section) == "kanji_list" && i % 1000 == 0;
            ini += std::to_string(i) + "=#" +
                   (real ? fonts[(i / 1000) % 10].toStdString() : "/gone/fonts/f" + std::to_string(i) + ".fnt") + "\n";
        }
    }
    ini += "[property]\nselIdx_Kanji=99999\nselIdx_Ank=3\n[mruFontList]\nMaxRecent=10\nCount=" +
           std::to_string(kEntries) + "\n";
    for (int i = 1; i <= kEntries; ++i)
        ini += "File" + std::to_string(i) + "=/gone/fonts/r" + std::to_string(i) + ".fnt\n";
    ASSERT_GT(ini.size(), 5u * 1024 * 1024);
    write("dotscope.ini", ini);

    startOn("100,000 entries in each list");
    QStringList names;
    for (int i = 0; i < 10; ++i) names << utf8("k") + QString::number(i) + utf8(".fnt");
    EXPECT_EQ(entries("lboxFontKanji"), names);
    EXPECT_TRUE(entries("lboxFontAnk").isEmpty());
    // Positions past the end select nothing; loading went on past them.
    EXPECT_EQ(currentRow("lboxFontKanji"), -1);
    EXPECT_EQ(currentRow("lboxFontAnk"), -1);
    EXPECT_EQ(window->recentFonts().files().size(), 10);
    EXPECT_EQ(window->recentFonts().files().constFirst(), utf8("/gone/fonts/r1.fnt"));
    EXPECT_TRUE(prompts.notices.empty());

    window->close();
    const app::Settings written = app::parseSettings(fileBytes(iniPath()));
    EXPECT_EQ(written.kanjiList, fonts);
    EXPECT_TRUE(written.ankList.isEmpty());
    EXPECT_LT(fileBytes(iniPath()).size(), 64 * 1024);
}

// Every settings file a fuzzer kept, and those of numbers at the ends of int
// (a gap maximum whose box runs one past it, a tab count whose tab width is a
// product, a window two billion pixels wide): the window starts, on a screen
// and on none, with each number in its range, and closes writing them so.
TEST_F(SettingsFileFaultsTest, KeptSettingsFilesStartWithEveryNumberInItsRange) {
    namespace r = app::ranges;
    const std::filesystem::path kept = std::filesystem::path(DOTSCOPE_FUZZ_FIXTURES_DIR) / "settings";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kept)) files.push_back(entry.path());
    ASSERT_FALSE(files.empty());
    const auto inRange = [&](const app::Settings& s, const std::string& what) {
        const lcd::ViewState& v = s.view;
        EXPECT_TRUE(r::kGap.holds(v.font_gapx) && r::kGap.holds(v.font_gapy)) << what;
        EXPECT_TRUE(r::kGapMax.holds(v.font_gapx_max) && r::kGapMax.holds(v.font_gapy_max)) << what;
        EXPECT_TRUE(r::kLimit.holds(v.limit_xp) && r::kLimit.holds(v.limit_yp)) << what;
        EXPECT_TRUE(r::kTabCount.holds(v.tab_count)) << what;
        EXPECT_TRUE(r::kOffset.holds(v.wakuOffsetX) && r::kOffset.holds(v.wakuOffsetY)) << what;
        for (const auto* p : {&s.form1, &s.fmZoom})
            for (const auto& value : {p->left, p->top, p->width, p->height})
                EXPECT_TRUE(!value || r::kWindowGeometry.holds(*value)) << what;
    };
    for (const bool screens : {true, false}) {
        for (const auto& file : files) {
            const std::string what = file.filename().string() + (screens ? "" : ", no screen");
            SCOPED_TRACE(what);
            QFile source(QString::fromStdString(file.string()));
            ASSERT_TRUE(source.open(QIODevice::ReadOnly));
            write("dotscope.ini", source.readAll().toStdString());
            {
                const HangGuard guard(what.c_str());
                window = std::make_unique<MainWindow>(paths(), prompts);
                if (!screens) window->setScreenAreas([] { return QList<QRect>{}; });
                window->show();
                EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
            }
            inRange(window->collectSettings(), what);
            EXPECT_LE(find<QSpinBox>("speGapX")->maximum(), r::kGapMax.max + 1);
            window->close();
            inRange(app::parseSettings(fileBytes(iniPath())), what + ", written");
            window.reset();
        }
    }
}

#ifndef _WIN32
TEST_F(SettingsFileFaultsTest, APipeOrDeviceInTheFilesPlaceIsRefusedNotWaitedFor) {
    for (const Replacement r : {Replacement::pipe, Replacement::deviceLink}) {
        SCOPED_TRACE(nameOf(r));
        prompts.notices.clear();
        replaceWith(r, iniPath());
        // Both reads, at creation and at the first show, must refuse it.
        startOn(nameOf(r));
        ASSERT_EQ(prompts.notices.size(), 1u);
        EXPECT_TRUE(prompts.notices[0].text.contains(iniPath())) << prompts.notices[0].text.toStdString();
        EXPECT_TRUE(inJapanese(prompts.notices[0].text, {iniPath()}));
        EXPECT_EQ(window->viewState().tab_count, 4);
        if (r == Replacement::deviceLink) {
            // Never let a close write through a link into /dev, whatever the
            // program does: a test run as root would replace the device.
            window->setFileWriter([](const QString& path, const QByteArray&) -> std::optional<app::FileError> {
                return app::FileError{
                    .action = app::FileAction::write, .fault = app::FileFault::notWritable, .path = path};
            });
            window.reset();
            continue;
        }
        window->close();
        ASSERT_EQ(prompts.notices.size(), 2u);
        EXPECT_TRUE(prompts.notices[1].text.contains(iniPath())) << prompts.notices[1].text.toStdString();
        EXPECT_TRUE(std::filesystem::is_fifo(iniPath().toStdString()));
        // The other file of the close is written all the same.
        EXPECT_TRUE(app::TFName::fileExists(path("font_text.txt")));
        window.reset();
    }
}
#endif

}  // namespace
}  // namespace dotscope::ui::test
