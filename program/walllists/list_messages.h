#pragma once
// The list window's own messages, with the program's message-box title.

#include <string>

namespace kav::walllists {

// "<what> ist in dieser Version noch nicht verfügbar."
void notAvailable(const std::string& what);
// A failure the user has to know about (a template, a save, a print).
void warn(const std::string& text);

}  // namespace kav::walllists
