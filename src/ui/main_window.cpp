// The main window's life: creation, first showing, closing, the values it
// remembers between runs, and the general error report.

#include "main_window.h"

#include "about_box.h"
#include "app/lcd_refresh.h"
#include "document_lines.h"
#include "font_list_panel.h"
#include "glyph_table_view.h"
#include "lcd/glyph_table.h"
#include "lcd/view_rules.h"
#include "lcd_view.h"
#include "main_panes.h"
#include "messages.h"
#include "pictures.h"
#include "placement.h"
#include "problem_marks.h"
#include "prompts.h"
#include "qt_colour.h"
#include "recent_files_menu.h"
#include "status_bar_panel.h"
#include "text_box.h"
#include "text_document.h"
#include "zoom_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <future>
#include <utility>

namespace dotscope::ui {
namespace {

constexpr QSize kMainDefaultSize(577, 690);
constexpr QSize kZoomDefaultSize(100, 100);

// The colour dialog's custom colours, as 0x00BBGGRR values; the platform's
// dialog takes as many of them as it holds, in this order.
constexpr std::array<lcd::ColorValue, 20> kCustomColours = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080, 0xC0C0C0, 0x0000FF,
    0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0,
};

}  // namespace

MainWindow::MainWindow(AppPaths paths, Prompts& prompts, QWidget* parent)
    : QMainWindow(parent),
      paths_(std::move(paths)),
      prompts_(prompts),
      screens_(availableScreenAreas),
      fileWriter_(app::atomicFileWriter()),
      kCodeStart_(lcd::kDefaultKanjiStart) {
    formCreate();
    // The zoom window (and the About box, once asked for) come after the main
    // window has loaded its settings, which must not touch them.
    fmZoom_ = new ZoomWindow(this);
    fmZoom_->hide();
    wirePanels();
}

MainWindow::~MainWindow() = default;

void MainWindow::formCreate() {
    // Read beside the building of the widgets, which it does not touch (files
    // and strings only; the copy of the location is its own). Where no thread
    // can be started, it is read at get(), as it was before.
    auto reading = std::async(std::launch::async | std::launch::deferred,
                              [where = paths_.where] { return app::readForStartup(where); });
    setObjectName(QStringLiteral("Form1"));
    setAcceptDrops(true);
    // The colours of a window that no settings have reached yet.
    view_.fontDispColors = {0xBF00FF, 0xFF0000};
    setWindowTitle(QStringLiteral("Dotscope  Ver.") + programVersion());
    setWindowIcon(programIcon());
    bmpLcd_.resize(lcd::kLcdImageSize, lcd::kLcdImageSize);
    for (std::size_t i = 0; i < kCustomColours.size() && static_cast<int>(i) < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(static_cast<int>(i), toQColor(kCustomColours[i]));
    buildLayout();
    resize(kMainDefaultSize);
    loadSettings(reading.get());
}

void MainWindow::loadSettings(app::StartupRead startup) {
    app::SettingsRead& read = startup.read;
    lastRead_ = read;
    // Only the file the close writes is kept; one read from a read-only
    // folder is never written over.
    keepOldSettings_ = read.keepAtClose() && !paths_.where.startsFromExeDir();
    if (read.error)
        notice(unreadSettingsText(*read.error, keepOldSettings_ ? paths_.where.settingsFile : QString()));
    else if (!read.whole && read.existed)
        notice(partlyReadSettingsText(paths_.where.startingFile,
                                      keepOldSettings_ ? paths_.where.settingsFile : QString()));
    // Without a settings file the recent menus keep what they hold.
    if (!read.existed) {
        read.settings.mruFont = mru_->fonts();
        read.settings.mruText = mru_->texts();
    }
    applySettings(read.settings, &startup);
    if (paths_.where.startsFromExeDir())
        stBar_->say(settingsMovedText(QDir::toNativeSeparators(paths_.where.startingFile),
                                      QDir::toNativeSeparators(paths_.where.settingsFile)));
}

void MainWindow::saveSettings() {
    // Nothing is deleted first: a file that cannot be written stays as the
    // last close left it, so a full disk costs this run's changes, not all settings.
    const app::Settings settings = collectSettings();
    sayIfUnstorable(app::unstorableFonts(settings));
    const QList<app::FileError> errors = app::writeClosingFiles(
        paths_.where, settings, text_->resumeBytes(), fileWriter_,
        keepOldSettings_ ? app::OldSettings::keep : app::OldSettings::readWhole);
    if (!errors.isEmpty()) notice(settingsNotSavedText(errors));
}

void MainWindow::applySettings(const app::Settings& s) { applySettings(s, nullptr); }

void MainWindow::applySettings(const app::Settings& s, const app::StartupRead* fonts) {
    lboxFontAnk_->clear();
    lboxFontKanji_->clear();
    if (fonts) {
        lboxFontAnk_->loadChecked(fonts->ankFonts);
        lboxFontKanji_->loadChecked(fonts->kanjiFonts);
    } else {
        lboxFontAnk_->loadStored(s.ankList, paths_.where.searchDirs());
        lboxFontKanji_->loadStored(s.kanjiList, paths_.where.searchDirs());
    }
    kCodeStart_ = static_cast<std::uint16_t>(std::clamp(s.kCodeStart, 0, 0xFFFF));
    oLastOpenFontFile_ = s.oLastOpenFontFile;
    oLastOpenTextFile_ = s.oLastOpenTextFile;
    lboxFontKanji_->selectStored(s.selIdx_Kanji);
    lboxFontAnk_->selectStored(s.selIdx_Ank);

    // The view state as stored; the fonts in use are those the replayed
    // selections below give.
    const auto listed = lcd::modeOfEntry(view_,
                                         static_cast<std::size_t>(std::max(0, toolBar_->frameList().currentIndex())));
    view_ = s.view;
    showGaps();
    // A mode that names no entry (9: the frame was off) leaves the list as it is.
    if (lcd::namesFrameEntry(view_, view_.eWakuMode))
        view_.frameChoice = view_.eWakuMode;
    else if (listed && lcd::namesFrameEntry(view_, *listed))
        view_.frameChoice = *listed;
    else
        view_.frameChoice = lcd::ViewState{}.frameChoice;
    view_.magnification = lcd::validMagnification(view_.magnification);
    showFrames();
    showViewMarks();
    if (shown_) pnLCD_->fitView();
    {
        const QSignalBlocker blocker(toolBar_->frameToggle());
        toolBar_->frameToggle().setChecked(view_.wakuOn);
    }
    showInversion();

    // The stored selections are replayed with the settings read so far; the
    // Kanji table starts at the stored first code this once.
    std::vector<FontListPanel*> selected;
    for (FontListPanel* list : {lboxFontKanji_, lboxFontAnk_})
        if (list->currentRow() >= 0) selected.push_back(list);
    selectFonts(selected);

    paneSizes_ = s.panes;
    if (shown_) {
        // On their way the panes pass through sizes that must not move the stored offsets.
        panes_->apply(paneSizes_);
        view_.wakuOffsetX = s.view.wakuOffsetX;
        view_.wakuOffsetY = s.view.wakuOffsetY;
        pbLCD_->holdPictureInSight();
    }

    // The resume text of the last run, or "default.txt" on a first run; one
    // that cannot be read leaves the text as it is.
    const QString text = paths_.where.findStoredText(s.view_text_fname);
    if (!text.isEmpty()) text_->loadStartText(text);

    action("mnZoomOnOff")->setChecked(s.mnZoomOnOff);
    action("mnTextOpenWarn")->setChecked(s.mnTextOpenWarn);
    form1Placement_ = s.form1;
    zoomPlacement_ = s.fmZoom;
    mru_->setLists(s.mruFont, s.mruText);

    // The stored first Kanji code served only the replay of the selections above.
    kCodeStart_ = lcd::kDefaultKanjiStart;
}

void MainWindow::sayIfUnstorable(const QStringList& fonts) {
    if (fonts.isEmpty()) return;
    // A line break would split the status bar's one line: it shows as \\n.
    QStringList shown;
    for (const QString& path : fonts)
        shown << QString(path)
                     .replace(QLatin1Char('\r'), QStringLiteral("\\r"))
                     .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    stBar_->say(unstorablePathsText(shown));
}

app::Settings MainWindow::collectSettings() const {
    app::Settings s;
    s.ankList = lboxFontAnk_->fonts().paths();
    s.kanjiList = lboxFontKanji_->fonts().paths();
    s.view = view_;
    s.view.ankFontPath.clear();
    s.view.kanjiFontPath.clear();
    s.kCodeStart = kCodeStart_;
    s.oLastOpenFontFile = oLastOpenFontFile_;
    s.oLastOpenTextFile = oLastOpenTextFile_;
    s.selIdx_Kanji = lboxFontKanji_->currentRow();
    s.selIdx_Ank = lboxFontAnk_->currentRow();
    s.panes = shown_ ? panes_->sizes() : paneSizes_;
    s.form1 = shown_ ? placementOf(*this) : form1Placement_;
    s.fmZoom = shown_ ? placementOf(*fmZoom_) : zoomPlacement_;
    // Closing writes the text box to the resume text, which the next start reads.
    s.view_text_fname = QString::fromUtf16(app::kResumeTextName);
    s.mnZoomOnOff = action("mnZoomOnOff")->isChecked();
    s.mnTextOpenWarn = action("mnTextOpenWarn")->isChecked();
    s.mruFont = mru_->fonts();
    s.mruText = mru_->texts();
    return s;
}

void MainWindow::setVisible(bool visible) {
    const bool first = visible && !shown_;
    if (first) restorePlacement();
    QMainWindow::setVisible(visible);
    if (first) {
        shown_ = true;
        text_->windowShowing();
        formShow();
        QTimer::singleShot(0, this, [this] { guarded([this] { formShown(); }); });
    }
}

void MainWindow::restorePlacement() {
    // The placement is read afresh from the file when the window first shows;
    // what the settings held at creation is replaced.
    const app::SettingsRead read = app::rereadSettingsFile(paths_.where.startingFile, lastRead_);
    lastRead_ = {};
    form1Placement_ = read.settings.form1;
    zoomPlacement_ = read.settings.fmZoom;
    const QList<QRect> screens = screens_();
    const auto minimumOf = [](const QWidget& w) { return w.minimumSize().expandedTo(w.minimumSizeHint()); };
    const QRect main = placeWindow(form1Placement_, kMainDefaultSize, screens, minimumOf(*this));
    QRect zoom = placeWindow(zoomPlacement_, kZoomDefaultSize, screens, minimumOf(*fmZoom_));
    if (!read.existed)  // the first run: the zoom window stands at our right, if a screen is there
        zoom = placeWindow({main.left() + main.width(), main.top(), zoom.width(), zoom.height()}, kZoomDefaultSize,
                           screens, minimumOf(*fmZoom_));
    applyPlacement(*this, main);
    if (form1Placement_.maximized) setWindowState(windowState() | Qt::WindowMaximized);
    applyPlacement(*fmZoom_, zoom);
}

void MainWindow::formShow() {
    panes_->apply(paneSizes_);
    pnLCD_->fitView();
    pbLCD_->holdPictureInSight();
    setMemoTabStops(*memoTextIn_, view_.tab_count);
    btnWakuOn_evt(0);
    refreshView();
}

void MainWindow::formShown() {
    const QString named = text_->windowShown();
    if (!named.isEmpty()) openTextFile(named);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    formClose();
    event->accept();
}

void MainWindow::sayRunningAlone(const QString& problem) { stBar_->say(runningAloneText(problem)); }

void MainWindow::endNow() {
    if (endingNow_) return;
    endingNow_ = true;
    guarded([this] { saveSettings(); });
    QApplication::exit(0);
}

void MainWindow::formClose() {
    if (!endingNow_) guarded([this] { saveSettings(); });
    fmZoom_->hide();
    if (aboutBox_) aboutBox_->hide();
}

void MainWindow::exit1Click(int) { close(); }

AboutBox* MainWindow::aboutBox() {
    if (!aboutBox_) {
        aboutBox_ = new AboutBox(buildAboutText(), this);
        aboutBox_->hide();
    }
    return aboutBox_;
}

void MainWindow::mnVersionClick(int) {
    AboutBox* box = aboutBox();
    box->show();
    box->raise();
    box->activateWindow();
}

void MainWindow::refreshView() {
    showWelcome();
    app::ViewFonts fonts = app::openViewFonts(view_, fontCache_);
    const app::RenderOutcome outcome = app::renderLcd(bmpLcd_, documentLines(*memoTextIn_->document()), view_, fonts);
    markProblems(std::move(fonts));
    if (!outcome.ok()) {
        if (outcome.error != lastFontFailure_) {
            lastFontFailure_ = outcome.error;
            reportError(fileErrorText(*outcome.error));
        }
        return;
    }
    lastFontFailure_.reset();
    pbLCD_->imageChanged();
}

const app::RecentFiles& MainWindow::recentFonts() const { return mru_->fonts(); }

const app::RecentFiles& MainWindow::recentTexts() const { return mru_->texts(); }

QString MainWindow::memoText() const { return text_->text(); }

QString MainWindow::statusText() const { return stBar_->text(); }

void MainWindow::notice(const QString& text) {
    if (endingNow_) {
        std::fprintf(stderr, "dotscope: %s\n", qPrintable(text));
        return;
    }
    prompts_.notice(this, caption(kWarningCaption), text);
}

void MainWindow::reportError(const QString& text) { prompts_.notice(this, caption(kErrorReportCaption), text); }

void MainWindow::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        reportError(unexpectedFailureText(&e));
    } catch (...) {
        reportError(unexpectedFailureText(nullptr));
    }
}

}  // namespace dotscope::ui
