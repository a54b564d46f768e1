#pragma once
// A Clipper index file (.ntx): a B-tree of 1024-byte pages holding fixed-size
// keys and record numbers. The whole tree is read into a sorted list when the
// file is opened and written back as a fresh, balanced tree by save().

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/status.h"
#include "platform/xbase/key_expression.h"

namespace kav::xbase {

class NtxIndex {
 public:
  struct Entry {
    std::string key;  // keySize bytes
    uint32_t record = 0;
  };

  // Reads an existing index file; the expression is parsed over `fields`.
  static std::optional<NtxIndex> load(const std::string& path, const std::vector<FieldInfo>& fields,
                                      std::string* error);
  // A new, empty index for `path` (nothing is written until save()).
  NtxIndex(std::string path, KeyExpression expression, bool unique);

  const std::string& path() const { return path_; }
  const KeyExpression& expression() const { return expression_; }
  bool unique() const { return unique_; }
  // The file's base name in upper case, at most 10 characters.
  std::string tagName() const;

  const std::vector<Entry>& entries() const { return entries_; }
  void insert(std::string key, uint32_t record);
  void remove(const std::string& key, uint32_t record);
  // Position of (key, record) in the sorted list, if present.
  std::optional<size_t> find(const std::string& key, uint32_t record) const;
  // First position whose key starts with a text not below `prefix`.
  size_t lowerBound(const std::string& prefix) const;

  Status save() const;

 private:
  std::string path_;
  KeyExpression expression_;
  bool unique_ = false;
  std::vector<Entry> entries_;  // sorted by key, then record number
};

}  // namespace kav::xbase
