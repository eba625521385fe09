#include "platform/qt/list_order.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <set>

#include "platform/qt/text_codec.h"

namespace platform {
namespace {

// Each Windows-1252 byte's place among the case-folded characters of all
// 256, from 1: texts of ranks compare byte by byte as their case-folded
// characters do. Case folding joins at least A-Z with a-z, so the ranks
// fit a byte, and 0 is left for "past the end of the text".
using Ranks = std::array<std::uint8_t, 256>;

Ranks MakeRanks() {
  std::array<char16_t, 256> folded{};
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    folded[static_cast<std::size_t>(b)] = FromAnsi(std::string_view(&byte, 1))[0].toCaseFolded().unicode();
  }
  const std::set<char16_t> distinct(folded.begin(), folded.end());
  Ranks ranks{};
  for (int b = 0; b < 256; ++b) {
    const auto place = std::distance(distinct.begin(), distinct.find(folded[static_cast<std::size_t>(b)]));
    ranks[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(1 + place);
  }
  return ranks;
}

const Ranks& RanksOfBytes() {
  static const Ranks ranks = MakeRanks();
  return ranks;
}

constexpr std::size_t kChunk = 8;

// Characters depth * 8 to depth * 8 + 7 of a text as ranks, the first in
// the highest byte, 0 past the end: chunks compare as numbers as the
// texts' characters there compare.
std::uint64_t ChunkAt(const std::string& text, std::size_t depth, const Ranks& ranks) {
  std::uint64_t chunk = 0;
  const std::size_t from = depth * kChunk;
  for (std::size_t k = 0; k < kChunk; ++k) {
    const std::size_t at = from + k;
    const std::uint8_t rank = at < text.size() ? ranks[static_cast<unsigned char>(text[at])] : 0;
    chunk = (chunk << 8) | rank;
  }
  return chunk;
}

struct Entry {
  std::uint64_t chunk;
  std::uint32_t line;
};

// Sorts entries whose texts agree before `depth` chunks: by the chunk
// there, then, among equal chunks, by the chunks after it, and last by
// the order given. Sorting eight characters at a time keeps long common
// beginnings (a company's name, a date) cheap.
// Entries come in the order given.
void SortFrom(std::span<Entry> entries, std::size_t depth, std::span<const ListLine> lines, const Ranks& ranks) {
  bool allEqual = true;
  for (Entry& e : entries) {
    e.chunk = ChunkAt(lines[e.line].text, depth, ranks);
    allEqual = allEqual && e.chunk == entries.front().chunk;
  }
  if (!allEqual) {
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.chunk != b.chunk ? a.chunk < b.chunk : a.line < b.line; });
  }
  for (std::size_t first = 0; first < entries.size();) {
    std::size_t end = first + 1;
    while (end < entries.size() && entries[end].chunk == entries[first].chunk) ++end;
    // A chunk that ends before its last character ends every text of the
    // group there: they are equal, and already in the order given.
    if (end - first > 1 && (entries[first].chunk & 0xFF) != 0)
      SortFrom(entries.subspan(first, end - first), depth + 1, lines, ranks);
    first = end;
  }
}

}  // namespace

std::vector<std::uint32_t> SortedOrder(std::span<const ListLine> lines) {
  std::vector<Entry> entries(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) entries[i] = {0, static_cast<std::uint32_t>(i)};
  SortFrom(entries, 0, lines, RanksOfBytes());
  std::vector<std::uint32_t> order(lines.size());
  for (std::size_t i = 0; i < entries.size(); ++i) order[i] = entries[i].line;
  return order;
}

}  // namespace platform
