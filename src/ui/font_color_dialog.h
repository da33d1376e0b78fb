#pragma once
// The font colour dialog: previews of both text colours, each pick applied to
// the live pair at once, the pair it found put back on every way out but OK.

#include "lcd/view_state.h"

#include <QDialog>

#include <functional>

class QLineEdit;

namespace dotscope::ui {

class Prompts;

class FontColorDialog : public QDialog {
    Q_OBJECT
public:
    // colors is the live pair; refresh re-renders the LCD view with it.
    FontColorDialog(lcd::FontDispColors& colors, bool inverted, Prompts& prompts, std::function<void()> refresh,
                    QWidget* parent = nullptr);

    void done(int result) override;

private:
    void fillPreviews();
    void evFontColorClick(int tag);
    void applyColors();
    void btnOKClick();
    void setPreview(QLineEdit& edit, lcd::ColorValue text, lcd::ColorValue background);

    lcd::FontDispColors& colors_;
    const lcd::FontDispColors backup_;
    const bool inverted_;
    Prompts& prompts_;
    std::function<void()> refresh_;
    bool applied_ = false;
    QLineEdit* edZenkaku_ = nullptr;
    QLineEdit* edHankaku_ = nullptr;
    lcd::ColorValue zenkakuShown_ = 0;
    lcd::ColorValue hankakuShown_ = 0;
};

}  // namespace dotscope::ui
