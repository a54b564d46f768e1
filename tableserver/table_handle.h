#pragma once
// One handle of the table-access server: one open source at a time (an
// Access table or query), its field descriptors and record buffers, the
// append and edit modes and the current-record flag. Failures come back as
// FALSE, 0 or ""; the few failures that reach the caller as automation
// exceptions come back as a failed Status beside the result.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/dao/database.h"
#include "tableserver/field_descriptor.h"

namespace kav::dao {
class Recordset;
struct ValueView;
}  // namespace kav::dao

namespace kav::tableserver {

class TableHandle {
 public:
  explicit TableHandle(int32_t number);
  ~TableHandle();
  TableHandle(const TableHandle&) = delete;
  TableHandle& operator=(const TableHandle&) = delete;

  int32_t number() const { return number_; }

  // Opening and closing.
  bool open(std::string_view database, std::string_view source, std::string_view type, bool isSql);
  void closeSource();

  // Moves and reading.
  bool moveFirst();
  bool moveLast();
  bool moveNext();
  bool movePrevious();
  bool moveTo(int32_t recordNumber);
  int32_t recordCount(bool fast);
  // 1 text, 2 number with decimals, 4 whole number, 0 other, -1 no open source.
  Status fieldTypeCode(std::string_view field, int16_t* code) const;
  int16_t fieldShort(std::string_view field) const;
  int32_t fieldLong(std::string_view field) const;
  float fieldFloat(std::string_view field) const;
  double fieldDouble(std::string_view field) const;
  std::string fieldText(std::string_view field, bool trim) const;

  // Record buffers and writing.
  bool cleanRecord();
  bool setRecord();
  // Buffers a value printed as text ("%d", "%f" with ".", or the text itself).
  bool setField(std::string_view field, const std::string& printed);
  bool addNew();
  bool edit();
  bool cancelUpdate();
  Status update(bool* written);
  Status deleteRecord(bool* result);

  // Field descriptors.
  int16_t descriptorCount() const { return static_cast<int16_t>(descriptors_.size()); }
  // The descriptor record at `index`, or nullptr outside 0 .. count - 1.
  const TupelRecord* tupel(int16_t index);

 private:
  bool isAccess() const { return type_ == "MDB"; }
  bool recordsetOpen() const { return recordset_ != nullptr; }
  bool currentValue(std::string_view field, dao::ValueView* out) const;
  bool chooseTable();
  void buildDescriptors();
  void leaveModes();
  void writeField(const FieldDescriptor& d);

  int32_t number_;
  bool append_ = false;
  bool editing_ = false;
  bool current_ = false;
  dao::Database database_;
  std::unique_ptr<dao::Recordset> recordset_;
  std::vector<FieldDescriptor> descriptors_;
  std::vector<TupelRecord> tupels_;
  std::string databasePath_;
  std::string source_;
  std::string type_;
  bool isSql_ = false;
};

}  // namespace kav::tableserver
