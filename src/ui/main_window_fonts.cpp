// The two font lists: adding, selecting, deleting, the recent fonts, the open
// command and dropped files that feed them; fonts made from other fonts and
// the subset of the Kanji font.

#include "app/dropped_files.h"
#include "app/first_run.h"
#include "app/font_selection.h"
#include "app/import/font_subset.h"
#include "app/settings_file.h"
#include "app/text_codec.h"
#include "app/tfname.h"
#include "font_import_dialog.h"
#include "font_list_panel.h"
#include "glyph_table_view.h"
#include "main_window.h"
#include "messages.h"
#include "prompts.h"
#include "recent_files_menu.h"
#include "status_bar_panel.h"
#include "subset_save.h"
#include "text_document.h"
#include "welcome_panel.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>

#include <vector>

namespace dotscope::ui {

FontListPanel& MainWindow::listOf(fontx::CodeType kind) const {
    return kind == fontx::CodeType::kanji ? *lboxFontKanji_ : *lboxFontAnk_;
}

GlyphTableView& MainWindow::tableOf(fontx::CodeType kind) const {
    return kind == fontx::CodeType::kanji ? *pbKanjiBase_ : *pbAnkBase_;
}

FontListPanel* MainWindow::activeList() const {
    for (FontListPanel* list : {lboxFontKanji_, lboxFontAnk_})
        if (list->isActive()) return list;
    return nullptr;
}

void MainWindow::btnOpenClick(int tag) {
    const bool fonts = tag == 0;
    FileRequest request;
    request.title = fonts ? QStringLiteral("フォントを開く") : QStringLiteral("テキストを開く");
    request.filter = (fonts ? QStringLiteral("font *.fnt,*.tlf|*.fnt;*.tlf") : QStringLiteral("text *.txt|*.txt")) +
                     QStringLiteral("|all | *.*");
    request.presetName = fonts ? QStringLiteral("*.fnt;*.tlf") : QStringLiteral("*.txt");
    request.startDir = dialogStartDir(fonts ? oLastOpenFontFile_ : oLastOpenTextFile_);
    const QStringList chosen = prompts_.openFileNames(this, request);
    if (chosen.isEmpty()) return;
    if (fonts)
        addFontFiles(chosen);
    else
        openTextFile(chosen.constFirst());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    QStringList names;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) names << url.toLocalFile();
    event->acceptProposedAction();
    guarded([&] { formDropFiles(names); });
}

void MainWindow::formDropFiles(const QStringList& names) {
    const app::DroppedFiles dropped = app::classifyDropped(names);
    if (!dropped.fonts.isEmpty()) addFontFiles(dropped.fonts);
    if (!dropped.text.isEmpty()) openTextFile(dropped.text);
}

void MainWindow::openArguments(const QStringList& arguments) {
    QStringList names;
    for (const QString& argument : arguments) names << QFileInfo(argument).absoluteFilePath();
    const app::DroppedFiles named = app::classifyArguments(names);
    guarded([&] {
        if (!named.fonts.isEmpty()) addFontFiles(named.fonts);
        if (named.text.isEmpty()) return;
        if (!text_->holdUntilShown(named.text)) openTextFile(named.text);
    });
}

void MainWindow::addFontFiles(const QStringList& paths) {
    const app::FontBatch batch = app::splitFontBatch(paths);
    if (batch.refusal) {
        // The whole batch is dropped; the status bar says which file stopped it and why.
        stBar_->say(refusedBatchText(batch));
        return;
    }
    std::vector<FontListPanel*> changed;
    for (auto [list, added] : {std::pair{lboxFontKanji_, &batch.kanji}, std::pair{lboxFontAnk_, &batch.ank}}) {
        if (added->isEmpty()) continue;
        for (const QString& path : *added) {
            // An entry of the same name, from whatever folder, stays as it is.
            list->makeCurrent(list->add(path));
            mru_->addFont(path);
        }
        changed.push_back(list);
    }
    selectFonts(changed);
    // Said now, while the user is there to read it, and again at the close.
    app::Settings added;
    added.kanjiList = batch.kanji;
    added.ankList = batch.ank;
    sayIfUnstorable(app::unstorableFonts(added));
}

void MainWindow::mnImportFontClick(int) {
    FontImportDialog dialog(app::splitLines(memoText()), view_, prompts_, this);
    if (prompts_.runDialog(dialog) != QDialog::Accepted || dialog.writtenPath().isEmpty()) return;
    // As if opened: its code type decides the list, and the recent fonts get it.
    addFontFiles({dialog.writtenPath()});
}

void MainWindow::mnSaveSubsetClick(int) {
    const SubsetSave saved = saveKanjiSubset(this, prompts_, view_, app::splitLines(memoText()));
    if (saved.written) stBar_->say(saved.status);
}

void MainWindow::selectFonts(const std::vector<FontListPanel*>& lists) {
    QString warning;
    for (FontListPanel* list : lists) {
        lboxFontClick(*list);
        if (!stBar_->fontWarning().isEmpty()) warning = stBar_->fontWarning();
    }
    if (!warning.isEmpty()) stBar_->setFontWarning(warning);
}

void MainWindow::mruFontRecentFile(const QString& path) {
    if (!app::TFName::fileExists(path)) {
        notice(recentFontGoneText());
        return;
    }
    addFontFiles({path});
}

void MainWindow::lboxFontClick(FontListPanel& list) {
    const QString path = list.currentPath();
    if (path.isEmpty()) return;
    list.rereadCurrent();
    oLastOpenFontFile_ = path;
    stBar_->showFont(path);
    // The header decides the kind, not the list: a file replaced since it was
    // listed goes where its header says.
    const app::FontSelection selection = app::selectFont(path, fontCache_);
    if (!selection.kind) return;
    const fontx::CodeType kind = *selection.kind;
    lcd::fontPathOf(view_, kind) = path.toStdString();
    if (!selection.exists) return;
    if (selection.error) {
        // Said at every selection; the refreshes that follow do not repeat it.
        lastFontFailure_ = selection.error;
        reportError(fileErrorText(*selection.error));
        return;
    }
    tableOf(kind).showFont(selection.font, kCodeStart_);
    listOf(kind).showAttributes(selection.attributes);
    if (selection.codesLookLikeUnicode) {
        // By its name, as the list shows it: a whole path would push the words
        // past a window of the usual width.
        stBar_->setFontWarning(unicodeCodesWarning(QFileInfo(path).fileName()));
    }
    refreshView();
}

void MainWindow::mnFontDelClick(int tag) {
    FontListPanel* list = activeList();
    if (!list || list->isEmpty()) return;
    if (tag == 0) {
        if (list->deleteSelected()) lboxFontClick(*list);
    } else {
        // Enter keeps the list: the question destroys what it asks about.
        const QString which = deleteAllFontsQuestion(list->kind(), static_cast<std::size_t>(list->fonts().size()));
        if (prompts_.question(this, caption(kWarningCaption), which, Buttons::yesNo, Answer::no) != Answer::yes) return;
        list->deleteAll();
    }
    // An emptied list leaves no font of its kind in use.
    if (list->isEmpty()) lcd::fontPathOf(view_, list->kind()).clear();
    refreshView();
}

void MainWindow::openDemoFonts() {
    if (const auto demo = app::findDemoFonts(paths_.where.exeDir)) addFontFiles({demo->kanji, demo->ank});
}

void MainWindow::showWelcome() { welcome_->setVisible(lboxFontKanji_->isEmpty() && lboxFontAnk_->isEmpty()); }

QString MainWindow::dialogStartDir(const QString& lastFile) const {
    return app::dialogStartDir(lastFile, paths_.where, QDir::homePath());
}

}  // namespace dotscope::ui
