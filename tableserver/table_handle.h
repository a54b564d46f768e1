#pragma once
// One handle of the table-access server: one open source at a time (an
// xBase data file, an Access table or query or, in the full build, an ODBC
// result), its field descriptors and record buffers, the append and edit
// modes and the current-record flag. Failures come back as FALSE, 0 or "";
// the few failures that reach the caller as automation exceptions come back
// as a failed Status beside the result.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "tableserver/access_database.h"
#include "tableserver/field_descriptor.h"

namespace kav::dao {
class Recordset;
struct ValueView;
enum class WriteConflict;
}  // namespace kav::dao
namespace kav::xbase {
class DataFile;
}
namespace kav::odbc {
class Connection;
class Recordset;
}  // namespace kav::odbc

namespace kav::tableserver {

// How an Access open gets its database: a fresh one per open (reduced
// build), the handle's own one reused for the same file (full build's
// Open), or the process's shared one (Open2).
enum class AccessMode { Fresh, Reused, Shared };

// A value as a setter member hands it over: a whole number ("%d", "%ld"), a
// real ("%f") or a text ("%s"). A number is printed as its member prints it
// only where a field takes it as text.
struct SetterValue {
  enum class Kind : uint8_t { Integer, Real, Text };
  Kind kind = Kind::Integer;
  int32_t integer = 0;
  double real = 0;
  std::string_view text;

  static SetterValue ofInteger(int32_t v) { return {Kind::Integer, v, 0, {}}; }
  static SetterValue ofReal(double v) { return {Kind::Real, 0, v, {}}; }
  static SetterValue ofText(std::string_view t) { return {Kind::Text, 0, 0, t}; }
};

class TableHandle {
 public:
  explicit TableHandle(int32_t number);
  ~TableHandle();
  TableHandle(const TableHandle&) = delete;
  TableHandle& operator=(const TableHandle&) = delete;

  int32_t number() const { return number_; }

  // Opening and closing. A failed Status is the database engine's refusal of
  // a first open in the full build, with the cause; `opened` is the member's
  // result (an xBase file that is missing or cannot be read gives false).
  Status open(std::string_view database, std::string_view source, std::string_view type, bool isSql, AccessMode mode,
              bool* opened);
  void closeSource();
  // Whether this handle holds the database file at `path` open: as an
  // Access database, or through its own ODBC connection.
  bool holdsDatabaseFile(const std::string& path) const;

  // ODBC sources (full build).
  Status openOdbc(std::string_view dsn, std::string_view user, std::string_view password, std::string_view source,
                  bool isSql, bool* opened);
  Status executeSql(std::string_view dsn, std::string_view user, std::string_view password, std::string_view sql,
                    bool* executed);

  // Moves and reading.
  bool moveFirst();
  bool moveLast();
  bool moveNext();
  bool movePrevious();
  bool moveTo(int32_t recordNumber);
  // Whether MoveNext has a source to move on (the full build complains otherwise).
  bool canMove() const;
  int32_t recordCount(bool fast);
  // 1 text, 2 number with decimals, 4 whole number, 0 other, -1 no open
  // source, -2 no such field.
  Status fieldTypeCode(std::string_view field, int16_t* code) const;
  int16_t fieldShort(std::string_view field) const;
  int32_t fieldLong(std::string_view field) const;
  float fieldFloat(std::string_view field) const;
  double fieldDouble(std::string_view field) const;
  std::string fieldText(std::string_view field, bool trim);
  // The same written into `out` (which keeps its room).
  void fieldText(std::string_view field, bool trim, std::string* out);

  // Record buffers and writing.
  bool cleanRecord();
  bool setRecord();
  // Buffers a value for the field of that name. A value the field's buffer
  // cannot hold (an infinity or a NaN for a number, a number beyond 32 bits
  // for an integer but a BIGINT's, which takes 64, an xBase number wider
  // than its field, an xBase date that is no calendar date, in the full
  // build a text longer than its column) is refused: the buffer keeps what
  // it held, and Update writes nothing until the field takes a value or
  // AddNew, Edit, SetRecord or CleanRecord start anew.
  bool setField(std::string_view field, const SetterValue& value);
  bool addNew();
  bool edit();
  bool cancelUpdate();
  // Writes the record. An edit of an Access or xBase source writes only
  // while the record still holds what the handle read; when another user
  // changed or deleted it meanwhile, or kept the database locked, nothing is
  // written, the user is told why, and the mode and the buffers stay
  // (`written` false). A file that has no room for the record (a full disk)
  // is left as it was on every back end: the user is told the cause, and
  // the mode and the buffers stay, so that Update writes them once there is
  // room. A value set since AddNew or Edit that its field or column does
  // not take writes nothing of the record (the mode and the buffers stay),
  // and the user is told which field does not take which value (the
  // reduced build, whose one client tells its users itself where an edit is
  // refused, tells it for a new record only); a value carried from before
  // that its column does not take is left out of the record.
  Status update(bool* written);
  Status deleteRecord(bool* result);

  // Long binary fields of Access sources (full build).
  // The bytes handed out, or nullptr; valid until the next call or the handle's end.
  const std::string* binaryData(std::string_view field);
  int32_t binaryLength(std::string_view field);
  bool setBinaryData(std::string_view field, std::string_view bytes, int32_t length);
  bool setBinaryLength(std::string_view field, int32_t length);
  // The copy of the bytes that binaryData() handed out last.
  const std::string* binaryCopy() const { return &binaryCopy_; }

  // xBase indexes.
  bool createIndex(std::string_view path, std::string_view keyExpression);
  int32_t indexCount() const;
  std::string indexName(int32_t index) const;
  bool openIndex(std::string_view name);
  bool closeIndex();
  bool seek(std::string_view key);

  // Field descriptors.
  int16_t descriptorCount() const { return static_cast<int16_t>(descriptors_.size()); }
  // The descriptor record at `index`, or nullptr outside 0 .. count - 1.
  const TupelRecord* tupel(int16_t index);

 private:
  enum Move { kFirst = 0, kLast, kNext, kPrevious };
  struct IndexEntry {
    int id = 0;
    bool selected = false;
    std::string path;
  };

  // The source type as Open names it ("MDB", "CBASE", "ODBC", exactly), kept
  // as a number: every read asks for it.
  enum class SourceType : uint8_t { Other, Access, Xbase, Odbc };
  static SourceType sourceTypeOf(std::string_view type);
  bool isAccess() const { return type_ == SourceType::Access; }
  bool isXbase() const { return type_ == SourceType::Xbase; }
  bool isOdbc() const { return type_ == SourceType::Odbc; }
  // Every read asks this first: kept in line.
  bool recordsetOpen() const {
    return recordset_ != nullptr && database_ && database_->db.isOpen() &&
           recordsetGeneration_ == database_->generation;
  }
  bool xbaseOpen() const;
  bool odbcOpen() const;
  void clearDescriptors();

  // Access.
  Status openAccess(AccessMode mode, bool* opened);
  // The current record's value of `field` (a date column's value that no
  // date stands for as a null); false without one.
  bool currentValue(std::string_view field, dao::ValueView* out) const;
  bool chooseTable();
  void buildAccessDescriptors();
  bool accessMove(int which);
  // False when the engine does not take the value for its column.
  bool writeAccessField(const FieldDescriptor& d);
  // `editKept`: nothing was written and the edit stays for the caller.
  Status updateAccess(bool* stored, bool* editKept);
  // Tells the user through the host why another user or program kept a
  // record from being written (or, `deleting`, deleted).
  void tellWriteConflict(dao::WriteConflict conflict, bool deleting = false) const;
  // Tells why the database refused to write (or, `deleting`, to delete)
  // the record, `cause` in the engine's or the driver's words: a database
  // that cannot be written (its disk full, the file or its folder
  // read-only), or the engine's reason for refusing it.
  void tellDatabaseRefusal(const std::string& cause, bool deleting) const;
  // Tells the engine's cause for refusing a record, as the user reads it.
  void tellRefusal(const std::string& cause, bool deleting = false) const;
  // Tells that the record was not written (or deleted), and why (a value a
  // field does not take, a database that cannot be written), naming the source.
  void tellRefusedRecord(const std::string& why, bool deleting = false) const;
  void tellXbaseRefusal(const std::string& cause) const;
  // The file or data source the messages above name.
  const std::string& sourceName() const;
  void tellRecordMessage(std::string text) const;
  bool isRowidKey(const FieldDescriptor& d) const;
  Status deleteAccess(bool* result);
  // Where the handle stands once the record at `position` (counted from 0)
  // of `count` is deleted: on the one that followed it, on the new last
  // record after the last, on none after the only one; the move's answer
  // (TRUE after the only one).
  bool standAfterDelete(long position, long count);
  FieldDescriptor* longBinaryField(std::string_view field);

  // xBase.
  bool openXbase();
  void buildXbaseDescriptors();
  bool xbaseMove(int which);
  bool xbaseMoveTo(int32_t recordNumber);
  int32_t xbaseCount(bool fast);
  std::optional<int> xbaseField(std::string_view field) const;
  int16_t xbaseTypeCode(int field) const;
  int32_t xbaseLong(std::string_view field) const;
  double xbaseDouble(std::string_view field) const;
  std::optional<std::string> xbaseText(std::string_view field) const;
  void loadXbaseKitForm(FieldDescriptor& d) const;
  bool updateXbase();
  bool deleteXbase();

  // ODBC.
  odbc::Connection* connectOdbc(std::string_view dsn, std::string_view user, std::string_view password);
  void closeOdbc();
  void buildOdbcDescriptors();
  bool odbcMove(int which);
  bool odbcMoveTo(int32_t recordNumber);
  // The descriptor of an ODBC column that has a letter, and the current
  // row's value of it (nullopt: NULL); nullptr when there is none.
  const FieldDescriptor* odbcValue(std::string_view field, std::optional<std::string>* value) const;
  std::optional<std::string> odbcText(std::string_view field) const;
  double odbcReal(std::string_view field) const;
  int32_t odbcLong(std::string_view field) const;
  Status updateOdbc(bool* written);
  Status deleteOdbc(bool* result);

  // Buffers a text for a text field, cut to its column or refused (false).
  bool bufferText(FieldDescriptor& d, std::string_view text) const;
  void leaveModes();
  // Edit and AddNew start anew: no field set.
  void forgetSetters();
  // SetRecord and CleanRecord reload the buffers: no value refused, none set since.
  void endRefusals();

  int32_t number_;
  bool append_ = false;
  bool editing_ = false;
  bool current_ = false;
  // xBase.
  std::unique_ptr<xbase::DataFile> dataFile_;
  std::vector<IndexEntry> indexes_;
  // ODBC.
  std::unique_ptr<odbc::Connection> ownConnection_;
  odbc::Connection* connection_ = nullptr;  // the own or the process-wide one
  std::unique_ptr<odbc::Recordset> odbcRecordset_;
  bool jetDriver_ = false;
  std::string odbcDataSource_;  // the data source name, for messages
  // Access.
  std::shared_ptr<AccessDatabase> database_;
  bool sharedDatabase_ = false;
  std::unique_ptr<dao::Recordset> recordset_;
  int recordsetGeneration_ = 0;
  std::string binaryCopy_;

  std::vector<FieldDescriptor> descriptors_;
  std::vector<TupelRecord> tupels_;
  std::string databasePath_;
  std::string source_;
  SourceType type_ = SourceType::Other;
  bool isSql_ = false;
};

// The process-wide ODBC connection and the flag that selects it.
bool& odbcGlobalMode();
std::unique_ptr<odbc::Connection>& odbcGlobalConnection();
void closeOdbcGlobalConnection();
// Whether an ODBC connection holds the database file at `path` open.
bool connectionHoldsFile(const odbc::Connection& connection, const std::string& path);

// Text that GetBinaryData last handed out for a text value, shared by every handle.
std::string& binaryTextResult();

}  // namespace kav::tableserver
