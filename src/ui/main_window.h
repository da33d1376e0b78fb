#pragma once
// The main window "Form1": toolbar, font lists, LCD view, text box, glyph
// tables, menus. Its panels keep their own state (the text document the text
// box's life, the recent-files menu both recent lists); the window owns the
// one view state, the LCD image and the font cache, wires the panels to them,
// and holds the handlers: each reads what it needs from a panel, calls the app
// or kernel layer, and asks for a repaint.

#include "app/file_error.h"
#include "app/font_list_persistence.h"
#include "app/lcd_refresh.h"
#include "app/settings.h"
#include "app/settings_file.h"
#include "app_paths.h"
#include "fontx/fontx_file.h"
#include "fontx/fontx_io.h"
#include "lcd/bitmap.h"
#include "lcd/view_state.h"
#include "tool_bar.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace dotscope::ui {

class AboutBox;
class FontListPanel;
class GlyphTableView;
class LcdScrollArea;
class LcdView;
class MainPanes;
class PointerView;
class ProblemMarks;
class StatusBarPanel;
class WelcomePanel;
class Prompts;
class RecentFilesMenu;
class TextDocument;
class ZoomWindow;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(AppPaths paths, Prompts& prompts, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The settings seam: applySettings puts every remembered value into the
    // window in the order the settings file is read (the font lists first, the
    // stored selections replayed, the resume text loaded) and ends with the
    // first Kanji code back at 0x8B40; collectSettings takes them back out.
    void applySettings(const app::Settings& settings);
    app::Settings collectSettings() const;
    // The program must end now (a signal from outside: the terminal closed,
    // a logout, a kill): the settings and the text box are written first as
    // a close writes them, with no question asked and no message box; what
    // could not be written is told on the standard error, which is all that
    // is left to say it on. Then the event loops end.
    void endNow();
    // Said once at start-up in the status bar: this window could not take the
    // files of programs started later (problem, in English, says why).
    void sayRunningAlone(const QString& problem);
    // How the files of a close are written; tests put in one that fails.
    void setFileWriter(app::FileWriter writer) { fileWriter_ = std::move(writer); }
    // The screens' available areas that placement keeps the windows on.
    void setScreenAreas(std::function<QList<QRect>()> screens) { screens_ = std::move(screens); }

    // Renders the LCD image afresh and asks the LCD view to repaint; a font that
    // cannot be read ends it with the general error report, given once for
    // refreshes that keep failing alike (every keystroke refreshes).
    void refreshView();

    // Files named on the command line (relative names against the current
    // folder): every font is added, and the last name is opened when it is a
    // text, once the window is on the screen.
    void openArguments(const QStringList& arguments);

    // What the window holds, for its tests and benchmarks.
    const lcd::ViewState& viewState() const { return view_; }
    const lcd::Bitmap& lcdImage() const { return bmpLcd_; }
    std::uint16_t kCodeStart() const { return kCodeStart_; }
    // Made when first asked for (its picture is drawn in code): a start does
    // not wait for a box it may never show.
    AboutBox* aboutBox();
    ZoomWindow* zoomWindow() const { return fmZoom_; }
    QString memoText() const;  // the whole text of the text box, as typed
    QString statusText() const;
    const app::RecentFiles& recentFonts() const;
    const app::RecentFiles& recentTexts() const;
    const QString& lastOpenTextFile() const { return oLastOpenTextFile_; }
    const QString& lastOpenFontFile() const { return oLastOpenFontFile_; }

protected:
    void setVisible(bool visible) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The tables of the menus and the toolbar, which name the handlers below
    // (main_window_layout.cpp).
    struct Tables;
    // The handlers bound to menu items and toolbar controls by those tables.
    // Those shared by several controls take the control's tag; the others ignore it.
    void btnOpenClick(int tag);
    void btnSaveTextClick(int tag);
    void mnImportFontClick(int tag);
    void mnSaveSubsetClick(int tag);
    void mnWakuInvertClick(int tag);
    void mnWakuColorClick(int tag);
    void mnFontColorClick(int tag);
    void mnFontDelClick(int tag);
    void mnZoomOnOffClick(int tag);
    void mnDefaultTextClick(int tag);
    void exit1Click(int tag);
    void mnVersionClick(int tag);
    void cmbxWakuChange(int tag);
    void btnWakuOn_evt(int tag);
    void speGapXChange(int tag);
    void speGapYChange(int tag);
    void mnNextProblemClick(int tag);
    void mnMagnifyClick(int tag);      // tag: the magnification
    void mnMagnifyStepClick(int tag);  // tag: +1 a step up, -1 a step down
    void mnDotGridClick(int tag);
    void mnWakuLimitsClick(int tag);
    void mnSaveImageClick(int tag);
    void mnCopyImageClick(int tag);
    void mnSaveFramebufferClick(int tag);
    void mnFrameDeleteClick(int tag);

    // The picture the image export writes and copies: the chosen panel's
    // outline and what it encloses (the whole view with the frame off), each
    // dot scale x scale pixels, the grid as the view draws it at that scale.
    lcd::Bitmap viewPicture(int scale) const;

    // Creation, first show and close.
    void formCreate();
    // Start-up: the settings file read and applied; one that is there but
    // cannot be read gives the defaults and a notice. Close: the text box and
    // the settings written, each file whole or not at all; a failure keeps the
    // old file and is shown before the window closes.
    void loadSettings(app::StartupRead startup);
    void saveSettings();
    // The status bar names the fonts the settings file cannot keep.
    void sayIfUnstorable(const QStringList& fonts);
    // fonts: the stored lists' fonts already checked (at start-up), else none.
    void applySettings(const app::Settings& settings, const app::StartupRead* fonts);
    void buildLayout();
    void wirePanels();
    void formShow();
    // The first show has reached the screen: what waited to be asked over the window.
    void formShown();
    void formClose();
    void restorePlacement();

    // The handlers of the panels, the text box and the recent menus.
    void memoTextInChange();
    // The text box's marks and the status bar's count follow the fonts in
    // force (none when one cannot be read: nothing is drawn) and the frame size.
    void markProblems(app::ViewFonts fonts);
    void formDropFiles(const QStringList& names);
    void addFontFiles(const QStringList& paths);
    void lboxFontClick(FontListPanel& list);
    // Selects the current entry of each list given, in order; a warning the
    // Kanji font gave stays in the status bar over the ANK font's path shown
    // after it, or it would never be read.
    void selectFonts(const std::vector<FontListPanel*>& lists);
    void mruFontRecentFile(const QString& path);
    void openTextFile(const QString& path);
    void mruTextRecentFile(const QString& path);
    void pbLCDKanjiMouseDown(PointerView& view, QPoint at);
    void lcdDragged(QPoint offset);
    void lcdPointerMoved(std::optional<QPoint> pixel);
    void frameMenuRequested(int entry, QPoint global);
    // The welcome's first way: the demo fonts, added as if opened.
    void openDemoFonts();
    void showWelcome();

    // The steps they share.
    void stepGap(Tool axis, std::int32_t& gap, std::int32_t max);
    void showInversion();
    void showGaps();
    void showFrames();
    void showViewMarks();
    void addFrameSize();
    void frameChanged();
    void setMagnification(int magnification);
    FontListPanel& listOf(fontx::CodeType kind) const;
    GlyphTableView& tableOf(fontx::CodeType kind) const;
    FontListPanel* activeList() const;
    QAction* action(const char* name) const;
    // The folder of the file last used, else the user's home (a copy that
    // keeps its settings beside itself: its own folder).
    QString dialogStartDir(const QString& lastFile) const;
    void notice(const QString& text);
    // The general error report: a message box with the error text.
    void reportError(const QString& text);
    // Runs a handler so that nothing it throws crosses the event loop: the
    // command ends and the failure is reported.
    void guarded(const std::function<void()>& handler);

    AppPaths paths_;
    Prompts& prompts_;
    std::function<QList<QRect>()> screens_;
    app::FileWriter fileWriter_;

    // The settings file as creation read it, until the first show reads it again.
    app::SettingsRead lastRead_;
    // The settings file was not read as written: the close keeps it aside first.
    bool keepOldSettings_ = false;
    // Set by endNow: messages go to the standard error, and the close that
    // follows writes nothing again.
    bool endingNow_ = false;

    lcd::ViewState view_;
    lcd::Bitmap bmpLcd_;
    fontx::FontCache fontCache_;
    // The last font failure reported; a refresh that fails alike says nothing more.
    std::optional<app::FileError> lastFontFailure_;
    std::uint16_t kCodeStart_;
    QString oLastOpenFontFile_;
    QString oLastOpenTextFile_;

    // Values that take effect once the window is shown: until then the panes
    // and windows have no sizes of their own.
    app::WindowPlacement form1Placement_;
    app::WindowPlacement zoomPlacement_;
    app::PaneSizes paneSizes_;
    bool shown_ = false;

    // The panels.
    ToolBar* toolBar_ = nullptr;
    FontListPanel* lboxFontKanji_ = nullptr;
    FontListPanel* lboxFontAnk_ = nullptr;
    LcdView* pbLCD_ = nullptr;
    LcdScrollArea* pnLCD_ = nullptr;
    WelcomePanel* welcome_ = nullptr;  // over the LCD view while both font lists are empty
    QMenu* pmnFrame_ = nullptr;
    int frameMenuEntry_ = -1;  // the frame-size list's entry the pop-up is about
    QPlainTextEdit* memoTextIn_ = nullptr;
    ProblemMarks* marks_ = nullptr;
    TextDocument* text_ = nullptr;
    GlyphTableView* pbKanjiBase_ = nullptr;
    GlyphTableView* pbAnkBase_ = nullptr;
    StatusBarPanel* stBar_ = nullptr;
    std::unique_ptr<MainPanes> panes_;
    QMenu* pmnLCD_ = nullptr;
    QMenu* pmnFontKanji_ = nullptr;
    RecentFilesMenu* mru_ = nullptr;
    ZoomWindow* fmZoom_ = nullptr;
    AboutBox* aboutBox_ = nullptr;
};

}  // namespace dotscope::ui
