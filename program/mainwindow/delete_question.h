#pragma once
// The commands for the product grid's chosen row: which verbs they are, and
// the question asked before a delete verb runs (the data's text, whole, or
// the built-in one when the data gives none).

#include <string>

namespace kav::program {

// Whether the verb (the first five characters of a command) acts on the
// rows chosen in the product grid: edit, delete. A copy ("COPYR", "RETCO")
// copies the current product and reads no row: the library decides.
bool actsOnChosenRow(const std::string& verb);

std::string deleteQuestion(const std::string& text);

}  // namespace kav::program
