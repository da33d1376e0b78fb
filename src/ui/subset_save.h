#pragma once
// 「サブセットを保存...」: the selected Kanji font cut down to the characters of
// the text in the text box.

#include "lcd/view_state.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace dotscope::ui {

class Prompts;

struct SubsetSave {
    bool written = false;
    QString path;
    QString status;  // the figures, for the status bar
};

// Asks where to save, writes the subset of state's Kanji font for the lines
// and says how it went; a font that is not there or cannot be used, and a
// file that cannot be written, are told through prompts and write nothing.
SubsetSave saveKanjiSubset(QWidget* parent, Prompts& prompts, const lcd::ViewState& state, const QStringList& lines);

}  // namespace dotscope::ui
