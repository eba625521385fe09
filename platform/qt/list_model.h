#pragma once
// Internal: the rows of a list box or a drop-down combo box, each a text
// and its item data. Rows come one at a time or all at once; a fill of all
// at once is one model reset, so a view hears of it once however many
// rows it brings. Texts are kept in Windows-1252 as they came, back to back
// in one buffer, and turned into Qt strings when asked for, so only the
// rows shown are converted.
#include <QAbstractListModel>
#include <QString>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/list_lines.h"

namespace platform {

class ListModel : public QAbstractListModel {
 public:
  explicit ListModel(QObject* parent) : QAbstractListModel(parent) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  int Count() const { return static_cast<int>(rows_.size()); }
  bool Has(int row) const { return row >= 0 && row < Count(); }
  std::string_view Bytes(int row) const {
    const Row& r = rows_[static_cast<std::size_t>(row)];
    return std::string_view(text_).substr(r.at, r.size);
  }
  QString Text(int row) const;
  std::int32_t Data(int row) const { return rows_[static_cast<std::size_t>(row)].data; }
  // The row of the most bytes before its trailing blanks (the first of
  // them), -1 when there is none; and a row's text without those blanks,
  // which need not show.
  int LongestRow() const;
  QString ShownText(int row) const;

  void Clear();
  void Insert(int row, std::string_view text);  // item data 0
  void Remove(int row);  // its text stays in the buffer until the next fill
  void SetData(int row, std::int32_t data);
  // Shows the lines in `order` (line indexes; empty for the order given).
  void Replace(ListLines lines, std::span<const std::uint32_t> order);

 private:
  struct Row {
    std::uint32_t at, size;  // where the text lies in text_
    std::int32_t data;
  };
  std::string text_;
  std::vector<Row> rows_;
};

}  // namespace platform
