// Opening and closing a handle's source, and its field descriptors.

#include <algorithm>

#include "platform/base/textcase.h"
#include "platform/dao/recordset.h"
#include "platform/ui/host_ui.h"
#include "tableserver/table_handle.h"

namespace kav::tableserver {

namespace {

std::string trimmed(std::string_view s) {
  const char* blanks = " \t\r\n";
  size_t b = s.find_first_not_of(blanks);
  if (b == std::string_view::npos) return "";
  return std::string(s.substr(b, s.find_last_not_of(blanks) - b + 1));
}

}  // namespace

TableHandle::TableHandle(int32_t number) : number_(number) {}

TableHandle::~TableHandle() { closeSource(); }

bool TableHandle::open(std::string_view database, std::string_view source, std::string_view type, bool isSql) {
  databasePath_ = trimmed(database);
  source_ = trimmed(source);
  type_ = trimmed(type);
  isSql_ = isSql;

  closeSource();
  descriptors_.clear();
  tupels_.clear();
  // Only Access sources have a back end in this build. xBase files ("CBASE")
  // are a known type without one yet; any other type opens nothing.
  if (!isAccess()) return false;
  if (databasePath_.empty()) return false;
  if (!database_.open(databasePath_)) return false;
  if (source_.empty() && !chooseTable()) return false;
  if (!dao::Recordset::open(database_, source_, isSql_, &recordset_)) return false;
  moveFirst();
  buildDescriptors();
  return true;
}

// Asks the user for one of the database's tables; the choice becomes the source.
bool TableHandle::chooseTable() {
  std::vector<std::string> tables = database_.tableNames();
  std::sort(tables.begin(), tables.end(),
            [](const std::string& a, const std::string& b) { return compareIgnoringCase(a, b) < 0; });
  ui::PickRequest request;
  request.title = "Tabellenauswahl";
  request.items = tables;
  std::optional<int> choice = ui::hostUi().pickFromList(request);
  if (!choice) {
    database_.close();
    return false;
  }
  if (*choice < 0 || *choice >= static_cast<int>(tables.size())) return false;
  source_ = tables[*choice];
  isSql_ = false;
  return true;
}

void TableHandle::closeSource() {
  recordset_.reset();
  database_.close();
}

void TableHandle::buildDescriptors() {
  descriptors_.clear();
  for (const dao::FieldInfo& f : recordset_->fields()) descriptors_.push_back(describeAccessField(f));
  tupels_.assign(descriptors_.size(), TupelRecord());
}

const TupelRecord* TableHandle::tupel(int16_t index) {
  if (index < 0 || index >= descriptorCount()) return nullptr;
  tupels_[index].fill(descriptors_[index]);
  return &tupels_[index];
}

}  // namespace kav::tableserver
