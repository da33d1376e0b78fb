// The main window's panels, menus and toolbar, built from tables, and the
// wiring of the panels to the handlers.

#include "app/first_run.h"
#include "font_list_panel.h"
#include "glyph_table_view.h"
#include "lcd_view.h"
#include "main_panes.h"
#include "main_window.h"
#include "pictures.h"
#include "problem_marks.h"
#include "recent_files_menu.h"
#include "status_bar_panel.h"
#include "text_box.h"
#include "text_document.h"
#include "tool_bar.h"
#include "welcome_panel.h"
#include "zoom_window.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <span>
#include <vector>

namespace dotscope::ui {
namespace {

using W = MainWindow;
using Handler = void (MainWindow::*)(int tag);

enum class Kind {
    menu,    // a top-level menu; the entries after it belong to it
    spacer,  // an inert top-level entry of spaces that spreads the menu bar
    command,
    check,    // a command with a check mark, unchecked at first
    checked,  // a command with a check mark, checked at first
    inert,    // an item that does nothing (a rule drawn with hyphens)
    submenu,  // filled by a recent-files list
    separator,
};

struct MenuEntry {
    const char* name;
    const char* caption;  // UTF-8
    Kind kind;
    int tag = 0;
    Handler handler = nullptr;
    Picture picture = Picture::none;
    QKeySequence::StandardKey shortcut = QKeySequence::UnknownKey;
    const char* keys = nullptr;  // further shortcuts, as QKeySequence spells them ("Ctrl+0")
};

struct ToolEntry {
    ToolItem item;
    Handler handler;
};

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

template <typename T>
T* named(T* widget, const char* name) {
    widget->setObjectName(text(name));
    return widget;
}

// The spacer entries spread the menu bar as designed, as far as the bar has
// room: with a wider font (IPAGothic, Noto Sans CJK) their spaces would push
// 「ヘルプ(H)」 behind the bar's extension. They give up spaces, all in
// proportion, until every menu shows; a wider bar gives them back.
class SpacerFit : public QObject {
public:
    explicit SpacerFit(QMenuBar& bar) : QObject(&bar), bar_(bar) { bar.installEventFilter(this); }
    void add(QAction* spacer) { spacers_.push_back({spacer, spacer->text().size()}); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &bar_ && !fitting_ && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    struct Spacer {
        QAction* action;
        qsizetype spaces;  // as designed
    };

    bool allShown() const {
        // Asking for a geometry lays the bar out, which shows or hides its extension.
        if (!spacers_.empty()) bar_.actionGeometry(spacers_.front().action);
        const auto* extension = bar_.findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button"));
        return !extension || !extension->isVisibleTo(&bar_);
    }

    void fit() {
        fitting_ = true;
        // Each step changes the texts, so that the bar lays itself out anew for them.
        for (const Spacer& s : spacers_) s.action->setText(QString());
        constexpr int kSteps = 10;
        for (int step = kSteps; step >= 0; --step) {
            for (const Spacer& s : spacers_)
                s.action->setText(QString(std::max<qsizetype>(1, s.spaces * step / kSteps), QLatin1Char(' ')));
            if (allShown()) break;
        }
        fitting_ = false;
    }

    QMenuBar& bar_;
    std::vector<Spacer> spacers_;
    bool fitting_ = false;
};

// The toolbar over the panes. The toolbar flows into more rows as the window
// narrows; the window's minimum height follows, or the rows would be taken
// from the panes below their minimums.
class Column : public QWidget {
public:
    Column(QWidget* top, QWidget* body) : top_(top), body_(body) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(top);
        column->addWidget(body, 1);
    }
    QSize minimumSizeHint() const override {
        const QSize least = QWidget::minimumSizeHint();
        return {least.width(), std::max(least.height(), topHeight() + body_->minimumSizeHint().height())};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (topHeight() != lastTop_) {
            lastTop_ = topHeight();
            updateGeometry();
        }
    }

private:
    int topHeight() const { return top_->hasHeightForWidth() ? top_->heightForWidth(width()) : top_->height(); }

    QWidget* top_;
    QWidget* body_;
    int lastTop_ = -1;
};

}  // namespace

// Members of the class, so that they can name its handlers.
struct MainWindow::Tables {
    static const MenuEntry kMainMenu[];
    static const MenuEntry kMagnifyMenu[];
    static const MenuEntry kFramePopup[];
    static const MenuEntry kLcdPopup[];
    static const MenuEntry kFontListPopup[];
    static const ToolEntry kToolBar[];
};

const MenuEntry MainWindow::Tables::kMainMenu[] = {
    {"File1", "ファイル(&F)", Kind::menu},
    {"mnOpenFont", "フォントを開く(&F)", Kind::command, 0, &W::btnOpenClick, Picture::openFont, QKeySequence::Open},
    {"mnRecentFont", "最近開いたフォント", Kind::submenu},
    {"mnOpenText", "テキストを開く(&T)", Kind::command, 1, &W::btnOpenClick, Picture::openText},
    {"mnRecentText", "最近開いたテキスト", Kind::submenu},
    {"sepFileMake", "", Kind::separator},
    {"mnImportFont", "フォントを作成...", Kind::command, 0, &W::mnImportFontClick},
    {"mnSaveSubset", "サブセットを保存...", Kind::command, 0, &W::mnSaveSubsetClick},
    {"sepFileImage", "", Kind::separator},
    {"mnSaveImage", "画像を保存...", Kind::command, 0, &W::mnSaveImageClick, Picture::save},
    {"mnCopyImage", "画像をコピー", Kind::command, 0, &W::mnCopyImageClick, Picture::none, QKeySequence::UnknownKey,
     "Ctrl+Shift+C"},
    {"mnSaveFramebuffer", "フレームバッファを保存...", Kind::command, 0, &W::mnSaveFramebufferClick, Picture::save},
    {"sepFileExit", "", Kind::separator},
    {"Exit1", "終了(&X)", Kind::command, 0, &W::exit1Click, Picture::exit, QKeySequence::Quit},
    {"sepFileEnd", "", Kind::separator},
    {"mnSpacerFile", "          ", Kind::spacer},
    {"mnSpacerWide", "                                    ", Kind::spacer},
    {"Show1", "表示(&D)", Kind::menu},
    {"mnWakuColor1", "枠の色(&W)", Kind::command, 8, &W::mnWakuColorClick, Picture::colour},
    {"mnFontColor", "フォントの色(&C)", Kind::command, 0, &W::mnFontColorClick, Picture::colour},
    {"mnWakuInvert1", "反転(&N)", Kind::check, 0, &W::mnWakuInvertClick},
    {"mnMagnify", "拡大", Kind::submenu},
    {"mnDotGrid", "ドットの格子", Kind::check, 0, &W::mnDotGridClick},
    {"mnWakuLimits", "描画範囲を枠に合わせる", Kind::check, 0, &W::mnWakuLimitsClick},
    {"mnDisplayRule1", "--------", Kind::inert},
    {"mnZoomOnOff", "Zoom機能[On/Off]", Kind::checked, 0, &W::mnZoomOnOffClick},
    // The check mark is the switch itself; the toolkit flips it.
    {"mnTextOpenWarn", "テキストオープン警告[On/Off]", Kind::checked},
    {"mnDisplayRule2", "---------", Kind::inert},
    {"mnDefaultText", "デフォルト・テキストに戻す", Kind::command, 0, &W::mnDefaultTextClick},
    {"mnNextProblem", "次の表示できない文字へ(&P)", Kind::command, 0, &W::mnNextProblemClick, Picture::none,
     QKeySequence::UnknownKey, "F8"},
    {"mnSpacerHelp", "          ", Kind::spacer},
    {"mnAbout", "ヘルプ(&H)", Kind::menu},
    {"mnVersion", "バージョン情報(&V)", Kind::command, 0, &W::mnVersionClick},
};

// The submenu 拡大 of 表示(D): a check mark on the magnification in force.
const MenuEntry MainWindow::Tables::kMagnifyMenu[] = {
    {"mnMagnify1", "1×", Kind::check, 1, &W::mnMagnifyClick, Picture::none, QKeySequence::UnknownKey, "Ctrl+0"},
    {"mnMagnify2", "2×", Kind::check, 2, &W::mnMagnifyClick},
    {"mnMagnify3", "3×", Kind::check, 3, &W::mnMagnifyClick},
    {"mnMagnify4", "4×", Kind::check, 4, &W::mnMagnifyClick},
    {"mnMagnify6", "6×", Kind::check, 6, &W::mnMagnifyClick},
    {"mnMagnify8", "8×", Kind::check, 8, &W::mnMagnifyClick},
    {"sepMagnify", "", Kind::separator},
    // Ctrl+= beside Ctrl++: the plus needs Shift on most keyboards.
    {"mnMagnifyIn", "拡大する", Kind::command, 1, &W::mnMagnifyStepClick, Picture::none, QKeySequence::ZoomIn,
     "Ctrl+="},
    {"mnMagnifyOut", "縮小する", Kind::command, -1, &W::mnMagnifyStepClick, Picture::none, QKeySequence::ZoomOut},
};

// The pop-up of a custom entry of the frame-size list; its caption names the entry.
const MenuEntry MainWindow::Tables::kFramePopup[] = {
    {"mnFrameDelete", "", Kind::command, 0, &W::mnFrameDeleteClick},
};

const MenuEntry MainWindow::Tables::kLcdPopup[] = {
    {"mnWakuColor", "枠の色", Kind::command, 8, &W::mnWakuColorClick, Picture::colour},
    {"mnWakuInvert", "反転", Kind::check, 0, &W::mnWakuInvertClick},
    {"sepLcdOpen", "", Kind::separator},
    {"mnLcdOpenFont", "フォントを開く", Kind::command, 0, &W::btnOpenClick, Picture::openFont},
    {"mnLcdOpenText", "テキストを開く", Kind::command, 1, &W::btnOpenClick, Picture::openText},
};

const MenuEntry MainWindow::Tables::kFontListPopup[] = {
    {"mnListOpenFont", "フォントを開く(&F)", Kind::command, 0, &W::btnOpenClick, Picture::openFont},
    {"mnListOpenText", "テキストを開く(&T)", Kind::command, 1, &W::btnOpenClick, Picture::openText},
    {"sepListDelete", "", Kind::separator},
    {"mnFontDel", "選択したフォントをリストから削除(&D)", Kind::command, 0, &W::mnFontDelClick, Picture::remove},
    {"sepListDeleteAll", "", Kind::separator},
    {"mnFontDelAll", "リストから全て削除(&A)", Kind::command, 1, &W::mnFontDelClick},
};

// Left to right. The two trailing spaces of the first tooltip are the program's own.
const ToolEntry MainWindow::Tables::kToolBar[] = {
    {{"btnOpenFont", Tool::command, "フォント", "フォントファイルを開く  ", 0, Picture::openFont}, &W::btnOpenClick},
    {{"btnOpenText", Tool::command, "テキスト", "画面に表示したいテキストファイルを開く", 1, Picture::openText},
     &W::btnOpenClick},
    {{"btnSaveText", Tool::command, "保存", "表示中のテキストを保存", 0, Picture::save}, &W::btnSaveTextClick},
    {{"btnReverse", Tool::invert, "反転", "画面の色を反転"}, &W::mnWakuInvertClick},
    {{"btnColor", Tool::command, "色", "フォントの色を変更", 0, Picture::colour}, &W::mnFontColorClick},
    {{"speGapX", Tool::gapX, nullptr, "字間設定"}, &W::speGapXChange},
    {{"speGapY", Tool::gapY, nullptr, "行間設定"}, &W::speGapYChange},
    {{"btnWakuOn", Tool::frameToggle, "枠", "枠の表示/非表示"}, &W::btnWakuOn_evt},
    {{"cmbxWaku", Tool::frameList, nullptr, "枠サイズ変更"}, &W::cmbxWakuChange},
};

QAction* MainWindow::action(const char* name) const { return findChild<QAction*>(text(name)); }

void MainWindow::buildLayout() {
    // Every command a menu item or a control runs, wrapped so that a failure ends there.
    // A note about an earlier command gives way as the next one starts.
    auto run = [this](Handler h, int tag) {
        return [this, h, tag] {
            stBar_->actionStarts();
            guarded([=, this] { (this->*h)(tag); });
        };
    };
    Pictures pictures(*style());
    auto bind = [this, &run, &pictures](QAction* a, const MenuEntry& e) {
        a->setObjectName(text(e.name));
        a->setProperty("tag", e.tag);
        if (e.picture != Picture::none) a->setIcon(pictures.icon(e.picture));
        QList<QKeySequence> keys;
        if (e.shortcut != QKeySequence::UnknownKey) keys = QKeySequence::keyBindings(e.shortcut);
        if (e.keys) keys << QKeySequence::listFromString(text(e.keys), QKeySequence::PortableText);
        if (!keys.isEmpty()) a->setShortcuts(keys);
        if (e.kind == Kind::check || e.kind == Kind::checked) {
            a->setCheckable(true);
            a->setChecked(e.kind == Kind::checked);
        }
        if (e.handler) connect(a, &QAction::triggered, this, run(e.handler, e.tag));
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
    auto* spacers = new SpacerFit(*menuBar());
    const std::span<const MenuEntry> main(Tables::kMainMenu);
    for (std::size_t i = 0; i < main.size();) {
        const MenuEntry& top = main[i++];
        if (top.kind == Kind::spacer) {
            QAction* spacer = menuBar()->addAction(text(top.caption));
            spacer->setObjectName(text(top.name));
            spacers->add(spacer);
            continue;
        }
        std::size_t end = i;
        while (end < main.size() && main[end].kind != Kind::menu && main[end].kind != Kind::spacer) ++end;
        QMenu* menu = menuBar()->addMenu(text(top.caption));
        menu->setObjectName(text(top.name));
        fill(*menu, main.subspan(i, end - i));
        i = end;
    }
    mru_ = new RecentFilesMenu(*findChild<QMenu*>(QStringLiteral("mnRecentFont")),
                               *findChild<QMenu*>(QStringLiteral("mnRecentText")), this);
    fill(*findChild<QMenu*>(QStringLiteral("mnMagnify")), Tables::kMagnifyMenu);

    pmnLCD_ = named(new QMenu(this), "pmnLCD");
    fill(*pmnLCD_, Tables::kLcdPopup);
    pmnFontKanji_ = named(new QMenu(this), "pmnFontKanji");
    fill(*pmnFontKanji_, Tables::kFontListPopup);
    pmnFrame_ = named(new QMenu(this), "pmnFrame");
    fill(*pmnFrame_, Tables::kFramePopup);

    // Saving has no menu item; its shortcut lives on the window.
    auto* save = new QAction(this);
    save->setObjectName(QStringLiteral("mnSaveTextShortcut"));
    save->setShortcuts(QKeySequence::Save);
    save->setShortcutContext(Qt::WindowShortcut);
    connect(save, &QAction::triggered, this, run(&W::btnSaveTextClick, 0));
    addAction(save);

    toolBar_ = new ToolBar;
    for (const ToolEntry& t : Tables::kToolBar) {
        QWidget* control = toolBar_->add(t.item, pictures);
        const auto handler = run(t.handler, t.item.tag);
        if (auto* box = qobject_cast<QSpinBox*>(control))
            connect(box, &QSpinBox::valueChanged, this, handler);
        else if (auto* list = qobject_cast<QComboBox*>(control))
            connect(list, &QComboBox::currentIndexChanged, this, handler);
        else if (t.item.tool == Tool::frameToggle)
            connect(static_cast<QToolButton*>(control), &QToolButton::toggled, this, handler);
        else
            connect(static_cast<QToolButton*>(control), &QToolButton::clicked, this, handler);
    }

    // Left panel: the two font lists, each over its attribute memo.
    lboxFontKanji_ = new FontListPanel(fontx::CodeType::kanji,
                                       {"pnFontKanji", "lboxFontKanji", "spKanjiList", "mmAttrKanji"}, *pmnFontKanji_);
    lboxFontAnk_ = new FontListPanel(fontx::CodeType::ank, {"pnFontAnk", "lboxFontAnk", "spAnkList", "mmAttrAnk"},
                                     *pmnFontKanji_);

    // Right side: the LCD view over the text box, the glyph tables below.
    pbLCD_ = named(new LcdView(bmpLcd_, view_), "pbLCD");
    pnLCD_ = new LcdScrollArea(pbLCD_);
    welcome_ = new WelcomePanel(*pnLCD_, app::findDemoFonts(paths_.where.exeDir).has_value());
    welcome_->hide();
    connect(welcome_, &WelcomePanel::openDemoFonts, this, [this] { guarded([this] { openDemoFonts(); }); });
    connect(welcome_, &WelcomePanel::makeFont, this, [this] { guarded([this] { mnImportFontClick(0); }); });
    connect(welcome_, &WelcomePanel::openFontFile, this, [this] { guarded([this] { btnOpenClick(0); }); });
    pbLCD_->setProperty("tag", 10);
    pbLCD_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pbLCD_, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { pmnLCD_->popup(pbLCD_->mapToGlobal(at)); });
    memoTextIn_ = named(new TextBox, "memoTextIn");
    memoTextIn_->setFrameShape(QFrame::NoFrame);
    memoTextIn_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(13);
    memoTextIn_->setFont(fixed);
    memoTextIn_->setToolTip(QStringLiteral("表示したい文字を入力します"));
    text_ = new TextDocument(*memoTextIn_, paths_.where, prompts_, *this);
    connect(memoTextIn_, &QPlainTextEdit::textChanged, this, [this] { guarded([this] { memoTextInChange(); }); });
    marks_ = new ProblemMarks(*memoTextIn_);
    pbKanjiBase_ = named(new GlyphTableView(fontx::CodeType::kanji), "pbKanji_base");
    pbKanjiBase_->setProperty("tag", 1);
    pbAnkBase_ = named(new GlyphTableView(fontx::CodeType::ank), "pbAnk_base");
    pbAnkBase_->setProperty("tag", 0);

    panes_ = std::make_unique<MainPanes>(
        MainPanes::Parts{lboxFontKanji_, lboxFontAnk_, pnLCD_, memoTextIn_, pbKanjiBase_, pbAnkBase_});
    setCentralWidget(named(new Column(toolBar_, panes_->body()), "pnMain"));

    statusBar()->setObjectName(QStringLiteral("stBar"));
    statusBar()->setSizeGripEnabled(true);
    stBar_ = new StatusBarPanel;
    statusBar()->addWidget(stBar_, 1);
}

void MainWindow::wirePanels() {
    // A press in one list makes it the one the delete commands work on.
    for (auto [list, other] : {std::pair{lboxFontKanji_, lboxFontAnk_}, std::pair{lboxFontAnk_, lboxFontKanji_}}) {
        connect(list, &FontListPanel::chosen, this, [this, list = list] {
            stBar_->actionStarts();
            guarded([this, list] { lboxFontClick(*list); });
        });
        connect(list, &FontListPanel::pressed, other, [other = other] { other->setActive(false); });
    }
    // The three views that follow the pointer feed the zoom window.
    for (PointerView* view : {static_cast<PointerView*>(pbLCD_), static_cast<PointerView*>(pbKanjiBase_),
                              static_cast<PointerView*>(pbAnkBase_)}) {
        connect(view, &PointerView::leftPressed, this,
                [this, view](QPoint at) { guarded([this, view, at] { pbLCDKanjiMouseDown(*view, at); }); });
        connect(view, &PointerView::pointerOver, fmZoom_, &ZoomWindow::capture);
    }
    connect(mru_, &RecentFilesMenu::fontChosen, this, [this](const QString& path) {
        stBar_->actionStarts();
        guarded([this, path] { mruFontRecentFile(path); });
    });
    connect(mru_, &RecentFilesMenu::textChosen, this, [this](const QString& path) {
        stBar_->actionStarts();
        guarded([this, path] { mruTextRecentFile(path); });
    });
    connect(marks_, &ProblemMarks::countChanged, stBar_, &StatusBarPanel::showProblemCount);
    stBar_->showProblemCount(marks_->count());
    connect(pbLCD_, &LcdView::dragged, this,
            [this](QPoint offset) { guarded([this, offset] { lcdDragged(offset); }); });
    connect(pbLCD_, &LcdView::pointerMoved, this, [this](std::optional<QPoint> pixel) { lcdPointerMoved(pixel); });
    connect(toolBar_, &ToolBar::frameMenuRequested, this, [this](int entry, QPoint global) {
        guarded([this, entry, global] { frameMenuRequested(entry, global); });
    });
}

}  // namespace dotscope::ui
