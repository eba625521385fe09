/*
 * Appends each line's text to one shared buffer and keeps the offsets, item data and optional
 * ranks in step.
 */
#include "platform/list_lines.h"

namespace platform {

void ListLines::Reserve(std::size_t lines, std::size_t textBytes) {
  text_.reserve(textBytes);
  starts_.reserve(lines + 1);
  data_.reserve(lines);
}

void ListLines::Add(std::string_view text, std::int32_t data) {
  text_ += text;
  starts_.push_back(static_cast<std::uint32_t>(text_.size()));
  data_.push_back(data);
  if (!ranks_.empty()) ranks_.push_back(0);
}

void ListLines::Add(std::string_view text, std::int32_t data, std::int64_t rank) {
  const bool ranked = !ranks_.empty() || rank != 0;
  Add(text, data);
  if (!ranked) return;
  // The first nonzero rank also gives earlier lines rank 0: after two unranked lines, the array
  // grows from 0 to 3.
  ranks_.resize(data_.size(), 0);
  ranks_.back() = rank;
}

}  // namespace platform
