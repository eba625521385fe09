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

  std::size_t Count() const { return data_.size(); }
  bool Empty() const { return data_.empty(); }
  std::string_view Text(std::size_t line) const {
    return std::string_view(text_).substr(starts_[line], starts_[line + 1] - starts_[line]);
  }
  std::int32_t Data(std::size_t line) const { return data_[line]; }
  std::uint32_t Start(std::size_t line) const { return starts_[line]; }

  // All the texts back to back, for a list that takes them over.
  std::string TakeText() { return std::move(text_); }

 private:
  std::string text_;
  std::vector<std::uint32_t> starts_{0};  // line i is text_[starts_[i], starts_[i + 1])
  std::vector<std::int32_t> data_;
};

}  // namespace platform
