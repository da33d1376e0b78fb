#pragma once
// The text box "memoTextIn": Qt's plain text box, less a cost that a long
// text cannot bear; and its tab width.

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

// A tab stop every (baseUnit * chars) div 2 dialog units, a dialog unit being a
// quarter of the base unit: with a base unit of 8 pixels a tab spans chars * 8.
int tabStopDialogUnits(int baseUnit, int chars);
double tabStopPixels(int baseUnit, int chars);
// The box's average character width serves as the base unit.
void setMemoTabStops(QPlainTextEdit& box, int chars);

}  // namespace dotscope::ui
