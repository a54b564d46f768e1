#pragma once
#include <string>

namespace kav::program {

// The part of `text` after its last "/", trimmed of blanks (all of `text`
// when it holds no "/"); `text` keeps what stood before that "/" ("" when none).
std::string GetCommandPart(std::string& text);

}  // namespace kav::program
