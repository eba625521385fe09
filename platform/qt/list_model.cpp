/*
 * Holds list rows as offsets into one shared text buffer, apart from the order in which they show.
 * Insert and Replace fill the buffer, Remove drops only the row's entry, and the reading methods
 * cut a row's bytes out and convert them on each call. Each change runs between the model's begin
 * and end calls or is followed by dataChanged, which is how attached views keep in step.
 */
#include "platform/qt/list_model.h"

#include "platform/qt/text_codec.h"

namespace platform {

QString ListModel::Text(int row) const { return FromAnsi(Bytes(row)); }

namespace {

std::string_view WithoutTrailingBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

}  // namespace

int ListModel::LongestRow() const {
  int longest = -1;
  std::size_t most = 0;
  for (int i = 0; i < Count(); ++i) {
    const std::size_t size = WithoutTrailingBlanks(Bytes(i)).size();
    // The first row is taken even at size 0, so a list of blank lines gives row 0, not -1; later
    // ties lose to the earlier row.
    if (longest < 0 || size > most) {
      longest = i;
      most = size;
    }
  }
  return longest;
}

QString ListModel::ShownText(int row) const { return FromAnsi(WithoutTrailingBlanks(Bytes(row))); }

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

void ListModel::Clear() { Replace(ListLines(), {}); }

// The row must lie in 0 to Count(), which is not checked here. The text goes at the buffer's end
// whatever the row: with 10 bytes held, "abc" put at row 0 gets offset 10 and size 3.
void ListModel::Insert(int row, std::string_view text) {
  beginInsertRows(QModelIndex(), row, row);
  const Row made{static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(text.size()), 0};
  text_ += text;
  rows_.insert(rows_.begin() + row, made);
  endInsertRows();
}

void ListModel::Remove(int row) {
  if (!Has(row)) return;
  beginRemoveRows(QModelIndex(), row, row);
  rows_.erase(rows_.begin() + row);
  endRemoveRows();
}

void ListModel::SetData(int row, std::int32_t data) {
  if (!Has(row)) return;
  rows_[static_cast<std::size_t>(row)].data = data;
  const QModelIndex at = index(row);
  emit dataChanged(at, at, {Qt::UserRole});
}

void ListModel::Replace(ListLines lines, std::span<const std::uint32_t> order) {
  std::vector<Row> rows(lines.Count());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A non-empty order needs an index for every line, since as many rows are made as there are
    // lines.
    const std::size_t from = order.empty() ? i : order[i];
    rows[i] = {lines.Start(from), static_cast<std::uint32_t>(lines.Text(from).size()), lines.Data(from)};
  }
  // The rows are worked out before TakeText, while the lines still have their text to measure.
  beginResetModel();
  text_ = lines.TakeText();
  rows_ = std::move(rows);
  endResetModel();
}

}  // namespace platform
