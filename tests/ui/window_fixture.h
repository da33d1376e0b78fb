#pragma once
// A main window in a fresh folder of its own, its dialogs answered by a script.

#include "scripted_prompts.h"
#include "support/bitmaps.h"
#include "support/qt_text.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"
#include "ui/glyph_table_view.h"
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace dotscope::ui::test {

using dotscope::test::allWhite;
using dotscope::test::fileBytes;
using dotscope::test::sameBitmap;
using dotscope::test::utf8;

inline const QRect kTestDesktop(0, 0, 1920, 1080);

// A message of the window says what went wrong in the program's language: the
// names of the files it is about taken out, no Latin letter is left.
inline ::testing::AssertionResult inJapanese(const QString& text, const QStringList& names) {
    QString rest = text;
    for (const QString& name : names) rest.remove(name);
    for (const QChar c : rest)
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            return ::testing::AssertionFailure() << "not Japanese throughout: " << text.toStdString();
    return ::testing::AssertionSuccess();
}

class WindowTest : public ::testing::Test {
protected:
    dotscope::test::TempDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;

    // Set to keep the settings elsewhere than beside the executable.
    std::optional<AppPaths> pathsInUse;

    AppPaths paths() const {
        if (pathsInUse) return *pathsInUse;
        const QString exe = QString::fromStdString((dir / "dotscope").string());
        return appPathsFor(exe);
    }

    // Created as at start-up; shown unless asked not to.
    MainWindow& open(bool show = true) {
        window = std::make_unique<MainWindow>(paths(), prompts);
        window->setScreenAreas([] { return QList<QRect>{kTestDesktop}; });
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

    // A file in the test's folder (made when it does not exist).
    QString path(const std::string& name) const {
        const auto full = dir / name;
        std::filesystem::create_directories(full.parent_path());
        return QString::fromStdString(full.string());
    }
    QString write(const std::string& name, const dotscope::test::Bytes& bytes) const {
        const QString p = path(name);
        dotscope::test::writeFile(p.toStdString(), bytes);
        return p;
    }
    QString write(const std::string& name, const std::string& text) const {
        const QString p = path(name);
        dotscope::test::writeFile(p.toStdString(), text);
        return p;
    }
    QString kanji16(const std::string& name) const {
        return write(name, dotscope::test::kanjiFont(16, 16, {{0x8140, 0x9FFC}}));
    }
    QString ank8x16(const std::string& name) const { return write(name, dotscope::test::ankFont(8, 16)); }

    // The open command (toolbar) answered with these files.
    void openFonts(const QStringList& files) {
        prompts.openAnswers.push_back(files);
        find<QToolButton>("btnOpenFont")->click();
    }

    QListView* list(const char* name) const { return find<QListView>(name); }
    QStringList entries(const char* name) const {
        QStringList texts;
        const auto* model = list(name)->model();
        for (int row = 0; row < model->rowCount(); ++row) texts << model->index(row, 0).data().toString();
        return texts;
    }
    int currentRow(const char* name) const {
        const QModelIndex i = list(name)->currentIndex();
        return i.isValid() ? i.row() : -1;
    }
    // A left click on an entry, as the user selects it.
    void clickEntry(const char* name, int row) {
        QListView* view = list(name);
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // A pop-up menu that a right press opened would swallow the next press.
    static void closePopups() {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
    QString memo(const char* name) const { return find<QPlainTextEdit>(name)->toPlainText(); }
    const lcd::Bitmap& kanjiTable() const { return find<GlyphTableView>("pbKanji_base")->table(); }
    const lcd::Bitmap& ankTable() const { return find<GlyphTableView>("pbAnk_base")->table(); }
    // The resizable panes as the settings keep them: the width of the left
    // panel, then the heights of the text box, both glyph tables, the upper
    // glyph table, the Kanji list, its attribute memo and the ANK list.
    QList<int> paneSizes() const {
        return {find<QWidget>("pnLeft")->width(),           find<QWidget>("memoTextIn")->height(),
                find<QWidget>("pnKanjiAnk_base")->height(), find<QWidget>("pbKanji_base")->height(),
                find<QWidget>("lboxFontKanji")->height(),   find<QWidget>("mmAttrKanji")->height(),
                find<QWidget>("lboxFontAnk")->height()};
    }
};

}  // namespace dotscope::ui::test
