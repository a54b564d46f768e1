#pragma once
// The question asked before a delete verb runs: the data's text, or the
// built-in one when the data gives none. A text may name, after a "|", the
// question for several chosen rows ("Wollen Sie die markierte Wand wirklich
// löschen ?|Wollen Sie die markierten Wände wirklich löschen ?"); it is asked
// when more than one grid row is chosen.

#include <string>

namespace kav::controls {
class FlexGrid;
}

namespace kav::program {

std::string deleteQuestion(const std::string& text, int chosenRows);

// The number of rows chosen in `grid` (from the current row to the end of
// the selection); 1 without a grid.
int chosenRows(const controls::FlexGrid* grid);

}  // namespace kav::program
