#pragma once
// The text box "memoTextIn": Qt's plain text box, less a cost that a long
// text cannot bear.

#include <QPlainTextEdit>

namespace dotscope::ui {

// Lines above which a new width of the box lays no line out anew.
inline constexpr int kLongTextLines = 100000;

class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

    // Three lines of its font: a box stored
    // smaller would hide what is typed, and a splitter of 3 pixels is hard to find.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace dotscope::ui
