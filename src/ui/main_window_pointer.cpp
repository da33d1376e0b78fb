// The pointer over the LCD view and the glyph tables: the zoom window and
// dragging the LCD picture.

#include "lcd_view.h"
#include "main_window.h"
#include "zoom_window.h"

#include <QAction>
#include <QGuiApplication>
#include <QListView>
#include <QMouseEvent>

namespace dotscope::ui {

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::MouseButtonPress) {
        for (QListView* list : {lboxFontKanji_, lboxFontAnk_}) {
            if (watched != list->viewport()) continue;
            // Any button makes the list the one the delete commands work on.
            activeFontList_ = list;
            pressChangedCurrent_ = nullptr;
            // The right button opens the pop-up menu without touching the selection.
            return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
        }
    }
    auto* view = qobject_cast<QWidget*>(watched);
    const bool tracked = view && (view == pbLCD_ || view == pbKanjiBase_ || view == pbAnkBase_);
    if (!tracked) return QMainWindow::eventFilter(watched, event);
    switch (type) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        guarded([&] { pbLCDKanjiMouseDown(view, mouse->button(), mouse->position().toPoint()); });
        break;
    }
    case QEvent::MouseMove:
        guarded([&] { pbLCDKanjiMouseMove(view, static_cast<QMouseEvent*>(event)->position().toPoint()); });
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::Leave:
        if (view == pbLCD_) pbLCDMouseUp();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::pbLCDKanjiMouseDown(QWidget* view, Qt::MouseButton button, QPoint at) {
    if (button != Qt::LeftButton) return;
    if (action("mnZoomOnOff")->isChecked()) fmZoom_->setVisible(!fmZoom_->isVisible());
    if (lcdDragging_ || view != pbLCD_) return;
    if (fmZoom_->isVisible()) captureZoom(pbLCD_, at);
    dragLastX_ = at.x();
    dragLastY_ = at.y();
    lcdMouseDown_ = true;
    pbLCD_->update();
}

namespace {

// One axis of a drag step. While the offset is held at a limit the anchor
// stays, so the picture follows again only once the pointer is back past it.
void dragAxis(int pointer, int& last, std::int32_t& offset, int extent) {
    const int n = pointer - last + offset;
    if (n < 0) {
        offset = 0;
    } else if (n > extent - 10) {
        offset = extent - 9;
    } else {
        offset = n;
        last = pointer;
    }
}

}  // namespace

void MainWindow::pbLCDKanjiMouseMove(QWidget* view, QPoint at) {
    captureZoom(view, at);
    if (!lcdMouseDown_ || view != pbLCD_) return;
    lcdDragging_ = true;
    if (!handCursorSet_) {
        // Over every control while the drag lasts.
        QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
        handCursorSet_ = true;
    }
    dragAxis(at.x(), dragLastX_, state_.wakuOffsetX, pbLCD_->width());
    dragAxis(at.y(), dragLastY_, state_.wakuOffsetY, pbLCD_->height());
    pbLCD_->update();
}

void MainWindow::pbLCDMouseUp() {
    lcdMouseDown_ = false;
    lcdDragging_ = false;
    if (handCursorSet_) {
        QGuiApplication::restoreOverrideCursor();
        handCursorSet_ = false;
    }
}

void MainWindow::captureZoom(QWidget* view, QPoint at) {
    const QImage shown =
        view == pbLCD_ ? pbLCD_->shownImage() : static_cast<GlyphTableView*>(view)->shownImage();
    fmZoom_->capture(shown, at);
}

void MainWindow::mnZoomOnOffClick(int) {
    // The toolkit has flipped the mark; switched off, the window goes at once.
    if (!action("mnZoomOnOff")->isChecked()) fmZoom_->hide();
}

}  // namespace dotscope::ui
