#pragma once
// Everything the program remembers between runs, as plain data. The main
// window shows and edits it; the settings file reads and writes it. Each
// member's initial value is the default a missing or unreadable key takes.

#include "recent_files.h"

#include <QString>
#include <QStringList>

#include <cstdint>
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

// Both recent menus' lists: capacity and full paths, newest first.
using RecentFilesState = RecentFiles;

struct Settings {
    // Font lists: full paths in list order.
    QStringList ankList;
    QStringList kanjiList;

    // Section "property".
    int kCodeStart = 0x8B40;
    QString oLastOpenFontFile = QStringLiteral("font.fnt");
    QString oLastOpenTextFile = QStringLiteral("font.txt");
    int selIdx_Kanji = -1;
    int selIdx_Ank = -1;
    int font_gapx = 0;
    int font_gapy = 0;
    int font_gapx_max = 3;
    int font_gapy_max = 3;
    std::uint8_t eWakuMode = 5;
    std::uint32_t wakuColor = 0xFF0000;  // 0x00BBGGRR
    int limit_yp = 300;
    int limit_xp = 360;
    bool wakuOn = true;
    bool wakuInvert = true;
    int memoTextInHeight = 64;
    int pbKanjiBaseHeight = 62;
    int pnKanjiAnkBaseHeight = 222;
    int leftPanelWidth = 174;
    int mmAttrKanjiHeight = 250;
    int lboxFontKanjiHeight = 128;
    int lboxFontAnkHeight = 113;
    QString view_text_fname = QStringLiteral("default.txt");
    int tab_count = 4;
    std::uint32_t zenkaku_color = 0xFF00FF;
    std::uint32_t hankaku_color = 0xFF0000;
    int wakuOffsetX = 15;
    int wakuOffsetY = 15;
    bool mnZoomOnOff = true;
    bool mnTextOpenWarn = true;

    // Sections "Form1" and "fmZoom".
    WindowPlacement form1;
    WindowPlacement fmZoom;

    // Sections "mruFontList" and "mruTextList".
    RecentFilesState mruFont;
    RecentFilesState mruText;

    friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace dotscope::app
