// Clipper indexes on a handle's xBase data file: opened or created by name,
// one of them selected as the order of the moves, and seeking a key.

#include <algorithm>
#include <filesystem>

#include "platform/base/textcase.h"
#include "platform/xbase/data_file.h"
#include "tableserver/server_build.h"
#include "tableserver/table_handle.h"

namespace kav::tableserver {

namespace {

constexpr size_t kMaxPath = 259;

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The index file of `path`: its extension replaced by ".ntx"; the full build
// also writes the base name in upper case. Paths written for Windows keep
// working: "\" and "/" both separate folders.
std::string indexFileName(std::string_view path) {
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  std::filesystem::path file(p);
  std::string base = file.stem().string();
  if (kFullBuild) base = upper(base);
  std::filesystem::path result = file.parent_path() / (base + ".ntx");
  std::string name = result.string();
  if (name.size() > kMaxPath) name.resize(kMaxPath);
  return name;
}

}  // namespace

bool TableHandle::createIndex(std::string_view path, std::string_view keyExpression) {
  if (!isXbase() || !xbaseOpen()) return false;
  IndexEntry entry;
  entry.path = indexFileName(path);
  // An existing index file is only opened: the expression serves a new one.
  std::optional<xbase::IndexId> id = dataFile_->openIndex(entry.path);
  if (!id) id = dataFile_->createIndex(entry.path, keyExpression);
  if (!id) return false;
  dataFile_->flush();
  entry.id = *id;
  indexes_.push_back(std::move(entry));
  return true;
}

int32_t TableHandle::indexCount() const { return isXbase() ? static_cast<int32_t>(indexes_.size()) : 0; }

std::string TableHandle::indexName(int32_t index) const {
  if (!isXbase() || !xbaseOpen() || index < 0 || index >= indexCount()) return "";
  return dataFile_->indexTagName(indexes_[index].id);
}

// Once an index is selected, later entries answer TRUE without changing the
// order; an entry before it can still be selected.
bool TableHandle::openIndex(std::string_view name) {
  if (!isXbase() || !xbaseOpen()) return false;
  std::string base = upper(std::filesystem::path(std::string(name)).stem().string());
  for (IndexEntry& entry : indexes_) {
    if (entry.selected) return true;
    std::string tag = dataFile_->indexTagName(entry.id);
    if (tag != name && tag != base) continue;
    if (!dataFile_->selectIndex(entry.id)) continue;
    entry.selected = true;
    xbaseMove(kFirst);
    return true;
  }
  return false;
}

// Closes the oldest index, whatever name is asked for.
bool TableHandle::closeIndex() {
  if (!isXbase() || !xbaseOpen() || indexes_.empty()) return false;
  dataFile_->closeIndex(indexes_.front().id);
  indexes_.erase(indexes_.begin());
  xbaseMove(kFirst);
  return true;
}

bool TableHandle::seek(std::string_view key) {
  if (!isXbase() || !xbaseOpen()) return false;
  return dataFile_->seek(key);
}

}  // namespace kav::tableserver
