#pragma once
// The question asked before a delete verb runs: the data's text, whole, or
// the built-in one when the data gives none.

#include <string>

namespace kav::program {

std::string deleteQuestion(const std::string& text);

}  // namespace kav::program
