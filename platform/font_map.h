#pragma once
// Internal: a font description made into a Qt font that measures as the
// original faces did.
#include <QFont>

#include "platform/gdi.h"

namespace platform {

// The installed face standing in for a face the program names.
QString SubstituteFace(const std::string& face);
QFont MakeFont(const FontDesc& desc);
TextMetrics MetricsOf(const QFont& font);

}  // namespace platform
