#pragma once
// A main window in a fresh folder of its own, its dialogs answered by a script.

#include "scripted_prompts.h"
#include "support/temp_dir.h"
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace dotscope::ui::test {

inline const QRect kTestDesktop(0, 0, 1920, 1080);

class WindowTest : public ::testing::Test {
protected:
    dotscope::test::TempDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;

    AppPaths paths() const {
        const QString exe = QString::fromStdString((dir / "dotscope").string());
        return appPathsFor(exe);
    }

    // Created as at start-up; shown unless asked not to.
    MainWindow& open(bool show = true) {
        window = std::make_unique<MainWindow>(paths(), prompts);
        window->setDesktopGeometry([] { return kTestDesktop; });
        if (show) {
            window->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        }
        return *window;
    }

    template <typename T>
    T* find(const char* name) const {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << "no " << name;
        return found;
    }
    QAction* action(const char* name) const { return find<QAction>(name); }

    // Lets queued repaints happen.
    static void settle() { QApplication::processEvents(); }
};

}  // namespace dotscope::ui::test
