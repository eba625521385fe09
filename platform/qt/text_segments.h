#pragma once
// Internal: the pieces of a text that a screen reader asks for by offset
// (a character, a word, a sentence, a paragraph, a line, the whole; each
// with the blanks or the line break that end it, as screen readers count
// them from one start to the next), found
// by plain scans that always end: every query walks the text at most once,
// whatever the offset, also before its start and past its end. Lines are
// given by their starts, as the control lays them out.
#include <QAccessible>
#include <QString>
#include <vector>

namespace platform {

// [start, end) of the text.
struct TextSpan {
  int start = 0, end = 0;
  bool operator==(const TextSpan&) const = default;
};

// The piece of `text` of this kind that holds `offset` (an offset at the
// end belongs to the last piece; the character at the end is the empty
// span there). `lineStarts` holds the offset of each line's first
// character, the first 0; empty: one line.
TextSpan SpanAt(const QString& text, const std::vector<int>& lineStarts, int offset,
                QAccessible::TextBoundaryType type);
// The piece before it, and the piece after it; an empty span at the
// text's start, or at its end, when there is none.
TextSpan SpanBefore(const QString& text, const std::vector<int>& lineStarts, int offset,
                    QAccessible::TextBoundaryType type);
TextSpan SpanAfter(const QString& text, const std::vector<int>& lineStarts, int offset,
                   QAccessible::TextBoundaryType type);

// The three queries of QAccessibleTextInterface on such pieces: the piece's
// text, its start and end.
QString TextAtOffset(const QString& text, const std::vector<int>& lineStarts, int offset,
                     QAccessible::TextBoundaryType type, int* start, int* end);
QString TextBeforeOffset(const QString& text, const std::vector<int>& lineStarts, int offset,
                         QAccessible::TextBoundaryType type, int* start, int* end);
QString TextAfterOffset(const QString& text, const std::vector<int>& lineStarts, int offset,
                        QAccessible::TextBoundaryType type, int* start, int* end);

}  // namespace platform
