#pragma once
// The dialog of 「サイズを追加...」: a panel's width and height in dots, 1 to
// 600 each, and a name to tell it by, which may be left empty.

#include "lcd/view_state.h"

#include <QDialog>

class QLineEdit;
class QSpinBox;

namespace dotscope::ui {

class FrameSizeDialog : public QDialog {
    Q_OBJECT
public:
    explicit FrameSizeDialog(QWidget* parent = nullptr);

    // The size as entered; the name with its spaces run together and trimmed,
    // so that it stands on one line of the settings file.
    lcd::CustomFrame frame() const;

private:
    QSpinBox* speWidth_ = nullptr;
    QSpinBox* speHeight_ = nullptr;
    QLineEdit* edName_ = nullptr;
};

}  // namespace dotscope::ui
