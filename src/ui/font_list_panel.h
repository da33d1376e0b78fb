#pragma once
// One of the two font lists of the left panel, over its attribute memo: the
// list of one kind of font, what the user does in it, and the memo that
// shows the font last selected. The window creates two, for Kanji and for
// ANK fonts, and runs the selection when a panel says an entry was chosen.

#include "app/font_list.h"
#include "fontx/fontx_file.h"
#include "solid_splitter.h"

#include <QStringList>

class QListView;
class QMenu;
class QPlainTextEdit;

namespace dotscope::ui {

class FontListModel;

class FontListPanel : public SolidSplitter {
    Q_OBJECT
public:
    struct Names {
        const char* panel;   // the splitter of list and memo
        const char* list;    // "lboxFontKanji"
        const char* handle;  // the handle between the two
        const char* memo;    // "mmAttrKanji"
    };
    // kind is the list's: it decides which font path an emptied list clears.
    // The pop-up menu is shared by both panels and belongs to the window.
    FontListPanel(fontx::CodeType kind, Names names, QMenu& popup, QWidget* parent = nullptr);

    fontx::CodeType kind() const { return kind_; }
    const app::FontList& fonts() const;
    bool isEmpty() const { return fonts().empty(); }
    int currentRow() const;       // -1: none
    QString currentPath() const;  // empty: none

    // The program's changes, which raise no chosen(): the entry of that name is
    // made current, or the path added first; the row of the entry.
    int add(const QString& path);
    void makeCurrent(int row);
    // The current entry shows its file as it is now (a file replaced or
    // deleted since it was shown): the selection asks for it.
    void rereadCurrent();
    // A stored position; one past the end (a listed file has gone) is none.
    void selectStored(int row);
    void clear();
    // The fonts of a stored list that enter: files gone since, folders and
    // names already listed are skipped silently.
    void loadStored(const QStringList& paths, const QStringList& searchDirs);
    // The same for fonts already checked so into an empty list (app::readForStartup).
    void loadChecked(const QList<app::TFName>& fonts);

    // The delete commands. Deleting the selected entries makes the entry that
    // moved up into the lowest position deleted current, unless that was the
    // top: true when it made one current.
    bool deleteSelected();
    void deleteAll();

    // The attribute memo shows the lines of the font last selected; the
    // deletes leave it.
    void showAttributes(const QStringList& lines);

    // The list whose delete commands run is the one a mouse button was last
    // pressed in; the window makes the other inactive.
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }

    // The heights of list and memo, as the settings keep them.
    int listHeight() const;
    int memoHeight() const;
    void setHeights(int list, int memo);

Q_SIGNALS:
    // The user made an entry current, or clicked the current one again (its
    // file may have been replaced since): the selection runs.
    void chosen();
    // A mouse button went down in the list.
    void pressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    fontx::CodeType kind_;
    QMenu& popup_;
    QListView* list_ = nullptr;
    FontListModel* model_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    bool active_ = false;
    // A selection the program makes is not the user's choice.
    bool selecting_ = false;
    // The press just made an entry current, and chosen() has been said: the
    // click that ends the press says nothing more.
    bool pressChose_ = false;
};

}  // namespace dotscope::ui
