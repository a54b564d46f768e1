#pragma once
// Pictures for the controls: bitmap files from the manufacturer's data,
// optionally with one colour drawn transparent.

#include <cstdint>
#include <optional>
#include <string_view>

class QPixmap;

namespace kav::controls {

// Light grey, the transparent colour of the tool pictures (R = G = B = 192).
inline constexpr std::uint32_t kToolMaskColor = 0xC0C0C0;

// Loads the picture at `path` (data paths with "\" allowed, letter case
// ignored). With `transparent` (0xRRGGBB) every pixel of that colour becomes
// transparent. A null pixmap when the file is missing or unreadable.
QPixmap loadPicture(std::string_view path, std::optional<std::uint32_t> transparent = std::nullopt);

}  // namespace kav::controls
