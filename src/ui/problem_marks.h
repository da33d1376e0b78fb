#pragma once
// The text box's marks: every character that will not show as typed gets a
// red wavy underline, and the pointer resting on one shows why. The marks
// are found for the blocks in view only, again when the text, the view or
// what the characters are judged by changes; the count for the whole text is
// kept by an app::ProblemTally that each edit updates for the blocks it moves.
//
// The waves are painted over the box's own painting rather than given to it
// as extra selections: the box clips to each selection and draws its line a
// second time, which for a few marks cost more than the keystroke itself.
// Each wave is one small picture laid side by side, not a path stroked anew.
// A character that takes no room gets a red caret at its place instead, and
// its tooltip names it (U+200B).

#include "app/lcd_refresh.h"
#include "app/problem_tally.h"
#include "lcd/view_state.h"

#include <QObject>
#include <QPixmap>
#include <QTextCursor>

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

class QPlainTextEdit;

namespace dotscope::ui {

class ProblemMarks : public QObject {
    Q_OBJECT
public:
    // Marks the box's document from now on, as its child "memoTextInMarks".
    explicit ProblemMarks(QPlainTextEdit& box);

    // The fonts and view state in force; the panel is the state's chosen
    // frame size (a custom one too), whether or not its outline is shown. The
    // same as before costs nothing, so every refresh may pass them.
    void setContext(app::ViewFonts fonts, const lcd::ViewState& state);

    // How many characters of the whole text will not show as typed.
    std::size_t count() const { return enabled_ ? tally_.total() : 0; }

    // Selects the next problem character from the cursor on (past the
    // selection), wrapping to the first; false when there is none.
    bool selectNext();

    // Off, nothing is judged or marked and the count is 0: for measuring what
    // marking costs, not a setting of the user's.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    // The marks on the blocks in view, in text order: a run of characters of
    // one reason under one wave (positions in the document).
    struct Shown {
        int start;
        int end;
        app::ProblemReason reason;
    };
    std::vector<Shown> shown() const;

Q_SIGNALS:
    void countChanged(std::size_t count);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A run of problem characters of one reason; the document keeps its
    // cursor where the run's text goes.
    struct Run {
        QTextCursor cursor;
        app::ProblemReason reason;
        QRect area;  // where its wave was laid: every edit and scroll lays the waves again before a paint
        // A character that takes no room (U+200B, U+FEFF): marked by a caret
        // at its place, not by a wave under the character before it.
        bool invisible = false;
    };
    // The run's text is of characters that take no room.
    static bool takesNoRoom(const QString& text);

    void contentsChange(int position, int removed, int added);
    // The marks are laid from the event loop, never inside the document's
    // signals: QTextDocument::clear() puts back the cursors it had before
    // them, so a cursor made or dropped there is lost or left dangling. By
    // then the box has laid the change out too.
    void scheduleRemark();
    void remark();
    void recount(const std::function<void()>& change);
    QString frameCaption() const;
    bool showTooltip(QPoint at, QPoint global);
    // Where a run lies in the viewport: one line's height under its characters.
    QRect areaOf(const QTextCursor& run) const;
    // Where the caret of a run that takes no room lies: its place, a few pixels to either side.
    QRect caretAreaOf(const QTextCursor& run) const;
    void paintWaves(const QRegion& region);
    app::BlockFetch blocks() const;

    QPlainTextEdit& box_;
    QWidget* viewport_;  // the box's, which it keeps for life
    app::ProblemTally tally_;
    // The context as last given, also while marking is off.
    app::ViewFonts fonts_;
    lcd::ViewState state_;
    lcd::Outlines panel_;  // the chosen panel of state_
    bool enabled_ = true;
    bool remarkPending_ = false;
    bool painting_ = false;  // the box is painting, before the waves go over it
    std::vector<Run> runs_;  // the marks laid
    QPixmap waveTile_;       // a wavelength at the viewport's pixel ratio
    std::vector<app::BlockMark> marks_;
};

}  // namespace dotscope::ui
