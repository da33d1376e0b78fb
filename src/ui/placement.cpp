#include "placement.h"

#include "app/value_ranges.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace dotscope::ui {

namespace {

// A rectangle whose edges may lie beyond the range of int.
struct Box {
    std::int64_t left, top, width, height;
    std::int64_t right() const { return left + width; }  // one past the last column
    std::int64_t bottom() const { return top + height; }
};

Box boxOf(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

std::int64_t overlap(std::int64_t lowA, std::int64_t highA, std::int64_t lowB, std::int64_t highB) {
    return std::max<std::int64_t>(0, std::min(highA, highB) - std::max(lowA, lowB));
}

// The part of the title bar inside a screen, as width and height.
std::pair<std::int64_t, std::int64_t> titleBarInside(const Box& w, const Box& screen) {
    const std::int64_t barHeight = std::min<std::int64_t>(w.height, kReachableTitleBar.height());
    return {overlap(w.left, w.right(), screen.left, screen.right()),
            overlap(w.top, w.top + barHeight, screen.top, screen.bottom())};
}

bool reachableOn(const Box& w, const Box& screen) {
    const auto [across, down] = titleBarInside(w, screen);
    return across >= std::min<std::int64_t>(w.width, kReachableTitleBar.width()) &&
           down >= std::min<std::int64_t>(w.height, kReachableTitleBar.height());
}

// Gap between two rectangles; 0 when they touch or overlap. In double: the
// square of a gap of four billion pixels does not fit 64 bits.
double gapBetween(const Box& a, const Box& b) {
    const double dx = static_cast<double>(std::max<std::int64_t>({0, b.left - a.right(), a.left - b.right()}));
    const double dy = static_cast<double>(std::max<std::int64_t>({0, b.top - a.bottom(), a.top - b.bottom()}));
    return std::hypot(dx, dy);
}

// The screen a window belongs on: the one holding most of its title bar, or,
// with none of it on any screen, the nearest (then the one it covers most).
const QRect& homeScreen(const Box& w, const QList<QRect>& screens) {
    const QRect* best = &screens.front();
    std::int64_t bestBar = -1;
    for (const QRect& s : screens) {
        const auto [across, down] = titleBarInside(w, boxOf(s));
        if (across * down > bestBar) {
            bestBar = across * down;
            best = &s;
        }
    }
    if (bestBar > 0) return *best;
    double bestGap = 0;
    std::int64_t bestCover = -1;
    for (const QRect& s : screens) {
        const Box b = boxOf(s);
        const double gap = gapBetween(w, b);
        const std::int64_t cover = overlap(w.left, w.right(), b.left, b.right()) *
                                   overlap(w.top, w.bottom(), b.top, b.bottom());
        if (bestCover < 0 || gap < bestGap || (gap == bestGap && cover > bestCover)) {
            bestGap = gap;
            bestCover = cover;
            best = &s;
        }
    }
    return *best;
}

// Moves the least distance that brings the window inside the screen; a window
// wider than the screen (its minimum is) keeps its left edge on it.
std::int64_t clampInto(std::int64_t pos, std::int64_t size, std::int64_t low, std::int64_t extent) {
    return std::max(low, std::min(pos, low + extent - size));
}

}  // namespace

QRect placeWindow(const app::WindowPlacement& stored, QSize defaults, const QList<QRect>& screens, QSize minimum) {
    const std::int64_t minWidth = std::max(1, minimum.width());
    const std::int64_t minHeight = std::max(1, minimum.height());
    // The settings file holds its values to this range already; held here as
    // well, a window's far edge is a number even where no screen brings it back.
    const app::ValueRange geometry = app::ranges::kWindowGeometry;
    Box w{};
    w.width = std::max<std::int64_t>(geometry.nearest(stored.width.value_or(defaults.width())), minWidth);
    w.height = std::max<std::int64_t>(geometry.nearest(stored.height.value_or(defaults.height())), minHeight);
    QRect all;
    for (const QRect& s : screens) all = all.united(s);
    // Rounding toward zero, as the first-run centring always has.
    w.left = stored.left ? geometry.nearest(*stored.left) : std::int64_t{all.left()} + all.width() / 2 - w.width / 2;
    w.top = stored.top ? geometry.nearest(*stored.top) : std::int64_t{all.top()} + all.height() / 2 - w.height / 2;
    if (screens.isEmpty())
        return {static_cast<int>(w.left), static_cast<int>(w.top), static_cast<int>(w.width),
                static_cast<int>(w.height)};

    const Box home = boxOf(homeScreen(w, screens));
    if (!reachableOn(w, home) || w.width > home.width || w.height > home.height) {
        w.width = std::max(std::min(w.width, home.width), minWidth);
        w.height = std::max(std::min(w.height, home.height), minHeight);
        w.left = clampInto(w.left, w.width, home.left, home.width);
        w.top = clampInto(w.top, w.height, home.top, home.height);
    }
    // Reachable on a screen, or moved onto one: every edge is within int now,
    // short of a minimum size beyond it, which no window has.
    return {static_cast<int>(w.left), static_cast<int>(w.top), static_cast<int>(w.width), static_cast<int>(w.height)};
}

QList<QRect> availableScreenAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) areas.append(screen->availableGeometry());
    return areas;
}

NormalFrameTracker::NormalFrameTracker(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
}

NormalFrameTracker& NormalFrameTracker::of(QWidget& window) {
    auto* tracker = window.findChild<NormalFrameTracker*>(QString(), Qt::FindDirectChildrenOnly);
    return tracker ? *tracker : *new NormalFrameTracker(window);
}

bool NormalFrameTracker::eventFilter(QObject* watched, QEvent* event) {
    // A window manager announces the maximised state before it moves the
    // window there (seen with Openbox); a move in the normal state is one.
    if (watched == &window_ && event->type() == QEvent::Move && window_.isVisible() &&
        window_.windowState() == Qt::WindowNoState)
        corner_ = window_.pos();
    return false;
}

void applyPlacement(QWidget& window, const QRect& bounds) {
    window.resize(bounds.size());
    window.move(bounds.topLeft());
    NormalFrameTracker::of(window).setCorner(bounds.topLeft());
}

app::WindowPlacement placementOf(const QWidget& window) {
    if (!window.isMaximized()) {
        const QPoint corner = window.pos();
        return {corner.x(), corner.y(), window.width(), window.height()};
    }
    const QRect normal = window.normalGeometry();
    const auto* tracker = window.findChild<NormalFrameTracker*>(QString(), Qt::FindDirectChildrenOnly);
    QPoint corner;
    if (tracker && tracker->corner()) {
        corner = *tracker->corner();
    } else {
        // Never seen unmaximised: the frame as it is now stands in for the normal one.
        corner = normal.topLeft() - (window.geometry().topLeft() - window.pos());
    }
    return {corner.x(), corner.y(), normal.width(), normal.height(), true};
}

}  // namespace dotscope::ui
