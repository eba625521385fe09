#include "platform/qt/list_order.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <set>
#include <span>
#include <string_view>
#include <utility>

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

struct Entry {
  std::uint64_t chunk;        // the ranks of the chunk being sorted on
  const std::uint8_t* ranks;  // the line's ranks
  std::uint32_t chunks;       // how many chunks it has
  std::uint32_t line;
};

// Characters depth * 8 to depth * 8 + 7 of a line as ranks, the first in
// the highest byte, 0 past the end: chunks compare as numbers as the
// texts' characters there compare.
std::uint64_t ChunkAt(const Entry& e, std::size_t depth) {
  if (depth >= e.chunks) return 0;
  std::uint64_t chunk;
  std::memcpy(&chunk, e.ranks + depth * kChunk, kChunk);
  if constexpr (std::endian::native == std::endian::little) chunk = __builtin_bswap64(chunk);
  return chunk;
}

// Sorts entries by their chunks, keeping the order of equal ones: a
// radix sort a byte at a time from the lowest, passing over the bytes that
// every entry shares, and an insertion sort for a few entries.
void SortByChunk(std::span<Entry> entries, std::vector<Entry>& spare) {
  constexpr std::size_t kFew = 32;
  if (entries.size() <= kFew) {
    for (std::size_t i = 1; i < entries.size(); ++i) {
      const Entry e = entries[i];
      std::size_t j = i;
      for (; j > 0 && e.chunk < entries[j - 1].chunk; --j) entries[j] = entries[j - 1];
      entries[j] = e;
    }
    return;
  }
  std::array<std::array<std::uint32_t, 256>, kChunk> counts{};
  for (const Entry& e : entries)
    for (std::size_t b = 0; b < kChunk; ++b) ++counts[b][(e.chunk >> (8 * b)) & 0xFF];
  spare.resize(std::max(spare.size(), entries.size()));
  Entry* from = entries.data();
  Entry* to = spare.data();
  for (std::size_t b = 0; b < kChunk; ++b) {
    const unsigned shift = static_cast<unsigned>(8 * b);
    std::array<std::uint32_t, 256>& count = counts[b];
    if (count[(from[0].chunk >> shift) & 0xFF] == entries.size()) continue;
    std::uint32_t next = 0;
    for (std::uint32_t& c : count) next += std::exchange(c, next);
    for (std::size_t i = 0; i < entries.size(); ++i) to[count[(from[i].chunk >> shift) & 0xFF]++] = from[i];
    std::swap(from, to);
  }
  if (from != entries.data()) std::copy(from, from + entries.size(), entries.data());
}

// Sorts entries whose texts agree before `depth` chunks: by the chunk
// there, then, among equal chunks, by the chunks after it. Entries come
// in the order given and equal ones keep it. Sorting eight characters at a
// time keeps long common beginnings (a company's name, a date) cheap.
void SortFrom(std::span<Entry> entries, std::size_t depth, std::vector<Entry>& spare) {
  bool inOrder = true;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i].chunk = ChunkAt(entries[i], depth);
    inOrder = inOrder && (i == 0 || entries[i - 1].chunk <= entries[i].chunk);
  }
  if (!inOrder) SortByChunk(entries, spare);
  for (std::size_t first = 0; first < entries.size();) {
    std::size_t end = first + 1;
    while (end < entries.size() && entries[end].chunk == entries[first].chunk) ++end;
    // A chunk that ends before its last character ends every text of the
    // group there: they are equal, and already in the order given.
    if (end - first > 1 && (entries[first].chunk & 0xFF) != 0)
      SortFrom(entries.subspan(first, end - first), depth + 1, spare);
    first = end;
  }
}

}  // namespace

std::vector<std::uint32_t> SortedOrder(const ListLines& lines) {
  // Every line's text as ranks, back to back, each padded with 0 to whole
  // chunks: one pass over the texts, and every chunk later one load.
  std::size_t total = 0;
  for (std::size_t i = 0; i < lines.Count(); ++i) total += (lines.Text(i).size() + kChunk - 1) / kChunk * kChunk;
  std::vector<std::uint8_t> ranked(total, 0);
  std::vector<Entry> entries(lines.Count());
  const Ranks& ranks = RanksOfBytes();
  std::uint8_t* at = ranked.data();
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    const std::string_view text = lines.Text(i);
    const auto chunks = static_cast<std::uint32_t>((text.size() + kChunk - 1) / kChunk);
    entries[i] = {0, at, chunks, static_cast<std::uint32_t>(i)};
    std::uint8_t* out = at;
    for (char c : text) *out++ = ranks[static_cast<unsigned char>(c)];
    at += chunks * kChunk;
  }
  std::vector<Entry> spare;
  SortFrom(entries, 0, spare);
  std::vector<std::uint32_t> order(lines.Count());
  for (std::size_t i = 0; i < entries.size(); ++i) order[i] = entries[i].line;
  if (lines.HasRanks())
    std::stable_sort(order.begin(), order.end(),
                     [&lines](std::uint32_t a, std::uint32_t b) { return lines.Rank(a) < lines.Rank(b); });
  return order;
}

}  // namespace platform
