#pragma once
// The values interface: a second view of the store in which each dialog key
// names a table and each element entry is a record, identified by the last
// text of its "ID" list. It changes only lists that exist; it never creates
// entries or lists. Its complaints go to the user as message boxes.

#include <cstdint>
#include <string>
#include <string_view>

#include "dialogcontainer/dialog_store.h"

namespace kav::container {

class ValuesView {
 public:
  explicit ValuesView(DialogStore& store) : store_(store) {}

  bool setValue(std::string_view table, int32_t id, std::string_view field, std::string_view value);
  std::string getValue(std::string_view table, int32_t id, std::string_view field);
  std::string getValue2(std::string_view table, int32_t id, std::string_view field, int32_t index);
  int32_t getValueCount(std::string_view table, int32_t id, std::string_view field);
  void removeValue(std::string_view table, int32_t id, std::string_view field, std::string_view value);
  void removeValueByIndex(std::string_view table, int32_t id, std::string_view field, int32_t index);
  bool setValue2(std::string_view table, int32_t id, std::string_view field, std::string_view value, int32_t index);

 private:
  struct Found {
    bool tableExists = false;
    MapNode* record = nullptr;
    // Found under the named table (not by the search through every table):
    // only then is a missing field reported.
    bool direct = false;
    TextList* field = nullptr;
  };
  Found find(std::string_view table, int32_t id, std::string_view field) const;

  DialogStore& store_;
};

}  // namespace kav::container
