#pragma once
// The container's message boxes: an OK button and a warning icon, under
// the server's name.

#include <string>

namespace kav::container {

void showMessage(const std::string& text);

}  // namespace kav::container
