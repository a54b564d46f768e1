/*
 * Reads the data tables by walking table, key, record and field in turn; each step ends in "" or 0
 * when a level is missing or holds another kind.
 */
#include "dialogcontainer/data_tables.h"

namespace kav::container {

// Reads the field of the key's first record.
std::string DataTables::get(std::string_view table, std::string_view key, std::string_view field) const {
  return getByIndex(table, key, 0, field);
}

std::string DataTables::getEx(std::string_view table, std::string_view key, std::string_view field,
                              std::string_view separator) const {
  // The key is cut at the first separator, or kept whole when there is none: "A12|x" with "|"
  // reads key "A12". An empty separator is found at 0 and leaves an empty key.
  return getByIndex(table, key.substr(0, key.find(separator)), 0, field);
}

int32_t DataTables::count(std::string_view table, std::string_view key) const {
  MapNode* t = root_.find<MapNode>(table);
  RecordArray* records = t ? t->find<RecordArray>(key) : nullptr;
  return records ? static_cast<int32_t>(records->records.size()) : 0;
}

std::string DataTables::getByIndex(std::string_view table, std::string_view key, int32_t index,
                                   std::string_view field) const {
  MapNode* t = root_.find<MapNode>(table);
  RecordArray* records = t ? t->find<RecordArray>(key) : nullptr;
  if (!records || index < 0 || static_cast<size_t>(index) >= records->records.size()) return {};
  MapNode* record = records->records[static_cast<size_t>(index)].get();
  Text* value = record ? record->find<Text>(field) : nullptr;
  return value ? value->value : std::string();
}

int32_t DataTables::keyCount(std::string_view table) const {
  MapNode* t = root_.find<MapNode>(table);
  return t ? static_cast<int32_t>(t->size()) : 0;
}

std::string DataTables::keyName(std::string_view table, int32_t index) const {
  MapNode* t = root_.find<MapNode>(table);
  if (!t || index < 0 || static_cast<size_t>(index) >= t->size()) return {};
  // Steps through the table in key order, so the cost grows with the index; a key that holds a
  // null answers "".
  auto it = std::next(t->entries().begin(), index);
  return t->find<RecordArray>(it->first) ? it->first : std::string();
}

}  // namespace kav::container
