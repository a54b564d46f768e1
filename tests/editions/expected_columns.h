#pragma once
// The columns each reader of the program names, per table of the built
// databases. Names are compared exactly: the program writes some of them
// back by name, and a setter matches case.

#include <string>
#include <vector>

namespace kav::editiontest {

struct TableColumns {
  const char* database;  // "OL" for the dialog database, "Preise" for every price database, else a file
  const char* table;
  std::vector<const char*> columns;
};

const std::vector<TableColumns>& expectedColumns();

// The files of a TableColumns::database.
std::vector<std::string> pathsOf(const std::string& database);

}  // namespace kav::editiontest
