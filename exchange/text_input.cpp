/*
 * Turns the bytes of a source into a buffer of text that readers peek at and step through. Fill
 * asks the source for a block, settles the encoding once from the file's first bytes, and hands
 * each block to Decode, which appends it as it is or turns UTF-16 into UTF-8. Bytes that do not
 * yet make a whole character wait in pending_ for the next block. The choice between UTF-8 and
 * Windows-1252 comes later, for each text by itself.
 */
#include "exchange/text_input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "exchange/client_texts.h"
#include "text/utf8.h"
#include "text/windows_1252.h"

namespace exchange {
namespace {

// Bytes asked of the source at a time.
constexpr std::size_t kBlock = std::size_t{64} << 10;

// The lead byte tells the length and each further byte carries six bits: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

std::size_t StringSource::Read(char* to, std::size_t most) {
  const std::size_t n = std::min(most, bytes_.size());
  std::memcpy(to, bytes_.data(), n);
  bytes_.remove_prefix(n);
  return n;
}

std::size_t FileSource::Read(char* to, std::size_t most) {
  if (failed_) return 0;
  for (;;) {
    const ssize_t n = ::read(fd_, to, most);
    if (n >= 0) return static_cast<std::size_t>(n);
    // A signal that interrupts the read is no failure, so the read is tried again.
    if (errno == EINTR) continue;
    // The 0 returned here looks like the end of the file; only Failed() tells the two apart.
    failed_ = true;
    error_ = errno;
    return 0;
  }
}

TextInput::TextInput(ByteSource& source) : source_(source) {}

std::string_view TextInput::Utf16Name() const {
  switch (encoding_) {
    case Encoding::Utf16Le:
      return "UTF-16LE";
    case Encoding::Utf16Be:
      return "UTF-16BE";
    case Encoding::AsIs:
      break;
  }
  return {};
}

bool TextInput::Fill(std::size_t wanted) {
  // What was read before the current byte is no longer needed.
  if (at_ > kBlock) {
    buffer_.erase(0, at_);
    at_ = 0;
  }
  std::string raw;
  while (buffer_.size() - at_ < wanted && !ended_) {
    raw.resize(kBlock);
    const std::size_t n = source_.Read(raw.data(), raw.size());
    raw.resize(n);
    if (!started_) {
      // The byte-order mark may come in pieces from a pipe.
      pending_ += raw;
      // A file shorter than three bytes gets past this only when a read returns 0.
      if (pending_.size() < 3 && n > 0) continue;
      started_ = true;
      raw.swap(pending_);
      pending_.clear();
      if (raw.starts_with("\xEF\xBB\xBF")) {
        raw.erase(0, 3);
      } else if (raw.starts_with("\xFF\xFE")) {
        encoding_ = Encoding::Utf16Le;
        raw.erase(0, 2);
      } else if (raw.starts_with("\xFE\xFF")) {
        encoding_ = Encoding::Utf16Be;
        raw.erase(0, 2);
      }
    }
    // Set before Decode, which must know that no more bytes can complete what is pending.
    if (n == 0) ended_ = true;
    Decode(raw);
  }
  return buffer_.size() - at_ >= wanted;
}

void TextInput::Decode(std::string_view raw) {
  if (encoding_ == Encoding::AsIs) {
    buffer_.append(raw);
    return;
  }
  pending_.append(raw);
  const bool little = encoding_ == Encoding::Utf16Le;
  const auto unit = [&](std::size_t i) {
    const auto a = static_cast<unsigned char>(pending_[i]), b = static_cast<unsigned char>(pending_[i + 1]);
    return static_cast<char32_t>(little ? a | (b << 8) : (a << 8) | b);
  };
  std::size_t i = 0;
  while (i + 2 <= pending_.size()) {
    const char32_t first = unit(i);
    if (first >= 0xD800 && first <= 0xDBFF) {
      if (i + 4 > pending_.size()) break;  // its second half comes with the next block
      const char32_t second = unit(i + 2);
      if (second >= 0xDC00 && second <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        AppendUtf8(buffer_, 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
        i += 4;
        continue;
      }
      brokenUtf16_ = true;
      AppendUtf8(buffer_, kReplacement);
      // Only the first unit is passed over; the second is looked at again, as it may be a
      // character of its own.
      i += 2;
      continue;
    }
    if (first >= 0xDC00 && first <= 0xDFFF) {
      brokenUtf16_ = true;
      AppendUtf8(buffer_, kReplacement);
    } else {
      AppendUtf8(buffer_, first);
    }
    i += 2;
  }
  pending_.erase(0, i);
  // One to three bytes can be left, an odd byte or a high surrogate without its whole partner;
  // together they become one U+FFFD.
  if (ended_ && !pending_.empty()) {
    brokenUtf16_ = true;
    AppendUtf8(buffer_, kReplacement);
    pending_.clear();
  }
}

void ImportedTextInto(std::string_view bytes, std::string& text) {
  const bool ascii =
      std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii || text::IsUtf8(bytes)) text.assign(bytes);
  else text = *text::Windows1252ToUtf8(bytes, text::UndefinedBytes::kAsControls);
}

std::string ImportedText(std::string_view bytes) {
  std::string text;
  ImportedTextInto(bytes, text);
  return text;
}

}  // namespace exchange
