// Opening and closing a handle's source, and its field descriptors.

#include <algorithm>
#include <filesystem>

#include "platform/base/textcase.h"
#include "platform/dao/recordset.h"
#include "platform/odbc/connection.h"
#include "platform/odbc/recordset.h"
#include "platform/ui/host_ui.h"
#include "platform/xbase/data_file.h"
#include "tableserver/server_build.h"
#include "tableserver/table_handle.h"

namespace kav::tableserver {

namespace {

std::string trimmed(std::string_view s) {
  const char* blanks = " \t\r\n";
  size_t b = s.find_first_not_of(blanks);
  if (b == std::string_view::npos) return "";
  return std::string(s.substr(b, s.find_last_not_of(blanks) - b + 1));
}

// Paths compare as the same file when both exist and are one, or when they
// are equal ignoring letter case.
bool sameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec)) return true;
  return compareIgnoringCase(a, b) == 0;
}

}  // namespace

std::shared_ptr<AccessDatabase>& sharedDatabase() {
  static std::shared_ptr<AccessDatabase> shared;
  return shared;
}

TableHandle::TableHandle(int32_t number) : number_(number) {}

TableHandle::SourceType TableHandle::sourceTypeOf(std::string_view type) {
  if (type == "MDB") return SourceType::Access;
  if (type == "CBASE") return SourceType::Xbase;
  if (type == "ODBC") return SourceType::Odbc;
  return SourceType::Other;
}

TableHandle::~TableHandle() {
  closeSource();
  recordset_.reset();
  odbcRecordset_.reset();
  if (database_ && !sharedDatabase_) database_->close();
  if (ownConnection_) ownConnection_->close();
}

bool TableHandle::holdsDatabaseFile(const std::string& path) const {
  if (database_ && database_->db.isOpen() && sameFile(database_->db.path(), path)) return true;
  return ownConnection_ && connectionHoldsFile(*ownConnection_, path);
}

bool connectionHoldsFile(const odbc::Connection& connection, const std::string& path) {
  if (!connection.isOpen()) return false;
  for (const std::string& file : connection.databaseFiles())
    if (sameFile(file, path)) return true;
  return false;
}

void TableHandle::clearDescriptors() {
  descriptors_.clear();
  tupels_.clear();
}

Status TableHandle::open(std::string_view database, std::string_view source, std::string_view type, bool isSql,
                         AccessMode mode, bool* opened) {
  *opened = false;
  databasePath_ = trimmed(database);
  source_ = trimmed(source);
  type_ = sourceTypeOf(trimmed(type));
  isSql_ = isSql;

  // The full build creates the database object and opens it before anything
  // else. Only that first open reaches the caller when it fails: the object
  // stays, closed, and a later Open that cannot open it answers FALSE.
  if (isAccess() && mode != AccessMode::Fresh) {
    if (mode == AccessMode::Shared) {
      std::shared_ptr<AccessDatabase>& shared = sharedDatabase();
      if (!shared) {
        shared = std::make_shared<AccessDatabase>();
        if (Status s = shared->reopen(databasePath_); !s) return s;
      }
      if (database_ != shared) recordset_.reset();
      database_ = shared;
      sharedDatabase_ = true;
    } else if (!database_) {
      database_ = std::make_shared<AccessDatabase>();
      sharedDatabase_ = false;
      if (Status s = database_->reopen(databasePath_); !s) return s;
    }
  }

  closeSource();
  clearDescriptors();
  if (isXbase()) {
    *opened = openXbase();
    return Status::ok();
  }
  if (isAccess()) return openAccess(mode, opened);
  // Any other type has no back end: the open fails rather than report a
  // source that is not there.
  *opened = false;
  return Status::ok();
}

Status TableHandle::openAccess(AccessMode mode, bool* opened) {
  if (databasePath_.empty()) return Status::ok();
  if (mode == AccessMode::Fresh) {
    if (!database_ || sharedDatabase_) database_ = std::make_shared<AccessDatabase>();
    sharedDatabase_ = false;
    if (!database_->reopen(databasePath_)) return Status::ok();
  } else {
    if (database_->db.isOpen() && !sameFile(database_->db.path(), databasePath_)) database_->close();
    if (!database_->db.isOpen() && !database_->reopen(databasePath_)) return Status::ok();
  }
  if (source_.empty() && !chooseTable()) return Status::ok();
  std::unique_ptr<dao::Recordset> recordset;
  if (!dao::Recordset::open(database_->db, source_, isSql_, &recordset)) return Status::ok();
  recordset_ = std::move(recordset);
  recordsetGeneration_ = database_->generation;
  moveFirst();
  buildAccessDescriptors();
  *opened = true;
  return Status::ok();
}

// Asks the user for one of the database's tables; the choice becomes the source.
bool TableHandle::chooseTable() {
  std::vector<std::string> tables = database_->db.tableNames();
  std::sort(tables.begin(), tables.end(),
            [](const std::string& a, const std::string& b) { return compareIgnoringCase(a, b) < 0; });
  ui::PickRequest request;
  request.title = "Tabellenauswahl";
  request.items = tables;
  std::optional<int> choice = ui::hostUi().pickFromList(request);
  if (!choice) {
    database_->close();
    return false;
  }
  if (*choice < 0 || *choice >= static_cast<int>(tables.size())) return false;
  source_ = tables[*choice];
  isSql_ = false;
  return true;
}

void TableHandle::closeSource() {
  if (dataFile_) dataFile_->close();
  dataFile_.reset();
  indexes_.clear();
  if (odbcRecordset_) odbcRecordset_->close();
  odbcRecordset_.reset();
  if (ownConnection_) ownConnection_->close();
  recordset_.reset();
  // The reduced build holds its database only while a source is open; the
  // full build keeps the handle's own database for the next Open.
  if (!kFullBuild && database_ && !sharedDatabase_) database_->close();
}

void TableHandle::buildAccessDescriptors() {
  clearDescriptors();
  descriptors_.reserve(recordset_->fields().size());
  for (const dao::FieldInfo& f : recordset_->fields()) descriptors_.push_back(describeAccessField(f));
  tupels_.assign(descriptors_.size(), TupelRecord());
}

const TupelRecord* TableHandle::tupel(int16_t index) {
  if (index < 0 || index >= descriptorCount()) return nullptr;
  tupels_[index].fill(descriptors_[index]);
  return &tupels_[index];
}

}  // namespace kav::tableserver
