#pragma once
// The toolbar along the top of the main window: its controls in rows that
// wrap, so a narrow window still shows every one. The window builds it from
// one table, an entry per control; the display commands read the controls
// through the roles below.

#include "pictures.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QSpinBox;
class QToolButton;

namespace dotscope::ui {

class FlowLayout;

// What a control is for; the kind of control follows from it.
enum class Tool {
    command,      // a push button
    invert,       // a push button that shows the inversion pressed
    gapX,         // the character gap's spin box
    gapY,         // the line gap's spin box
    frameToggle,  // the frame's on/off toggle button
    frameList,    // the drop-down list of frame sizes
};

struct ToolItem {
    const char* name;
    Tool tool;
    const char* caption;  // UTF-8; none for the spin boxes and the list
    const char* tooltip;  // UTF-8
    int tag = 0;
    Picture picture = Picture::none;
};

class ToolBar : public QWidget {
    Q_OBJECT
public:
    explicit ToolBar(QWidget* parent = nullptr);

    // The control of item, at the end of the rows: a QToolButton, QSpinBox or
    // QComboBox; a button shows the picture of its item, taken from pictures.
    QWidget* add(const ToolItem& item, Pictures& pictures);

    QToolButton& invertButton() const { return *invert_; }
    QSpinBox& gapBox(Tool axis) const { return axis == Tool::gapX ? *gapX_ : *gapY_; }
    QToolButton& frameToggle() const { return *frameToggle_; }
    QComboBox& frameList() const { return *frameList_; }

    // The frame-size list: the sizes' captions, the one at current chosen,
    // then the entry that adds a size; set without the list telling of a change.
    void showFrames(const QStringList& sizes, int current);
    // The list's last entry, which adds a size rather than choosing one.
    bool isAddEntry(int index) const;

Q_SIGNALS:
    // A pop-up asked for over entry `index` of the frame-size list (the list
    // itself: its current entry; its drop-down: the entry under the pointer).
    void frameMenuRequested(int index, QPoint global);

protected:
    // A right click in the drop-down is for the pop-up menu alone: the
    // drop-down would take its release for a choice (「サイズを追加...」 too).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FlowLayout* flow_ = nullptr;
    QToolButton* invert_ = nullptr;
    QSpinBox* gapX_ = nullptr;
    QSpinBox* gapY_ = nullptr;
    QToolButton* frameToggle_ = nullptr;
    QComboBox* frameList_ = nullptr;
};

}  // namespace dotscope::ui
