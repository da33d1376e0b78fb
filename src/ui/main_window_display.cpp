// Display commands: frame size and toggle, gaps, inversion, colours.

#include "font_color_dialog.h"
#include "lcd_view.h"
#include "main_window.h"
#include "prompts.h"

#include <QAction>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

namespace dotscope::ui {

void MainWindow::cmbxWakuChange() {
    // With the frame off a new size waits until the frame is switched on.
    if (!btnWakuOn_->isChecked()) return;
    state_.eWakuMode = static_cast<std::uint8_t>(cmbxWaku_->currentIndex());
    pbLCD_->update();
}

void MainWindow::btnWakuOn_evt() {
    state_.wakuOn = btnWakuOn_->isChecked();
    state_.eWakuMode = state_.wakuOn ? static_cast<std::uint8_t>(cmbxWaku_->currentIndex()) : lcd::kWakuOff;
    pbLCD_->update();
}

void MainWindow::memoTextInChange() { refreshView(); }

void MainWindow::stepGap(QSpinBox& box, std::int32_t& gap, std::int32_t max) {
    // The box runs one step past each end; those steps wrap around, so the
    // gap cycles through 0 to its maximum.
    gap = box.value();
    if (gap > max) {
        gap = 0;
        const QSignalBlocker blocker(box);
        box.setValue(0);
    } else if (gap < 0) {
        gap = max;
        const QSignalBlocker blocker(box);
        box.setValue(max);
    }
    refreshView();
}

void MainWindow::speGapXChange() { stepGap(*speGapX_, state_.font_gapx, state_.font_gapx_max); }

void MainWindow::speGapYChange() { stepGap(*speGapY_, state_.font_gapy, state_.font_gapy_max); }

void MainWindow::showInversion() {
    // The two check marks and the pressed button show the one inversion state.
    for (QAction* mark : {action("mnWakuInvert"), action("mnWakuInvert1")}) {
        const QSignalBlocker blocker(mark);
        mark->setChecked(state_.wakuInvert);
    }
    const QSignalBlocker blocker(btnReverse_);
    btnReverse_->setChecked(state_.wakuInvert);
}

void MainWindow::mnWakuInvertClick(int) {
    state_.wakuInvert = !state_.wakuInvert;
    showInversion();
    refreshView();
}

void MainWindow::mnWakuColorClick(int) {
    // The frame colour is kept as the normal view shows it and picked as seen.
    const bool inverted = state_.wakuInvert;
    const auto picked = prompts_.pickColor(this, inverted ? lcd::invertColor(state_.wakuColor) : state_.wakuColor);
    if (!picked) return;
    state_.wakuColor = inverted ? lcd::invertColor(*picked) : *picked;
    refreshView();
}

void MainWindow::mnFontColorClick(int) {
    FontColorDialog dialog(state_.fontDispColors, state_.wakuInvert, prompts_, [this] { refreshView(); }, this);
    prompts_.runDialog(dialog);
    refreshView();
}

}  // namespace dotscope::ui
