#pragma once
// Picture file formats: recognising BMP, PNG and JPEG data, their pixel sizes,
// turning a device-independent bitmap (RTF \dibitmap) into a BMP file and
// back, and a BMP file into a PNG file of the same pixels (RTF holds a picture
// as hex digits, and a bitmap of plain pixels takes many times the room of
// its PNG).

#include <optional>
#include <string>
#include <string_view>

#include "platform/textdoc/document.h"

namespace kav::textdoc {

std::optional<PictureFormat> detectPictureFormat(std::string_view data);

// Fills format, pixel size and the natural size in twips (the bitmap's own
// resolution, 96 dpi when it has none). False for data it cannot read.
bool describePicture(std::string_view data, Picture& picture);

// The size in twips a picture is shown at in a paragraph whose text is
// `room` twips wide: its natural size (96 dpi without one) times its scale,
// made smaller to the room when it is wider.
struct PictureExtent {
  double width = 0, height = 0;
};
PictureExtent shownPictureSize(const Picture& picture, double room);

// A BMP file from DIB data (header, palette, pixels); empty when malformed.
std::string bmpFromDib(std::string_view dib);
// The DIB part of a BMP file.
std::string_view dibFromBmp(std::string_view bmp);

// The PNG of an uncompressed bitmap of 1, 4, 8, 24 or 32 bits a pixel (the
// fourth byte of 32 is not read) or an 8-bit run-length compressed one, with
// its palette and resolution; empty for any other bitmap or malformed data.
std::string pngFromBmp(std::string_view bmp);

}  // namespace kav::textdoc
