#pragma once
// Jet SQL as the program writes it, turned into SQLite SQL: "[name]" becomes
// a quoted identifier, "*" and "?" in a LIKE pattern become "%" and "_",
// True and False become -1 and 0, and names that SQLite reserves but Jet
// data uses as column names (Index) are quoted. String literals and quoted
// names pass through unchanged.

#include <string>
#include <string_view>

namespace kav::dao {

std::string translateJetSql(std::string_view jet);

// "name" with embedded quotes doubled: safe for any table or column name.
std::string quoteIdentifier(std::string_view name);
// 'text' with embedded quotes doubled.
std::string quoteLiteral(std::string_view text);

}  // namespace kav::dao
