/*
 * Reaches each value list through a dialog map and an element map, and keeps two shortcuts to
 * element maps: the entry written last, and an index from both numbers to the entries found so
 * far. Both shortcuts are used only while MapNode::mapsGone() is unchanged, because any map
 * destroyed anywhere may be one they point at. Reads try the kept entry, then the index, then the
 * maps themselves; element() also fills both shortcuts.
 */
#include "dialogcontainer/dialog_store.h"

#include <new>
#include <optional>

namespace kav::container {

MapNode* DialogStore::keptElement(int32_t dialog, int32_t element) const {
  const LastElement& k = last_;
  if (k.entry && k.dialog == dialog && k.element == element && k.mapsGone == MapNode::mapsGone()) return k.entry;
  return nullptr;
}

MapNode* DialogStore::indexedElement(int32_t dialog, int32_t element) const {
  // The index is dropped lazily: once a map has gone, it answers nothing until element() rebuilds
  // it.
  if (indexedAt_ != MapNode::mapsGone()) return nullptr;
  auto it = elements_.find(elementKey(dialog, element));
  return it == elements_.end() ? nullptr : it->second;
}

TextList* DialogStore::list(int32_t dialog, int32_t element, std::string_view name) const {
  // A value is mostly read right after it was written.
  MapNode* e = keptElement(dialog, element);
  if (!e) e = indexedElement(dialog, element);
  if (!e) {
    MapNode* d = root_.find<MapNode>(NumberKey(dialog).view());
    if (!d) return nullptr;
    e = d->find<MapNode>(NumberKey(element).view());
  }
  return e ? e->find<TextList>(name) : nullptr;
}

std::string DialogStore::get(int32_t dialog, int32_t element, std::string_view name, int32_t index) const {
  TextList* l = list(dialog, element, name);
  if (!l || l->items.empty()) return {};
  // A list {"a", "b"} answers "b" for index 5 and also for -1.
  if (index < 0 || static_cast<size_t>(index) >= l->items.size()) return l->items.back();
  return l->items[static_cast<size_t>(index)];
}

bool DialogStore::set(int32_t dialog, int32_t element, std::string_view name, std::string_view value,
                      int32_t append) {
  try {
    store(*this->element(dialog, element)->make<TextList>(name), value, append);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void DialogStore::store(TextList& list, std::string_view value, int32_t append) {
  // With one text and append 0, the text is overwritten in place and keeps its storage; the
  // outcome is the same as clearing the list and adding the text.
  if (append == 0 && list.items.size() == 1) {
    list.items.front().assign(value);
  } else {
    if (append == 0) list.items.clear();
    list.items.emplace_back(value);
  }
}

namespace {

// The next length-prefixed piece of `rest` ("4:Wand..."), taken from it.
std::optional<std::string_view> nextPiece(std::string_view& rest) {
  size_t length = 0;
  // For "4:Wand7:" the length is 4 and the piece is "Wand", which leaves "7:". No digits, no ':'
  // right after them, or fewer bytes than the length all fail and leave `rest` as it was.
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), length);
  if (error != std::errc() || end == rest.data() + rest.size() || *end != ':') return std::nullopt;
  const size_t start = static_cast<size_t>(end - rest.data()) + 1;
  if (rest.size() - start < length) return std::nullopt;
  std::string_view piece = rest.substr(start, length);
  rest.remove_prefix(start + length);
  return piece;
}

}  // namespace

bool DialogStore::setPairs(int32_t dialog, int32_t element, std::string_view pairs, int32_t append) {
  try {
    // Empty pairs create no element and succeed.
    MapNode* entry = pairs.empty() ? nullptr : this->element(dialog, element);
    while (!pairs.empty()) {
      const std::optional<std::string_view> name = nextPiece(pairs);
      const std::optional<std::string_view> value = name ? nextPiece(pairs) : std::nullopt;
      if (!value) return false;
      store(*entry->make<TextList>(*name), *value, append);
    }
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

MapNode* DialogStore::element(int32_t dialog, int32_t element) {
  if (MapNode* kept = keptElement(dialog, element)) return kept;
  // Read before the lookups, so the kept and indexed pointers are stamped with the count under
  // which they were found.
  const uint64_t gone = MapNode::mapsGone();
  MapNode* e = indexedElement(dialog, element);
  if (!e) {
    MapNode* d = root_.make<MapNode>(NumberKey(dialog).view());
    e = d->make<MapNode>(NumberKey(element).view());
    // An index built before some map went is thrown away before this entry joins it.
    if (indexedAt_ != gone) {
      elements_.clear();
      indexedAt_ = gone;
    }
    elements_.emplace(elementKey(dialog, element), e);
  }
  last_ = LastElement{dialog, element, e, gone};
  return e;
}

int32_t DialogStore::count(int32_t dialog, int32_t element, std::string_view name) const {
  TextList* l = list(dialog, element, name);
  return l ? static_cast<int32_t>(l->items.size()) : 0;
}

bool DialogStore::remove(int32_t dialog, int32_t element, std::string_view name) {
  MapNode* d = root_.find<MapNode>(NumberKey(dialog).view());
  MapNode* e = d ? d->find<MapNode>(NumberKey(element).view()) : nullptr;
  // Dropping a value list destroys no map, so the kept and indexed element pointers stay good.
  if (!e || !e->find<TextList>(name)) return false;
  return e->remove(name);
}

int32_t DialogStore::elementCount(std::string_view key) const {
  // The key is looked up as given, so "07" does not find dialog 7.
  MapNode* d = root_.find<MapNode>(key);
  return d ? static_cast<int32_t>(d->size()) : 0;
}

}  // namespace kav::container
