#include "platform/qt/list_model.h"

#include "platform/qt/text_codec.h"

namespace platform {

QString ListModel::Text(int row) const { return FromAnsi(Bytes(row)); }

int ListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

QVariant ListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !Has(index.row())) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return Text(index.row());
    case Qt::UserRole: return Data(index.row());
    default: return {};
  }
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void ListModel::Insert(int row, std::string text) {
  beginInsertRows(QModelIndex(), row, row);
  rows_.insert(rows_.begin() + row, Row{std::move(text), 0});
  endInsertRows();
}

void ListModel::SetData(int row, std::int32_t data) {
  if (!Has(row)) return;
  rows_[static_cast<std::size_t>(row)].data = data;
  const QModelIndex at = index(row);
  emit dataChanged(at, at, {Qt::UserRole});
}

void ListModel::Replace(std::vector<Row> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

}  // namespace platform
