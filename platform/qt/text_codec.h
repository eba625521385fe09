#pragma once
// Internal: Windows-1252 bytes <-> Qt strings, at the edge where a widget
// shows text or a user types it.
#include <QString>
#include <string>
#include <string_view>

namespace platform {

QString FromAnsi(std::string_view bytes);
// Characters without a Windows-1252 byte become '?'.
std::string ToAnsi(const QString& text);
bool IsAnsiRepresentable(QChar c);

}  // namespace platform
