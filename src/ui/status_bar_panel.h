#pragma once
// What the status bar shows, and what gives way to what: the font in use (its
// path, or what it warns of), over it a note about the action just done, over
// that the dot under the pointer of a magnified view; on the right the count
// of characters that will not show as typed. A note lasts until the next
// action starts; the font's text comes back then. A text too long for the
// bar is cut in the middle, its whole as the tooltip.

#include <QPoint>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <optional>

class QLabel;

namespace dotscope::ui {

class ElidedLabel;

class StatusBarPanel : public QWidget {
    Q_OBJECT
public:
    // Its parts: "stBarText" (the message) and "stBarProblems" (the count).
    explicit StatusBarPanel(QWidget* parent = nullptr);

    // The font just selected: its path, with no warning.
    void showFont(const QString& path);
    // What the selected font warns of, in place of its path; empty: nothing.
    void setFontWarning(const QString& warning);
    const QString& fontWarning() const { return fontWarning_; }
    // A note about the action just done.
    void say(const QString& note);
    // The next action starts: a note about the one before gives way.
    void actionStarts();
    // The dot of the panel under the pointer; none: the pointer has left.
    void showDot(std::optional<QPoint> dot);
    void showProblemCount(std::size_t count);

    // The whole of what the message area shows, however it is cut.
    QString text() const;

private:
    void show();

    ElidedLabel* message_ = nullptr;
    QWidget* problems_ = nullptr;
    QLabel* problemCount_ = nullptr;
    int problemDigits_ = 0;  // the longest number the label was made wide enough for
    QString font_;           // the path of the font selected, or what it warns of
    QString fontWarning_;
    std::optional<QString> note_;
    std::optional<QString> dot_;
};

}  // namespace dotscope::ui
