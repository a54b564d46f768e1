#pragma once
// A BMP file as a PNG file of the same pixels, palette and resolution: RTF
// holds a picture as hex digits, and a bitmap of plain pixels takes many
// times the room of its PNG.

#include <string>
#include <string_view>

namespace kav::textdoc {

// The PNG of an uncompressed bitmap of 1, 4, 8, 24 or 32 bits a pixel (the
// fourth byte of 32 is not read) or an 8-bit run-length compressed one;
// empty for any other bitmap or malformed data.
std::string pngFromBmp(std::string_view bmp);

}  // namespace kav::textdoc
