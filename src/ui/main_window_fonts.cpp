// The two font lists: adding, selecting, deleting, the recent fonts, and the
// open command and dropped files that feed them.

#include "app/font_list_persistence.h"
#include "app/text_codec.h"
#include "app/tfname.h"
#include "font_list_model.h"
#include "fontx/fontx_attributes.h"
#include "lcd/glyph_table.h"
#include "lcd_view.h"
#include "main_window.h"
#include "prompts.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>

namespace dotscope::ui {
namespace {

std::filesystem::path fsPath(const QString& path) { return fontx::pathFromUtf8(path.toStdString()); }

}  // namespace

void MainWindow::bindFontList(QListView* list, FontListModel* model) {
    list->setModel(model);
    list->viewport()->installEventFilter(this);
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, list](const QModelIndex& current) {
                if (selecting_ || !current.isValid()) return;
                pressChangedCurrent_ = list;
                guarded([this, list] { lboxFontClick(list); });
            });
    // A click on the entry that is already current changes nothing above but
    // still selects it again (its file may have been replaced since).
    connect(list, &QAbstractItemView::clicked, this, [this, list] {
        if (pressChangedCurrent_ == list) {
            pressChangedCurrent_ = nullptr;
            return;
        }
        guarded([this, list] { lboxFontClick(list); });
    });
}

FontListModel& MainWindow::modelOf(const QListView* list) const {
    return list == lboxFontKanji_ ? *kanjiModel_ : *ankModel_;
}

void MainWindow::makeCurrent(QListView* list, int row) {
    selecting_ = true;
    list->selectionModel()->setCurrentIndex(modelOf(list).index(row), QItemSelectionModel::ClearAndSelect);
    selecting_ = false;
}

void MainWindow::btnOpenClick(int tag) {
    const bool fonts = tag == 0;
    FileRequest request;
    request.title = fonts ? QStringLiteral("フォントを開く") : QStringLiteral("テキストを開く");
    request.filter = (fonts ? QStringLiteral("font *.fnt,*.tlf|*.fnt;*.tlf") : QStringLiteral("text *.txt|*.txt")) +
                     QStringLiteral("|all | *.*");
    request.presetName = fonts ? QStringLiteral("*.fnt;*.tlf") : QStringLiteral("*.txt");
    // A relative folder (the stored default "font.fnt" has none) lies beside the executable.
    request.startDir = besideExe(app::pathDir((fonts ? oLastOpenFontFile_ : oLastOpenTextFile_).fullPath()));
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
    QStringList fonts;
    QStringList texts;
    for (const QString& name : names) {
        const QString ext = app::asciiLower(app::pathExt(name));
        if (ext == QStringLiteral(".fnt") || ext == QStringLiteral(".tlf"))
            fonts << name;
        else if (ext == QStringLiteral(".txt"))
            texts << name;
    }
    if (!fonts.isEmpty()) addFontFiles(fonts);
    // A text dropped together with other files is not opened.
    if (names.size() == 1 && !texts.isEmpty()) openTextFile(texts.constLast());
}

void MainWindow::openArguments(const QStringList& arguments) {
    QStringList names;
    for (const QString& argument : arguments) names << QFileInfo(argument).absoluteFilePath();
    if (!names.isEmpty()) formDropFiles(names);
}

void MainWindow::addFontFiles(const QStringList& paths) {
    QStringList kanji;
    QStringList ank;
    for (const QString& path : paths) {
        switch (fontx::getFontType(fsPath(path))) {
        case 1:
            kanji << path;
            break;
        case 0:
            ank << path;
            break;
        default:
            // The whole batch is dropped; the status bar says which file stopped it.
            stBarText_->setText(
                QStringLiteral("フォントを追加しませんでした (FONTX2 のコードタイプ 0 か 1 ではありません): ") + path);
            return;
        }
    }
    for (auto [list, batch] : {std::pair{lboxFontKanji_, &kanji}, std::pair{lboxFontAnk_, &ank}}) {
        if (batch->isEmpty()) continue;
        for (const QString& path : *batch) {
            // An entry of the same name, from whatever folder, stays as it is.
            makeCurrent(list, modelOf(list).add(path).row);
            mruFont_.add(path);
        }
        lboxFontClick(list);
    }
    rebuildRecentMenus();
}

void MainWindow::mruFontRecentFile(const QString& path) {
    if (!app::TFName::fileExists(path)) {
        prompts_.notice(this, QStringLiteral("警告!"), QStringLiteral("フォントファイルが見つかりません"));
        return;
    }
    addFontFiles({path});
}

void MainWindow::lboxFontClick(QListView* list) {
    const QModelIndex current = list->currentIndex();
    if (!current.isValid()) return;
    const QString path = modelOf(list).fullPath(current.row());
    oLastOpenFontFile_.setPath(path);
    stBarText_->setText(path);

    // The header decides the kind, not the list: a file replaced since it was
    // listed goes where its header says. A missing file reads as code type 0.
    fontx::FontxInfo info;
    fontx::readFontxInfo(fsPath(path), info);
    const bool ank = info.codetype == 0;
    if (info.codetype > 1) return;
    (ank ? state_.ankFontPath : state_.kanjiFontPath) = path.toStdString();
    if (!app::TFName::fileExists(path)) return;

    const fontx::FontLoad loaded = fontCache_.open(fsPath(path));
    if (!loaded) {
        // Said at every selection; the refreshes that follow do not repeat it.
        lastFontFailure_ = QString::fromStdString(loaded.failure.message);
        reportError(lastFontFailure_);
        return;
    }
    const fontx::FontxFile& font = *loaded.font;
    if (ank) {
        bmpAnkTable_ = lcd::drawGlyphTable(font, lcd::kAnkTable, 0);
        pbAnkBase_->update();
    } else {
        bmpKanjiTable_ = lcd::drawGlyphTable(font, lcd::kKanjiTable, kCodeStart_);
        pbKanjiBase_->update();
    }
    fillAttributes(ank ? *mmAttrAnk_ : *mmAttrKanji_, font);
    refreshView();
}

void MainWindow::fillAttributes(QPlainTextEdit& memo, const fontx::FontxFile& font) {
    QStringList lines;
    // The header's name is whatever bytes the font's maker put there, most
    // often Shift-JIS or plain ASCII.
    for (const std::string& line : fontx::attributeLines(font.info(), font.blocks()))
        lines << app::fromShiftJis(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
    memo.setUpdatesEnabled(false);
    memo.setPlainText(lines.join(QLatin1Char('\n')));
    memo.setUpdatesEnabled(true);
    memo.moveCursor(QTextCursor::Start);
    memo.ensureCursorVisible();
}

void MainWindow::mnFontDelClick(int tag) {
    QListView* list = activeFontList_;
    if (!list) return;
    FontListModel& model = modelOf(list);
    if (model.rowCount() == 0) return;
    if (tag == 0) {
        int lowest = 0;
        bool removed = false;
        selecting_ = true;
        for (int row = model.rowCount() - 1; row >= 0; --row) {
            if (!list->selectionModel()->isRowSelected(row, {})) continue;
            model.removeAt(row);
            lowest = row;
            removed = true;
        }
        if (removed) list->selectionModel()->clearCurrentIndex();
        selecting_ = false;
        if (lowest > 0) {
            makeCurrent(list, std::min(lowest, model.rowCount() - 1));
            lboxFontClick(list);
        }
    } else {
        if (prompts_.question(this, QStringLiteral("警告!"), QStringLiteral("フォントリストから全て削除しますか？"),
                              Buttons::yesNo) != Answer::yes)
            return;
        selecting_ = true;
        model.clear();
        selecting_ = false;
    }
    if (model.rowCount() == 0) (list == lboxFontAnk_ ? state_.ankFontPath : state_.kanjiFontPath).clear();
    refreshView();
}

void MainWindow::loadFontList(FontListModel& model, const QStringList& paths) {
    // Files gone since, folders and names already listed are skipped silently.
    QStringList loaded;
    for (int row = 0; row < model.rowCount(); ++row) loaded << model.list().at(row).text;
    for (const app::TFName& font : app::fontsToLoad(paths, loaded, paths_.where.searchDirs()))
        model.add(font.fullPath());
}

void MainWindow::selectStored(QListView* list, int row) {
    // A position past the end (a listed file has gone) counts as none.
    if (row >= 0 && row < modelOf(list).rowCount()) {
        makeCurrent(list, row);
    } else {
        selecting_ = true;
        list->selectionModel()->clearCurrentIndex();
        selecting_ = false;
    }
}

void MainWindow::rebuildRecentMenus() {
    const auto fill = [this](QMenu& menu, const app::RecentFiles& recent, void (MainWindow::*chosen)(const QString&)) {
        menu.clear();
        for (qsizetype i = 0; i < recent.files().size(); ++i) {
            const QString path = recent.files()[i];
            QString caption = app::RecentFiles::caption(static_cast<int>(i + 1), path);
            caption.replace(QLatin1Char('&'), QStringLiteral("&&"));  // not a mnemonic
            QAction* entry = menu.addAction(caption);
            entry->setData(path);
            connect(entry, &QAction::triggered, this, [this, chosen, path] { guarded([=, this] { (this->*chosen)(path); }); });
        }
        menu.setEnabled(!recent.files().isEmpty());
    };
    fill(*mnRecentFont_, mruFont_, &MainWindow::mruFontRecentFile);
    fill(*mnRecentText_, mruText_, &MainWindow::mruTextRecentFile);
}

QString MainWindow::besideExe(const QString& name) const {
    if (paths_.where.exeDir.isEmpty()) return name;
    return QDir(paths_.where.exeDir).filePath(name);
}

}  // namespace dotscope::ui
