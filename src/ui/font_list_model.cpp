#include "font_list_model.h"

namespace dotscope::ui {

app::FontList::Added FontListModel::add(const QString& path) {
    const QString name = app::pathFileName(path);
    if (const auto row = list_.find(name)) return {*row, false};
    const int row = list_.insertionRow(name);
    beginInsertRows({}, row, row);
    const auto added = list_.add(path);
    endInsertRows();
    return added;
}

void FontListModel::removeAt(int row) {
    beginRemoveRows({}, row, row);
    list_.removeAt(row);
    endRemoveRows();
}

void FontListModel::clear() {
    beginResetModel();
    list_.clear();
    endResetModel();
}

int FontListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : list_.size(); }

QVariant FontListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= list_.size()) return {};
    const auto& entry = list_.at(index.row());
    if (role == Qt::DisplayRole) return entry.text;
    if (role == Qt::UserRole) return entry.name.fullPath();
    return {};
}

}  // namespace dotscope::ui
