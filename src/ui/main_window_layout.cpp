// The main window's controls, menus and their bindings, built from tables.

#include "app/default_text.h"
#include "flow_layout.h"
#include "font_list_model.h"
#include "lcd_view.h"
#include "main_window.h"
#include "pictures.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <span>

namespace dotscope::ui {
namespace {

enum class Picture { none, openFont, openText, save, remove, colour, exit };

enum class Kind {
    menu,       // a top-level menu; the entries after it belong to it
    spacer,     // an inert top-level entry of spaces that spreads the menu bar
    command,
    check,      // a command with a check mark, unchecked at first
    checked,    // a command with a check mark, checked at first
    inert,      // an item that does nothing (a rule drawn with hyphens)
    submenu,    // filled by a recent-files list
    separator,
};

struct MenuEntry {
    const char* name;
    const char* caption;  // UTF-8
    Kind kind;
    int tag = 0;
    void (MainWindow::*handler)(int) = nullptr;
    Picture picture = Picture::none;
    QKeySequence::StandardKey shortcut = QKeySequence::UnknownKey;
};

using W = MainWindow;

const MenuEntry kMainMenu[] = {
    {"File1", "ファイル(&F)", Kind::menu},
    {"mnOpenFont", "フォントを開く(&F)", Kind::command, 0, &W::btnOpenClick, Picture::openFont, QKeySequence::Open},
    {"mnRecentFont", "最近開いたフォント", Kind::submenu},
    {"mnOpenText", "テキストを開く(&T)", Kind::command, 1, &W::btnOpenClick, Picture::openText},
    {"mnRecentText", "最近開いたテキスト", Kind::submenu},
    {"sepFileExit", "", Kind::separator},
    {"Exit1", "終了(&X)", Kind::command, 0, &W::exit1Click, Picture::exit, QKeySequence::Quit},
    {"sepFileEnd", "", Kind::separator},
    {"mnSpacerFile", "          ", Kind::spacer},
    {"mnSpacerWide", "                                    ", Kind::spacer},
    {"Show1", "表示(&D)", Kind::menu},
    {"mnWakuColor1", "枠の色(&W)", Kind::command, 8, &W::mnWakuColorClick, Picture::colour},
    {"mnFontColor", "フォントの色(&C)", Kind::command, 0, &W::mnFontColorClick, Picture::colour},
    {"mnWakuInvert1", "反転(&N)", Kind::check, 0, &W::mnWakuInvertClick},
    {"mnDisplayRule1", "--------", Kind::inert},
    {"mnZoomOnOff", "Zoom機能[On/Off]", Kind::checked, 0, &W::mnZoomOnOffClick},
    // The check mark is the switch itself; the toolkit flips it.
    {"mnTextOpenWarn", "テキストオープン警告[On/Off]", Kind::checked},
    {"mnDisplayRule2", "---------", Kind::inert},
    {"mnDefaultText", "デフォルト・テキストに戻す", Kind::command, 0, &W::mnDefaultTextClick},
    {"mnSpacerHelp", "          ", Kind::spacer},
    {"mnAbout", "ヘルプ(&H)", Kind::menu},
    {"mnVersion", "バージョン情報(&V)", Kind::command, 0, &W::mnVersionClick},
};

const MenuEntry kLcdPopup[] = {
    {"mnWakuColor", "枠の色", Kind::command, 8, &W::mnWakuColorClick, Picture::colour},
    {"mnWakuInvert", "反転", Kind::check, 0, &W::mnWakuInvertClick},
    {"sepLcdOpen", "", Kind::separator},
    {"mnLcdOpenFont", "フォントを開く", Kind::command, 0, &W::btnOpenClick, Picture::openFont},
    {"mnLcdOpenText", "テキストを開く", Kind::command, 1, &W::btnOpenClick, Picture::openText},
};

const MenuEntry kFontListPopup[] = {
    {"mnListOpenFont", "フォントを開く(&F)", Kind::command, 0, &W::btnOpenClick, Picture::openFont},
    {"mnListOpenText", "テキストを開く(&T)", Kind::command, 1, &W::btnOpenClick, Picture::openText},
    {"sepListDelete", "", Kind::separator},
    {"mnFontDel", "選択したフォントをリストから削除(&D)", Kind::command, 0, &W::mnFontDelClick, Picture::remove},
    {"sepListDeleteAll", "", Kind::separator},
    {"mnFontDelAll", "リストから全て削除(&A)", Kind::command, 1, &W::mnFontDelClick},
};

struct ToolEntry {
    const char* name;
    const char* caption;
    const char* tooltip;
    int tag;
    void (MainWindow::*handler)(int);
    Picture picture;
    bool pressable;  // shows a pressed state
};

const ToolEntry kToolButtons[] = {
    // The two trailing spaces of the first tooltip are the program's own.
    {"btnOpenFont", "フォント", "フォントファイルを開く  ", 0, &W::btnOpenClick, Picture::openFont, false},
    {"btnOpenText", "テキスト", "画面に表示したいテキストファイルを開く", 1, &W::btnOpenClick, Picture::openText, false},
    {"btnSaveText", "保存", "表示中のテキストを保存", 0, &W::btnSaveTextClick, Picture::save, false},
    {"btnReverse", "反転", "画面の色を反転", 0, &W::mnWakuInvertClick, Picture::none, true},
    {"btnColor", "色", "フォントの色を変更", 0, &W::mnFontColorClick, Picture::colour, false},
};

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

QIcon colourIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const QColor colours[] = {QColor(0xFF, 0x00, 0xFF), QColor(0x00, 0x00, 0xFF), QColor(0x00, 0xC0, 0x00),
                              QColor(0xFF, 0xC0, 0x00)};
    for (int i = 0; i < 4; ++i) p.fillRect(QRect((i % 2) * 8, (i / 2) * 8, 7, 7), colours[i]);
    return QIcon(pixmap);
}

QIcon iconOf(const QWidget& window, Picture picture) {
    const QStyle* style = window.style();
    switch (picture) {
    case Picture::openFont:
        return style->standardIcon(QStyle::SP_DirOpenIcon);
    case Picture::openText:
        return style->standardIcon(QStyle::SP_FileIcon);
    case Picture::save:
        return style->standardIcon(QStyle::SP_DialogSaveButton);
    case Picture::remove:
        return style->standardIcon(QStyle::SP_TrashIcon);
    case Picture::colour:
        return colourIcon();
    case Picture::exit:
        return style->standardIcon(QStyle::SP_DialogCloseButton);
    case Picture::none:
        break;
    }
    return {};
}

QFont pixelFont(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

QFont fixedFont(int pixels) { return pixelFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), pixels); }

QSplitter* splitter(Qt::Orientation orientation, const char* name, QWidget* parent = nullptr) {
    auto* s = new QSplitter(orientation, parent);
    s->setObjectName(text(name));
    s->setChildrenCollapsible(false);
    s->setOpaqueResize(true);
    return s;
}

// Names the handle in front of the index-th widget and sets its width.
void nameHandle(QSplitter& s, int index, const char* name, int width) {
    s.setHandleWidth(width);
    s.handle(index)->setObjectName(text(name));
}

template <typename T>
T* named(T* widget, const char* name) {
    widget->setObjectName(text(name));
    return widget;
}

}  // namespace

QAction* MainWindow::action(const char* name) const { return findChild<QAction*>(text(name)); }

void MainWindow::buildLayout() {
    // Every command a menu item runs, wrapped so that a failure ends there.
    auto bind = [this](QAction* a, const MenuEntry& e) {
        a->setObjectName(text(e.name));
        a->setProperty("tag", e.tag);
        if (e.picture != Picture::none) a->setIcon(iconOf(*this, e.picture));
        if (e.shortcut != QKeySequence::UnknownKey) a->setShortcuts(e.shortcut);
        if (e.kind == Kind::check || e.kind == Kind::checked) {
            a->setCheckable(true);
            a->setChecked(e.kind == Kind::checked);
        }
        if (e.handler)
            connect(a, &QAction::triggered, this, [this, h = e.handler, tag = e.tag] { guarded([=, this] { (this->*h)(tag); }); });
    };
    auto fill = [&bind](QMenu& menu, std::span<const MenuEntry> entries) {
        for (const auto& e : entries) {
            if (e.kind == Kind::separator) {
                menu.addSeparator()->setObjectName(text(e.name));
            } else if (e.kind == Kind::submenu) {
                QMenu* sub = menu.addMenu(text(e.caption));
                sub->setObjectName(text(e.name));
                sub->menuAction()->setObjectName(text(e.name) + QStringLiteral("Item"));
            } else {
                bind(menu.addAction(text(e.caption)), e);
            }
        }
    };

    // Main menu: each top-level menu takes the entries up to the next top-level one.
    menuBar()->setObjectName(QStringLiteral("MainMenu"));
    const std::span<const MenuEntry> main(kMainMenu);
    for (std::size_t i = 0; i < main.size();) {
        const MenuEntry& top = main[i++];
        if (top.kind == Kind::spacer) {
            menuBar()->addAction(text(top.caption))->setObjectName(text(top.name));
            continue;
        }
        std::size_t end = i;
        while (end < main.size() && main[end].kind != Kind::menu && main[end].kind != Kind::spacer) ++end;
        QMenu* menu = menuBar()->addMenu(text(top.caption));
        menu->setObjectName(text(top.name));
        fill(*menu, main.subspan(i, end - i));
        i = end;
    }
    mnRecentFont_ = findChild<QMenu*>(QStringLiteral("mnRecentFont"));
    mnRecentText_ = findChild<QMenu*>(QStringLiteral("mnRecentText"));

    pmnLCD_ = named(new QMenu(this), "pmnLCD");
    fill(*pmnLCD_, kLcdPopup);
    pmnFontKanji_ = named(new QMenu(this), "pmnFontKanji");
    fill(*pmnFontKanji_, kFontListPopup);

    // Saving has no menu item; its shortcut lives on the window.
    auto* save = new QAction(this);
    save->setObjectName(QStringLiteral("mnSaveTextShortcut"));
    save->setShortcuts(QKeySequence::Save);
    save->setShortcutContext(Qt::WindowShortcut);
    connect(save, &QAction::triggered, this, [this] { guarded([this] { btnSaveTextClick(0); }); });
    addAction(save);

    // Toolbar: its rows wrap, so a narrow window still shows every control.
    auto* bar = named(new QWidget, "MainToolBar");
    auto* flow = new FlowLayout(bar, 4);
    flow->setContentsMargins(4, 4, 4, 4);
    for (const auto& t : kToolButtons) {
        auto* b = named(new QToolButton(bar), t.name);
        b->setText(text(t.caption));
        b->setToolTip(text(t.tooltip));
        b->setProperty("tag", t.tag);
        b->setIcon(iconOf(*this, t.picture));
        b->setToolButtonStyle(t.picture == Picture::none ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
        b->setCheckable(t.pressable);
        b->setMinimumHeight(30);
        connect(b, &QToolButton::clicked, this, [this, h = t.handler, tag = t.tag] { guarded([=, this] { (this->*h)(tag); }); });
        flow->addWidget(b);
        if (t.pressable) btnReverse_ = b;
    }
    auto gapBox = [bar, flow](const char* name, const char* tooltip) {
        auto* box = named(new QSpinBox(bar), name);
        box->setToolTip(text(tooltip));
        box->setRange(-1, 4);
        box->setFixedWidth(50);
        box->setFont(pixelFont(QFont(QStringLiteral("Verdana")), 19));
        flow->addWidget(box);
        return box;
    };
    speGapX_ = gapBox("speGapX", "字間設定");
    speGapY_ = gapBox("speGapY", "行間設定");
    btnWakuOn_ = named(new QToolButton(bar), "btnWakuOn");
    btnWakuOn_->setText(QStringLiteral("枠"));
    btnWakuOn_->setToolTip(QStringLiteral("枠の表示/非表示"));
    btnWakuOn_->setCheckable(true);
    btnWakuOn_->setFixedWidth(34);
    flow->addWidget(btnWakuOn_);
    cmbxWaku_ = named(new QComboBox(bar), "cmbxWaku");
    cmbxWaku_->setToolTip(QStringLiteral("枠サイズ変更"));
    cmbxWaku_->setMinimumWidth(130);
    cmbxWaku_->setMaxVisibleItems(10);
    cmbxWaku_->setFont(pixelFont(cmbxWaku_->font(), 15));
    for (const auto& mode : lcd::frameModes()) cmbxWaku_->addItem(text(mode.caption));
    cmbxWaku_->setCurrentIndex(5);
    flow->addWidget(cmbxWaku_);

    connect(speGapX_, &QSpinBox::valueChanged, this, [this] { guarded([this] { speGapXChange(); }); });
    connect(speGapY_, &QSpinBox::valueChanged, this, [this] { guarded([this] { speGapYChange(); }); });
    connect(btnWakuOn_, &QToolButton::toggled, this, [this] { guarded([this] { btnWakuOn_evt(); }); });
    connect(cmbxWaku_, &QComboBox::currentIndexChanged, this, [this] { guarded([this] { cmbxWakuChange(); }); });

    // Left panel: the two font lists, each over its attribute memo.
    pnLeft_ = splitter(Qt::Vertical, "pnLeft");
    auto list = [this](const char* name, int tag) {
        auto* view = named(new QListView, name);
        view->setProperty("tag", tag);
        view->setFrameShape(QFrame::NoFrame);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](QPoint at) { pmnFontKanji_->popup(view->viewport()->mapToGlobal(at)); });
        return view;
    };
    auto memo = [](const char* name, int tag, bool wide) {
        auto* box = named(new QPlainTextEdit, name);
        box->setProperty("tag", tag);
        box->setReadOnly(true);
        box->setFrameShape(QFrame::NoFrame);
        box->setFont(fixedFont(15));
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
        palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
        box->setPalette(palette);
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        box->setHorizontalScrollBarPolicy(wide ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        box->setVerticalScrollBarPolicy(wide ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn);
        return box;
    };
    lboxFontKanji_ = list("lboxFontKanji", 1);
    mmAttrKanji_ = memo("mmAttrKanji", 1, true);
    lboxFontAnk_ = list("lboxFontAnk", 0);
    mmAttrAnk_ = memo("mmAttrAnk", 0, false);
    bindFontList(lboxFontKanji_, kanjiModel_ = new FontListModel(this));
    bindFontList(lboxFontAnk_, ankModel_ = new FontListModel(this));
    for (QWidget* w : {static_cast<QWidget*>(lboxFontKanji_), static_cast<QWidget*>(mmAttrKanji_),
                       static_cast<QWidget*>(lboxFontAnk_),
                       static_cast<QWidget*>(mmAttrAnk_)})
        pnLeft_->addWidget(w);
    pnLeft_->setStretchFactor(3, 1);
    nameHandle(*pnLeft_, 1, "spKanjiList", 3);
    nameHandle(*pnLeft_, 2, "spZenHan", 3);
    nameHandle(*pnLeft_, 3, "spAnkList", 3);

    // Right side: the LCD view over the text box, the glyph tables below.
    pbLCD_ = named(new LcdView(bmpLcd_, state_), "pbLCD");
    pbLCD_->setProperty("tag", 10);
    pbLCD_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pbLCD_, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { pmnLCD_->popup(pbLCD_->mapToGlobal(at)); });
    memoTextIn_ = named(new QPlainTextEdit, "memoTextIn");
    memoTextIn_->setFrameShape(QFrame::NoFrame);
    memoTextIn_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoTextIn_->setFont(fixedFont(13));
    memoTextIn_->setToolTip(QStringLiteral("表示したい文字を入力します"));
    memoTextIn_->setPlainText(app::defaultTextLines().join(QLatin1Char('\n')));
    connect(memoTextIn_, &QPlainTextEdit::textChanged, this, [this] { guarded([this] { memoTextInChange(); }); });
    pnRightTop_ = splitter(Qt::Vertical, "pnRightTop");
    pnRightTop_->addWidget(pbLCD_);
    pnRightTop_->addWidget(memoTextIn_);
    pnRightTop_->setStretchFactor(0, 1);
    nameHandle(*pnRightTop_, 1, "sp_R_Main", 3);

    pbKanjiBase_ = named(new GlyphTableView(bmpKanjiTable_), "pbKanji_base");
    pbKanjiBase_->setProperty("tag", 1);
    pbAnkBase_ = named(new GlyphTableView(bmpAnkTable_), "pbAnk_base");
    pbAnkBase_->setProperty("tag", 0);
    auto* pnAnkBase = named(new QWidget, "pnAnk_base");
    auto* ankLayout = new QVBoxLayout(pnAnkBase);
    ankLayout->setContentsMargins(0, 0, 0, 0);
    ankLayout->addWidget(pbAnkBase_);
    pnKanjiAnkBase_ = splitter(Qt::Vertical, "pnKanjiAnk_base");
    pnKanjiAnkBase_->addWidget(pbKanjiBase_);
    pnKanjiAnkBase_->addWidget(pnAnkBase);
    pnKanjiAnkBase_->setStretchFactor(1, 1);
    nameHandle(*pnKanjiAnkBase_, 1, "spKanjiTable", 3);

    pnRight_ = splitter(Qt::Vertical, "pnRight");
    pnRight_->addWidget(pnRightTop_);
    pnRight_->addWidget(pnKanjiAnkBase_);
    pnRight_->setStretchFactor(0, 1);
    nameHandle(*pnRight_, 1, "spGlyphTables", 3);

    spMain_ = splitter(Qt::Horizontal, "pnBody");
    spMain_->addWidget(pnLeft_);
    spMain_->addWidget(pnRight_);
    spMain_->setStretchFactor(1, 1);
    nameHandle(*spMain_, 1, "spLeftPanel", 2);
    auto* central = named(new QWidget, "pnMain");
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(spMain_, 1);
    setCentralWidget(central);

    // Scroll areas would otherwise insist on room for both scroll bar arrows,
    // and the stored pane sizes could not be restored.
    for (QWidget* w : {static_cast<QWidget*>(lboxFontKanji_), static_cast<QWidget*>(mmAttrKanji_),
                       static_cast<QWidget*>(lboxFontAnk_),
                       static_cast<QWidget*>(mmAttrAnk_), static_cast<QWidget*>(memoTextIn_)})
        w->setMinimumHeight(16);

    setStyleSheet(QStringLiteral("QSplitter#pnLeft::handle, QSplitter#pnRight::handle,"
                                 " QSplitter#pnKanjiAnk_base::handle { background: black; }"
                                 " QSplitter#pnRightTop::handle { background: yellow; }"
                                 " QSplitter#pnRight, QWidget#pnAnk_base { background: white; }"));

    // The three views that follow the pointer.
    for (QWidget* view : {static_cast<QWidget*>(pbLCD_), static_cast<QWidget*>(pbKanjiBase_),
                          static_cast<QWidget*>(pbAnkBase_)}) {
        view->setMouseTracking(true);
        view->installEventFilter(this);
    }

    statusBar()->setObjectName(QStringLiteral("stBar"));
    statusBar()->setSizeGripEnabled(true);
    stBarText_ = named(new QLabel, "stBarText");
    statusBar()->addWidget(stBarText_, 1);
}

}  // namespace dotscope::ui
