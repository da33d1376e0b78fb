#pragma once
// Everything the program remembers between runs, as plain data. The main
// window shows and edits it; the settings file reads and writes it. Each
// member's initial value is the default a missing or unreadable key takes.

#include "lcd/glyph_table.h"
#include "lcd/view_state.h"
#include "recent_files.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace dotscope::app {

// A window's outer bounds in screen pixels; a missing key stays empty and the
// window takes its default size, centred on the desktop. A maximised window
// keeps its normal bounds, to come back to when it is restored.
struct WindowPlacement {
    std::optional<int> left;
    std::optional<int> top;
    std::optional<int> width;
    std::optional<int> height;
    bool maximized = false;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The resizable panes of the main window, in pixels, each named after the
// control whose height (or, for the left panel, width) it is.
struct PaneSizes {
    int memoTextIn = 64;
    // The four rows of a 16-dot Kanji table. The designed 62 cut off its last
    // two rows of dots; a file that stores 62 still gets 62.
    int pbKanjiBase = lcd::kKanjiTable.rowCount * 16;
    int pnKanjiAnkBase = 222;
    int leftPanel = 174;
    int mmAttrKanji = 250;
    int lboxFontKanji = 128;
    int lboxFontAnk = 113;

    friend bool operator==(const PaneSizes&, const PaneSizes&) = default;
};

struct Settings {
    // Font lists: full paths in list order.
    QStringList ankList;
    QStringList kanjiList;

    // Section "property". The view state's font paths are not stored: the
    // selected list entries give them at start-up.
    lcd::ViewState view;
    int kCodeStart = lcd::kDefaultKanjiStart;
    QString oLastOpenFontFile = QStringLiteral("font.fnt");
    QString oLastOpenTextFile = QStringLiteral("font.txt");
    int selIdx_Kanji = -1;
    int selIdx_Ank = -1;
    PaneSizes panes;
    QString view_text_fname = QStringLiteral("default.txt");
    bool mnZoomOnOff = true;
    bool mnTextOpenWarn = true;

    // Sections "Form1" and "fmZoom".
    WindowPlacement form1;
    WindowPlacement fmZoom;

    // Sections "mruFontList" and "mruTextList": capacity and full paths, newest first.
    RecentFiles mruFont;
    RecentFiles mruText;

    friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace dotscope::app
