#pragma once
// The rows of a list's table found by what their cells read.

#include <functional>
#include <string>

namespace kav::textdoc {
class Editor;
}

namespace kav::walllists::testing {

// The first row of table `table`, from row `from` on, for which `holds` is
// true; 0 when none.
int firstRowWhere(const textdoc::Editor& doc, int table, const std::function<bool(int row)>& holds, int from = 1);

// The first row of table `table`, from row `from` on, whose cell in `column`
// reads `text`; 0 when none.
int firstRowReading(const textdoc::Editor& doc, int table, int column, const std::string& text, int from = 1);

}  // namespace kav::walllists::testing
