#include "program/mainwindow/delete_question.h"

#include <cstdlib>

#include "platform/controls/flex_grid.h"

namespace kav::program {

std::string deleteQuestion(const std::string& text, int chosenRows) {
  if (text.empty()) return "Wollen Sie wirklich löschen ?";
  const std::size_t bar = text.find('|');
  if (bar == std::string::npos) return text;
  return chosenRows > 1 && bar + 1 < text.size() ? text.substr(bar + 1) : text.substr(0, bar);
}

int chosenRows(const controls::FlexGrid* grid) {
  if (!grid || grid->row() <= 0) return 1;
  return std::abs(grid->rowSel() - grid->row()) + 1;
}

}  // namespace kav::program
