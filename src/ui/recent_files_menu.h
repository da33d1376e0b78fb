#pragma once
// The two recent menus of ファイル(F), 「最近開いたフォント」 and 「最近開いたテキスト」,
// and the lists behind them. Like KDE's recent-files menu, the panel keeps
// each list and its menu in step and says which file the user chose; what
// opening it means is the window's.

#include "app/recent_files.h"

#include <QObject>
#include <QString>

class QMenu;

namespace dotscope::ui {

class RecentFilesMenu : public QObject {
    Q_OBJECT
public:
    // The menus are the window's (its menu table makes them); the panel fills them.
    RecentFilesMenu(QMenu& fonts, QMenu& texts, QObject* parent = nullptr);

    const app::RecentFiles& fonts() const { return fonts_; }
    const app::RecentFiles& texts() const { return texts_; }
    // A file opened goes to the top of its list and of its menu.
    void addFont(const QString& path);
    void addText(const QString& path);
    // Both lists as the settings file holds them.
    void setLists(app::RecentFiles fonts, app::RecentFiles texts);

Q_SIGNALS:
    void fontChosen(const QString& path);
    void textChosen(const QString& path);

private:
    void fill(QMenu& menu, const app::RecentFiles& recent, void (RecentFilesMenu::*chosen)(const QString&));

    QMenu& fontMenu_;
    QMenu& textMenu_;
    app::RecentFiles fonts_;
    app::RecentFiles texts_;
};

}  // namespace dotscope::ui
