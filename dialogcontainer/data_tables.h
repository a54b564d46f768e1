#pragma once
// Readers of the data tables that the action library publishes: table name
// -> record key -> array of records -> field -> text. The container owns
// the tables, so they stay readable after the library that filled them is
// unloaded. Nothing found reads as "" or 0.

#include <cstdint>
#include <string>
#include <string_view>

#include "dialogcontainer/handles.h"

namespace kav::container {

class DataTables {
 public:
  DataTables() : root_(kTablesShape) {}

  MapNode& root() { return root_; }

  std::string get(std::string_view table, std::string_view key, std::string_view field) const;
  // Reads the key up to the first occurrence of `separator`.
  std::string getEx(std::string_view table, std::string_view key, std::string_view field,
                    std::string_view separator) const;
  int32_t count(std::string_view table, std::string_view key) const;
  std::string getByIndex(std::string_view table, std::string_view key, int32_t index, std::string_view field) const;
  int32_t keyCount(std::string_view table) const;
  // The index-th key in the table's order; "" past the end or when the key
  // holds no records.
  std::string keyName(std::string_view table, int32_t index) const;

 private:
  MapNode root_;
};

}  // namespace kav::container
