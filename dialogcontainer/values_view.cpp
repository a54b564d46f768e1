/*
 * Implements the values interface over the dialog store. Each public method first calls find,
 * which looks up the named table, then the record whose "ID" list ends in the id's text, and then
 * the field list on that record. When the named table holds no such record, find searches every
 * table of the store. The method then reads or edits that list in place. Missing fields are
 * reported only when the record was found under the named table, or when the field exists but is
 * empty.
 */
#include "dialogcontainer/values_view.h"

#include "dialogcontainer/messages.h"

namespace kav::container {

namespace {

// Takes the first entry, in the table's iteration order, whose last "ID" text equals `id`. Entries
// that are not maps, and maps without a non-empty "ID" list, are skipped.
MapNode* recordWithId(const MapNode& table, std::string_view id) {
  for (const auto& [key, value] : table.entries()) {
    MapNode* element = table.find<MapNode>(key);
    if (!element) continue;
    TextList* ids = element->find<TextList>("ID");
    if (ids && !ids->items.empty() && ids->items.back() == id) return element;
  }
  return nullptr;
}

void notFound(std::string_view field) { showMessage(std::string(field) + " wurde nicht gefunden."); }
void notDeleted(int32_t index) { showMessage(std::to_string(index) + " konnte nicht gelöscht werden."); }

}  // namespace

// Without the named table, everything stays empty and no other table is searched. The fallback
// loop stops at the first table that yields a record. The field is looked up only on a found
// record.
ValuesView::Found ValuesView::find(std::string_view table, int32_t id, std::string_view field) const {
  Found f;
  const MapNode& root = store_.root();
  MapNode* named = root.find<MapNode>(table);
  if (!named) return f;
  f.tableExists = true;
  NumberKey key(id);
  f.record = recordWithId(*named, key.view());
  f.direct = f.record != nullptr;
  for (auto it = root.entries().begin(); !f.record && it != root.entries().end(); ++it) {
    if (MapNode* t = root.find<MapNode>(it->first)) f.record = recordWithId(*t, key.view());
  }
  if (f.record) f.field = f.record->find<TextList>(field);
  return f;
}

// Appends instead of replacing. Readers such as getValue take the last item, so the new text
// becomes the current value.
bool ValuesView::setValue(std::string_view table, int32_t id, std::string_view field, std::string_view value) {
  Found f = find(table, id, field);
  if (!f.field) return false;
  f.field->items.emplace_back(value);
  return true;
}

// Reports nothing when the record came from the fallback search and lacks the field; an existing
// but empty field is always reported.
std::string ValuesView::getValue(std::string_view table, int32_t id, std::string_view field) {
  Found f = find(table, id, field);
  if (!f.record) return {};
  if (f.field && !f.field->items.empty()) return f.field->items.back();
  if (f.field || f.direct) notFound(field);
  return {};
}

std::string ValuesView::getValue2(std::string_view table, int32_t id, std::string_view field, int32_t index) {
  Found f = find(table, id, field);
  if (!f.record) return {};
  if (!f.field) {
    if (f.direct) notFound(field);
    return {};
  }
  // An index past the end gives "" without a message; only a negative index or an empty list is
  // reported.
  if (f.field->items.empty() || index < 0) {
    notFound(field);
    return {};
  }
  const auto& items = f.field->items;
  return static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)] : std::string();
}

int32_t ValuesView::getValueCount(std::string_view table, int32_t id, std::string_view field) {
  Found f = find(table, id, field);
  if (!f.record) return 0;
  if (f.field && !f.field->items.empty()) return static_cast<int32_t>(f.field->items.size());
  if (f.field || f.direct) notFound(field);
  return 0;
}

// Erases only the first equal item. When nothing matches on a directly found record, one message
// is shown per remaining item: items {"a","b"} with value "c" give two messages.
void ValuesView::removeValue(std::string_view table, int32_t id, std::string_view field, std::string_view value) {
  Found f = find(table, id, field);
  if (!f.record) return;
  if (!f.field || f.field->items.empty()) {
    if (f.field || f.direct) notFound(field);
    return;
  }
  auto& items = f.field->items;
  for (auto it = items.begin(); it != items.end(); ++it) {
    if (*it == value) {
      items.erase(it);
      return;
    }
  }
  if (!f.direct) return;
  for (const std::string& item : items) showMessage(std::string(value) + " wurde nicht gefunden.\n" + item);
}

// A missing record is reported as not deleted only when the named table exists. Example: with two
// items, index 2 is reported and nothing is erased.
void ValuesView::removeValueByIndex(std::string_view table, int32_t id, std::string_view field, int32_t index) {
  Found f = find(table, id, field);
  if (!f.record) {
    if (f.tableExists) notDeleted(index);
    return;
  }
  if (!f.field || f.field->items.empty()) {
    if (f.field || f.direct) notFound(field);
    return;
  }
  auto& items = f.field->items;
  if (index < 0 || static_cast<size_t>(index) >= items.size()) {
    notDeleted(index);
    return;
  }
  items.erase(items.begin() + index);
}

// Returns true without writing when a record found by the fallback search lacks the field, or when
// the index is past the end (3 items, index 5).
bool ValuesView::setValue2(std::string_view table, int32_t id, std::string_view field, std::string_view value,
                           int32_t index) {
  Found f = find(table, id, field);
  if (!f.record) return false;
  if (!f.field) {
    if (!f.direct) return true;
    notFound(field);
    return false;
  }
  auto& items = f.field->items;
  if (items.empty() || index < 0) {
    notFound(field);
    return false;
  }
  if (static_cast<size_t>(index) < items.size()) items[static_cast<size_t>(index)] = std::string(value);
  return true;
}

}  // namespace kav::container
