#include "placement.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

#include <algorithm>

namespace dotscope::ui {

QRect placementRect(const app::WindowPlacement& stored, QSize defaults, const QRect& desktop) {
    const int width = stored.width.value_or(defaults.width());
    const int height = stored.height.value_or(defaults.height());
    const int left = stored.left.value_or(desktop.left() + desktop.width() / 2 - width / 2);
    const int top = stored.top.value_or(desktop.top() + desktop.height() / 2 - height / 2);
    return {left, top, width, height};
}

QRect virtualDesktop() {
    QRect all;
    for (const QScreen* screen : QGuiApplication::screens()) all = all.united(screen->geometry());
    return all;
}

void applyPlacement(QWidget& window, const QRect& bounds) {
    window.resize(bounds.size());
    window.move(bounds.topLeft());
}

app::WindowPlacement placementOf(const QWidget& window) {
    const QPoint corner = window.pos();
    return {corner.x(), corner.y(), window.width(), window.height()};
}

int tabStopDialogUnits(int baseUnit, int chars) { return baseUnit * chars / 2; }

double tabStopPixels(int baseUnit, int chars) { return tabStopDialogUnits(baseUnit, chars) * baseUnit / 4.0; }

void setMemoTabStops(QPlainTextEdit& box, int chars) {
    const int baseUnit = QFontMetrics(box.font()).averageCharWidth();
    box.setTabStopDistance(std::max(0.0, tabStopPixels(baseUnit, chars)));
    box.viewport()->update();
}

}  // namespace dotscope::ui
