// What a close writes to the resume text, decided without a window: nothing
// while the file holds the box's text, the file the box took its text from
// when the box holds just that, the box's text otherwise; and a large resume
// text left out at start-up is kept until the user agrees to replace it.

#include "app/resume_text.h"
#include "app/text_codec.h"
#include "support/qt_text.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace dotscope {
namespace {

using app::ResumeWrite;
using test::qpath;

class ResumeTextTest : public ::testing::Test {
protected:
    test::TempDir dir;
    QString resume = qpath(dir / "font_text.txt");
    QString other = qpath(dir / "notes.txt");
    QString fallback = qpath(dir / "default.txt");

    void SetUp() override {
        test::writeFile(dir / "font_text.txt", std::string("the resume text\r\n"));
        test::writeFile(dir / "notes.txt", std::string("\x8A\xBF\x8E\x9A\nShift-JIS, LF"));  // not in the saved form
        test::writeFile(dir / "default.txt", std::string("the default"));
    }
    static app::TextOrigin origin(const QString& path) { return *app::textOriginOf(path); }
};

TEST_F(ResumeTextTest, ACloseWritesOnlyWhatTheResumeTextDoesNotHoldYet) {
    const auto rewrite = [](const QString& path) {
        test::writeFile(path.toStdString(), std::string("written by someone else, longer than before"));
    };
    struct Case {
        const char* what;
        std::function<void(app::ResumeText&)> run;
        ResumeWrite first;    // without a question answered
        ResumeWrite replace;  // once the user agreed to replace a text left out
    } cases[] = {
        {"the built-in lines", [](app::ResumeText&) {}, ResumeWrite::fromBox, ResumeWrite::fromBox},
        {"the resume text, untouched", [&](app::ResumeText& r) { r.tookText(origin(resume)); }, ResumeWrite::keep,
         ResumeWrite::keep},
        {"the resume text, typed into",
         [&](app::ResumeText& r) {
             r.tookText(origin(resume));
             r.boxEdited();
         },
         ResumeWrite::fromBox, ResumeWrite::fromBox},
        {"the resume text, rewritten by another program since",
         [&](app::ResumeText& r) {
             r.tookText(origin(resume));
             rewrite(resume);
         },
         ResumeWrite::fromBox, ResumeWrite::fromBox},
        {"another text, untouched", [&](app::ResumeText& r) { r.tookText(origin(other)); }, ResumeWrite::fromOrigin,
         ResumeWrite::fromOrigin},
        {"another text, rewritten since",
         [&](app::ResumeText& r) {
             r.tookText(origin(other));
             rewrite(other);
         },
         ResumeWrite::fromBox, ResumeWrite::fromBox},
        {"the resume text left out, the default text untouched",
         [&](app::ResumeText& r) {
             r.tookText(origin(fallback));
             r.leftOut(origin(resume));
         },
         ResumeWrite::keep, ResumeWrite::fromOrigin},
        {"left out, then another text opened",
         [&](app::ResumeText& r) {
             r.leftOut(origin(resume));
             r.tookText(origin(other));
         },
         ResumeWrite::ask, ResumeWrite::fromOrigin},
        {"left out, then typed into",
         [&](app::ResumeText& r) {
             r.leftOut(origin(resume));
             r.boxEdited();
         },
         ResumeWrite::ask, ResumeWrite::fromBox},
        {"left out, then taken in after all",
         [&](app::ResumeText& r) {
             r.leftOut(origin(resume));
             r.tookText(origin(resume));
         },
         ResumeWrite::keep, ResumeWrite::keep},
        {"left out and rewritten by another program since",
         [&](app::ResumeText& r) {
             r.leftOut(origin(resume));
             r.boxEdited();
             rewrite(resume);
         },
         ResumeWrite::fromBox, ResumeWrite::fromBox},
        {"a large default text left out: no resume text at stake",
         [&](app::ResumeText& r) {
             r.leftOut(origin(fallback));
             r.boxEdited();
         },
         ResumeWrite::fromBox, ResumeWrite::fromBox},
    };
    for (const auto& c : cases) {
        SetUp();
        app::ResumeText r;
        c.run(r);
        EXPECT_EQ(r.atClose(resume), c.first) << c.what;
        EXPECT_EQ(r.atClose(resume, true), c.replace) << c.what;
    }
}

TEST_F(ResumeTextTest, TheFileTheBoxTookGivesTheResumeTextItsSavedForm) {
    app::ResumeText r;
    r.tookText(origin(other));
    EXPECT_EQ(r.originBytes(), app::encodeForSave(test::utf8("漢字\nShift-JIS, LF")));
    // Changed or gone since, it gives nothing: the box's own text is written.
    test::writeFile(dir / "notes.txt", std::string("changed"));
    EXPECT_EQ(r.originBytes(), std::nullopt);
    std::filesystem::remove(dir / "notes.txt");
    EXPECT_EQ(r.originBytes(), std::nullopt);
    EXPECT_EQ(app::textOriginOf(other), std::nullopt);
    EXPECT_EQ(app::textOriginOf(qpath(dir.path())), std::nullopt);  // a folder is no text
}

}  // namespace
}  // namespace dotscope
