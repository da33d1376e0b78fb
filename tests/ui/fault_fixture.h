#pragma once
// What the fault tests share: files that are not what their names promise
// (folders, pipes, links to devices), the LCD image the window should hold,
// and a watchdog that turns a hang into a failure instead of a stalled run.

#include "window_fixture.h"

#include "app/lcd_refresh.h"
#include "app/text_codec.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace dotscope::ui::test {

// The LCD image the window's text and view state give with the fonts as they
// are on disk now, read without any cache; ok is false when a font in use
// cannot be read.
struct Rendered {
    lcd::Bitmap image;
    bool ok = false;
};
inline Rendered renderedNow(const MainWindow& window) {
    Rendered r;
    r.image.resize(lcd::kLcdImageSize, lcd::kLcdImageSize);
    fontx::FontCache fresh;
    const QStringList lines = app::splitLines(window.memoText());
    r.ok = app::renderLcd(r.image, app::shiftJisLines(lines), window.viewState(), fresh).ok();
    return r;
}

// Ends the test program when the guarded scope has not finished in time: a
// read that blocks on a pipe would otherwise hold the whole run.
class HangGuard {
public:
    explicit HangGuard(const char* what, std::chrono::seconds limit = std::chrono::seconds(60))
        : watcher_([this, what, limit] {
              std::unique_lock lock(mutex_);
              if (!done_cv_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "hung: %s\n", what);
                  std::abort();
              }
          }) {}
    ~HangGuard() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        done_cv_.notify_one();
        watcher_.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable done_cv_;
    bool done_ = false;
    std::thread watcher_;
};

#ifndef _WIN32
// Opening a pipe for reading waits for a writer that never comes.
inline void makePipe(const QString& path) {
    std::filesystem::remove_all(path.toStdString());
    ASSERT_EQ(::mkfifo(path.toLocal8Bit().constData(), 0600), 0) << path.toStdString();
}
#endif

// Turns the file at path into something else; each kind answers "exists".
enum class Replacement { folder, pipe, deviceLink };
inline const char* nameOf(Replacement r) {
    switch (r) {
    case Replacement::folder:
        return "a folder";
    case Replacement::pipe:
        return "a pipe";
    case Replacement::deviceLink:
        return "a link to /dev/zero";
    }
    return "?";
}
inline void replaceWith(Replacement r, const QString& path) {
    const std::filesystem::path p = path.toStdString();
    std::filesystem::remove_all(p);
    switch (r) {
    case Replacement::folder:
        std::filesystem::create_directories(p / "inside");
        break;
    case Replacement::pipe:
#ifndef _WIN32
        makePipe(path);
#endif
        break;
    case Replacement::deviceLink:
        std::filesystem::create_symlink("/dev/zero", p);
        break;
    }
}

}  // namespace dotscope::ui::test
