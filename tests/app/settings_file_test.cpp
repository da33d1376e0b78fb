#include "app/settings_file.h"
#include "app/text_file.h"
#include "app/value_ranges.h"
#include "ini_text.h"
#include "support/qt_text.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <functional>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <csignal>
#endif

namespace dotscope {
namespace {

using app::Settings;
using test::fileBytes;
using test::qpath;

QString u8(const char* s) { return QString::fromUtf8(s); }

// Settings compared through their text, so that a failure shows which key differs.
void expectSameSettings(const Settings& actual, const Settings& expected, const std::string& context = {}) {
    EXPECT_EQ(test::iniText(app::serializeSettings(actual)), test::iniText(app::serializeSettings(expected)))
        << context;
    EXPECT_TRUE(actual == expected) << context;
}

// Every member away from its default, with the paths that once went wrong.
Settings everythingChanged() {
    Settings s;
    s.ankList = {u8("/fonts/a16.fnt"), u8("/fonts/#old/b16.fnt"), u8("/フォント/c16.fnt")};
    s.kanjiList = {u8("/fonts/k16.fnt"), u8("#/odd/k12.fnt")};
    s.kCodeStart = 0x889F;
    s.oLastOpenFontFile = u8("/fonts/#1/k16.fnt");
    s.oLastOpenTextFile = u8("/texts/trailing space ");
    s.selIdx_Kanji = 1;
    s.selIdx_Ank = 2;
    s.view.font_gapx = -1;
    s.view.font_gapy = 2;
    s.view.font_gapx_max = 5;
    s.view.font_gapy_max = 6;
    s.view.eWakuMode = 9;
    s.view.wakuColor = 0x123456;
    s.view.limit_yp = 240;
    s.view.limit_xp = 320;
    s.view.wakuOn = false;
    s.view.wakuInvert = false;
    s.panes.memoTextIn = 1;
    s.panes.pbKanjiBase = 2;
    s.panes.pnKanjiAnkBase = 3;
    s.panes.leftPanel = 4;
    s.panes.mmAttrKanji = 5;
    s.panes.lboxFontKanji = 6;
    s.panes.lboxFontAnk = 7;
    s.view_text_fname = u8("font_text.txt");
    s.view.tab_count = 8;
    s.view.fontDispColors.zenkakuColor = 0x00FF00;
    s.view.fontDispColors.hankakuColor = 0x00FFFF;
    s.view.wakuOffsetX = -20;
    s.view.wakuOffsetY = 300;
    s.mnZoomOnOff = false;
    s.mnTextOpenWarn = false;
    s.form1 = {10, -5, 800, 600, true};
    s.fmZoom = {1900, 20, 130, 130};
    s.mruFont.setMaxRecent(5);
    s.mruFont.add(u8("/fonts/k16.fnt"));
    s.mruFont.add(u8("/fonts/#old/b16.fnt"));
    s.mruText.add(u8("/texts/漢字.txt"));
    return s;
}

// The file a first run leaves when it is closed at once: every key of
// "property" with its default, the resume text named, empty lists.
constexpr const char* kFirstRunFile =
    "[ank_list]\n"
    "count=0\n"
    "\n"
    "[kanji_list]\n"
    "count=0\n"
    "\n"
    "[property]\n"
    "kCodeStart=35648\n"
    "oLastOpenFontFile=#font.fnt\n"
    "oLastOpenTextFile=#font.txt\n"
    "selIdx_Kanji=-1\n"
    "selIdx_Ank=-1\n"
    "font_gapx=0\n"
    "font_gapy=0\n"
    "font_gapx_max=3\n"
    "font_gapy_max=3\n"
    "eWakuMode=5\n"
    "wakuColor=16711680\n"
    "wakuInvert=1\n"
    "wakuOn=1\n"
    "memoTextIn height=64\n"
    "pnKanjiAnk_base height=222\n"
    "pbKanji_base height=64\n"
    "left panel width=174\n"
    "mmAttrKanji height=250\n"
    "lboxFontKanji height=128\n"
    "lboxFontAnk height=113\n"
    "limit_yp=300\n"
    "limit_xp=360\n"
    "tab_count=4\n"
    "view_text_fname=font_text.txt\n"
    "zenkaku_color=16711935\n"
    "hankaku_color=16711680\n"
    "waku offset x=15\n"
    "waku offset y=15\n"
    "mnZoomOnOff=1\n"
    "mnTextOpenWarn=1\n"
    "\n"
    "[Form1]\n"
    "\n"
    "[fmZoom]\n"
    "\n"
    "[mruFontList]\n"
    "MaxRecent=10\n"
    "Count=0\n"
    "\n"
    "[mruTextList]\n"
    "MaxRecent=10\n"
    "Count=0\n";

app::SettingsLocation locationIn(const test::TempDir& dir) {
    return app::settingsLocation(qpath(dir / "dotscope"), QString(), [](const QString&) { return true; });
}

TEST(SettingsFile, AFirstRunClosedAtOnceWritesEveryDefaultInOrder) {
    test::TempDir dir;
    const auto where = locationIn(dir);
    ASSERT_TRUE(app::writeClosingFiles(where, Settings{}, QString()).isEmpty());
    const QByteArray written = fileBytes(where.settingsFile);
    EXPECT_EQ(test::iniText(written), kFirstRunFile);
    EXPECT_FALSE(written.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(fileBytes(where.resumeTextFile), QByteArray());
}

TEST(SettingsFile, EverySettingAndBothListsSurviveARestart) {
    test::TempDir dir;
    const auto where = locationIn(dir);
    const Settings saved = everythingChanged();
    const QString text = u8("漢字フォント表示\n温度：14℃\n");
    ASSERT_TRUE(app::writeClosingFiles(where, saved, text).isEmpty());

    // A window closed maximised keeps its normal bounds, and says so last.
    EXPECT_NE(test::iniText(fileBytes(where.settingsFile))
                  .find("[Form1]\nleft=10\ntop=-5\nwidth=800\nheight=600\nmaximized=1\n\n[fmZoom]\n"),
              std::string::npos);
    const app::SettingsRead read = app::readSettingsFile(where.settingsFile);
    EXPECT_TRUE(read.existed);
    EXPECT_FALSE(read.error);
    expectSameSettings(read.settings, saved);

    // The resume text is found by the name the settings file gives it.
    const QString resume = where.findFile(read.settings.view_text_fname);
    ASSERT_EQ(resume, where.resumeTextFile);
    EXPECT_EQ(app::readTextFile(resume).decoded.text, text);
    EXPECT_EQ(fileBytes(resume), text.toUtf8().replace("\n", "\r\n"));
}

// Keys added beside the program's own are written only when they differ from
// their defaults, so a file that never had them is written back as it was.
TEST(SettingsFile, TheUsersSizesAndTheViewsNewSwitchesAreWrittenOnlyWhenSet) {
    Settings s;
    s.view.customFrames = {{96, 64, ""}, {240, 135, "TFT 1.14\""}};
    s.view.eWakuMode = s.view.frameChoice = 11;
    s.view.limitsFollowFrame = true;
    s.view.magnification = 4;
    s.view.dotGrid = true;
    const std::string text = test::iniText(app::serializeSettings(s));
    EXPECT_NE(text.find("eWakuMode=11\n"), std::string::npos);
    EXPECT_NE(text.find("mnTextOpenWarn=1\nmnWakuLimits=1\nlcdMagnification=4\nmnDotGrid=1\n\n"
                        "[custom_frames]\ncount=2\n0=96x64\n1=240x135 TFT 1.14\"\n\n[Form1]"),
              std::string::npos)
        << text;
    expectSameSettings(app::parseSettings(app::serializeSettings(s)), s);

    // Back at their defaults, none of them is written.
    s.view.customFrames.clear();
    s.view.eWakuMode = s.view.frameChoice = 5;
    s.view.limitsFollowFrame = false;
    s.view.magnification = 1;
    s.view.dotGrid = false;
    std::string expected = kFirstRunFile;
    expected.replace(expected.find("font_text.txt"), 13, "default.txt");
    EXPECT_EQ(test::iniText(app::serializeSettings(s)), expected);
}

TEST(SettingsFile, StoredPathsLoseOnlyTheirOneLeadingHash) {
    const QByteArray bytes = app::serializeSettings(everythingChanged());
    const std::string text = test::iniText(bytes);
    EXPECT_NE(text.find("\n0=#/fonts/a16.fnt\n"), std::string::npos);
    EXPECT_NE(text.find("\n1=##/odd/k12.fnt\n"), std::string::npos);
    EXPECT_NE(text.find("\noLastOpenFontFile=#/fonts/#1/k16.fnt\n"), std::string::npos);
    const Settings read = app::parseSettings(bytes);
    EXPECT_EQ(read.ankList.value(1), u8("/fonts/#old/b16.fnt"));
    EXPECT_EQ(read.kanjiList.value(1), u8("#/odd/k12.fnt"));
    EXPECT_EQ(read.oLastOpenFontFile, u8("/fonts/#1/k16.fnt"));
}

TEST(SettingsFile, ValuesKeepTheirSpacesAndQuotesThroughTheFile) {
    for (const char* name : {"\"quoted\"", " lead.txt", "trail.txt\t", "\"", "a \"b\" c"}) {
        Settings s;
        s.view_text_fname = u8(name);
        EXPECT_EQ(app::parseSettings(app::serializeSettings(s)).view_text_fname, s.view_text_fname) << name;
    }
}

TEST(SettingsFile, HandEditedFilesReadAsMeant) {
    struct Case {
        const char* file;
        std::function<void(Settings&)> expect;  // applied to the defaults
    } cases[] = {
        {"\xEF\xBB\xBF; comment\n# comment\n\n[ PROPERTY ]\n  KCODESTART = 34975 \nFont_GapX_Max=5\n",
         [](Settings& s) {
             s.kCodeStart = 34975;
             s.view.font_gapx_max = 5;
         }},
        // Not a number: the default; a number past its range: the nearest bound.
        {"[property]\nfont_gapx=abc\nfont_gapy=2x\nlimit_xp=\nlimit_yp=99999999999\ntab_count=+6\n",
         [](Settings& s) {
             s.view.tab_count = 6;
             s.view.limit_yp = 100000;
         }},
        // The first Kanji code is a 16-bit code.
        {"[property]\nkCodeStart=65536\n", [](Settings&) {}},
        {"[property]\nkCodeStart=-1\n", [](Settings&) {}},
        {"[property]\nkCodeStart=65535\n", [](Settings& s) { s.kCodeStart = 65535; }},
        // The frame mode keeps its low 8 bits.
        {"[property]\neWakuMode=265\n", [](Settings& s) { s.view.eWakuMode = 9; }},
        {"[property]\neWakuMode=-1\n", [](Settings& s) { s.view.eWakuMode = 255; }},
        // The user's own sizes: an entry that is no size is dropped, and the
        // stored mode keeps naming the size it named, or names none.
        {"[property]\neWakuMode=12\n[custom_frames]\ncount=3\n0=96x64\n1=bogus\n2=72x40 OLED\n",
         [](Settings& s) {
             s.view.customFrames = {{96, 64, ""}, {72, 40, "OLED"}};
             s.view.eWakuMode = s.view.frameChoice = 11;
         }},
        {"[property]\neWakuMode=11\n[custom_frames]\ncount=3\n0=96x64\n1=0x64\n2=72x40\n",
         [](Settings& s) {
             s.view.customFrames = {{96, 64, ""}, {72, 40, ""}};
             s.view.eWakuMode = 8;  // names no entry, as an unknown mode does
         }},
        {"[property]\neWakuMode=3\n[custom_frames]\ncount=2\n1=128x32\n",
         [](Settings& s) {
             s.view.customFrames = {{128, 32, ""}};
             s.view.eWakuMode = s.view.frameChoice = 3;
         }},
        // A count far past the list's room is held to it, and the sizes present are read.
        {"[property]\neWakuMode=10\n[custom_frames]\ncount=99999999999999999999\n0=96x40\n",
         [](Settings& s) {
             s.view.customFrames = {{96, 40, ""}};
             s.view.eWakuMode = s.view.frameChoice = 10;
         }},
        {"[property]\nlcdMagnification=5\nmnDotGrid=1\nmnWakuLimits=yes\n",
         [](Settings& s) {
             s.view.magnification = 5;  // kept as read; the window takes no such step
             s.view.dotGrid = true;
         }},
        // A boolean is true when it starts with "1"; empty means the default.
        {"[property]\nwakuOn=0\nwakuInvert=yes\nmnZoomOnOff=\nmnTextOpenWarn=10\n",
         [](Settings& s) {
             s.view.wakuOn = false;
             s.view.wakuInvert = false;
         }},
        // A colour written signed reads as the same bits.
        {"[property]\nwakuColor=-1\nzenkaku_color=4294967295\nhankaku_color=4294967296\n",
         [](Settings& s) {
             s.view.wakuColor = 0xFFFFFFFF;
             s.view.fontDispColors.zenkakuColor = 0xFFFFFFFF;
         }},
        // A path written by hand without "#" is taken as it is; quotes go.
        {"[property]\noLastOpenTextFile=/texts/a.txt\nview_text_fname=\"my text.txt\"\n",
         [](Settings& s) {
             s.oLastOpenTextFile = u8("/texts/a.txt");
             s.view_text_fname = u8("my text.txt");
         }},
        // Keys before any section, or in a section of their own, are not settings.
        {"kCodeStart=1\n[extra]\nkCodeStart=2\n[property\nkCodeStart=3\n", [](Settings&) {}},
        // Placement: what is there and valid, each key by itself.
        {"[form1]\nWIDTH=800\nleft=x\n[fmZoom]\ntop=-30\n",
         [](Settings& s) {
             s.form1.width = 800;
             s.fmZoom.top = -30;
         }},
        // Only the main window is restored maximised; a boolean as ever.
        {"[Form1]\nmaximized=1\n[fmZoom]\nmaximized=1\n", [](Settings& s) { s.form1.maximized = true; }},
        {"[Form1]\nmaximized=0\n", [](Settings&) {}},
        {"[Form1]\nmaximized=yes\n", [](Settings&) {}},
        // A list: keys within "count" in the order of their numbers; empty ones,
        // leading zeros and keys beyond the count name no font.
        {"[ANK_LIST]\nCount=4\n2=#/c.fnt\n0=#/a.fnt\n1=\n3=#\n03=#/x.fnt\n4=#/z.fnt\n",
         [](Settings& s) {
             s.ankList = {u8("/a.fnt"), u8("/c.fnt")};
         }},
        {"[kanji_list]\ncount=-3\n0=#/a.fnt\n", [](Settings&) {}},
        {"[kanji_list]\n0=#/a.fnt\n", [](Settings&) {}},
    };
    for (const auto& c : cases) {
        Settings expected;
        c.expect(expected);
        expectSameSettings(app::parseSettings(c.file), expected, c.file);
    }
}

TEST(SettingsFile, NumbersTakeTheNearestBoundOfTheirRange) {
    // Every number the program does arithmetic with, at its bounds, one past
    // them, the ends of int and far beyond; then written and read back as held.
    struct Key {
        const char* section;
        const char* key;
        std::function<std::optional<int>(const Settings&)> value;
        app::ValueRange range;
    };
    namespace r = app::ranges;
    const Key keys[] = {
        {"property", "font_gapx", [](const Settings& s) { return s.view.font_gapx; }, r::kGap},
        {"property", "font_gapy", [](const Settings& s) { return s.view.font_gapy; }, r::kGap},
        {"property", "font_gapx_max", [](const Settings& s) { return s.view.font_gapx_max; }, r::kGapMax},
        {"property", "font_gapy_max", [](const Settings& s) { return s.view.font_gapy_max; }, r::kGapMax},
        {"property", "limit_xp", [](const Settings& s) { return s.view.limit_xp; }, r::kLimit},
        {"property", "limit_yp", [](const Settings& s) { return s.view.limit_yp; }, r::kLimit},
        {"property", "tab_count", [](const Settings& s) { return s.view.tab_count; }, r::kTabCount},
        {"property", "lcdMagnification", [](const Settings& s) { return s.view.magnification; }, r::kMagnification},
        {"property", "waku offset x", [](const Settings& s) { return s.view.wakuOffsetX; }, r::kOffset},
        {"property", "waku offset y", [](const Settings& s) { return s.view.wakuOffsetY; }, r::kOffset},
        {"property", "selIdx_Kanji", [](const Settings& s) { return s.selIdx_Kanji; }, r::kListIndex},
        {"property", "memoTextIn height", [](const Settings& s) { return s.panes.memoTextIn; }, r::kPaneSize},
        {"property", "left panel width", [](const Settings& s) { return s.panes.leftPanel; }, r::kPaneSize},
        {"Form1", "left", [](const Settings& s) { return s.form1.left; }, r::kWindowGeometry},
        {"Form1", "width", [](const Settings& s) { return s.form1.width; }, r::kWindowGeometry},
        {"fmZoom", "top", [](const Settings& s) { return s.fmZoom.top; }, r::kWindowGeometry},
        {"fmZoom", "height", [](const Settings& s) { return s.fmZoom.height; }, r::kWindowGeometry},
    };
    for (const Key& k : keys) {
        const auto lo = std::int64_t{k.range.min};
        const auto hi = std::int64_t{k.range.max};
        const std::pair<std::string, std::int64_t> values[] = {
            {std::to_string(lo), lo},
            {std::to_string(hi), hi},
            {std::to_string(lo + 1), lo + 1},
            {std::to_string(hi - 1), hi - 1},
            {std::to_string(lo - 1), lo},
            {std::to_string(hi + 1), hi},
            {"-2147483648", lo},
            {"2147483647", hi},
            {"-99999999999999999999", lo},
            {"+99999999999999999999", hi},
        };
        for (const auto& [text, expected] : values) {
            const std::string file = "[" + std::string(k.section) + "]\n" + k.key + "=" + text + "\n";
            const Settings read = app::parseSettings(QByteArray::fromStdString(file));
            EXPECT_EQ(k.value(read), expected) << file;
            EXPECT_EQ(k.value(app::parseSettings(app::serializeSettings(read))), expected) << file;
        }
    }
}

TEST(SettingsFile, AValueThatWouldSpillOntoNewLinesIsNotWritten) {
    Settings s;
    s.ankList = {u8("/fonts/a.fnt"), u8("/fonts/b\n[property]\nkCodeStart=1.fnt")};
    s.oLastOpenFontFile = u8("/x\nwakuOn=0");
    const Settings read = app::parseSettings(app::serializeSettings(s));
    EXPECT_EQ(read.ankList, QStringList{u8("/fonts/a.fnt")});
    EXPECT_EQ(read.oLastOpenFontFile, Settings{}.oLastOpenFontFile);
    expectSameSettings(app::parseSettings(app::serializeSettings(read)), read);
    EXPECT_EQ(read.kCodeStart, Settings{}.kCodeStart);
    EXPECT_TRUE(read.view.wakuOn);
}

TEST(SettingsFile, HugeListsLoadWhole) {
    // 100,000 entries padded to over 10 MB; the reader's work follows the keys
    // present, also under a "count" far above them.
    QByteArray file = "[kanji_list]\ncount=2147483647\n";
    const QByteArray padding(80, 'x');
    for (int i = 0; i < 100000; ++i)
        file += QByteArray::number(i) + "=#/fonts/" + padding + QByteArray::number(i) + ".fnt\n";
    file += "[property]\nkCodeStart=1\n";
    ASSERT_GT(file.size(), 10 * 1000 * 1000);
    const Settings read = app::parseSettings(file);
    ASSERT_EQ(read.kanjiList.size(), 100000);
    EXPECT_EQ(read.kanjiList.back(), u8("/fonts/") + QString::fromUtf8(padding) + u8("99999.fnt"));
    EXPECT_EQ(read.kCodeStart, 1);
}

// The second read of a start: the same bytes give what the first read gave,
// without parsing them; any change, or a file gone since, is read as it is.
TEST(SettingsFile, ReadingAgainTakesTheEarlierReadOnlyForTheSameBytes) {
    test::TempDir dir;
    const QString path = qpath(dir / "dotscope.ini");
    test::writeFile(path.toStdString(), std::string("[Form1]\nwidth=801\n"));
    app::SettingsRead first = app::readSettingsFile(path);
    ASSERT_EQ(first.settings.form1.width, 801);
    first.settings.form1.width = 5;  // what a parse of these bytes would not give
    EXPECT_EQ(app::rereadSettingsFile(path, first).settings.form1.width, 5);

    test::writeFile(path.toStdString(), std::string("[Form1]\nwidth=802\n"));
    EXPECT_EQ(app::rereadSettingsFile(path, first).settings.form1.width, 802);
    std::filesystem::remove(path.toStdString());
    const app::SettingsRead gone = app::rereadSettingsFile(path, first);
    EXPECT_FALSE(gone.existed);
    EXPECT_EQ(gone.settings.form1.width, std::nullopt);
}

TEST(SettingsFile, AMissingFileReadsAsEveryDefault) {
    test::TempDir dir;
    const app::SettingsRead read = app::readSettingsFile(qpath(dir / "none.ini"));
    EXPECT_FALSE(read.existed);
    EXPECT_FALSE(read.error);
    expectSameSettings(read.settings, Settings{});
}

TEST(SettingsFile, AFolderInThePlaceOfTheFileIsReportedAndLeftAlone) {
    test::TempDir dir;
    const QString path = qpath(dir / "dotscope.ini");
    ASSERT_TRUE(QDir().mkdir(path));
    const app::SettingsRead read = app::readSettingsFile(path);
    EXPECT_TRUE(read.existed);
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->fault, app::FileFault::folder);
    EXPECT_EQ(read.error->path, path);
    const auto error = app::writeSettingsFile(path, Settings{});
    ASSERT_TRUE(error);
    EXPECT_EQ(error->action, app::FileAction::write);
    EXPECT_EQ(error->fault, app::FileFault::folder);
    EXPECT_EQ(error->path, path);
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(SettingsFile, TheConfigurationFolderIsCreatedOnTheFirstClose) {
    test::TempDir dir;
    const auto where = app::settingsLocation(qpath(dir / "bin" / "dotscope"), qpath(dir / "config" / "dotscope"),
                                             [](const QString&) { return false; });
    ASSERT_TRUE(app::writeClosingFiles(where, Settings{}, u8("text")).isEmpty());
    EXPECT_TRUE(app::readSettingsFile(where.settingsFile).existed);
    EXPECT_EQ(fileBytes(qpath(dir / "config" / "dotscope" / "font_text.txt")), QByteArray("text"));
}

TEST(SettingsFile, AFailedWriteOfOneFileStillWritesTheOtherAndNamesTheFailure) {
    test::TempDir dir;
    const auto where = locationIn(dir);
    test::writeFile(dir / "dotscope.ini", std::string("[property]\nkCodeStart=1\n"));
    const app::FileError full{.action = app::FileAction::write,
                              .fault = app::FileFault::writeFailed,
                              .path = where.settingsFile,
                              .errorNumber = ENOSPC};
    const app::FileWriter failSettings = [&](const QString& path,
                                             const QByteArray& bytes) -> std::optional<app::FileError> {
        if (path == where.settingsFile) return full;
        return app::atomicFileWriter()(path, bytes);
    };
    EXPECT_EQ(app::writeClosingFiles(where, Settings{}, u8("kept"), failSettings), QList<app::FileError>{full});
    EXPECT_EQ(fileBytes(where.settingsFile), QByteArray("[property]\nkCodeStart=1\n"));
    EXPECT_EQ(fileBytes(where.resumeTextFile), QByteArray("kept"));
}

// Crash debris and another editor's encodings: every list and gap is still
// read, and a file that was not read as written says so.
TEST(SettingsFile, NulBytesAndByteOrderMarksLoseNothingElse) {
    const std::string body =
        "[ank_list]\ncount=1\n0=#/f/a16.fnt\n[kanji_list]\ncount=1\n0=#/f/k16.fnt\n"
        "[property]\nfont_gapx=3\nfont_gapy=-1\n";
    const auto utf16 = [](const std::string& text, bool bigEndian) {
        const QString s = QString::fromStdString(text);
        std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const QChar c : s) {
            const char hi = static_cast<char>(c.unicode() >> 8), lo = static_cast<char>(c.unicode() & 0xFF);
            out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
        }
        return out;
    };
    using namespace std::string_literals;
    const struct Case {
        const char* what;
        std::string file;
        bool whole;
    } cases[] = {
        {"a NUL inside an unknown key's value", "[ank_list]\nx=a\0b\n"s + body.substr(11), false},
        {"a run of NULs on a line of its own", body.substr(0, 46) + std::string(300, '\0') + "\n" + body.substr(46),
         false},
        {"a run of NULs in place of a line end", body.substr(0, 45) + std::string(8, '\0') + body.substr(46), false},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + body, true},
        {"UTF-16 little-endian with its mark, CR LF", utf16("[ank_list]\r\n" + body.substr(11), false), true},
        {"UTF-16 big-endian with its mark", utf16(body, true), true},
        {"UTF-16 with a lone surrogate", utf16(body, false) + "\x00\xDC;\x00"s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Settings read = app::parseSettings(QByteArrayView(c.file.data(), qsizetype(c.file.size())));
        EXPECT_EQ(read.ankList, QStringList{u8("/f/a16.fnt")});
        EXPECT_EQ(read.kanjiList, QStringList{u8("/f/k16.fnt")});
        EXPECT_EQ(read.view.font_gapx, 3);
        EXPECT_EQ(read.view.font_gapy, -1);
        EXPECT_EQ(app::settingsText(QByteArrayView(c.file.data(), qsizetype(c.file.size()))).whole, c.whole);
        test::TempDir dir;
        test::writeFile(dir / "dotscope.ini", c.file);
        const app::SettingsRead fromFile = app::readSettingsFile(qpath(dir / "dotscope.ini"));
        EXPECT_EQ(fromFile.whole, c.whole);
        EXPECT_EQ(fromFile.keepAtClose(), !c.whole);
        EXPECT_EQ(fromFile.settings.ankList, read.ankList);
    }
}

TEST(SettingsFile, AFileNotReadWholeIsKeptAsTheNewestCopyBeforeTheCloseWritesOverIt) {
    test::TempDir dir;
    const auto where = locationIn(dir);
    using namespace std::string_literals;
    const std::string damaged = "[ank_list]\ncount=1\n0=#/f/a.fnt\0\0\0\n[kanji_list]\n"s;
    test::writeFile(dir / "dotscope.ini", damaged);
    test::writeFile(dir / "dotscope.ini.unreadable", std::string("an older copy"));
    Settings s;
    s.view.font_gapx = 4;
    EXPECT_TRUE(
        app::writeClosingFiles(where, s, u8("text"), app::atomicFileWriter(), app::OldSettings::keep).isEmpty());
    EXPECT_EQ(fileBytes(app::unreadableCopyOf(where.settingsFile)).toStdString(), damaged);
    EXPECT_EQ(app::readSettingsFile(where.settingsFile).settings.view.font_gapx, 4);

    // Read whole, the file is written over as always, and the copy stays as it was.
    EXPECT_TRUE(app::writeClosingFiles(where, Settings{}, u8("text")).isEmpty());
    EXPECT_EQ(fileBytes(app::unreadableCopyOf(where.settingsFile)).toStdString(), damaged);
}

TEST(SettingsFile, AFileThatCannotBeKeptIsNotWrittenOver) {
    test::TempDir dir;
    const auto where = locationIn(dir);
    using namespace std::string_literals;
    const std::string damaged = "[property]\nfont_gapx=2\0\n"s;
    test::writeFile(dir / "dotscope.ini", damaged);
    // A folder that is not empty in the copy's place: it can be neither removed nor replaced.
    ASSERT_TRUE(QDir().mkpath(app::unreadableCopyOf(where.settingsFile) + QStringLiteral("/inside")));
    const QList<app::FileError> errors = app::writeClosingFiles(where, Settings{}, u8("text"), app::atomicFileWriter(),
                                                                app::OldSettings::keep);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].action, app::FileAction::write);
    EXPECT_EQ(errors[0].path, app::unreadableCopyOf(where.settingsFile));
    EXPECT_EQ(fileBytes(where.settingsFile).toStdString(), damaged);
    EXPECT_EQ(fileBytes(where.resumeTextFile), QByteArray("text")) << "the resume text is written all the same";
}

#ifndef _WIN32
// A real failure inside the write, as a full disk gives it; root passes every
// permission check, but not the file size limit.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST(SettingsFile, AWriteThatFailsHalfwayLeavesBothOldFilesByteForByte) {
    test::TempDir dir;
    const auto where = locationIn(dir);
    const std::string oldSettings = "[property]\r\nkCodeStart=34975\r\n";
    const std::string oldText = "yesterday";
    test::writeFile(dir / "dotscope.ini", oldSettings);
    test::writeFile(dir / "font_text.txt", oldText);
    QList<app::FileError> errors;
    {
        const FileSizeLimit limit(16);
        errors = app::writeClosingFiles(where, everythingChanged(), QString(4096, QLatin1Char('x')));
    }
    EXPECT_EQ(fileBytes(where.settingsFile).toStdString(), oldSettings);
    EXPECT_EQ(fileBytes(where.resumeTextFile).toStdString(), oldText);
    ASSERT_EQ(errors.size(), 2);
    for (const auto& [error, file] :
         {std::pair{errors[0], where.resumeTextFile}, std::pair{errors[1], where.settingsFile}}) {
        EXPECT_EQ(error.path, file);
        EXPECT_EQ(error.fault, app::FileFault::writeFailed);
        // What the window names as the reason: the file has grown past the limit.
        EXPECT_EQ(error.errorNumber, EFBIG);
    }
    EXPECT_EQ(QDir(qpath(dir.path())).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file is left";
}
#endif

}  // namespace
}  // namespace dotscope
