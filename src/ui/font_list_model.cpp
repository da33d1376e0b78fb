/*
 * Keeps a cache of file summaries in step with a font list and serves both to Qt's views. Every
 * change of rows goes to list_ and summaries_ together, between the begin and end calls Qt
 * requires, so that a row number means the same entry in both. data() answers name and path from
 * the list alone; shown text, gone state and tooltip go through summaryOf(), which reads the file
 * on first need.
 */
#include "font_list_model.h"

namespace dotscope::ui {
namespace {

QString toolTipOf(const QString& path, const app::FontSummary& summary) {
    switch (summary.state) {
    case app::FontSummary::State::gone:
        return path + QStringLiteral("\nファイルがありません");
    case app::FontSummary::State::notAFont:
        return path + QStringLiteral("\nFONTX2 フォントではありません");
    case app::FontSummary::State::font:
        break;
    }
    const fontx::FontxInfo& info = summary.info;
    switch (info.codetype) {
    case 0:
        return path + QStringLiteral("\nコードタイプ 0 (ANK)");
    case 1:
        return path + QStringLiteral("\nコードタイプ 1 (漢字)、ブロック %1 個").arg(info.tnum);
    default:
        return path + QStringLiteral("\nコードタイプ %1 (不明)").arg(info.codetype);
    }
}

}  // namespace

app::FontList::Added FontListModel::add(const QString& path) {
    const QString name = app::pathFileName(path);
    // A name already listed gives its row and false before any signal goes out: views must not be
    // told of a row that is not added.
    if (const auto row = list_.find(name)) return {*row, false};
    // beginInsertRows() needs the row before the list changes, so the place is asked for first. It
    // must be the row list_.add() then uses, or the views and the list would disagree.
    const int row = list_.insertionRow(name);
    beginInsertRows({}, row, row);
    const auto added = list_.add(path);
    summaries_.insert(summaries_.begin() + added.row, std::nullopt);
    endInsertRows();
    return added;
}

void FontListModel::addAll(const QList<app::TFName>& fonts) {
    if (fonts.isEmpty()) return;
    if (!list_.empty()) {
        // Among entries already listed each finds its row as one add would.
        for (const app::TFName& font : fonts) add(font.fullPath());
        return;
    }
    // One insertion for the whole list: a view told of ten thousand rows one
    // at a time lays itself out ten thousand times.
    beginInsertRows({}, 0, static_cast<int>(fonts.size()) - 1);
    list_.addAll(fonts);
    summaries_.assign(static_cast<std::size_t>(list_.size()), std::nullopt);
    endInsertRows();
}

void FontListModel::removeAt(int row) {
    beginRemoveRows({}, row, row);
    list_.removeAt(row);
    summaries_.erase(summaries_.begin() + row);
    endRemoveRows();
}

void FontListModel::clear() {
    beginResetModel();
    list_.clear();
    summaries_.clear();
    endResetModel();
}

void FontListModel::forget(int row) {
    // The panel passes its current row on unchecked, and that is -1 when no entry is current: such
    // a call ends here.
    if (row < 0 || row >= list_.size()) return;
    summaries_[static_cast<std::size_t>(row)].reset();
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at);
}

int FontListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : list_.size(); }

const app::FontSummary& FontListModel::summaryOf(int row) const {
    // data() is const, so the slot is filled from a const method, hence the mutable vector. The
    // reference returned points into it: adding or removing rows can invalidate it.
    std::optional<app::FontSummary>& summary = summaries_[static_cast<std::size_t>(row)];
    if (!summary) summary = app::summariseFont(fullPath(row));
    return *summary;
}

QVariant FontListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= list_.size()) return {};
    const auto& entry = list_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return entry.text;
    case Qt::UserRole:
        return entry.name.fullPath();
    case shownTextRole: {
        // The size is shown, not kept: the name stays what the list sorts and stores.
        const QString size = app::cellSizeText(summaryOf(index.row()));
        return size.isEmpty() ? entry.text : entry.text + QStringLiteral("  ") + size;
    }
    case goneRole:
        return summaryOf(index.row()).state == app::FontSummary::State::gone;
    case Qt::ToolTipRole:
        return toolTipOf(entry.name.fullPath(), summaryOf(index.row()));
    default:
        return {};
    }
}

}  // namespace dotscope::ui
