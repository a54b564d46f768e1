/*
 * Implements the maps behind the handles and the C function tables through which the action
 * library reads and changes them. A Shape names the kind of value a map holds and, for maps and
 * record arrays, the Shape of the maps below. This lets make() create a missing value of the right
 * kind at any depth. Each table function turns its handle back into the container object by a
 * static cast and works on it directly. hostTable() gathers these tables into the one kav_host
 * that every handle points at.
 */
#include "dialogcontainer/handles.h"

#include <atomic>

#include "dialogcontainer/host_services.h"

namespace kav::container {

namespace {
// In the store's chain, the root map holds dialog maps, the dialog maps hold element maps, and the
// element maps hold value lists. The tables' chain ends in records whose fields are texts.
const Shape kValueListShape{KAV_VALUE_LIST};
const Shape kElementShape{KAV_VALUE_MAP, &kValueListShape};
const Shape kTextShape{KAV_VALUE_STRING};
const Shape kTableShape{KAV_VALUE_RECORDS, &kTextShape};
}  // namespace

const Shape kStoreShape{KAV_VALUE_MAP, &kElementShape};
const Shape kDefaultsShape{KAV_VALUE_MAP, &kTextShape};
const Shape kTablesShape{KAV_VALUE_MAP, &kTableShape};

// Creates an empty value of this map's kind and hands maps and record arrays the shape below. An
// unknown kind gives a key with no value.
Value MapNode::newValue() const {
  switch (shape_->kind) {
    case KAV_VALUE_MAP: return std::make_unique<MapNode>(*shape_->child);
    case KAV_VALUE_LIST: return std::make_unique<TextList>();
    case KAV_VALUE_STRING: return std::make_unique<Text>();
    case KAV_VALUE_RECORDS: return std::make_unique<RecordArray>(*shape_->child);
  }
  return {};
}

namespace {
// Counted for the maps of every container, whichever thread each lives on.
std::atomic<uint64_t> g_mapsGone{0};
}  // namespace

// Each destroyed map, of any container, bumps the count that DialogStore compares against its kept
// pointers.
MapNode::~MapNode() { g_mapsGone.fetch_add(1, std::memory_order_relaxed); }

uint64_t MapNode::mapsGone() { return g_mapsGone.load(std::memory_order_relaxed); }

// Keeps the key but drops its value; a map held there is destroyed with it.
void MapNode::putNull(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), std::monostate{});
  } else {
    it->second = std::monostate{};
  }
}

bool MapNode::remove(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return false;
  // Erasing invalidates that iterator, so nextKey() must not step from it again.
  if (handedOutValid_ && handedOut_ == it) handedOutValid_ = false;
  entries_.erase(it);
  return true;
}

const char* MapNode::nextKey(const char* after) const {
  // When `after` is the very pointer handed out last, the walk steps on from that entry; any other
  // text, such as a copy, is looked up again. With keys "1", "2" and "40", null gives "1", that
  // pointer gives "2", and a copy of "2" gives "40".
  auto it = !after ? entries_.begin()
            : handedOutValid_ && after == handedOut_->first.c_str() ? std::next(handedOut_)
                                                                     : entries_.upper_bound(std::string_view(after));
  handedOutValid_ = it != entries_.end();
  if (!handedOutValid_) return nullptr;
  handedOut_ = it;
  return it->first.c_str();
}

namespace {

std::string_view text(const char* s) { return s ? std::string_view(s) : std::string_view(); }

bool inRange(int32_t index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count; }

// Strings.
const char* stringGet(kav_string* s) { return asText(s)->value.c_str(); }
int32_t stringLength(kav_string* s) { return static_cast<int32_t>(asText(s)->value.size()); }
void stringSet(kav_string* s, const char* t) { asText(s)->value.assign(text(t)); }
void stringAppend(kav_string* s, const char* t) { asText(s)->value.append(text(t)); }
kav_string* stringCreate(const char* t) { return new Text(std::string(text(t))); }
void stringDestroy(kav_string* s) { delete asText(s); }

const kav_string_api kStringApi{stringGet, stringLength, stringSet, stringAppend, stringCreate, stringDestroy};

// Lists.
int32_t listCount(kav_list* l) { return static_cast<int32_t>(asList(l)->items.size()); }
const char* listAt(kav_list* l, int32_t i) {
  auto& items = asList(l)->items;
  return inRange(i, items.size()) ? items[i].c_str() : nullptr;
}
void listAppend(kav_list* l, const char* t) { asList(l)->items.emplace_back(text(t)); }
kav_bool listInsert(kav_list* l, int32_t i, const char* t) {
  auto& items = asList(l)->items;
  // Insertion is also allowed at the end, so i may equal the count.
  if (i < 0 || static_cast<size_t>(i) > items.size()) return 0;
  items.emplace(items.begin() + i, text(t));
  return 1;
}
kav_bool listSet(kav_list* l, int32_t i, const char* t) {
  auto& items = asList(l)->items;
  if (!inRange(i, items.size())) return 0;
  items[i].assign(text(t));
  return 1;
}
kav_bool listRemove(kav_list* l, int32_t i) {
  auto& items = asList(l)->items;
  if (!inRange(i, items.size())) return 0;
  items.erase(items.begin() + i);
  return 1;
}
void listClear(kav_list* l) { asList(l)->items.clear(); }

const kav_list_api kListApi{listCount, listAt, listAppend, listInsert, listSet, listRemove, listClear};

// Maps.
int32_t mapKind(kav_map* m) { return asMap(m)->shape().kind; }
int32_t mapCount(kav_map* m) { return static_cast<int32_t>(asMap(m)->size()); }
kav_bool mapContains(kav_map* m, const char* key) { return asMap(m)->contains(text(key)); }
const char* mapNextKey(kav_map* m, const char* after) { return asMap(m)->nextKey(after); }

template <typename T>
T* lookup(kav_map* m, const char* key, int32_t create) {
  // With create, a map whose values are of another kind gives null. Without create, the key text
  // that nextKey() handed out last is found without a search.
  return create ? asMap(m)->make<T>(text(key)) : asMap(m)->findKeyText<T>(key);
}
kav_map* mapMap(kav_map* m, const char* key, int32_t create) { return lookup<MapNode>(m, key, create); }
kav_list* mapList(kav_map* m, const char* key, int32_t create) { return lookup<TextList>(m, key, create); }
kav_string* mapString(kav_map* m, const char* key, int32_t create) { return lookup<Text>(m, key, create); }
kav_records* mapRecords(kav_map* m, const char* key, int32_t create) { return lookup<RecordArray>(m, key, create); }
void mapPutNull(kav_map* m, const char* key) { asMap(m)->putNull(text(key)); }
kav_bool mapRemove(kav_map* m, const char* key) { return asMap(m)->remove(text(key)); }

const kav_map_api kMapApi{mapKind,   mapCount,   mapContains,   mapNextKey, mapMap,
                          mapList,   mapString,  mapRecords,    mapPutNull, mapRemove};

// Record arrays.
int32_t recordsCount(kav_records* r) { return static_cast<int32_t>(asRecords(r)->records.size()); }
kav_map* recordsAt(kav_records* r, int32_t i) {
  auto& records = asRecords(r)->records;
  return inRange(i, records.size()) ? records[i].get() : nullptr;
}
kav_map* recordsAppend(kav_records* r) {
  auto* a = asRecords(r);
  // A new record is an empty map of the array's record shape, which for the data tables holds
  // fields of text.
  a->records.push_back(std::make_unique<MapNode>(*a->recordShape));
  return a->records.back().get();
}
// Adds a null record, which the data-table readers answer as "".
void recordsAppendNull(kav_records* r) { asRecords(r)->records.emplace_back(); }
kav_bool recordsRemove(kav_records* r, int32_t i) {
  auto& records = asRecords(r)->records;
  if (!inRange(i, records.size())) return 0;
  records.erase(records.begin() + i);
  return 1;
}
void recordsClear(kav_records* r) { asRecords(r)->records.clear(); }

const kav_records_api kRecordsApi{recordsCount,  recordsAt,     recordsAppend,
                                  recordsAppendNull, recordsRemove, recordsClear};

}  // namespace

const kav_host* hostTable() {
  // Built once and shared by every handle. Besides the canvas, UI and progress tables, it carries
  // the ABI version and its own size.
  static const kav_host host{KAV_ACTION_ABI_VERSION, sizeof(kav_host), &kStringApi, &kListApi,
                             &kMapApi,               &kRecordsApi,     canvasTable(), uiTable(),
                             progressTable()};
  return &host;
}

}  // namespace kav::container
