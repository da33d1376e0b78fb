#pragma once
// Window placement and the tab width of the text box.

#include "app/settings.h"

#include <QRect>
#include <QSize>

class QPlainTextEdit;
class QWidget;

namespace dotscope::ui {

// A window's bounds from its stored placement: a missing width or height takes
// the default, a missing left or top centres the window (at the size now in
// force) on the desktop, the rectangle around all monitors. Stored values are
// used as they are, even when they lie off every screen.
QRect placementRect(const app::WindowPlacement& stored, QSize defaults, const QRect& desktop);

// The rectangle around all screens.
QRect virtualDesktop();

void applyPlacement(QWidget& window, const QRect& bounds);
app::WindowPlacement placementOf(const QWidget& window);

// A tab stop every (baseUnit * chars) div 2 dialog units, a dialog unit being a
// quarter of the base unit: with a base unit of 8 pixels a tab spans chars * 8.
int tabStopDialogUnits(int baseUnit, int chars);
double tabStopPixels(int baseUnit, int chars);
// The box's average character width serves as the base unit.
void setMemoTabStops(QPlainTextEdit& box, int chars);

}  // namespace dotscope::ui
