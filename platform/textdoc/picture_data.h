#pragma once
// Picture file formats: recognising BMP, PNG and JPEG data, their pixel sizes,
// and turning a device-independent bitmap (RTF \dibitmap) into a BMP file and
// back.

#include <optional>
#include <string>
#include <string_view>

#include "platform/textdoc/document.h"

namespace kav::textdoc {

std::optional<PictureFormat> detectPictureFormat(std::string_view data);

// Fills format, pixel size and the natural size in twips (the bitmap's own
// resolution, 96 dpi when it has none). False for data it cannot read.
bool describePicture(std::string_view data, Picture& picture);

// A BMP file from DIB data (header, palette, pixels); empty when malformed.
std::string bmpFromDib(std::string_view dib);
// The DIB part of a BMP file.
std::string_view dibFromBmp(std::string_view bmp);

}  // namespace kav::textdoc
