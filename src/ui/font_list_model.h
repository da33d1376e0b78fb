#pragma once
// A font list shown in a list view: the data stays in app::FontList. Beside
// its name each entry shows what its file is (the cell size, and in its
// tooltip the path, code type and blocks), read from the file's header when
// the entry is first shown and kept until the entry is selected again: a
// start with ten thousand listed fonts reads the few headers on screen.

#include "app/font_list.h"
#include "app/font_summary.h"

#include <QAbstractListModel>

#include <optional>
#include <vector>

namespace dotscope::ui {

class FontListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // Qt::DisplayRole is the entry's name as the list keeps and stores it,
    // Qt::UserRole its full path.
    enum Role {
        shownTextRole = Qt::UserRole + 1,  // the name and the cell size, as the list shows it
        goneRole,                          // true: the file is gone (shown greyed)
    };

    using QAbstractListModel::QAbstractListModel;

    const app::FontList& list() const { return list_; }
    QString fullPath(int row) const { return list_.at(row).name.fullPath(); }

    app::FontList::Added add(const QString& path);
    // The fonts of a stored list (as fontsToLoad gives them), in one go.
    void addAll(const QList<app::TFName>& fonts);
    void removeAt(int row);
    void clear();
    // The entry's file is read afresh when it is next shown.
    void forget(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const app::FontSummary& summaryOf(int row) const;

    app::FontList list_;
    // Row by row beside list_; empty until the entry is first shown.
    mutable std::vector<std::optional<app::FontSummary>> summaries_;
};

}  // namespace dotscope::ui
