#pragma once
// One handle of the table-access server, used the way every database read of
// the program goes: Anounce, Open, MoveFirst, typed getters by field name,
// MoveNext until it fails, Close, DeleteHandle (on destruction). A failing
// call gives the server's neutral result (false, 0, "") and never throws.

#include <cstdint>
#include <string>

#include "automation/client.h"

namespace kav::program {

class TableHandle {
 public:
  explicit TableHandle(const automation::AutoRef& server);
  ~TableHandle();
  TableHandle(const TableHandle&) = delete;
  TableHandle& operator=(const TableHandle&) = delete;

  // False when the server gave no handle (number 0).
  bool valid() const { return number_ != 0; }
  int32_t number() const { return number_; }

  bool open(const std::string& database, const std::string& source, bool isSql = true);
  bool moveFirst();
  bool moveNext();
  bool moveTo(int32_t recordNumber);  // 1 the first record
  int32_t recordCount(bool fast = false);
  void close();

  std::string text(const std::string& field, bool trim = true);
  int32_t integer(const std::string& field);      // GetFieldInt
  int32_t longValue(const std::string& field);    // GetFieldLong
  double real(const std::string& field);          // GetFieldDouble
  // Whether the open result has that column (GetFieldInfo gives its type).
  bool hasField(const std::string& field);
  // Whether that column holds numbers with decimals (GetFieldInfo code 2).
  bool hasDecimals(const std::string& field);

  bool edit();
  bool addNew();
  bool update();
  bool setText(const std::string& field, const std::string& value);
  bool setInteger(const std::string& field, int32_t value);
  bool setReal(const std::string& field, double value);

 private:
  // A call on the handle: `args` start with the handle's number.
  automation::Variant call(const automation::MemberName& member, automation::Args args);
  // GetFieldInfo's type code of a column; -1 without an open result.
  int fieldType(const std::string& field);
  bool flag(const automation::MemberName& member, automation::Args args) { return call(member, args).toBool(); }

  const automation::AutoRef& server_;
  int32_t number_ = 0;
};

}  // namespace kav::program
