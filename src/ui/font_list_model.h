#pragma once
// A font list shown in a list view: the data stays in app::FontList.

#include "app/font_list.h"

#include <QAbstractListModel>

namespace dotscope::ui {

class FontListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    const app::FontList& list() const { return list_; }
    QString fullPath(int row) const { return list_.at(row).name.fullPath(); }

    app::FontList::Added add(const QString& path);
    void removeAt(int row);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    app::FontList list_;
};

}  // namespace dotscope::ui
