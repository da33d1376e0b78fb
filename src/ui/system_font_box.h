#pragma once
// The font-making dialog's list of the Japanese bitmap fonts on this
// computer, one entry a font and strike ("Gothic Regular  14 ドット  漢字").
// The computer is asked once a run, off the GUI thread; the list fills when
// the answer is there.

#include "app/import/system_fonts.h"

#include <QComboBox>

#include <vector>

class QTimer;

namespace dotscope::ui {

class SystemFontBox : public QComboBox {
    Q_OBJECT
public:
    explicit SystemFontBox(QWidget* parent = nullptr);
    // Whether the computer's answer is in the list yet.
    bool filled() const { return filled_; }

Q_SIGNALS:
    // An entry was chosen: the file, whether it is offered as a Kanji font
    // (else as ANK), and the strike's size.
    void chosen(const QString& file, bool kanji, int size);

private:
    void fill(const std::vector<app::SystemFont>& fonts);

    QTimer* waiting_;
    bool filled_ = false;
};

}  // namespace dotscope::ui
