/*
 * Keeps two lists of recent files and rebuilds the matching menu from its list after each change,
 * so the menu holds no state of its own. Choosing an entry only emits that menu's signal with the
 * path.
 */
#include "recent_files_menu.h"

#include <QAction>
#include <QMenu>

#include <utility>

namespace dotscope::ui {

RecentFilesMenu::RecentFilesMenu(QMenu& fonts, QMenu& texts, QObject* parent)
    : QObject(parent), fontMenu_(fonts), textMenu_(texts) {
    setObjectName(QStringLiteral("mruFiles"));
    // Empty lists leave both menus disabled until files are added.
    setLists({}, {});
}

void RecentFilesMenu::addFont(const QString& path) {
    fonts_.add(path);
    fill(fontMenu_, fonts_, &RecentFilesMenu::fontChosen);
}

void RecentFilesMenu::addText(const QString& path) {
    texts_.add(path);
    fill(textMenu_, texts_, &RecentFilesMenu::textChosen);
}

void RecentFilesMenu::setLists(app::RecentFiles fonts, app::RecentFiles texts) {
    fonts_ = std::move(fonts);
    texts_ = std::move(texts);
    fill(fontMenu_, fonts_, &RecentFilesMenu::fontChosen);
    fill(textMenu_, texts_, &RecentFilesMenu::textChosen);
}

void RecentFilesMenu::fill(QMenu& menu, const app::RecentFiles& recent,
                           void (RecentFilesMenu::*chosen)(const QString&)) {
    // Clearing also deletes the old entries the menu owns, and their connections with them.
    menu.clear();
    for (qsizetype i = 0; i < recent.files().size(); ++i) {
        const QString path = recent.files()[i];
        QString caption = app::RecentFiles::caption(static_cast<int>(i + 1), path);
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));  // not a mnemonic
        QAction* entry = menu.addAction(caption);
        entry->setData(path);
        // The path is captured by value because the loop's variable is gone when the entry is
        // triggered.
        connect(entry, &QAction::triggered, this, [this, chosen, path] { Q_EMIT(this->*chosen)(path); });
    }
    menu.setEnabled(!recent.files().isEmpty());
}

}  // namespace dotscope::ui
