#pragma once
// The list window's own messages, with the program's message-box title.

#include <string>

namespace kav::walllists {

// A failure the user has to know about (a template, a save, a print).
void warn(const std::string& text);
// A note the user should read (information icon).
void inform(const std::string& text);

}  // namespace kav::walllists
