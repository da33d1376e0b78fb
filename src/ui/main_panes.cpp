#include "main_panes.h"

#include "font_list_panel.h"
#include "glyph_table_view.h"
#include "solid_splitter.h"

#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace dotscope::ui {
namespace {

// The smallest panel (64 dots high) at 1x, with a margin of the view's black around it.
constexpr int kLcdMinimumHeight = 80;
// Room for the start of the fonts' names.
constexpr int kLeftMinimumWidth = 60;

// Handles in black, in yellow (between the LCD view and the text box), or
// none (the style's, between the left panel and the right side).
SolidSplitter* splitter(Qt::Orientation orientation, const char* name, const QColor& handles = {}) {
    auto* s = new SolidSplitter(orientation);
    s->setObjectName(QString::fromLatin1(name));
    s->setHandleColour(handles);
    s->setChildrenCollapsible(false);
    s->setOpaqueResize(true);
    return s;
}

// A white background for the right side, which its panes show where they
// leave room (the glyph tables beside and below their glyphs).
void paintWhite(QWidget& w) {
    QPalette palette = w.palette();
    palette.setColor(QPalette::Window, Qt::white);
    w.setPalette(palette);
    w.setAutoFillBackground(true);
}

// Names the handle in front of the index-th widget and sets its width.
void nameHandle(QSplitter& s, int index, const char* name, int width) {
    s.setHandleWidth(width);
    s.handle(index)->setObjectName(QString::fromLatin1(name));
}

// Gives one pane of a two-pane splitter its size; the other takes the rest.
void setPaneSize(QSplitter& s, int index, int size) {
    QList<int> sizes = s.sizes();
    if (sizes.size() != 2) return;
    const int total = sizes[0] + sizes[1];
    sizes[index] = std::clamp(size, 0, total);
    sizes[1 - index] = total - sizes[index];
    s.setSizes(sizes);
}

}  // namespace

MainPanes::MainPanes(const Parts& parts) : parts_(parts) {
    // Left: the Kanji list and memo over the ANK list and memo.
    left_ = splitter(Qt::Vertical, "pnLeft", Qt::black);
    left_->addWidget(parts.kanjiList);
    left_->addWidget(parts.ankList);
    left_->setStretchFactor(1, 1);
    nameHandle(*left_, 1, "spZenHan", 3);

    // Right: the LCD view over the text box, the glyph tables below. The view
    // keeps room for the smallest panel: it is the pane that gives way when
    // the window shrinks, as when it comes back from maximised.
    parts.lcd->setMinimumHeight(kLcdMinimumHeight);
    rightTop_ = splitter(Qt::Vertical, "pnRightTop", Qt::yellow);
    rightTop_->addWidget(parts.lcd);
    rightTop_->addWidget(parts.text);
    rightTop_->setStretchFactor(0, 1);
    nameHandle(*rightTop_, 1, "sp_R_Main", 3);

    auto* ankBase = new QWidget;
    ankBase->setObjectName(QStringLiteral("pnAnk_base"));
    paintWhite(*ankBase);
    auto* ankLayout = new QVBoxLayout(ankBase);
    ankLayout->setContentsMargins(0, 0, 0, 0);
    ankLayout->addWidget(parts.ankTable);
    tables_ = splitter(Qt::Vertical, "pnKanjiAnk_base", Qt::black);
    tables_->addWidget(parts.kanjiTable);
    tables_->addWidget(ankBase);
    tables_->setStretchFactor(1, 1);
    nameHandle(*tables_, 1, "spKanjiTable", 3);

    right_ = splitter(Qt::Vertical, "pnRight", Qt::black);
    paintWhite(*right_);
    right_->addWidget(rightTop_);
    right_->addWidget(tables_);
    right_->setStretchFactor(0, 1);
    nameHandle(*right_, 1, "spGlyphTables", 3);

    left_->setMinimumWidth(kLeftMinimumWidth);
    body_ = splitter(Qt::Horizontal, "pnBody");
    body_->addWidget(left_);
    body_->addWidget(right_);
    body_->setStretchFactor(1, 1);
    nameHandle(*body_, 1, "spLeftPanel", 2);
}

QWidget* MainPanes::body() const { return body_; }

void MainPanes::apply(const app::PaneSizes& p) {
    setPaneSize(*body_, 0, p.leftPanel);
    setPaneSize(*right_, 1, p.pnKanjiAnkBase);
    setPaneSize(*rightTop_, 1, p.memoTextIn);
    setPaneSize(*tables_, 0, p.pbKanjiBase);
    // The Kanji panel takes its list, the handle between list and memo, and its memo.
    setPaneSize(*left_, 0, p.lboxFontKanji + parts_.kanjiList->handleWidth() + p.mmAttrKanji);
    parts_.kanjiList->setHeights(p.lboxFontKanji, p.mmAttrKanji);
    const QList<int> ank = parts_.ankList->sizes();
    if (ank.size() == 2) parts_.ankList->setHeights(p.lboxFontAnk, std::max(0, ank[0] + ank[1] - p.lboxFontAnk));
}

app::PaneSizes MainPanes::sizes() const {
    return {.memoTextIn = parts_.text->height(),
            .pbKanjiBase = parts_.kanjiTable->height(),
            .pnKanjiAnkBase = tables_->height(),
            .leftPanel = left_->width(),
            .mmAttrKanji = parts_.kanjiList->memoHeight(),
            .lboxFontKanji = parts_.kanjiList->listHeight(),
            .lboxFontAnk = parts_.ankList->listHeight()};
}

}  // namespace dotscope::ui
