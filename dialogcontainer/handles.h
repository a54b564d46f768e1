#pragma once
// The container's objects behind the action library's handles: texts, text
// lists, string-keyed maps and record arrays. Each derives from its handle
// struct, whose only member points at the host's function tables, so the
// library sees an opaque pointer and the container a C++ object.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#define KAV_ACTION_HOST
#include "dialogcontainer/include/kav_action.h"

struct kav_string {
  kav_handle_header header;
};
struct kav_list {
  kav_handle_header header;
};
struct kav_map {
  kav_handle_header header;
};
struct kav_records {
  kav_handle_header header;
};
struct kav_canvas {
  kav_handle_header header;
};

namespace kav::container {

// The function tables every handle points at.
const kav_host* hostTable();

class Text : public kav_string {
 public:
  explicit Text(std::string v = {}) : kav_string{{hostTable()}}, value(std::move(v)) {}
  std::string value;
};

class TextList : public kav_list {
 public:
  TextList() : kav_list{{hostTable()}} {}
  std::vector<std::string> items;  // in insertion order
};

// What a map holds: the kind of its values and, for maps and record arrays,
// the shape of the maps below.
struct Shape {
  kav_value_kind kind;
  const Shape* child = nullptr;
};

// dialog -> element -> name -> value list
extern const Shape kStoreShape;
// dialog -> name -> text
extern const Shape kDefaultsShape;
// table -> key -> records -> field -> text
extern const Shape kTablesShape;

class MapNode;
class RecordArray;

// A map value; monostate is a key that holds no value.
using Value = std::variant<std::monostate, std::unique_ptr<MapNode>, std::unique_ptr<TextList>,
                           std::unique_ptr<Text>, std::unique_ptr<RecordArray>>;

// Keys in the order of their bytes, as std::string orders them, compared in
// place: the store's keys are short (numbers, value names), and most differ
// in their first bytes.
struct KeyLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i)
      if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
    return a.size() < b.size();
  }
};

class MapNode : public kav_map {
 public:
  using Entries = std::map<std::string, Value, KeyLess>;

  explicit MapNode(const Shape& shape) : kav_map{{hostTable()}}, shape_(&shape) {}

  const Shape& shape() const { return *shape_; }
  const Entries& entries() const { return entries_; }
  size_t size() const { return entries_.size(); }
  bool contains(std::string_view key) const { return entries_.find(key) != entries_.end(); }

  // The value under key when it is a T; null when absent, null or another kind.
  template <typename T>
  T* find(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    auto* p = std::get_if<std::unique_ptr<T>>(&it->second);
    return p ? p->get() : nullptr;
  }

  // The value under key, created empty when absent or null; null when this
  // map holds values of another kind.
  template <typename T>
  T* make(std::string_view key);

  void putNull(std::string_view key);
  bool remove(std::string_view key);

  // The first key after `after` in the order of the keys (the first key for
  // null); null at the end. Enumerations ask for the key after the one they
  // were given last, and for its value, by the very text they were given:
  // the entry handed out last is kept for that.
  const char* nextKey(const char* after) const;
  // find<T>() for a key given as a text, the one nextKey() handed out last
  // found at once.
  template <typename T>
  T* findKeyText(const char* key) const {
    if (handedOutValid_ && key == handedOut_->first.c_str()) {
      auto* p = std::get_if<std::unique_ptr<T>>(&handedOut_->second);
      return p ? p->get() : nullptr;
    }
    return find<T>(key ? std::string_view(key) : std::string_view());
  }

  ~MapNode();
  MapNode(const MapNode&) = delete;
  MapNode& operator=(const MapNode&) = delete;
  // How many maps have gone so far: a pointer to a map kept from before is
  // still good while this number is the same.
  static uint64_t mapsGone();

 private:
  Value newValue() const;

  const Shape* shape_;
  Entries entries_;
  mutable Entries::const_iterator handedOut_;  // see nextKey(); valid while handedOutValid_
  mutable bool handedOutValid_ = false;
};

class RecordArray : public kav_records {
 public:
  explicit RecordArray(const Shape& recordShape) : kav_records{{hostTable()}}, recordShape(&recordShape) {}
  const Shape* recordShape;
  std::vector<std::unique_ptr<MapNode>> records;  // null = a null record
};

template <typename T>
constexpr kav_value_kind kindOf() {
  if constexpr (std::is_same_v<T, MapNode>) return KAV_VALUE_MAP;
  else if constexpr (std::is_same_v<T, TextList>) return KAV_VALUE_LIST;
  else if constexpr (std::is_same_v<T, Text>) return KAV_VALUE_STRING;
  else return KAV_VALUE_RECORDS;
}

template <typename T>
T* MapNode::make(std::string_view key) {
  if (shape_->kind != kindOf<T>()) return nullptr;
  auto it = entries_.lower_bound(key);
  if (it == entries_.end() || it->first != key) {
    it = entries_.emplace_hint(it, std::string(key), newValue());
  } else if (std::holds_alternative<std::monostate>(it->second)) {
    it->second = newValue();
  }
  return std::get<std::unique_ptr<T>>(it->second).get();
}

inline Text* asText(kav_string* s) { return static_cast<Text*>(s); }
inline TextList* asList(kav_list* l) { return static_cast<TextList*>(l); }
inline MapNode* asMap(kav_map* m) { return static_cast<MapNode*>(m); }
inline RecordArray* asRecords(kav_records* r) { return static_cast<RecordArray*>(r); }

}  // namespace kav::container
