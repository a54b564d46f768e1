#pragma once
// The dialog-data store: dialog number -> element number -> value name ->
// list of texts. Numbers are keyed by their decimal text, names exactly as
// given (letter case counts). The product index that callers pass is not
// part of the address: one set of values serves every product. The store is
// also the map the action library reads and changes in place.

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "dialogcontainer/handles.h"

namespace kav::container {

// A number as a store key: "-2", "0", "40".
class NumberKey {
 public:
  explicit NumberKey(int32_t n) { size_ = static_cast<size_t>(std::to_chars(buf_, buf_ + sizeof buf_, n).ptr - buf_); }
  std::string_view view() const { return {buf_, size_}; }

 private:
  char buf_[12];
  size_t size_ = 0;
};

class DialogStore {
 public:
  DialogStore() : root_(kStoreShape) {}

  MapNode& root() { return root_; }
  const MapNode& root() const { return root_; }

  // The text at `index` (0 the first; negative or past the end: the last);
  // "" when the list is absent or empty.
  std::string get(int32_t dialog, int32_t element, std::string_view name, int32_t index) const;
  // Stores `value`; `append` 0 replaces the list's texts, any other number
  // adds at its end. False when memory ran out.
  bool set(int32_t dialog, int32_t element, std::string_view name, std::string_view value, int32_t append);
  // Stores the names and values packed in `pairs` in their order, each as
  // set() would with the same `append`: every pair is the decimal length of
  // the name, ':', the name, the decimal length of the value, ':', the value
  // ("7:Caption4:Wand"). False when the text breaks off or is no such list
  // (the pairs before stay stored) or memory ran out.
  bool setPairs(int32_t dialog, int32_t element, std::string_view pairs, int32_t append);
  int32_t count(int32_t dialog, int32_t element, std::string_view name) const;
  // Removes one value list; the dialog and element entries stay.
  bool remove(int32_t dialog, int32_t element, std::string_view name);

  // Whether a dialog entry exists under a key given as text (not reformatted).
  bool hasDialog(std::string_view key) const { return root_.contains(key); }
  // The number of element entries of that dialog.
  int32_t elementCount(std::string_view key) const;

  TextList* list(int32_t dialog, int32_t element, std::string_view name) const;

 private:
  // The element entry, created when absent; the one written last is kept
  // for the next write, as a dialog's values are written element by element.
  MapNode* element(int32_t dialog, int32_t element);
  // Replaces the list's texts by `value`, or adds it at the end (`append` not 0).
  static void store(TextList& list, std::string_view value, int32_t append);
  // That element entry when it is the one kept from the last write; null otherwise.
  MapNode* keptElement(int32_t dialog, int32_t element) const;

  // The element entries found so far by their numbers, good while no map
  // has gone since `indexedAt_`.
  static uint64_t elementKey(int32_t dialog, int32_t element) {
    return static_cast<uint64_t>(static_cast<uint32_t>(dialog)) << 32 | static_cast<uint32_t>(element);
  }
  MapNode* indexedElement(int32_t dialog, int32_t element) const;

  MapNode root_;
  std::unordered_map<uint64_t, MapNode*> elements_;
  uint64_t indexedAt_ = 0;
  struct LastElement {
    int32_t dialog = 0, element = 0;
    MapNode* entry = nullptr;
    uint64_t mapsGone = 0;  // MapNode::mapsGone() when it was kept
  } last_;
};

}  // namespace kav::container
