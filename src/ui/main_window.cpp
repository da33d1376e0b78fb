// The main window's life: creation, first showing, closing, and the values it
// remembers between runs.

#include "main_window.h"

#include "about_box.h"
#include "pictures.h"
#include "app/lcd_refresh.h"
#include "document_lines.h"
#include "font_list_model.h"
#include "lcd_view.h"
#include "placement.h"
#include "prompts.h"
#include "qt_colour.h"
#include "zoom_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <exception>
#include <tuple>

namespace dotscope::ui {
namespace {

constexpr QSize kMainDefaultSize(577, 690);
constexpr QSize kZoomDefaultSize(100, 100);
constexpr std::uint16_t kFirstKanjiCode = 0x8B40;

// The colour dialog's custom colours, as 0x00BBGGRR values; the platform's
// dialog takes as many of them as it holds, in this order.
constexpr std::array<lcd::ColorValue, 20> kCustomColours = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080, 0xC0C0C0, 0x0000FF,
    0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0,
};

// Sets a control without running its change handler: the values are being
// put in place, and the handlers' effects are applied by the caller.
template <typename Widget, typename Set>
void quietly(Widget* widget, Set set) {
    const QSignalBlocker blocker(widget);
    set(widget);
}

// Gives one pane of a two-pane splitter its size; the other takes the rest.
void setSplitterSize(QSplitter& s, int index, int size) {
    QList<int> sizes = s.sizes();
    if (sizes.size() != 2) return;
    const int total = sizes[0] + sizes[1];
    sizes[index] = std::clamp(size, 0, total);
    sizes[1 - index] = total - sizes[index];
    s.setSizes(sizes);
}

int currentRowOf(const QListView& list) { return list.currentIndex().isValid() ? list.currentIndex().row() : -1; }

}  // namespace

MainWindow::MainWindow(AppPaths paths, Prompts& prompts, QWidget* parent)
    : QMainWindow(parent),
      paths_(std::move(paths)),
      prompts_(prompts),
      screens_(availableScreenAreas),
      fileWriter_(app::atomicFileWriter()) {
    formCreate();
    // The zoom window and the About box come after the main window has loaded
    // its settings, which must not touch them.
    fmZoom_ = new ZoomWindow(this);
    fmZoom_->hide();
    aboutBox_ = new AboutBox(buildAboutText(), this);
    aboutBox_->hide();
}

MainWindow::~MainWindow() = default;

void MainWindow::formCreate() {
    setObjectName(QStringLiteral("Form1"));
    setAcceptDrops(true);
    state_.fontDispColors = {0xBF00FF, 0xFF0000};
    exeName_.setPath(paths_.exePath);
    state_.tab_count = 4;
    setWindowTitle(QStringLiteral("Dotscope") + QStringLiteral("  Ver.") + programVersion());
    setWindowIcon(programIcon());
    state_.ankFontPath.clear();
    state_.kanjiFontPath.clear();
    bmpLcd_.resize(lcd::kLcdImageSize, lcd::kLcdImageSize);
    for (std::size_t i = 0; i < kCustomColours.size() && static_cast<int>(i) < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(static_cast<int>(i), toQColor(kCustomColours[i]));
    buildLayout();
    resize(kMainDefaultSize);
    loadSettings();
}

void MainWindow::loadSettings() {
    app::SettingsRead read = app::readSettingsFile(paths_.where.settingsFile);
    if (!read.error.isEmpty())
        prompts_.notice(this, QStringLiteral("警告!"),
                        QStringLiteral("設定ファイルを読めませんでした。既定の設定で始めます (終了時に書き直します)。\n") +
                            read.error);
    // Without a settings file the recent menus keep what they hold.
    if (!read.existed) {
        read.settings.mruFont = mruFont_;
        read.settings.mruText = mruText_;
    }
    applySettings(read.settings);
}

void MainWindow::saveSettings() {
    // Nothing is deleted first: a file that cannot be written stays as the
    // last close left it, so a full disk costs this run's changes, not all settings.
    QString error;
    if (!app::writeClosingFiles(paths_.where, collectSettings(), memoText(), &error, fileWriter_))
        prompts_.notice(this, QStringLiteral("警告!"),
                        QStringLiteral("設定を保存できませんでした。書けなかったファイルは前のままです。\n") + error);
}

void MainWindow::applySettings(const app::Settings& s) {
    selecting_ = true;
    ankModel_->clear();
    kanjiModel_->clear();
    selecting_ = false;
    loadFontList(*ankModel_, s.ankList);
    loadFontList(*kanjiModel_, s.kanjiList);
    kCodeStart_ = static_cast<std::uint16_t>(std::clamp(s.kCodeStart, 0, 0xFFFF));
    oLastOpenFontFile_.setPath(s.oLastOpenFontFile);
    oLastOpenTextFile_.setPath(s.oLastOpenTextFile);
    selectStored(lboxFontKanji_, s.selIdx_Kanji);
    selectStored(lboxFontAnk_, s.selIdx_Ank);

    state_.font_gapx = s.font_gapx;
    state_.font_gapy = s.font_gapy;
    state_.font_gapx_max = s.font_gapx_max;
    state_.font_gapy_max = s.font_gapy_max;
    // The maxima are one above the largest gap, for the wrap-around to 0. The
    // value goes in once the maximum is set: in the designed range of -1 to 4 a
    // stored gap of 5 would show as 4 while 5 is in use.
    for (auto [box, gap, max] : {std::tuple{speGapX_, state_.font_gapx, state_.font_gapx_max},
                                 std::tuple{speGapY_, state_.font_gapy, state_.font_gapy_max}}) {
        const QSignalBlocker blocker(box);
        box->setRange(-1, max + 1);
        box->setValue(gap);
    }

    state_.eWakuMode = s.eWakuMode;
    // A mode outside the list (9: the frame was off) leaves the list as it is.
    if (state_.eWakuMode < cmbxWaku_->count())
        quietly(cmbxWaku_, [&](QComboBox* c) { c->setCurrentIndex(state_.eWakuMode); });

    state_.wakuColor = s.wakuColor;
    state_.limit_yp = s.limit_yp;
    state_.limit_xp = s.limit_xp;
    state_.wakuOn = s.wakuOn;
    quietly(btnWakuOn_, [&](QToolButton* b) { b->setChecked(s.wakuOn); });
    state_.wakuInvert = s.wakuInvert;
    showInversion();

    // The stored selections are replayed with the settings read so far; the
    // Kanji table starts at the stored first code this once.
    for (QListView* list : {lboxFontKanji_, lboxFontAnk_})
        if (list->currentIndex().isValid()) lboxFontClick(list);

    paneSizes_ = {s.memoTextInHeight, s.pbKanjiBaseHeight, s.pnKanjiAnkBaseHeight, s.leftPanelWidth,
                  s.mmAttrKanjiHeight, s.lboxFontKanjiHeight, s.lboxFontAnkHeight};
    if (shown_) applyPaneSizes();

    // The resume text of the last run, or "default.txt" on a first run; one
    // that cannot be read leaves the text as it is.
    const QString text = paths_.where.findFile(s.view_text_fname);
    if (!text.isEmpty()) loadTextFile(text, nullptr);

    state_.tab_count = s.tab_count;
    state_.fontDispColors = {s.zenkaku_color, s.hankaku_color};
    state_.wakuOffsetX = s.wakuOffsetX;
    state_.wakuOffsetY = s.wakuOffsetY;
    action("mnZoomOnOff")->setChecked(s.mnZoomOnOff);
    action("mnTextOpenWarn")->setChecked(s.mnTextOpenWarn);

    form1Placement_ = s.form1;
    zoomPlacement_ = s.fmZoom;

    mruFont_ = s.mruFont;
    mruText_ = s.mruText;
    rebuildRecentMenus();

    // The stored first Kanji code served only the replay of the selections above.
    kCodeStart_ = kFirstKanjiCode;
}

app::Settings MainWindow::collectSettings() const {
    app::Settings s;
    s.ankList = ankModel_->list().paths();
    s.kanjiList = kanjiModel_->list().paths();
    s.kCodeStart = kCodeStart_;
    s.oLastOpenFontFile = oLastOpenFontFile_.fullPath();
    s.oLastOpenTextFile = oLastOpenTextFile_.fullPath();
    s.selIdx_Kanji = currentRowOf(*lboxFontKanji_);
    s.selIdx_Ank = currentRowOf(*lboxFontAnk_);
    s.font_gapx = state_.font_gapx;
    s.font_gapy = state_.font_gapy;
    s.font_gapx_max = state_.font_gapx_max;
    s.font_gapy_max = state_.font_gapy_max;
    s.eWakuMode = state_.eWakuMode;
    s.wakuColor = state_.wakuColor;
    s.wakuInvert = state_.wakuInvert;
    s.wakuOn = btnWakuOn_->isChecked();
    s.limit_yp = state_.limit_yp;
    s.limit_xp = state_.limit_xp;
    s.tab_count = state_.tab_count;
    const PaneSizes panes = paneSizes();
    s.memoTextInHeight = panes.memoTextIn;
    s.pnKanjiAnkBaseHeight = panes.pnKanjiAnkBase;
    s.pbKanjiBaseHeight = panes.pbKanjiBase;
    s.leftPanelWidth = panes.leftPanel;
    s.mmAttrKanjiHeight = panes.mmAttrKanji;
    s.lboxFontKanjiHeight = panes.lboxFontKanji;
    s.lboxFontAnkHeight = panes.lboxFontAnk;
    s.form1 = shown_ ? placementOf(*this) : form1Placement_;
    s.fmZoom = shown_ ? placementOf(*fmZoom_) : zoomPlacement_;
    // Closing writes the text box to the resume text, which the next start reads.
    s.view_text_fname = QString::fromUtf16(app::kResumeTextName);
    s.zenkaku_color = state_.fontDispColors.zenkakuColor;
    s.hankaku_color = state_.fontDispColors.hankakuColor;
    s.wakuOffsetX = state_.wakuOffsetX;
    s.wakuOffsetY = state_.wakuOffsetY;
    s.mnZoomOnOff = action("mnZoomOnOff")->isChecked();
    s.mnTextOpenWarn = action("mnTextOpenWarn")->isChecked();
    s.mruFont = mruFont_;
    s.mruText = mruText_;
    return s;
}

MainWindow::PaneSizes MainWindow::paneSizes() const {
    // Until the window is shown the panes have no sizes of their own yet.
    if (!shown_) return paneSizes_;
    return {memoTextIn_->height(),   pbKanjiBase_->height(),   pnKanjiAnkBase_->height(), pnLeft_->width(),
            mmAttrKanji_->height(), lboxFontKanji_->height(), lboxFontAnk_->height()};
}

void MainWindow::setVisible(bool visible) {
    const bool first = visible && !shown_;
    if (first) restorePlacement();
    QMainWindow::setVisible(visible);
    if (first) {
        shown_ = true;
        formShow();
    }
}

void MainWindow::restorePlacement() {
    // The placement is read afresh from the file when the window first shows;
    // what the settings held at creation is replaced.
    const app::SettingsRead read = app::readSettingsFile(paths_.where.settingsFile);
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
    applyPaneSizes();
    setMemoTabStops(*memoTextIn_, state_.tab_count);
    btnWakuOn_evt();
    refreshView();
}

void MainWindow::applyPaneSizes() {
    // Outer panes first: each inner one shares out the room its outer one got.
    setSplitterSize(*spMain_, 0, paneSizes_.leftPanel);
    setSplitterSize(*pnRight_, 1, paneSizes_.pnKanjiAnkBase);
    setSplitterSize(*pnRightTop_, 1, paneSizes_.memoTextIn);
    setSplitterSize(*pnKanjiAnkBase_, 0, paneSizes_.pbKanjiBase);
    QList<int> left = pnLeft_->sizes();
    if (left.size() == 4) {
        int total = 0;
        for (int v : left) total += v;
        left = {paneSizes_.lboxFontKanji, paneSizes_.mmAttrKanji, paneSizes_.lboxFontAnk, 0};
        left[3] = std::max(0, total - left[0] - left[1] - left[2]);
        pnLeft_->setSizes(left);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    formClose();
    event->accept();
}

void MainWindow::formClose() {
    guarded([this] { saveSettings(); });
    fmZoom_->hide();
    aboutBox_->hide();
}

void MainWindow::exit1Click(int) { close(); }

void MainWindow::mnVersionClick(int) {
    aboutBox_->show();
    aboutBox_->raise();
    aboutBox_->activateWindow();
}

void MainWindow::refreshView() {
    const app::RenderOutcome outcome = app::renderLcd(bmpLcd_, documentLines(*memoTextIn_->document()), state_, fontCache_);
    if (!outcome.ok) {
        if (outcome.error != lastFontFailure_) {
            lastFontFailure_ = outcome.error;
            reportError(outcome.error);
        }
        return;
    }
    lastFontFailure_.clear();
    pbLCD_->update();
}

QString MainWindow::memoText() const { return documentText(*memoTextIn_->document()); }

QString MainWindow::statusText() const { return stBarText_->text(); }

void MainWindow::reportError(const QString& text) { prompts_.notice(this, QStringLiteral("Dotscope"), text); }

void MainWindow::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        reportError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        reportError(QStringLiteral("Unexpected failure"));
    }
}

}  // namespace dotscope::ui
