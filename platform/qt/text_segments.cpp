#include "platform/qt/text_segments.h"

#include <algorithm>

namespace platform {
namespace {

// What a character is to a word: part of one, a blank between, or a mark
// of punctuation standing alone.
enum class Kind { Word, Blank, Mark };

Kind KindOf(const QString& text, int i) {
  const QChar c = text[i];
  if (c.isLetterOrNumber() || c == '_') return Kind::Word;
  // An apostrophe between letters belongs to its word ("don't").
  if ((c == '\'' || c == QChar(0x2019)) && i > 0 && i + 1 < text.size() && text[i - 1].isLetterOrNumber() &&
      text[i + 1].isLetterOrNumber())
    return Kind::Word;
  return c.isSpace() ? Kind::Blank : Kind::Mark;
}

// Where a word's piece starts: at a word's first character, at a mark of
// punctuation, and at the text's start.
bool StartsWord(const QString& text, int i) {
  if (i == 0) return true;
  const Kind kind = KindOf(text, i);
  return kind == Kind::Mark || (kind == Kind::Word && KindOf(text, i - 1) != Kind::Word);
}

// A word with the blanks after it, up to where the next one starts, as
// screen readers count words; a mark of punctuation is a word of its own.
TextSpan WordAt(const QString& text, int at) {
  const int n = static_cast<int>(text.size());
  int start = at;
  while (start > 0 && !StartsWord(text, start)) --start;
  int end = at + 1;
  while (end < n && !StartsWord(text, end)) ++end;
  return {start, end};
}

bool EndsSentence(QChar c) { return c == '.' || c == '!' || c == '?'; }
bool IsBlankInLine(QChar c) { return c.isSpace() && c != '\n'; }

// Whether a sentence ends right after the character at i: a line break, the
// text's last character, or the last blank of the run after a closing mark.
bool ClosesSentence(const QString& text, int i) {
  const int n = static_cast<int>(text.size());
  if (text[i] == '\n' || i == n - 1) return true;
  if (!IsBlankInLine(text[i]) || IsBlankInLine(text[i + 1])) return false;
  int j = i;
  while (j >= 0 && IsBlankInLine(text[j])) --j;
  return j >= 0 && EndsSentence(text[j]);
}

// A sentence runs to its closing mark and the blanks after it, or to a line
// break (which it keeps), or to the end.
TextSpan SentenceAt(const QString& text, int at) {
  const int n = static_cast<int>(text.size());
  int start = at;
  while (start > 0 && !ClosesSentence(text, start - 1)) --start;
  int end = at;
  while (end < n - 1 && !ClosesSentence(text, end)) ++end;
  return {start, end + 1};
}

TextSpan ParagraphAt(const QString& text, int at) {
  const int n = static_cast<int>(text.size());
  int start = at;
  while (start > 0 && text[start - 1] != '\n') --start;
  int end = at;
  while (end < n && text[end] != '\n') ++end;
  return {start, std::min(n, end + 1)};
}

TextSpan LineAt(const QString& text, const std::vector<int>& starts, int at) {
  const int n = static_cast<int>(text.size());
  if (starts.empty()) return {0, n};
  auto next = std::upper_bound(starts.begin(), starts.end(), at);
  const int start = next == starts.begin() ? 0 : *(next - 1);
  const int end = next == starts.end() ? n : *next;
  return {std::clamp(start, 0, n), std::clamp(end, 0, n)};
}

QString Of(const QString& text, TextSpan s, int* start, int* end) {
  *start = s.start;
  *end = s.end;
  return text.mid(s.start, s.end - s.start);
}

}  // namespace

TextSpan SpanAt(const QString& text, const std::vector<int>& lineStarts, int offset,
                QAccessible::TextBoundaryType type) {
  const int n = static_cast<int>(text.size());
  const int at = std::clamp(offset, 0, n);
  if (type == QAccessible::NoBoundary || n == 0) return {0, n};
  if (type == QAccessible::CharBoundary) return at < n ? TextSpan{at, at + 1} : TextSpan{n, n};
  // The end of the text belongs to the piece before it.
  const int inside = at < n ? at : n - 1;
  switch (type) {
    case QAccessible::WordBoundary: return WordAt(text, inside);
    case QAccessible::SentenceBoundary: return SentenceAt(text, inside);
    case QAccessible::ParagraphBoundary: return ParagraphAt(text, inside);
    case QAccessible::LineBoundary: return LineAt(text, lineStarts, at);
    default: return {0, n};
  }
}

TextSpan SpanBefore(const QString& text, const std::vector<int>& lineStarts, int offset,
                    QAccessible::TextBoundaryType type) {
  const TextSpan here = SpanAt(text, lineStarts, offset, type);
  if (type == QAccessible::NoBoundary || here.start <= 0) return {0, 0};
  return SpanAt(text, lineStarts, here.start - 1, type);
}

TextSpan SpanAfter(const QString& text, const std::vector<int>& lineStarts, int offset,
                   QAccessible::TextBoundaryType type) {
  const int n = static_cast<int>(text.size());
  const TextSpan here = SpanAt(text, lineStarts, offset, type);
  if (type == QAccessible::NoBoundary || here.end >= n) return {n, n};
  return SpanAt(text, lineStarts, here.end, type);
}

QString TextAtOffset(const QString& text, const std::vector<int>& lineStarts, int offset,
                     QAccessible::TextBoundaryType type, int* start, int* end) {
  return Of(text, SpanAt(text, lineStarts, offset, type), start, end);
}

QString TextBeforeOffset(const QString& text, const std::vector<int>& lineStarts, int offset,
                         QAccessible::TextBoundaryType type, int* start, int* end) {
  return Of(text, SpanBefore(text, lineStarts, offset, type), start, end);
}

QString TextAfterOffset(const QString& text, const std::vector<int>& lineStarts, int offset,
                        QAccessible::TextBoundaryType type, int* start, int* end) {
  return Of(text, SpanAfter(text, lineStarts, offset, type), start, end);
}

}  // namespace platform
