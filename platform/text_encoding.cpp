#include "platform/text_encoding.h"

#include <QString>

#include "platform/qt/text_codec.h"

namespace platform {

std::string AnsiToUtf8(std::string_view ansi) { return FromAnsi(ansi).toUtf8().toStdString(); }

std::optional<std::string> Utf8ToAnsi(std::string_view utf8) {
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  // Invalid UTF-8 comes back as U+FFFD, which Windows-1252 cannot hold either.
  for (const QChar c : text)
    if (!IsAnsiRepresentable(c)) return std::nullopt;
  return ToAnsi(text);
}

}  // namespace platform
