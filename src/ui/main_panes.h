#pragma once
// The resizable panes of the main window: the left panel with the two font
// lists beside the right side with the LCD view over the text box and the
// two glyph tables below. Built around the panels the window made; holds the
// pane sizes the settings keep.

#include "app/settings.h"

class QPlainTextEdit;
class QWidget;

namespace dotscope::ui {

class FontListPanel;
class GlyphTableView;
class SolidSplitter;

class MainPanes {
public:
    struct Parts {
        FontListPanel* kanjiList;
        FontListPanel* ankList;
        QWidget* lcd;  // the LCD view's pane
        QPlainTextEdit* text;
        GlyphTableView* kanjiTable;
        GlyphTableView* ankTable;
    };
    explicit MainPanes(const Parts& parts);

    // The splitter of the left panel and the right side, for the window's centre.
    QWidget* body() const;
    // Outer panes first: each inner one shares out the room its outer one got.
    // Only a shown window has room to share out.
    void apply(const app::PaneSizes& sizes);
    app::PaneSizes sizes() const;

private:
    Parts parts_;
    SolidSplitter* body_ = nullptr;
    SolidSplitter* left_ = nullptr;
    SolidSplitter* right_ = nullptr;
    SolidSplitter* rightTop_ = nullptr;
    SolidSplitter* tables_ = nullptr;
};

}  // namespace dotscope::ui
