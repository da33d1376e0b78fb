#pragma once
// Window placement.

#include "app/settings.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace dotscope::ui {

// How much of a window's top edge, its title bar, must lie inside one screen's
// available area for the window to count as reachable there.
inline constexpr QSize kReachableTitleBar(100, 30);

// A window's bounds from its stored placement, given the available areas of
// the screens in logical pixels and the window's minimum size. A missing width
// or height takes the default and a size below the minimum takes the minimum;
// a missing left or top centres the window (at the size now in force) on the
// rectangle around all screens. A window that is reachable on a screen and
// fits in it stays exactly as stored; any other is moved onto the screen that
// holds most of its title bar, or else onto the nearest screen, and made no
// larger than that screen. Stored values are anything a settings file holds,
// so the arithmetic is 64-bit throughout.
QRect placeWindow(const app::WindowPlacement& stored, QSize defaults, const QList<QRect>& screens,
                  QSize minimum = {1, 1});

// The available areas of all screens (without task bars and docks).
QList<QRect> availableScreenAreas();

// Where a window's frame stood while it was last in its normal state. For a
// maximised window Qt keeps the normal bounds of the client area only, and a
// window manager frames a maximised window otherwise (no border), so the
// normal frame's corner cannot be worked out from them: it would creep by the
// border at every close while maximised.
class NormalFrameTracker : public QObject {
    Q_OBJECT
public:
    // The window's tracker, made on first use; it lives as the window's child.
    static NormalFrameTracker& of(QWidget& window);
    std::optional<QPoint> corner() const { return corner_; }
    void setCorner(QPoint corner) { corner_ = corner; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit NormalFrameTracker(QWidget& window);
    QWidget& window_;
    std::optional<QPoint> corner_;
};

void applyPlacement(QWidget& window, const QRect& bounds);
// A maximised window gives its normal bounds, and says it is maximised.
app::WindowPlacement placementOf(const QWidget& window);

}  // namespace dotscope::ui
