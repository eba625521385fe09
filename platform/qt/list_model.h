#pragma once
// Internal: the rows of a list box or a drop-down combo box, each a text
// and its item data. Rows come one at a time or all at once; a fill of all
// at once is one model reset, so a view hears of it once however many
// rows it brings. Texts are kept in Windows-1252 as they came and turned
// into Qt strings when asked for, so only the rows shown are converted.
#include <QAbstractListModel>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class ListModel : public QAbstractListModel {
 public:
  struct Row {
    std::string text;  // Windows-1252
    std::int32_t data = 0;
  };

  explicit ListModel(QObject* parent) : QAbstractListModel(parent) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  int Count() const { return static_cast<int>(rows_.size()); }
  bool Has(int row) const { return row >= 0 && row < Count(); }
  const std::string& Bytes(int row) const { return rows_[static_cast<std::size_t>(row)].text; }
  QString Text(int row) const;
  std::int32_t Data(int row) const { return rows_[static_cast<std::size_t>(row)].data; }

  void Clear() { Replace({}); }
  void Insert(int row, std::string text);  // item data 0
  void SetData(int row, std::int32_t data);
  void Replace(std::vector<Row> rows);

 private:
  std::vector<Row> rows_;
};

}  // namespace platform
