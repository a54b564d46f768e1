/*
 * Finds a row of a document's table, from a start row up to its last row, either by a predicate or
 * by one cell's exact text; the text search builds its predicate and hands it to the predicate
 * search.
 */
#include "tests/walllists/list_rows.h"

#include "platform/textdoc/editor.h"
#include "tests/textdoc/table_checks.h"

namespace kav::walllists::testing {

int firstRowWhere(const textdoc::Editor& doc, int table, const std::function<bool(int row)>& holds, int from) {
  // Rows count from 1, and the last row itself is tested.
  for (int r = from, n = textdoc::test::tableRows(doc, table); r <= n; ++r)
    if (holds(r)) return r;
  return 0;
}

int firstRowReading(const textdoc::Editor& doc, int table, int column, const std::string& text, int from) {
  return firstRowWhere(doc, table, [&](int r) { return doc.cellText(table, r, column) == text; }, from);
}

}  // namespace kav::walllists::testing
