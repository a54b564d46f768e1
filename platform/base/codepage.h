#pragma once
// Conversion between the program's UTF-8 text and the 8-bit code pages that
// file formats need: ANSI (Windows-1252) and OEM (850). A character the code
// page cannot hold becomes `substitute`.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/exports.h"

KAV_EXPORTS_BEGIN
namespace kav {

enum class CodePage { Ansi1252, Oem850 };

std::string fromUtf8(std::string_view utf8, CodePage page, char substitute = '?');
std::string toUtf8(std::string_view bytes, CodePage page);

// Decodes one UTF-8 character at `pos` (advancing it); invalid bytes give U+FFFD.
char32_t decodeUtf8(std::string_view text, size_t& pos);
void appendUtf8(std::string& out, char32_t cp);

// The longest prefix of `utf8` that takes at most `width` bytes in an 8-bit
// code page, never splitting a character.
std::string_view cutToWidth(std::string_view utf8, size_t width);
// The number of characters (= bytes in an 8-bit code page).
size_t characterCount(std::string_view utf8);

}  // namespace kav
KAV_EXPORTS_END
