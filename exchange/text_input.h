#pragma once
// The bytes of an imported file, read a block at a time so that a file of
// any size takes little memory: UTF-16 (found by its byte-order mark) is
// turned into UTF-8 as it is read, a UTF-8 byte-order mark is passed over,
// and every other file comes as it is. Whether a text of such a file is
// UTF-8 or Windows-1252 is decided text by text (ImportedText).
#include <cstddef>
#include <string>
#include <string_view>

namespace exchange {

// Where the bytes come from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `most` bytes into `to`; 0 at the end (or after a failure).
  virtual std::size_t Read(char* to, std::size_t most) = 0;
  // Whether a read failed (the end came early).
  virtual bool Failed() const { return false; }
};

class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string_view bytes) : bytes_(bytes) {}
  std::size_t Read(char* to, std::size_t most) override;

 private:
  std::string_view bytes_;
};

// An open file descriptor, read to its end; the caller closes it.
class FileSource : public ByteSource {
 public:
  explicit FileSource(int fd) : fd_(fd) {}
  std::size_t Read(char* to, std::size_t most) override;
  bool Failed() const override { return failed_; }
  int Error() const { return error_; }

 private:
  int fd_;
  bool failed_ = false;
  int error_ = 0;
};

class TextInput {
 public:
  explicit TextInput(ByteSource& source);
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;

  // The byte at `ahead` bytes from the current one, or -1 past the end.
  int PeekAt(std::size_t ahead) {
    if (at_ + ahead >= buffer_.size() && !Fill(ahead + 1)) return -1;
    return static_cast<unsigned char>(buffer_[at_ + ahead]);
  }
  int Peek() { return PeekAt(0); }
  // The current byte, and moves past it; -1 at the end.
  int Get() {
    const int c = Peek();
    if (c >= 0) ++at_;
    return c;
  }
  void Skip(std::size_t n) {
    for (std::size_t i = 0; i < n && Get() >= 0;) ++i;
  }
  // The bytes ready from the current one on: at least one, unless the file
  // has ended. Advance moves past `n` of them.
  std::string_view Ready() {
    if (at_ >= buffer_.size() && !Fill(1)) return {};
    return std::string_view(buffer_).substr(at_);
  }
  void Advance(std::size_t n) { at_ += n; }

  // "UTF-16LE", "UTF-16BE", or empty for bytes taken as they are.
  std::string_view Utf16Name() const;
  // A UTF-16 file that ended inside a character or held a lone surrogate:
  // such characters come as U+FFFD.
  bool BrokenUtf16() const { return brokenUtf16_; }

 private:
  enum class Encoding { AsIs, Utf16Le, Utf16Be };
  // Makes at least `wanted` bytes from the current one available; false
  // when the file ends first.
  bool Fill(std::size_t wanted);
  void Decode(std::string_view raw);

  ByteSource& source_;
  Encoding encoding_ = Encoding::AsIs;
  bool started_ = false;
  bool ended_ = false;
  bool brokenUtf16_ = false;
  std::string pending_;  // raw bytes of a UTF-16 unit or pair not yet complete
  std::string buffer_;   // bytes ready, from at_ on
  std::size_t at_ = 0;
};

// An imported text as UTF-8: as it is when it is valid UTF-8, else read as
// Windows-1252 (what a spreadsheet or Outlook writes as "CSV" on many
// machines); the five bytes Windows-1252 leaves undefined come as the C1
// controls of their value.
std::string ImportedText(std::string_view bytes);
// The same into `text`, whose memory it reuses.
void ImportedTextInto(std::string_view bytes, std::string& text);

}  // namespace exchange
