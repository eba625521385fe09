#include "platform/text_encoding.h"

#include "platform/qt/text_codec.h"

namespace platform {

std::string AnsiToUtf8(std::string_view ansi) { return FromAnsi(ansi).toUtf8().toStdString(); }

}  // namespace platform
