// Display commands: frame size and toggle, gaps, inversion, colours; and the
// pointer's: the zoom window and the dragged picture.

#include "font_color_dialog.h"
#include "frame_size_dialog.h"
#include "lcd_view.h"
#include "main_window.h"
#include "messages.h"
#include "problem_marks.h"
#include "prompts.h"
#include "status_bar_panel.h"
#include "tool_bar.h"
#include "zoom_window.h"

#include "app/value_ranges.h"
#include "lcd/view_rules.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <tuple>
#include <utility>

namespace dotscope::ui {

void MainWindow::cmbxWakuChange(int) {
    const int entry = toolBar_->frameList().currentIndex();
    if (toolBar_->isAddEntry(entry)) {
        addFrameSize();
        return;
    }
    const auto mode = lcd::modeOfEntry(view_, static_cast<std::size_t>(std::max(entry, 0)));
    if (!mode) return;
    // The chosen panel changes at once; with the frame off the outline waits
    // until the frame is switched on.
    view_.frameChoice = *mode;
    if (toolBar_->frameToggle().isChecked()) view_.eWakuMode = *mode;
    frameChanged();
}

void MainWindow::btnWakuOn_evt(int) {
    view_.wakuOn = toolBar_->frameToggle().isChecked();
    view_.eWakuMode = view_.wakuOn ? view_.frameChoice : lcd::kWakuOff;
    pbLCD_->update();
}

void MainWindow::frameChanged() {
    // Limits that follow the panel change the image; otherwise only its look changes.
    if (view_.limitsFollowFrame) {
        refreshView();
        return;
    }
    pbLCD_->update();
    // The panel the characters must fit is the chosen size, shown or not.
    markProblems(app::openViewFonts(view_, fontCache_));
}

void MainWindow::showFrames() {
    QStringList sizes;
    for (std::size_t i = 0; i < lcd::frameEntryCount(view_); ++i)
        sizes << QString::fromStdString(lcd::entryCaption(view_, i));
    const auto current = lcd::entryOfMode(view_, view_.frameChoice);
    toolBar_->showFrames(sizes, static_cast<int>(current.value_or(lcd::ViewState{}.frameChoice)));
}

void MainWindow::addFrameSize() {
    // While the dialog asks, the list shows the size in force, not the command.
    showFrames();
    FrameSizeDialog dialog(this);
    if (prompts_.runDialog(dialog) == QDialog::Accepted) {
        if (const auto mode = lcd::addCustomFrame(view_, dialog.frame())) {
            view_.frameChoice = *mode;
            if (toolBar_->frameToggle().isChecked()) view_.eWakuMode = *mode;
        } else {
            notice(noMoreFramesText());
        }
    }
    // Cancelled, the list goes back to the size it showed.
    showFrames();
    frameChanged();
}

void MainWindow::frameMenuRequested(int entry, QPoint global) {
    const auto mode = lcd::modeOfEntry(view_, static_cast<std::size_t>(std::max(entry, 0)));
    // Only the user's own sizes can go.
    if (entry < 0 || !mode || *mode < lcd::kFirstCustomMode) return;
    frameMenuEntry_ = entry;
    action("mnFrameDelete")
        ->setText(QStringLiteral("「%1」を削除")
                      .arg(QString::fromStdString(lcd::entryCaption(view_, static_cast<std::size_t>(entry)))));
    toolBar_->frameList().hidePopup();
    pmnFrame_->popup(global);
}

void MainWindow::mnFrameDeleteClick(int) {
    const auto mode = lcd::modeOfEntry(view_, static_cast<std::size_t>(std::max(frameMenuEntry_, 0)));
    frameMenuEntry_ = -1;
    if (!mode || *mode < lcd::kFirstCustomMode) return;
    lcd::removeCustomFrame(view_, *mode - lcd::kFirstCustomMode);
    showFrames();
    frameChanged();
}

void MainWindow::showViewMarks() {
    const int current = lcd::validMagnification(view_.magnification);
    for (const int m : lcd::kMagnifications) {
        QAction* mark = action(QStringLiteral("mnMagnify%1").arg(m).toLatin1().constData());
        const QSignalBlocker blocker(mark);
        mark->setChecked(m == current);
    }
    for (auto [name, on] :
         {std::pair{"mnDotGrid", view_.dotGrid}, std::pair{"mnWakuLimits", view_.limitsFollowFrame}}) {
        const QSignalBlocker blocker(action(name));
        action(name)->setChecked(on);
    }
}

void MainWindow::mnMagnifyClick(int tag) { setMagnification(tag); }

void MainWindow::mnMagnifyStepClick(int tag) { setMagnification(lcd::steppedMagnification(view_.magnification, tag)); }

void MainWindow::setMagnification(int magnification) {
    const int before = pbLCD_->magnification();
    view_.magnification = lcd::validMagnification(magnification);
    // A mark set by the toolkit on a click is put right by the state.
    showViewMarks();
    pnLCD_->rescale(before, pbLCD_->magnification());
    pbLCD_->update();
}

void MainWindow::mnDotGridClick(int) {
    view_.dotGrid = action("mnDotGrid")->isChecked();
    pbLCD_->update();
}

void MainWindow::mnWakuLimitsClick(int) {
    view_.limitsFollowFrame = action("mnWakuLimits")->isChecked();
    refreshView();
}

void MainWindow::memoTextInChange() { refreshView(); }

void MainWindow::markProblems(app::ViewFonts fonts) {
    if (!fonts.ok()) fonts = {};
    marks_->setContext(std::move(fonts), view_);
}

void MainWindow::mnNextProblemClick(int) {
    if (!marks_->selectNext()) {
        stBar_->say(noProblemsText());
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
        box.setRange(-1, app::ranges::kGapMax.nearest(max) + 1);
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
    if (&view == pbLCD_ && !pbLCD_->dragging() && fmZoom_->isVisible()) {
        const PointerView::ZoomSource source = pbLCD_->zoomSource(at);
        fmZoom_->capture(source.shown, source.centre);
    }
}

void MainWindow::lcdDragged(QPoint offset) {
    view_.wakuOffsetX = offset.x();
    view_.wakuOffsetY = offset.y();
    // Magnified, the picture the view scrolls over grows and shrinks with the offset.
    if (pbLCD_->magnification() > 1) pnLCD_->fitView();
    pbLCD_->update();
}

void MainWindow::lcdPointerMoved(std::optional<QPoint> pixel) {
    // Magnified, the status bar tells which dot of the panel lies under the
    // pointer; at 1x it says what it always said.
    stBar_->showDot(pixel && pbLCD_->magnification() > 1 ? pixel : std::nullopt);
}

void MainWindow::mnZoomOnOffClick(int) {
    // The toolkit has flipped the mark; switched off, the window goes at once.
    if (!action("mnZoomOnOff")->isChecked()) fmZoom_->hide();
}

}  // namespace dotscope::ui
