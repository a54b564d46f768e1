#pragma once
// A SELECT whose every row is, by its text alone, one record of one table:
// one table (under its name or another) after FROM and nothing joined to
// it; a select list of that table's columns by bare name, each with or
// without a name of its own ("Kurztext AS Name"), or "*"; after the table
// only WHERE, ORDER BY and LIMIT (no DISTINCT, grouping or compound). The
// text is read as the database reads it (see platform/base/sql_tokens.h);
// a text that some database reads otherwise is no plain select.
//
// Whether the names are that table's columns, and the table a table, only
// the data source's catalogue can tell.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kav::odbc {

struct PlainSelect {
  struct Item {
    bool allColumns = false;  // "*" or "<table>.*"
    std::string column;       // the column named (for one column)
    std::string label;        // the name the result gives it: its own, else the column's
  };
  std::string table;
  std::vector<Item> items;
  size_t startOfList = 0;  // where the select list starts
  size_t endOfList = 0;   // where FROM starts: further columns join the list there
  size_t afterTable = 0;  // where the text after the table's name (and its own name) starts
  size_t endOfTable = 0;  // right after the table's name (or its own name): an order joins the text there
  bool ordered = false;   // it has an ORDER BY
};

std::optional<PlainSelect> readPlainSelect(std::string_view sql);

}  // namespace kav::odbc
