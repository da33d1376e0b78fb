#pragma once
// The main window "Form1": toolbar, font lists, LCD view, text box, glyph
// tables, menus. It owns the one view state, the LCD image and the font cache;
// the widgets show the state and change it through the handlers below, each
// of which reads what it needs, calls the app or kernel layer and asks for a
// repaint.

#include "app/recent_files.h"
#include "app/settings.h"
#include "app/settings_file.h"
#include "app/tfname.h"
#include "app_paths.h"
#include "fontx/fontx_io.h"
#include "lcd/bitmap.h"
#include "lcd/view_state.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QListView;
class QMenu;
class QPlainTextEdit;
class QSpinBox;
class QSplitter;
class QToolButton;

namespace dotscope::ui {

class AboutBox;
class FontListModel;
class GlyphTableView;
class LcdView;
class Prompts;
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
    // Start-up: the settings file read and applied; one that is there but
    // cannot be read gives the defaults and a notice. Close: the text box and
    // the settings written, each file whole or not at all; a failure keeps the
    // old file and is shown before the window closes.
    void loadSettings();
    void saveSettings();
    // How the files of a close are written; tests put in one that fails.
    void setFileWriter(app::FileWriter writer) { fileWriter_ = std::move(writer); }

    // Renders the LCD image afresh and asks the LCD view to repaint; a font that
    // cannot be read ends it with the general error report, given once for
    // refreshes that keep failing alike (every keystroke refreshes).
    void refreshView();

    const lcd::ViewState& viewState() const { return state_; }
    const lcd::Bitmap& lcdImage() const { return bmpLcd_; }
    std::uint16_t kCodeStart() const { return kCodeStart_; }
    const AppPaths& paths() const { return paths_; }
    AboutBox* aboutBox() const { return aboutBox_; }
    ZoomWindow* zoomWindow() const { return fmZoom_; }
    // The whole text of the text box, as typed.
    QString memoText() const;
    QString statusText() const;
    const lcd::Bitmap& ankTable() const { return bmpAnkTable_; }
    const lcd::Bitmap& kanjiTable() const { return bmpKanjiTable_; }
    const app::RecentFiles& recentFonts() const { return mruFont_; }
    const app::RecentFiles& recentTexts() const { return mruText_; }
    QString lastOpenTextFile() const { return oLastOpenTextFile_.fullPath(); }
    QString lastOpenFontFile() const { return oLastOpenFontFile_.fullPath(); }

    // The screens' available areas that placement keeps the windows on.
    void setScreenAreas(std::function<QList<QRect>()> screens) { screens_ = std::move(screens); }

    // The general error report: a message box with the error text.
    void reportError(const QString& text);

    // Handlers, bound to the controls by the tables in main_window_layout.cpp.
    // Those shared by several controls take the control's tag.
    void btnOpenClick(int tag);
    void btnSaveTextClick(int tag);
    void mnWakuInvertClick(int tag);
    void mnWakuColorClick(int tag);
    void mnFontColorClick(int tag);
    void mnFontDelClick(int tag);
    void mnZoomOnOffClick(int tag);
    void mnDefaultTextClick(int tag);
    void exit1Click(int tag);
    void mnVersionClick(int tag);

    void cmbxWakuChange();
    void btnWakuOn_evt();
    void memoTextInChange();
    void speGapXChange();
    void speGapYChange();

    // Fonts and texts arriving as files: dropped on the window, or named on the
    // command line (relative names against the current folder).
    void formDropFiles(const QStringList& names);
    void openArguments(const QStringList& arguments);
    void addFontFiles(const QStringList& paths);
    void lboxFontClick(QListView* list);
    void mruFontRecentFile(const QString& path);
    // False when the file could not be read; the box is then left as it was.
    bool loadTextFile(const QString& path, QString* error);
    void openTextFile(const QString& path);
    void mruTextRecentFile(const QString& path);

    // Pointer tracking over the LCD view (tag 10) and the glyph tables.
    void pbLCDKanjiMouseDown(QWidget* view, Qt::MouseButton button, QPoint at);
    void pbLCDKanjiMouseMove(QWidget* view, QPoint at);
    void pbLCDMouseUp();
    void captureZoom(QWidget* view, QPoint at);

    // Runs a handler so that nothing it throws crosses the event loop: the
    // command ends and the error is reported.
    void guarded(const std::function<void()>& handler);

protected:
    void setVisible(bool visible) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Command = void (MainWindow::*)(int tag);

    void formCreate();
    void formShow();
    void formClose();
    void buildLayout();
    void restorePlacement();
    void applyPaneSizes();
    void showInversion();
    void stepGap(QSpinBox& box, std::int32_t& gap, std::int32_t max);
    QAction* action(const char* name) const;
    void bindFontList(QListView* list, FontListModel* model);
    FontListModel& modelOf(const QListView* list) const;
    void makeCurrent(QListView* list, int row);
    void fillAttributes(QPlainTextEdit& memo, const fontx::FontxFile& font);
    void loadFontList(FontListModel& model, const QStringList& paths);
    void selectStored(QListView* list, int row);
    void rebuildRecentMenus();
    bool askOverwrite(const QString& firstLine);
    QString besideExe(const QString& name) const;

    AppPaths paths_;
    Prompts& prompts_;
    std::function<QList<QRect>()> screens_;
    app::FileWriter fileWriter_;

    lcd::ViewState state_;
    lcd::Bitmap bmpLcd_;
    lcd::Bitmap bmpAnkTable_;
    lcd::Bitmap bmpKanjiTable_;
    fontx::FontCache fontCache_;
    // The last font failure reported; a refresh that fails alike says nothing more.
    QString lastFontFailure_;
    std::uint16_t kCodeStart_ = 0x8B40;
    app::TFName exeName_;
    app::TFName oLastOpenFontFile_;
    app::TFName oLastOpenTextFile_;

    // Values that take effect once the window is shown.
    app::WindowPlacement form1Placement_;
    app::WindowPlacement zoomPlacement_;
    struct PaneSizes {
        int memoTextIn = 0;
        int pbKanjiBase = 0;
        int pnKanjiAnkBase = 0;
        int leftPanel = 0;
        int mmAttrKanji = 0;
        int lboxFontKanji = 0;
        int lboxFontAnk = 0;
    } paneSizes_;  // as the settings gave them; set at creation
    PaneSizes paneSizes() const;
    bool shown_ = false;

    app::RecentFiles mruFont_;
    app::RecentFiles mruText_;
    QListView* activeFontList_ = nullptr;
    // A selection the program makes is not the user's click.
    bool selecting_ = false;
    // The list whose current entry a mouse press just changed; its click is then already handled.
    QListView* pressChangedCurrent_ = nullptr;

    // Dragging the LCD picture.
    bool lcdMouseDown_ = false;
    bool lcdDragging_ = false;
    bool handCursorSet_ = false;
    int dragLastX_ = 0;
    int dragLastY_ = 0;

    // Controls.
    QToolButton* btnReverse_ = nullptr;
    QToolButton* btnWakuOn_ = nullptr;
    QSpinBox* speGapX_ = nullptr;
    QSpinBox* speGapY_ = nullptr;
    QComboBox* cmbxWaku_ = nullptr;
    QPlainTextEdit* memoTextIn_ = nullptr;
    QPlainTextEdit* mmAttrKanji_ = nullptr;
    QPlainTextEdit* mmAttrAnk_ = nullptr;
    QListView* lboxFontKanji_ = nullptr;
    QListView* lboxFontAnk_ = nullptr;
    FontListModel* kanjiModel_ = nullptr;
    FontListModel* ankModel_ = nullptr;
    LcdView* pbLCD_ = nullptr;
    GlyphTableView* pbKanjiBase_ = nullptr;
    GlyphTableView* pbAnkBase_ = nullptr;
    QLabel* stBarText_ = nullptr;
    QSplitter* spMain_ = nullptr;
    QSplitter* pnLeft_ = nullptr;
    QSplitter* pnRight_ = nullptr;
    QSplitter* pnRightTop_ = nullptr;
    QSplitter* pnKanjiAnkBase_ = nullptr;
    QMenu* pmnLCD_ = nullptr;
    QMenu* pmnFontKanji_ = nullptr;
    QMenu* mnRecentFont_ = nullptr;
    QMenu* mnRecentText_ = nullptr;

    ZoomWindow* fmZoom_ = nullptr;
    AboutBox* aboutBox_ = nullptr;
};

}  // namespace dotscope::ui
