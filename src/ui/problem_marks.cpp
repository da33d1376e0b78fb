#include "problem_marks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>
#include <QtMath>

#include <algorithm>
#include <limits>
#include <memory>

namespace dotscope::ui {
namespace {

// A wave of this height and wavelength in pixels, as a spell checker draws one.
constexpr int kWaveHeight = 3;
constexpr int kWaveLength = 4;
// The caret of a character that takes no room: this far to either side, this high.
constexpr int kCaretHalfWidth = 3;
constexpr int kCaretHeight = 4;

// One wavelength of the wave, kWaveHeight + 1 rows high: the crest's stroke
// reaches a row above it, the trough's lies on the line's last row. The waves
// are this tile laid from a run's left edge: a path of curves for each run,
// stroked with antialiasing, cost more than the keystroke that moved it.
QPixmap waveTile(qreal ratio) {
    QPixmap tile(QSize(qCeil(kWaveLength * ratio), qCeil((kWaveHeight + 1) * ratio)));
    tile.setDevicePixelRatio(ratio);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(Qt::red), 1));
    const qreal bottom = kWaveHeight;
    const qreal top = 1;
    const qreal mid = kWaveLength / 2.0;
    QPainterPath wave;
    wave.moveTo(0, bottom);
    wave.quadTo(kWaveLength / 4.0, top, mid, top);
    wave.quadTo(mid + kWaveLength / 4.0, top, kWaveLength, bottom);
    painter.drawPath(wave);
    return tile;
}

}  // namespace

ProblemMarks::ProblemMarks(QPlainTextEdit& box) : QObject(&box), box_(box), viewport_(box.viewport()) {
    setObjectName(QStringLiteral("memoTextInMarks"));
    QTextDocument* document = box_.document();
    connect(document, &QTextDocument::contentsChange, this, &ProblemMarks::contentsChange);
    connect(document, &QTextDocument::contentsChanged, this, &ProblemMarks::scheduleRemark);
    for (const QScrollBar* bar : {box_.verticalScrollBar(), box_.horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &ProblemMarks::scheduleRemark);
    // The box moves its text without a word from its scroll bars when a key
    // or ensureCursorVisible scrolls it (it sets them with their signals
    // blocked); it always says so here.
    connect(&box_, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0 || rect.contains(viewport_->rect())) scheduleRemark();
    });
    box_.installEventFilter(this);
    viewport_->installEventFilter(this);
    tally_.reset(blocks());
}

app::BlockFetch ProblemMarks::blocks() const {
    // Each walk asks for blocks in order: the next one is a step away, any
    // other is looked up.
    struct Walker {
        const QTextDocument* document;
        QTextBlock block;
        std::size_t index = std::numeric_limits<std::size_t>::max();
    };
    auto walker = std::make_shared<Walker>(Walker{box_.document(), {}});
    return [walker](std::size_t index, QString& text) {
        if (walker->block.isValid() && index == walker->index + 1)
            walker->block = walker->block.next();
        else if (index <= static_cast<std::size_t>(std::numeric_limits<int>::max()))
            walker->block = walker->document->findBlockByNumber(static_cast<int>(index));
        else
            return false;
        walker->index = index;
        if (!walker->block.isValid()) return false;
        text = walker->block.text();
        return true;
    };
}

void ProblemMarks::recount(const std::function<void()>& change) {
    const std::size_t before = count();
    change();
    if (count() != before) Q_EMIT countChanged(count());
}

QString ProblemMarks::frameCaption() const {
    const auto entry = lcd::entryOfMode(state_, state_.frameChoice);
    if (!entry) return {};
    return QString::fromStdString(lcd::entryCaption(state_, *entry));
}

void ProblemMarks::setContext(app::ViewFonts fonts, const lcd::ViewState& state) {
    fonts_ = std::move(fonts);
    state_ = state;
    panel_ = lcd::chosenPanel(state_);
    if (!enabled_) return;
    bool changed = false;
    recount([&] { changed = tally_.setContext(fonts_, state_, panel_, blocks()); });
    if (changed) scheduleRemark();
}

void ProblemMarks::contentsChange(int position, int, int added) {
    if (!enabled_) return;
    recount([&] {
        // The blocks the change touched are those from the one holding its
        // start to the one holding its end; how many there were before
        // follows from the change in the number of blocks.
        const QTextDocument& document = *box_.document();
        const QTextBlock first = document.findBlock(position);
        QTextBlock last = document.findBlock(position + added);
        if (!last.isValid()) last = document.lastBlock();
        const auto oldCount = static_cast<std::int64_t>(tally_.blockCount());
        const std::int64_t delta = document.blockCount() - oldCount;
        const std::int64_t oldLast = last.blockNumber() - delta;
        if (!first.isValid() || oldLast < first.blockNumber() || oldLast >= oldCount) {
            tally_.reset(blocks());
            return;
        }
        tally_.replaceBlocks(static_cast<std::size_t>(first.blockNumber()),
                             static_cast<std::size_t>(oldLast - first.blockNumber() + 1),
                             static_cast<std::size_t>(last.blockNumber() - first.blockNumber() + 1), blocks());
    });
}

void ProblemMarks::scheduleRemark() {
    if (remarkPending_) return;
    remarkPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!remarkPending_) return;  // a paint has laid them since
            remarkPending_ = false;
            remark();
        },
        Qt::QueuedConnection);
}

void ProblemMarks::remark() {
    if (!enabled_) {
        if (!runs_.empty()) box_.viewport()->update();
        runs_.clear();
        return;
    }
    // The blocks in view, top to bottom; each problem character marked, a
    // run of them with one reason under one mark.
    std::vector<Run> runs;
    const QTextBlock top = box_.cursorForPosition(QPoint(0, 0)).block();
    const QTextBlock bottom = box_.cursorForPosition(QPoint(0, box_.viewport()->height())).block();
    for (QTextBlock block = top; block.isValid(); block = block.next()) {
        tally_.marksOf(static_cast<std::size_t>(block.blockNumber()), block.text(), marks_);
        for (const app::BlockMark& mark : marks_) {
            const int start = block.position() + static_cast<int>(mark.at);
            const int end = start + mark.size;
            const bool invisible = takesNoRoom(block.text().mid(static_cast<int>(mark.at), mark.size));
            if (!runs.empty() && runs.back().reason == mark.reason && runs.back().invisible == invisible &&
                runs.back().cursor.position() == start) {
                runs.back().cursor.setPosition(end, QTextCursor::KeepAnchor);
                continue;
            }
            QTextCursor cursor(box_.document());
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            runs.push_back({cursor, mark.reason, {}, invisible});
        }
        if (block == bottom) break;
    }
    for (Run& run : runs) run.area = run.invisible ? caretAreaOf(run.cursor) : areaOf(run.cursor);
    // The box has repainted, or scrolled, whatever its text moved; a wave
    // that is where it was needs no paint, a wave that comes or goes does.
    const auto same = [](const Run& a, const Run& b) {
        return a.reason == b.reason && a.area == b.area && a.cursor.selectionStart() == b.cursor.selectionStart() &&
               a.cursor.selectionEnd() == b.cursor.selectionEnd();
    };
    QRegion changed;
    for (const Run& run : runs)
        if (std::none_of(runs_.begin(), runs_.end(), [&](const Run& old) { return same(old, run); }))
            changed += run.area;
    for (const Run& old : runs_)
        if (std::none_of(runs.begin(), runs.end(), [&](const Run& run) { return same(old, run); })) changed += old.area;
    runs_ = std::move(runs);
    if (!changed.isEmpty()) box_.viewport()->update(changed);
}

std::vector<ProblemMarks::Shown> ProblemMarks::shown() const {
    std::vector<Shown> marks;
    for (const Run& run : runs_) marks.push_back({run.cursor.selectionStart(), run.cursor.selectionEnd(), run.reason});
    return marks;
}

bool ProblemMarks::takesNoRoom(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Format; });
}

QRect ProblemMarks::caretAreaOf(const QTextCursor& run) const {
    QTextCursor at(run);
    at.setPosition(run.selectionStart());
    const QRect place = box_.cursorRect(at);
    return QRect(place.left() - kCaretHalfWidth, place.top(), 2 * kCaretHalfWidth + 1, place.height());
}

QRect ProblemMarks::areaOf(const QTextCursor& run) const {
    QTextCursor edge(run);
    edge.setPosition(run.selectionEnd());
    const QRect right = box_.cursorRect(edge);
    edge.setPosition(run.selectionStart());
    QRect left = box_.cursorRect(edge);
    // A mark that begins inside a cluster (the voiced mark of ｶﾞ) has no
    // width of its own: it takes the cluster's.
    if (right.left() <= left.left() && edge.movePosition(QTextCursor::PreviousCharacter)) left = box_.cursorRect(edge);
    return QRect(QPoint(left.left(), left.top()), QPoint(right.left() - 1, left.bottom()));
}

void ProblemMarks::paintWaves(const QRegion& region) {
    if (runs_.empty()) return;
    const qreal ratio = box_.viewport()->devicePixelRatioF();
    if (waveTile_.isNull() || waveTile_.devicePixelRatio() != ratio) waveTile_ = waveTile(ratio);
    QPainter painter(box_.viewport());
    for (const Run& run : runs_) {
        if (run.area.isEmpty() || !region.intersects(run.area)) continue;
        if (run.invisible) {
            // A caret under the place the character stands, between its neighbours.
            painter.setClipRegion(region);
            painter.setPen(QPen(QColor(Qt::red), 1));
            const int x = run.area.center().x();
            const int bottom = run.area.bottom();
            painter.drawLine(x - kCaretHalfWidth, bottom, x, bottom - kCaretHeight);
            painter.drawLine(x, bottom - kCaretHeight, x + kCaretHalfWidth, bottom);
            continue;
        }
        // The last wave ends where the run does, not a wavelength later.
        const QRegion clip = region & run.area;
        painter.setClipRegion(clip);
        // Whole wavelengths from the run's left, so that a wave painted in
        // parts joins up; only as far as the region being painted reaches.
        const QRect bounds = clip.boundingRect();
        const int from = run.area.left() + (bounds.left() - run.area.left()) / kWaveLength * kWaveLength;
        const int to = bounds.right() + 1;
        painter.drawTiledPixmap(QRect(from, run.area.bottom() - kWaveHeight, to - from, kWaveHeight + 1), waveTile_);
    }
}

bool ProblemMarks::selectNext() {
    if (!enabled_) return false;
    const QTextDocument& document = *box_.document();
    const QTextCursor cursor = box_.textCursor();
    const int from = cursor.selectionEnd();
    const QTextBlock start = document.findBlock(from);
    // From the cursor's block to the end, then from the first block round to
    // the cursor's block again, for what lies before the cursor in it.
    QTextBlock block = start;
    for (bool wrapped = false;;) {
        tally_.marksOf(static_cast<std::size_t>(block.blockNumber()), block.text(), marks_);
        for (const app::BlockMark& mark : marks_) {
            const int at = block.position() + static_cast<int>(mark.at);
            if (!wrapped && block == start && at < from) continue;
            QTextCursor found(box_.document());
            found.setPosition(at);
            found.setPosition(at + mark.size, QTextCursor::KeepAnchor);
            box_.setTextCursor(found);
            return true;
        }
        if (wrapped && block == start) return false;
        block = block.next();
        if (!block.isValid()) {
            wrapped = true;
            block = document.firstBlock();
        }
    }
}

void ProblemMarks::setEnabled(bool on) {
    if (on == enabled_) return;
    recount([&] {
        enabled_ = on;
        // While off the tally heard of no edit.
        if (on) {
            tally_.reset(blocks());
            tally_.setContext(fonts_, state_, panel_, blocks());
        }
    });
    scheduleRemark();
}

bool ProblemMarks::eventFilter(QObject* watched, QEvent* event) {
    // Not box_.viewport(): the viewport's last events come while the box is
    // being destroyed, when it is no scroll area any more.
    // A new font of the box moves every character.
    if (watched == &box_ && event->type() == QEvent::FontChange) scheduleRemark();
    if (watched == viewport_) {
        if (event->type() == QEvent::Paint && !painting_) {
            // A paint that comes before the marks were laid again (the move
            // that asked for both asked for the paint first) would draw them
            // where the text was. A paint comes from the event loop, never
            // from inside the document's signals: they can be laid here.
            if (remarkPending_) {
                remarkPending_ = false;
                remark();
            }
            // The box paints first, through this same event; the waves go over it.
            painting_ = true;
            QCoreApplication::sendEvent(watched, event);
            painting_ = false;
            paintWaves(static_cast<QPaintEvent*>(event)->region());
            return true;
        }
        if (event->type() == QEvent::Resize) {
            scheduleRemark();
        } else if (event->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(event);
            if (showTooltip(help->pos(), help->globalPos())) return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool ProblemMarks::showTooltip(QPoint at, QPoint global) {
    // The marks in view are few: each is asked whether the pointer is over it.
    // No run holds a line break, so each lies on one line of the box.
    for (const Run& run : runs_) {
        if (!run.area.contains(at)) continue;
        QString tip = app::problemTooltip(run.reason, frameCaption());
        if (run.invisible) {
            // Nothing shows of it: the tooltip names it, as dotscope-render check does.
            QStringList names;
            const QString text = run.cursor.selectedText();
            for (const QChar c : text)
                names << QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
            tip += QStringLiteral(" (") + names.join(QLatin1Char(' ')) + QLatin1Char(')');
        }
        QToolTip::showText(global, tip, box_.viewport(), run.area);
        return true;
    }
    return false;
}

}  // namespace dotscope::ui
