// Display commands: frame size and toggle, gaps, inversion, colours; and the
// pointer's: the zoom window and the dragged picture.

#include "font_color_dialog.h"
#include "lcd_view.h"
#include "main_window.h"
#include "problem_marks.h"
#include "prompts.h"
#include "tool_bar.h"
#include "zoom_window.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include <tuple>

namespace dotscope::ui {

void MainWindow::cmbxWakuChange(int) {
    // The panel the characters must fit is the chosen size, shown or not.
    markProblems(app::openViewFonts(view_, fontCache_));
    // With the frame off a new size waits until the frame is switched on.
    if (!toolBar_->frameToggle().isChecked()) return;
    view_.eWakuMode = static_cast<std::uint8_t>(toolBar_->frameList().currentIndex());
    pbLCD_->update();
}

void MainWindow::btnWakuOn_evt(int) {
    view_.wakuOn = toolBar_->frameToggle().isChecked();
    view_.eWakuMode = view_.wakuOn ? static_cast<std::uint8_t>(toolBar_->frameList().currentIndex()) : lcd::kWakuOff;
    pbLCD_->update();
}

void MainWindow::memoTextInChange() { refreshView(); }

void MainWindow::markProblems(app::ViewFonts fonts) {
    if (!fonts.ok()) fonts = {};
    marks_->setContext(std::move(fonts), view_, toolBar_->frameList().currentIndex());
}

void MainWindow::showProblemCount(std::size_t count) {
    const QString number = QString::number(count);
    stBarProblemCount_->setText(number);
    // A label of fixed size takes a new text without the status bar being laid
    // out anew, which costs more than the keystroke that changed the count; it
    // is measured again only when the number gets longer.
    if (number.size() > stBarProblemDigits_) {
        stBarProblemDigits_ = static_cast<int>(number.size());
        stBarProblemCount_->setMinimumSize(0, 0);
        stBarProblemCount_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        stBarProblemCount_->setFixedSize(stBarProblemCount_->sizeHint());
    }
    stBarProblems_->setVisible(count > 0);
}

void MainWindow::mnNextProblemClick(int) {
    if (!marks_->selectNext()) {
        stBarText_->setText(QStringLiteral("表示できない文字はありません"));
        return;
    }
    memoTextIn_->setFocus();
}

void MainWindow::stepGap(Tool axis, std::int32_t& gap, std::int32_t max) {
    QSpinBox& box = toolBar_->gapBox(axis);
    gap = lcd::wrappedGap(box.value(), max);
    if (gap != box.value()) {
        const QSignalBlocker blocker(box);
        box.setValue(gap);
    }
    refreshView();
}

void MainWindow::speGapXChange(int) { stepGap(Tool::gapX, view_.font_gapx, view_.font_gapx_max); }

void MainWindow::speGapYChange(int) { stepGap(Tool::gapY, view_.font_gapy, view_.font_gapy_max); }

void MainWindow::showGaps() {
    // The maxima are one above the largest gap, for the wrap-around to 0. The
    // value goes in once the maximum is set: in the designed range of -1 to 4 a
    // stored gap of 5 would show as 4 while 5 is in use.
    for (auto [axis, gap, max] : {std::tuple{Tool::gapX, view_.font_gapx, view_.font_gapx_max},
                                  std::tuple{Tool::gapY, view_.font_gapy, view_.font_gapy_max}}) {
        QSpinBox& box = toolBar_->gapBox(axis);
        const QSignalBlocker blocker(box);
        box.setRange(-1, max + 1);
        box.setValue(gap);
    }
}

void MainWindow::showInversion() {
    // The two check marks and the pressed button show the one inversion state.
    for (QAction* mark : {action("mnWakuInvert"), action("mnWakuInvert1")}) {
        const QSignalBlocker blocker(mark);
        mark->setChecked(view_.wakuInvert);
    }
    const QSignalBlocker blocker(toolBar_->invertButton());
    toolBar_->invertButton().setChecked(view_.wakuInvert);
}

void MainWindow::mnWakuInvertClick(int) {
    view_.wakuInvert = !view_.wakuInvert;
    showInversion();
    refreshView();
}

void MainWindow::mnWakuColorClick(int) {
    const auto picked = prompts_.pickColor(this, lcd::shownColor(view_.wakuColor, view_.wakuInvert));
    if (!picked) return;
    view_.wakuColor = lcd::storedColor(*picked, view_.wakuInvert);
    refreshView();
}

void MainWindow::mnFontColorClick(int) {
    FontColorDialog dialog(
        view_.fontDispColors, view_.wakuInvert, prompts_, [this] { refreshView(); }, this);
    prompts_.runDialog(dialog);
    refreshView();
}

void MainWindow::pbLCDKanjiMouseDown(PointerView& view, QPoint at) {
    if (action("mnZoomOnOff")->isChecked()) fmZoom_->setVisible(!fmZoom_->isVisible());
    // A press in the LCD view that starts a drag shows what lies under it at once.
    if (&view == pbLCD_ && !pbLCD_->dragging() && fmZoom_->isVisible()) fmZoom_->capture(pbLCD_->shownImage(), at);
}

void MainWindow::lcdDragged(QPoint offset) {
    view_.wakuOffsetX = offset.x();
    view_.wakuOffsetY = offset.y();
    pbLCD_->update();
}

void MainWindow::mnZoomOnOffClick(int) {
    // The toolkit has flipped the mark; switched off, the window goes at once.
    if (!action("mnZoomOnOff")->isChecked()) fmZoom_->hide();
}

}  // namespace dotscope::ui
