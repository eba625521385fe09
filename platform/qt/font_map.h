#pragma once
// Internal: a font description made into a Qt font whose character height
// and average width are the ones the description asks for.
#include <QFont>

#include "platform/gdi.h"

namespace platform {

// The installed face standing in for a face the program names.
QString SubstituteFace(const std::string& face);
QFont MakeFont(const FontDesc& desc);
// Whether the face a font asks for, or its stand-in, is installed; a font
// that names no face always is.
bool FaceInstalled(const FontDesc& desc);
TextMetrics MetricsOf(const QFont& font);

}  // namespace platform
