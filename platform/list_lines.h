#pragma once
// Lines for a list box or a combo box, each with its item data, their texts
// (Windows-1252) back to back in one buffer: a list of thousands of lines is
// built, sorted and shown without an allocation per line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ListLines {
 public:
  void Reserve(std::size_t lines, std::size_t textBytes);
  void Add(std::string_view text, std::int32_t data);
  // A line with a place of its own in a sorted list: the list shows lines
  // of a lower `rank` first, and lines of one rank by their texts (lines
  // added without one have rank 0). For an order the texts do not give,
  // such as dates across a change of century.
  void Add(std::string_view text, std::int32_t data, std::int64_t rank);

  std::size_t Count() const { return data_.size(); }
  bool Empty() const { return data_.empty(); }
  std::string_view Text(std::size_t line) const {
    return std::string_view(text_).substr(starts_[line], starts_[line + 1] - starts_[line]);
  }
  std::int32_t Data(std::size_t line) const { return data_[line]; }
  bool HasRanks() const { return !ranks_.empty(); }
  std::int64_t Rank(std::size_t line) const { return line < ranks_.size() ? ranks_[line] : 0; }
  std::uint32_t Start(std::size_t line) const { return starts_[line]; }

  // All the texts back to back, for a list that takes them over.
  std::string TakeText() { return std::move(text_); }

 private:
  std::string text_;
  std::vector<std::uint32_t> starts_{0};  // line i is text_[starts_[i], starts_[i + 1])
  std::vector<std::int32_t> data_;
  std::vector<std::int64_t> ranks_;  // empty until a line is given a rank
};

}  // namespace platform
