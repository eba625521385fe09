/*
 * Finds a resource by listing the built-in directory for its kind and comparing file names without
 * regard to case, because Qt's resource paths are themselves case-sensitive.
 */
#include "platform/resources.h"

#include <QDir>
#include <QFile>

namespace platform {
namespace {

struct Place {
  const char* dir;
  const char* suffix;
};

Place PlaceOf(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::Dialog: return {":/dialogs", ".dlg"};
    case ResourceKind::Bitmap: return {":/art", ".png"};
    case ResourceKind::Icon: return {":/art", ".png"};
    case ResourceKind::Cursor: return {":/art", ".png"};
    case ResourceKind::Sound: return {":/sounds", ".wav"};
  }
  // Reached only by a value outside the enumeration.
  return {":/", ""};
}

}  // namespace

std::optional<std::string> LoadResource(ResourceKind kind, std::string_view name) {
  Place place = PlaceOf(kind);
  QString wanted = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) + place.suffix;
  // Icons are numbered: icon 901 is the file icon901.png.
  if (kind == ResourceKind::Icon && !wanted.isEmpty() && wanted[0].isDigit()) wanted.prepend("icon");
  // A dialog asked for as "SELECTCLIENT" is wanted as "SELECTCLIENT.dlg" and matches an entry
  // "SelectClient.dlg".
  const QStringList entries = QDir(place.dir).entryList(QDir::Files);
  for (const QString& entry : entries) {
    if (entry.compare(wanted, Qt::CaseInsensitive) != 0) continue;
    QFile f(QString(place.dir) + "/" + entry);
    // A match that cannot be opened ends the search and looks to the caller like a missing
    // resource.
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = f.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  }
  return std::nullopt;
}

}  // namespace platform
