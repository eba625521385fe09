#pragma once
// The program's resources (dialog templates, bitmaps, icons, the cursor,
// sounds), built into the executable and found by kind and name. Names are
// not case-sensitive: "SelectClient" and "SELECTCLIENT" are one template.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class ResourceKind { Dialog, Bitmap, Icon, Cursor, Sound };

// The resource's bytes, or nothing when the program has no such resource.
std::optional<std::string> LoadResource(ResourceKind kind, std::string_view name);

}  // namespace platform
