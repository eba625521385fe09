#pragma once
// Internal: what screen readers read of the layer's edits, one-line and
// multi-line: the text whole, the caret and the selection as the edit holds
// them, and the pieces of the text by offset (text_segments), which answer
// at once for any offset and kind of piece. Qt's own interfaces for line
// edits never return from a word or sentence query at the end of the text,
// and so are not used.
class QAccessibleInterface;

namespace platform {

class SingleLineEdit;
class MultiLineEdit;

QAccessibleInterface* NewAccessibleEdit(SingleLineEdit* edit);
QAccessibleInterface* NewAccessibleEdit(MultiLineEdit* edit);

}  // namespace platform
